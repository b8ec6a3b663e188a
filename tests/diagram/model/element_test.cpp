// tests/diagram/model/element_test.cpp: boxes, hit tests, copies, pages and look-ups.
#include "diagram/geometry/handles.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/elements/border_and_fill.h"
#include "diagram/model/lookup.h"
#include "diagram/model/selection_properties.h"
#include "tests/diagram/model/model_support.h"

namespace zo::test {
namespace {

using DiagramElements = DiagramTest;
using enum EModeBoite;

// The modes build on each other. The border adds 4 to the width and height and leaves the corner
// in place; the drawing box lies half a unit around that, and the selection box 10 around the
// drawing box. The handles' box is the plain one grown by 10 on each side.
TEST_F(DiagramElements, EachModeHasItsBox) {
    CDiagForme& shape = add(root, {100, 200, 60, 40});
    EXPECT_THAT(sides(shape.vGetRectangle(AvecBordure)), ElementsAre(100, 200, 64, 44));
    EXPECT_THAT(sides(shape.vGetRectangle(Poignees)), ElementsAre(90, 190, 80, 60));
    EXPECT_THAT(sides(shape.vGetRectangle(Selection)), ElementsAre(89.5, 189.5, 85, 65));
    EXPECT_THAT(sides(shape.vGetRectangle(Dessin)), ElementsAre(99.5, 199.5, 65, 45));
    // Being selected changes the drawing box. The rotation handle is centred 30 below the body's
    // lower edge at 240 and reaches 5 further, to 275, which is 189.5 + 85.5. The selection box
    // grows by another 10 on each side but does not reach down to that handle.
    editor.selection->nAjouteElement(shape, EDemandeur::Utilisateur);
    EXPECT_THAT(sides(shape.vGetRectangle(Dessin)), ElementsAre(89.5, 189.5, 85, 85.5))
        << "down to the rotation handle";
    EXPECT_THAT(sides(shape.vGetRectangle(Selection)), ElementsAre(79.5, 179.5, 105, 85));
    // Setting a box by a mode goes the other way: the border's 4 are taken off, so 64 by 44 is
    // stored as 60 by 40.
    shape.SetRectangle({0, 0, 64, 44}, AvecBordure);
    EXPECT_THAT(sides(shape.vGetRectangle()), ElementsAre(0, 0, 60, 40));

    // A shape's drawing box takes in the links attached to it, so a repaint of that area covers
    // them too.
    const CDiagLien& link = join(root, shape, add(root, {500, 500, 10, 10}));
    EXPECT_GT(shape.vGetRectangle(Dessin).dBas(), link.vGetRectangle().dBas());
}

// The drawing box of an element takes in its attached links, and here following them leads back to
// the start: b hangs on a with both ends, while a hangs on b and on itself. The computation has to
// stop and give a box of ordinary size, and the ring has to load again from its own bytes.
TEST_F(DiagramElements, LinksAttachedInARingHaveAFiniteArea) {
    CDiagLien& a = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagLien& b = join(root, a, a);
    a.Debut().SetPointDAttache(&b.pclAjoutePointDAttache({0, 0}, false), EEffetAttache::PrendIdentifiant);
    a.Fin().SetPointDAttache(&a.pclAjoutePointDAttache({50, 0}, false), EEffetAttache::PrendIdentifiant);
    EXPECT_LT(a.vGetRectangle(Dessin).largeur, 1000);
    EXPECT_TRUE(Cree<CDiagramme>()->bChargeDepuisOctets(diagram.Octets(), call.error()));
}

TEST_F(DiagramElements, BodiesAndHandlesAreHit) {
    CDiagForme& shape = add(root, {0, 0, 100, 40});
    // The top and left edges belong to the body, the right edge does not.
    EXPECT_TRUE(shape.bTestPoint({0, 0}, Geometrie));
    EXPECT_FALSE(shape.bTestPoint({100, 20}, Geometrie));
    // The handle is centred on (100, 20) and reaches 5 from there; the hit at 106 shows the
    // allowance that resize handles have beyond their square.
    EXPECT_EQ(shape.bTestPoigneeRedimension({106, 20}, {}), poignee::kMilieu | poignee::kDroite);
    // The rotation handle is centred on (50, 70), 30 below the body, and its square reaches 5 each
    // way.
    EXPECT_TRUE(shape.bTestPoigneeRotation({54, 74}, {}));
    EXPECT_FALSE(shape.bTestPoigneeRotation({55.5, 70}, {})) << "the turn handle takes no allowance beyond its square";
    shape.pclCreePermissions().Autorise(EAction::Pivoter, false);
    EXPECT_FALSE(shape.bTestPoigneeRotation({54, 74}, {}));
    shape.pclCreePermissions().Autorise(EAction::Pivoter, true);
    // Handles keep their size on the screen, so at 200 percent they cover half as many units and
    // points that were hit before are missed.
    editor.zoom = 200;
    EXPECT_FALSE(shape.bTestPoigneeRedimension({104, 20}, {}));
    EXPECT_FALSE(shape.bTestPoigneeRotation({54, 74}, {}));

    // An angle is kept between 0 and 360. Turned around its centre (50, 20), the body stands
    // across x 30 to 70 and y -30 to 70, so (50, -25) is now inside and (5, 20) outside. The right
    // middle handle has gone to the top, at (50, -30), and is still reported as the handle it is
    // on the unturned shape.
    shape.SetRotation(-90);
    EXPECT_EQ(shape.vdGetRotation(), 270);
    EXPECT_TRUE(shape.bTestPoint({50, -25}, Geometrie));
    EXPECT_FALSE(shape.bTestPoint({5, 20}, Geometrie));
    EXPECT_EQ(shape.bTestPoigneeRedimension({50, -30}, shape.TransformationPropre()), 66u);
    shape.pclCreePermissions().Autorise(EAction::Redimensionner, false);
    EXPECT_FALSE(shape.bTestPoigneeRedimension({50, -30}, shape.TransformationPropre()));

    CDiagForme& small = add(root, {0, 0, 20, 100});
    // On a body this narrow a point inside goes to the body, and the corner handle answers just
    // outside it. Otherwise the handles would cover the whole width and leave no place to take
    // hold of the shape.
    EXPECT_FALSE(small.bTestPoigneeRedimension({1, 1}, {}));
    EXPECT_EQ(small.bTestPoigneeRedimension({-1, -1}, {}), 17u);
    // Three handles wide is small still.
    EXPECT_FALSE(add(root, {0, 0, 30, 100}).bTestPoigneeRedimension({1, 1}, {}));
    EXPECT_EQ(add(root, {0, 0, 31, 100}).bTestPoigneeRedimension({1, 1}, {}), 17u);
    // Turned, its body runs from x -40 to 60 across y 40 to 60, and the top handle stands at its right end.
    small.SetRotation(90);
    EXPECT_FALSE(small.bTestPoigneeRedimension({57, 50}, small.TransformationPropre())) << "the body's end";
    EXPECT_EQ(small.bTestPoigneeRedimension({61, 50}, small.TransformationPropre()), 33u);
}

TEST_F(DiagramElements, TellTheEditorWhetherTheyLookPlainAndWhatTheirTextIsEditedOn) {
    CDiagForme& shape = add(root, {0, 0, 10, 10});
    EXPECT_TRUE(shape.vbAspectStandard());
    const std::pair<const char*, std::function<void(CDiagForme&)>> looks[] = {
        {"opacity", [](CDiagForme& e) { e.opacite = 99; }},
        {"rotation", [](CDiagForme& e) { e.SetRotation(1); }},
        {"border", [](CDiagForme& e) { e.Bordure().trait.couleur = 0x0000FF; }},
        {"fill", [](CDiagForme& e) { e.Fond().couleur = 0x0000FF; }},
    };
    // Each look is given to a new element, so that it has to make the difference by itself.
    for (const auto& [look, give] : looks) {
        const auto styled = Cree<CDiagForme>();
        give(*styled);
        EXPECT_FALSE(styled->vbAspectStandard()) << look;
    }

    const CCouleur none = kCouleurTransparente, red = 0x0000FF, blue = 0xFF0000;
    EXPECT_EQ(shape.nGetCouleurFondEditionTexte(), none) << "an unturned shape shows through";
    shape.SetRotation(10);
    const struct {
        CCouleur text, fill, diagram, edited;
    } cases[] = {
        {red, blue, none, red}, {none, blue, none, blue}, {none, none, blue, none}, {none, none, none, 0xFFFFFF}};
    for (const auto& c : cases) {
        STContenuTexte text = shape.Texte().Contenu();
        text.couleurFond = c.text;
        shape.Texte().SetContenu(text);
        shape.Fond().couleur = c.fill;
        diagram.SetCouleurFondDiagramme(c.diagram);
        EXPECT_EQ(shape.nGetCouleurFondEditionTexte(), c.edited) << c.text << " " << c.fill << " " << c.diagram;
    }
}

TEST_F(DiagramElements, ShownAnchorPointsComeAndGo) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    // Less than a unit away on both axes, a point stands for the one shown at (0, 50).
    const CDiagPointDAttache& kept = shape.pclAjoutePointDAttache({0.5, 49.5}, false);
    // Showing the points twice must not add them twice. The 17 are the kept point, which takes the
    // place of the one at (0, 50), and the 16 made here.
    shape.AffichePointsDAttache();
    shape.AffichePointsDAttache();
    EXPECT_EQ(shape.PointsDAttache().size(), 17u);
    EXPECT_TRUE(shape.bPointsDAttacheAffiches());
    // The identifier is stored instead of the pointer because hiding the points takes this one
    // away; the look-up afterwards must find nothing. The box measures 100 by 100, so percents
    // equal units and (95, 30) is close enough to the point at (100, 25).
    const int64_t shown = shape.pclPointDAttacheSousPoint({95, 30})->nGetIdentifiant();
    EXPECT_EQ(root.pclTrouvePointDAttache(shown)->GetPositionPourcent(), (CPointF{100, 25}));
    shape.MasquePointsDAttache();
    EXPECT_THAT(shape.PointsDAttache(), ElementsAre(&kept));
    EXPECT_FALSE(shape.bPointsDAttacheAffiches()) << "nor their halo and markers";
    EXPECT_EQ(root.pclTrouvePointDAttache(shown), nullptr);

    // A clone bears the same identifiers: the first in the list wins.
    const CDiagForme& clone = root.AjouteEnfant(shape.pclCloneElement());
    EXPECT_EQ(root.pclTrouvePointDAttache(kept.nGetIdentifiant()), &kept);
    // Swapping the two elements puts the clone first in the list, so the same identifier now leads
    // to the clone's point.
    root.veEchange(0, 1);
    EXPECT_EQ(root.pclTrouvePointDAttache(kept.nGetIdentifiant())->pclGetElement(), &clone);
    // One axis a whole unit away is enough for a new point to be made, even when the other axis
    // agrees.
    for (const CPointF away : {CPointF{1.5, 49.5}, CPointF{0.5, 50.5}})
        EXPECT_NE(&shape.pclAjoutePointDAttache(away, false), &kept) << "a whole unit away: " << away.x;
}

// A reset gives what a new element holds, but for the third free text and the shadow, and keeps the objects that the
// language holds.
TEST_F(DiagramElements, AResetGivesTheFieldsOfANewElement) {
    CDiagForme& shape = add(root, {5, 6, 70, 80});
    shape.SetRotation(30);
    shape.opacite = 40;
    shape.ombre = 1;
    shape.positionFixe = 1;
    shape.motReserve = 0;
    shape.tailleAutomatique = false;
    shape.sTexteLibre1 = u"one";
    shape.sTexteLibre2 = u"two";
    shape.sTexteLibre3 = u"three";
    shape.Bordure().trait = {0x123456, 2, 5};
    shape.Fond().couleur = 0x654321;
    shape.Texte().SetTexteBrut(u"words", {30, 12});
    CDiagActionAutorisee& permissions = shape.pclCreePermissions();
    permissions.masque = 0;
    // The address of the border is taken before the reset, and the permissions are held by
    // reference, so that the checks at the end can tell a refilled object from a replaced one.
    const CDiagBordure* border = &shape.Bordure();

    // This call does the reset. A new element serves as the measure for the box, the border and
    // the fill, so these checks hold even if the defaults change.
    shape.CreeSousObjetsElement();
    const auto fresh = Cree<CDiagForme>();
    EXPECT_EQ(shape.BoiteStockee(), fresh->BoiteStockee());
    EXPECT_EQ(shape.vdGetRotation(), 0);
    EXPECT_TRUE(shape.opacite == 100 && shape.positionFixe == 0 && shape.motReserve == 1);
    EXPECT_TRUE(shape.tailleAutomatique && !shape.place);
    EXPECT_TRUE(shape.sTexteLibre1.empty() && shape.sTexteLibre2.empty());
    EXPECT_EQ(shape.sTexteLibre3, u"three");
    EXPECT_EQ(shape.ombre, 1u);
    EXPECT_EQ(shape.Bordure().trait, fresh->Bordure().trait);
    EXPECT_EQ(shape.Fond().couleur, fresh->Fond().couleur);
    EXPECT_TRUE(shape.Texte().Contenu().bEstVide());
    EXPECT_TRUE(shape.bAutorise(EAction::Copier) && shape.bAutorise(EAction::Supprimer));
    EXPECT_EQ(&shape.Bordure(), border);
    EXPECT_EQ(&shape.pclCreePermissions(), &permissions);
}

TEST_F(DiagramElements, TheThreeCopiesCarryDifferentFields) {
    auto& source = add(root, {1, 2, 30, 40});
    source.dDiametreCoin = 8;
    source.ombre = 1;
    source.opacite = 50;
    source.Fond().couleur = 0x123456;
    source.pclCreePermissions();
    source.positionFixe = 1;
    source.motReserve = 0;

    // A clone carries all that is set above, including the shadow and the rectangle's corner
    // diameter, which CopieDepuis leaves out.
    const Ref<CDiagForme> clone = source.pclCloneElement();
    EXPECT_TRUE(clone->ombre == 1 && clone->vpclCommeRectangle()->dDiametreCoin == 8 && clone->place);
    EXPECT_TRUE(clone->positionFixe == 1 && clone->motReserve == 0);
    // The plain base element cannot be cloned, so callers have to expect a null result.
    EXPECT_EQ(Cree<CDiagForme>()->pclCloneElement(), nullptr);

    auto& target = add(root, {0, 0, 5, 5});
    // The target starts with everything forbidden, so being allowed to copy afterwards shows that
    // the source's permissions replaced its own. It stays a child of its own parent.
    target.pclCreePermissions().masque = 0;
    target.CopieDepuis(source);
    EXPECT_TRUE(target.ombre == 0 && target.dDiametreCoin == 0 && target.bAutorise(EAction::Copier));
    EXPECT_TRUE(target.positionFixe == 1 && target.motReserve == 0);
    EXPECT_EQ(target.vGetRectangle(), source.vGetRectangle());
    EXPECT_EQ(target.pclGetParent(), &root);
    source.pclCreePermissions().Autorise(EAction::Supprimer, false);
    auto& unrestricted = add(root, {0, 0, 5, 5});
    unrestricted.CopieDepuis(source);
    EXPECT_TRUE(!unrestricted.bAutorise(EAction::Supprimer) && unrestricted.bAutorise(EAction::Copier))
        << "a restricted source restricts a copy that had no permissions";

    source.SetRotation(30);
    // The clone is made plain again before the style is copied. A transparent border counts as
    // plain whatever its other values are.
    clone->opacite = 100;
    clone->Fond().couleur = kCouleurTransparente;
    clone->Bordure().trait = {kCouleurTransparente, 2, 5};
    EXPECT_TRUE(clone->vbAspectStandard());
    // The opacity and the angle are taken over, but a transparent fill or border stays as it is
    // and does not receive the source's colour.
    clone->CopieStyle(source, true);
    EXPECT_TRUE(clone->opacite == 50 && clone->Fond().couleur == kCouleurTransparente);
    EXPECT_EQ(clone->vdGetRotation(), 30);
    EXPECT_EQ(clone->Bordure().trait, (STTrait{kCouleurTransparente, 2, 5})) << "no border, in any of its parts";

    // A copy onto itself must not drop the elements before it has read them; equal bytes show that
    // nothing was lost or changed.
    const Bytes before = diagram.Octets();
    diagram.CopieDepuis(diagram);
    root.CopieDepuis(root);
    EXPECT_EQ(diagram.Octets(), before);
}

TEST_F(DiagramElements, ALinkTakesNoAngleAndGivesNone) {
    CDiagForme& turned = add(root, {0, 0, 50, 50});
    turned.SetRotation(30);
    CDiagLien& link = join(root, turned, add(root, {300, 0, 50, 50}));
    // It would show none: neither the setter, a style copied onto it nor the selection's angle is a step.
    const Bytes before = diagram.Octets();
    // The setters answer true although nothing changes, so the result does not tell whether an
    // angle was applied. The equal bytes and the empty list of undo steps do.
    EXPECT_TRUE(bSetRotationAvecAnnulation(link, 45));
    link.CopieStyle(turned, false);
    editor.selection->CopieSelection({Ref<CDiagForme>(&link)});
    EXPECT_TRUE(bSetRotationSelection(*editor.selection, 60));
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_TRUE(editor.done.empty());

    // A file may give it one, right after its box: it still has a plain look, and its style turns nothing.
    Bytes bytes = before;
    // The stored box serves as the pattern to find the link in the bytes, and the angle is the
    // double right after it.
    const CRectF box = link.BoiteStockee();
    const auto at = std::ranges::search(bytes, std::span(reinterpret_cast<const uint8_t*>(&box), sizeof box));
    ASSERT_FALSE(at.empty());
    const double stored = 30;
    std::memcpy(&*at.end(), &stored, sizeof stored);
    ASSERT_TRUE(diagram.bChargeDepuisOctets(bytes, call.error()));
    // The angle survives loading and saving unchanged, even though it has no effect on the look.
    EXPECT_EQ(diagram.Octets(), bytes);
    EXPECT_TRUE(child(2).vbAspectStandard());
    // The second shape is child 1, because it is made before the link that joins it. It stands at
    // 0 and would take the 30 if the link gave its angle away.
    child(1).CopieStyle(child(2), false);
    EXPECT_EQ(child(1).vdGetRotation(), 0);
}

TEST_F(DiagramElements, AnAssignedShapeTakesNoLinkFromItsSourceThroughAFile) {
    // A polygon receives its source's anchor points, a group clones of its source's children: ahead of the source in
    // the file, either would take the links that hang on the source once the file is read.
    for (const char* kind : {"polygon", "group"}) {
        const bool grouped = kind == std::string_view("group");
        const auto make = [&]() -> CDiagForme& {
            return grouped ? static_cast<CDiagForme&>(add<CDiagGroupe>(root, {0, 0, 200, 200}))
                           : add<CDiagPolygone>(root, {0, 0, 100, 100});
        };
        // Each pass starts from an empty root, so that the assigned element is child 0, its source
        // child 1 and the link the last one.
        root.VideEnfants();
        CDiagForme& assigned = make();
        CDiagForme& source = make();
        CDiagForme* linked = &source;
        // With groups the link hangs on a member of the source, because it is the members that are
        // cloned into the assigned group.
        if (CDiagGroupe* group = source.vpclCommeGroupe()) linked = &add(*group, {0, 0, 50, 50});
        join(root, *linked, add(root, {400, 0, 50, 50}));
        assigned.vCopieDepuis(source, call.frame());
        ASSERT_FALSE(call.error().bEnErreur()) << kind;

        const auto loaded = Cree<CDiagramme>();
        // A link finds its anchor point by identifier, and the first one in the list wins. The
        // assigned element stands first, so anchor points with unchanged identifiers would draw
        // the link to it on loading.
        ASSERT_TRUE(loaded->bChargeDepuisOctets(diagram.Octets(), call.error())) << kind;
        const auto& children = loaded->Racine().Enfants();
        CDiagForme* expected = children[1].get();
        if (CDiagGroupe* group = expected->vpclCommeGroupe()) expected = group->Enfants().at(0).get();
        EXPECT_EQ(children.back()->vpclCommeLien()->Debut().pclGetElementAttache(), expected) << kind;
    }
}

// A polygon assigned another takes all that a clone carries, the shadow that a plain element's copy leaves included.
TEST_F(DiagramElements, AnAssignedPolygonTakesEveryFieldOfItsSource) {
    auto& source = add<CDiagPolygone>(root, {10, 20, 30, 40});
    source.SetSommets(std::array<CPointF, 3>{{{0, 0}, {100, 0}, {0, 100}}});
    source.bOuvert = 1;
    source.ombre = 1;
    source.opacite = 40;
    source.SetRotation(15);
    // The target starts with another box and is given no vertices, so what the checks find has to
    // come from the source.
    auto& assigned = add<CDiagPolygone>(root, {0, 0, 5, 5});
    assigned.vCopieDepuis(source, call.frame());
    ASSERT_FALSE(call.error().bEnErreur());
    EXPECT_TRUE(assigned.ombre == 1 && assigned.bOuvert == 1 && assigned.opacite == 40);
    EXPECT_TRUE(assigned.vdGetRotation() == 15 && assigned.Sommets().size() == 3);
    EXPECT_EQ(assigned.BoiteStockee(), source.BoiteStockee());
}

// A copy takes the elements, as clones, the grid and the background, and keeps its page format; a clear keeps the
// grid and the page format, and whitens the background.
TEST_F(DiagramElements, CopiesAndClearsKeepThePageFormat) {
    const auto source = Cree<CDiagramme>();
    CDiagForme& shape = add(source->Racine(), {0, 0, 10, 10});
    source->SetGrille(25);
    source->SetCouleurFondDiagramme(0xFF);
    source->MiseEnPage().taille = {100000, 100000};
    diagram.MiseEnPage().taille = {150000, 200000};
    // The target's page format was set to 150 by 200 millimetres beforehand and must outlast both
    // this copy and the clearing below; the source's 100 by 100 must not appear.
    diagram.CopieDepuis(*source);
    ASSERT_EQ(root.Enfants().size(), 1u);
    EXPECT_NE(&child(0), &shape);
    EXPECT_EQ(std::tuple(diagram.dGetGrille(), diagram.GetCouleurFond(), diagram.MiseEnPage().taille),
              std::tuple(25.0, 0xFFu, CXSize{150000, 200000}));

    // The log is emptied here so that the reset found in it can only come from the clearing.
    editor.log.clear();
    diagram.Vide();
    EXPECT_TRUE(root.Enfants().empty());
    EXPECT_EQ(std::tuple(diagram.dGetGrille(), diagram.GetCouleurFond(), diagram.MiseEnPage().taille),
              std::tuple(25.0, 0xFFFFFFu, CXSize{150000, 200000}));
    EXPECT_THAT(editor.log, testing::Contains("reset"));
}

TEST_F(DiagramElements, PagesFollowTheContent) {
    // Pages are counted from the origin to the far edge of the content. A4 is about 793.7 units
    // wide, so content from 50 to 850 takes two pages across, and content that lies wholly before
    // the origin still counts as one. A format with no width gives one page, but printing goes by
    // the content's own extent: 2000 by 2000 units need 3 by 2 sheets of A4, which makes 6. The
    // huge width is held at INT32_MAX, and a square format is not portrait.
    const struct {
        CXSize format;
        CRectF content;
        STNombrePages pages;
        uint32_t printed;
        bool portrait;
    } cases[] = {
        {kPageA4, {50, 0, 800, 10}, {2, 1}, 2, true},
        // A4's width is 793.7008 units by the inch, 793.7020 by the factor that pages are counted with.
        {kPageA4, {0, 0, 793.7015, 10}, {1, 1}, 1, true},
        {kPageA4, {100, 100, 1400, 900}, {2, 1}, 2, true},
        {kPageA4, {-3000, -3000, 2000, 2000}, {1, 1}, 1, true},
        {{0, 297000}, {-3000, -3000, 2000, 2000}, {1, 1}, 6, true},
        {{0, 297000}, {500, 0, 500, 10}, {1, 1}, 2, true},
        {{210000, 210000}, {0, 0, 1e300, 10}, {INT32_MAX, 1}, INT32_MAX, false},
    };
    CDiagForme& shape = add(root, {});
    for (const auto& c : cases) {
        diagram.MiseEnPage().taille = c.format;
        shape.SetRectangle(c.content);
        EXPECT_EQ(diagram.nGetNombrePages(), c.pages) << c.content.x;
        EXPECT_EQ(diagram.nGetNombrePagesImpression(), c.printed) << c.content.x;
        EXPECT_EQ(diagram.bPortrait(), c.portrait);
    }
}

TEST(DiagramPageFormat, KeepsItsSidesToTheNearestMicrometre) {
    // 100.0006 millimetres are 100000.6 micrometres and become 100001; exactly half a micrometre
    // goes up to 1. The getters give the rounded side back, here 100.001, and not the number that
    // was set.
    const std::pair<double, int32_t> cases[] = {{100.0006, 100001}, {100.0004, 100000}, {0.0005, 1}, {297, 297000}};
    for (const auto& [millimetres, micrometres] : cases) {
        CDiagMiseEnPage format;
        format.SetLargeur(millimetres);
        format.SetHauteur(millimetres);
        EXPECT_EQ(format.taille, (CXSize{micrometres, micrometres})) << millimetres;
        EXPECT_EQ(format.dGetLargeur(), micrometres / 1000.0) << millimetres;
    }
}

// The language counts line styles from 1; a stored style that names none, as a file may hold, reads as the first.
TEST(DiagramBorder, TheLanguageCountsLineStylesFromOne) {
    // The stored style plus one is given for 0 to 2, and 1 for anything above. Adding one without
    // that test would wrap 0xFFFFFFFF to 0, a style the language does not have.
    const std::pair<uint32_t, int32_t> read[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {7, 1}, {0xFFFFFFFF, 1}};
    for (const auto& [stored, given] : read) {
        CDiagBordure border;
        border.trait.style = stored;
        EXPECT_EQ(border.nGetStyleLangage(), given) << stored;
    }
    // Numbers outside 1 to 3 leave the stored style alone. It is put back to 2 before each write,
    // which is why the refused numbers expect 2. INT32_MIN is among them because taking one from
    // it would overflow.
    const std::pair<int32_t, uint32_t> written[] = {{1, 0}, {2, 1}, {3, 2}, {0, 2}, {4, 2}, {-1, 2}, {INT32_MIN, 2}};
    CDiagBordure border;
    border.trait.style = 2;
    for (const auto& [given, stored] : written) {
        border.SetStyleLangage(given);
        EXPECT_EQ(border.trait.style, stored) << given;
        border.trait.style = 2;
    }
}

// Without an editor the view holds the content from the origin on, and what lies before the origin as it stands.
TEST(DiagramExtent, TheViewOfADiagramWithoutEditorReachesBackToTheOrigin) {
    // In the second case the content runs from -50 to 50: the view takes the whole 100, the page
    // the 50 after the origin. In the third nothing lies after the origin, and the page's size
    // stops at 1 by 1.
    const struct {
        CRectF content;
        CSizeF view, page;
    } cases[] = {
        {{50, 20, 100, 30}, {150, 50}, {150, 50}},
        {{-50, -20, 100, 30}, {100, 30}, {50, 10}},
        {{-300, -20, 100, 10}, {100, 10}, {1, 1}},
    };
    for (const auto& c : cases) {
        CDiagramme diagram;
        const auto shape = Cree<CDiagRectangle>();
        shape->SetRectangle(c.content);
        diagram.AjouteElementDiagramme(shape);
        EXPECT_EQ(diagram.GetTailleContenu(EModeContenu::Vue), c.view) << c.content.x;
        EXPECT_EQ(diagram.GetTailleContenu(EModeContenu::Page), c.page) << c.content.x;
    }
}

TEST_F(DiagramElements, AChangeRepaintsBothAreasAndTheViewWhenPagesChange) {
    CDiagForme& shape = add(root, {0, 0, 100, 100});
    join(root, add(root, {200, 0, 100, 100}), shape);
    editor.log.clear();
    // The shape ends at y 400, still on the first page, so its area is repainted and the log stays
    // empty. At 1100 it ends at 1200, past the 1122.5 units of an A4 page, and the added page
    // calls for the whole view. The undo takes that page away again.
    bSetYAvecAnnulation(shape, 300);
    EXPECT_THAT(editor.log, testing::IsEmpty());
    EXPECT_GT(editor.repainted.back().dBas(), 400);
    bSetYAvecAnnulation(shape, 1100);
    EXPECT_THAT(editor.log, testing::Contains("repaint view"));
    editor.log.clear();
    editor.undo();
    EXPECT_THAT(editor.log, testing::Contains("repaint view"));

    // An undo repaints the area that the element leaves, as well as the one it comes back to.
    CDiagForme& alone = add(root, {600, 0, 50, 50});
    bSetYAvecAnnulation(alone, 200);
    editor.repainted.clear();
    editor.undo();
    // Tells whether one of the repainted areas holds the point, with the right and bottom edges
    // left out.
    const auto bRepainted = [&](CPointF point) {
        return std::ranges::any_of(editor.repainted, [&](const CRectF& area) {
            return area.x <= point.x && point.x < area.dDroite() && area.y <= point.y && point.y < area.dBas();
        });
    };
    EXPECT_TRUE(bRepainted({625, 225})) << "where it was";
    EXPECT_TRUE(bRepainted({625, 25})) << "where it is";

    // A silent box, as a drag sets one, repaints nothing.
    editor.repainted.clear();
    editor.log.clear();
    // This box would reach a second page, so a change that was not silent would repaint the view
    // as well. The box itself is still stored.
    alone.SetRectangle({600, 1500, 50, 50}, EModeBoite::Silencieux);
    EXPECT_EQ(alone.BoiteStockee(), (CRectF{600, 1500, 50, 50}));
    EXPECT_TRUE(editor.repainted.empty() && editor.log.empty());
}

TEST_F(DiagramElements, ElementsAreFoundByPlace) {
    CDiagForme& below = add(root, {0, 0, 100, 100});
    CDiagForme& above = add(root, {50, 50, 100, 100});
    CDiagLien& link = join(root, below, add(root, {400, 0, 100, 100}));
    // The point lies in both shapes, and the one later in the list is on top.
    EXPECT_EQ(pclElementSousPoint(diagram, {90, 55}, {.bAvecLiens = true}), &above);
    EXPECT_EQ(pclElementSousPoint(diagram, {300, 50}, {.bAvecLiens = true}), &link);
    EXPECT_EQ(pclElementSousPoint(diagram, {300, 50}), nullptr);
    above.pclCreePermissions().Autorise(EAction::Selectionner, false);
    // An element that forbids the action is passed over, and the search goes on to what lies
    // beneath it.
    EXPECT_EQ(pclElementSousPoint(diagram, {90, 55}, {.action = EAction::Selectionner}), &below);
    editor.zoom = 200;
    // This look-up takes a position on the screen: at 200 percent, (600, 100) stands for (300, 50)
    // on the link. Indices count from 1 in the order of the list, so the link is 4, and 0 means
    // that nothing is there.
    EXPECT_EQ(nGetIndiceElementEnPosition(diagram, {600, 100}), 4);
    EXPECT_EQ(nGetIndiceElementEnPosition(diagram, {600, 600}), 0);

    // A place is occupied when an element's top-left corner lies on it, with a tolerance between
    // 1e-7 and 1e-5.
    EXPECT_TRUE(root.bPositionOccupee({50 + 1e-7, 50}));
    EXPECT_FALSE(root.bPositionOccupee({50, 50 + 1e-5}));
    above.DeplaceElement(1, 0);
    EXPECT_FALSE(root.bPositionOccupee({50, 50}));
    EXPECT_TRUE(root.bPositionOccupee({51, 50}));
}

TEST_F(DiagramElements, ElementsAreFoundByText) {
    const auto label = [](CDiagForme& element, std::u16string_view text) { element.Texte().SetTexteBrut(text, {}); };
    label(add(root, {0, 90, 9, 9}), u"Caf\u00E9s");
    label(add(root, {0, 0, 9, 9}), u"tea");
    auto& group = add<CDiagGroupe>(root, {0, 50, 9, 9});
    label(group, u"caf\u00E9");
    for (int i = 0; i < 2; ++i) label(add(group, {}), u"un caf\u00E9");

    // The capital keeps the first label out of an exact search. Both results bear the index of the
    // group, although its own text and both of its members match.
    EXPECT_THAT(RechercheElements(diagram, u"caf\u00E9", 0), ElementsAre(2, 2));
    // Ignoring case and accents adds the first label. It comes last although it leads the list,
    // because results follow the place of the elements: the group stands at y 50, the label at y
    // 90.
    EXPECT_THAT(RechercheElements(diagram, u"CAFE", kRechercheSansCasseNiAccents), ElementsAre(2, 2, 0));
    // A decomposed accent is ignored as the one on its letter is.
    EXPECT_THAT(RechercheElements(diagram, u"CAFE\u0301S", kRechercheSansCasseNiAccents), ElementsAre(0));
    // A whole word is asked for, and "te" is just the beginning of "tea".
    EXPECT_THAT(RechercheElements(diagram, u"te", kRechercheMotEntier), ElementsAre());
    EXPECT_EQ(pclRechercheElements(diagram, u"", 0, call.frame())->vnGetNombre(), 0u);

    // A member that does not match is searched one level down, where the first match ends that level; the members
    // after it are still searched.
    auto& outer = add<CDiagGroupe>(root, {0, 200, 9, 9});
    auto& inner = add<CDiagGroupe>(outer, {});
    for (int i = 0; i < 2; ++i) label(add(inner, {}), u"milk");
    label(add(outer, {}), u"milk");
    // Neither group has a matching text. The inner one gives one result for its two labels, the
    // outer one's own label gives the second, and both bear the outer group's index, 3.
    EXPECT_THAT(RechercheElements(diagram, u"milk", 0), ElementsAre(3, 3));
}

}  // namespace
}  // namespace zo::test
