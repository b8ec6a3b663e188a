// tests/diagram_mouse/link_drag_test.cpp: drawing links, and dragging their ends, points and segments.
#include "diagram/drawing/marks.h"
#include "diagram/links/language_collections.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/group.h"
#include "diagram/model/selection_properties.h"
#include "tests/diagram_mouse/fixture.h"

namespace zo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// The link runs from (200, 150) to (500, 350).
struct LinkDrags : MouseTest {
    /// New links take a model, which this answers, whose opacity, free text, border, fill, text and end all differ from
    /// `b`'s.
    auto useALinkModelUnlikeB() {
        const auto model = Cree<CDiagLien>();
        model->opacite = 40;
        model->sTexteLibre3 = u"model";
        model->Bordure().trait.epaisseur = 5;
        model->Fond().couleur = 0x123456;
        model->Texte().SetContenu({.couleur = 0xFF});
        model->Fin().SetStyle(EStyleExtremite::Losange);
        controller->SetModeleLien(*model);
        return model;
    }
    void drawFromA(CXPoint to) {
        press({150, 150}, kBoth);
        move({530, 330}, kBoth);
        move(to, kBoth);
        release(to, kBoth);
    }

    CDiagRectangle& a = shape({100, 100, 100, 100});
    CDiagRectangle& b = shape({500, 300, 100, 100});
    CDiagLien& link = join(root, a, b);
};

TEST_F(LinkDrags, ALinkDrawnIntoEmptySpaceCopiesItsShape) {
    controller->SetModeleLien(link);
    const auto before = diagram.Octets();
    drawFromA({150, 500});
    ASSERT_THAT(root.Enfants(), SizeIs(5));
    const CDiagLien& drawn = *root.Enfants()[3]->vpclCommeLien();
    const CDiagForme& copy = *root.Enfants()[4];
    EXPECT_THAT(copy, HasBox(100, 450, 100, 100));
    EXPECT_THAT(copy.PointsDAttache(), SizeIs(1));
    EXPECT_THAT(b.PointsDAttache(), SizeIs(1)) << "only passed over";
    EXPECT_EQ(drawn.Debut().pclGetElementAttache(), &a);
    EXPECT_EQ(drawn.Fin().pclGetElementAttache(), &copy);

    editor.vbAnnule();
    EXPECT_THAT(root.Enfants(), SizeIs(4));
    EXPECT_FALSE(drawn.Fin().bEstAttachee());
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before) << "the centre point that the link took on its shape went with it";
    editor.vbRefait();
    editor.vbRefait();
    EXPECT_EQ(drawn.Debut().pclGetElementAttache(), &a);
    EXPECT_THAT(a.PointsDAttache(), Contains(Ref(drawn.Debut().pclGetPointDAttache())));
    EXPECT_EQ(drawn.Fin().pclGetElementAttache(), &copy);
}

/// Undone, the copy is free for the language to put into another diagram, whose history then holds it there.
TEST_F(LinkDrags, ACopyThatTheEndMadeAndAnotherDiagramTookStaysThere) {
    controller->SetModeleLien(link);
    drawFromA({150, 500});
    ASSERT_THAT(root.Enfants(), SizeIs(5));
    const Ref<CDiagForme> copy = root.Enfants()[4];
    ASSERT_TRUE(editor.vbAnnule());
    ASSERT_EQ(copy->pclGetParent(), nullptr);

    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    CDiagGroupe& otherRoot = other->Diagramme().Racine();
    uint32_t position = 0;
    CXError error;
    ASSERT_EQ(otherRoot.veAjoute(*copy, position, {nullptr, error}), EStatutVM::Succes);
    const auto before = diagram.Octets();
    EXPECT_FALSE(editor.vbRefait());
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_EQ(copy->pclGetParent(), &otherRoot);
    EXPECT_THAT(copy->PointsDAttache(), IsEmpty());
    EXPECT_EQ(diagram.Octets(), before);
    otherRoot.VideEnfants();
}

/// The same for the point that the end made its shape's: undone, another diagram's shape may take it.
TEST_F(LinkDrags, APointThatTheEndMadeAndAnotherDiagramTookStaysThere) {
    controller->SetModeleLien(link);
    drawFromA({530, 330});
    const CDiagExtremite& end = root.Enfants()[3]->vpclCommeLien()->Fin();
    const Ref<CDiagPointDAttache> point(end.pclGetPointDAttache());
    ASSERT_THAT(b.PointsDAttache(), Contains(point));
    ASSERT_TRUE(editor.vbAnnule());
    ASSERT_THAT(b.PointsDAttache(), Not(Contains(point)));

    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    CDiagForme& taker = other->Diagramme().Racine().AjouteEnfant(Cree<CDiagRectangle>());
    ASSERT_TRUE(taker.CreeCollectionPointsDAttache().AjouteAvecAnnulation(point));
    const auto before = diagram.Octets();
    EXPECT_FALSE(editor.vbRefait());
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_THAT(b.PointsDAttache(), Not(Contains(point)));
    EXPECT_EQ(point->pclGetElement(), &taker);
    EXPECT_EQ(diagram.Octets(), before);
    other->Diagramme().Racine().VideEnfants();
}

TEST_F(LinkDrags, ALinkDrawnOntoAShapeTakesItsCentre) {
    controller->SetModeleLien(link);
    host.takeLog();
    drawFromA({530, 330});
    std::vector<std::string> flags = host.takeLog();
    std::erase_if(flags, [](const std::string& entry) { return !entry.starts_with("undo "); });
    EXPECT_THAT(flags, ElementsAre("undo 1", "undo 0")) << "the new link, then its end's move";
    ASSERT_THAT(root.Enfants(), SizeIs(4));
    const CDiagExtremite& end = root.Enfants()[3]->vpclCommeLien()->Fin();
    ASSERT_EQ(end.pclGetElementAttache(), &b);
    EXPECT_THAT(end.pclGetPointDAttache()->GetPositionPourcent(), IsAt(50, 50));
    editor.vbAnnule();
    EXPECT_FALSE(end.bEstAttachee());
}

TEST_F(LinkDrags, NothingIsDrawnWithoutATemplateNorLeftByACancelledDrag) {
    const auto before = diagram.Octets();
    drawFromA({150, 500});
    EXPECT_EQ(diagram.Octets(), before);

    controller->SetModeleLien(link);
    // The end of a move by the keys, the key that copies the selection, which is the link being drawn, and what
    // changes the selection's elements, which the link is not among once the drag has ended.
    const EModeRoutage otherMode =
        link.eGetModeRoutage() == EModeRoutage::Droit ? EModeRoutage::Orthogonal : EModeRoutage::Droit;
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"keyboard move", [&] { editor.vFinDeplacementClavier(); }},
        {"duplicate", [&] { editor.vDupliqueSelection(); }},
        {"the selection's opacity", [&] { SetOpaciteSelection(selection, 40); }},
        {"the selection's x", [&] { bSetChampBoiteSelection(selection, &CRectF::x, 10); }},
        {"the selection's routing", [&] { pclGetLienCommun(selection)->ModifieModeRoutage(otherMode); }},
    };
    for (const auto& [what, ending] : endings) {
        press({150, 150}, kBoth);
        move({530, 330}, kBoth);
        ending();
        release({530, 330}, kBoth);
        EXPECT_EQ(diagram.Octets(), before) << what;
        EXPECT_THAT(selected(), IsEmpty()) << what;
        EXPECT_EQ(linksOf(a), 1u) << what;
        EXPECT_THAT(b.PointsDAttache(), SizeIs(1)) << what;
        EXPECT_FALSE(editor.vbPeutAnnuler()) << what;
    }

    // Links are not copied: the keys that duplicate and link copy nothing, and the link is drawn.
    press({150, 150}, kBoth);
    move({530, 330}, kBoth);
    editor.vDupliqueEtRelie(1, 0);
    release({530, 330}, kBoth);
    EXPECT_EQ(linksOf(a), 2u);
    EXPECT_GT(undoAll(), 0);
    EXPECT_EQ(diagram.Octets(), before);
}

/// A link being drawn leaves with its drag, which a setter of the selection ends first: with the language's own
/// additions to the selection, which already hold what they are given, nothing is a step.
TEST_F(LinkDrags, ASetterOfTheSelectionComparesWhatStaysOnceTheLinkBeingDrawnHasGone) {
    useALinkModelUnlikeB();
    const auto before = diagram.Octets();
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"opacity", [&] { SetOpaciteSelection(selection, b.opacite); }},
        {"free text", [&] { SetTexteLibreSelection(selection, b.sTexteLibre3); }},
        {"border", [&] { pclGetBordureCommune(selection)->SetEpaisseur(b.Bordure().trait.epaisseur); }},
        {"fill", [&] { pclGetFondCommun(selection)->SetCouleur(b.Fond().couleur); }},
        {"text", [&] { pclGetTexteCommun(selection)->SetCouleur(b.Texte().Contenu().couleur); }},
        {"end style", [&] { pclGetLienCommun(selection)->Fin().ModifieStyle(EStyleExtremite::Aucun); }},
    };
    for (const auto& [what, set] : setters) {
        press({150, 150}, kBoth);
        move({530, 330}, kBoth);
        ASSERT_THAT(selected(), SizeIs(1)) << what;
        selection.nAjouteElement(b, EDemandeur::Programme);
        set();
        release({530, 330}, kBoth);
        EXPECT_EQ(linksOf(a), 1u) << what;
        EXPECT_FALSE(editor.vbPeutAnnuler()) << what;
        EXPECT_EQ(diagram.Octets(), before) << what;
        selection.VideEtNotifieSelection();
    }
}

/// A copy of the selection that the language made while a link was drawn still holds that link once the drag has been
/// cancelled, as it holds any element of no diagram: that one takes the value at once, and an element of the diagram
/// that already holds it makes no step.
TEST_F(LinkDrags, ACopyOfTheSelectionChangesOnlyWhatLacksTheValue) {
    const auto model = useALinkModelUnlikeB();
    const auto before = diagram.Octets();
    const auto drawnThenCancelled = [&](CDiagSelection& copy) {
        press({150, 150}, kBoth);
        move({530, 330}, kBoth);
        selection.nAjouteElement(b, EDemandeur::Programme);
        copy.AffecteSelection(selection);
        controller->AbandonneGlisser();
        release({530, 330}, kBoth);
    };
    const auto ofNoDiagram = [&](CDiagSelection& copy) { copy.CopieSelection({Ref<CDiagForme>(model), Ref(&b)}); };
    const std::pair<const char*, std::function<void(CDiagSelection&)>> setters[] = {
        {"opacity", [&](CDiagSelection& s) { SetOpaciteSelection(s, b.opacite); }},
        {"free text", [&](CDiagSelection& s) { SetTexteLibreSelection(s, b.sTexteLibre3); }},
        {"border", [&](CDiagSelection& s) { pclGetBordureCommune(s)->SetEpaisseur(b.Bordure().trait.epaisseur); }},
        {"fill", [&](CDiagSelection& s) { pclGetFondCommun(s)->SetCouleur(b.Fond().couleur); }},
        {"text", [&](CDiagSelection& s) { pclGetTexteCommun(s)->SetCouleur(b.Texte().Contenu().couleur); }},
        {"end style", [&](CDiagSelection& s) { pclGetLienCommun(s)->Fin().ModifieStyle(EStyleExtremite::Fleche); }},
    };
    for (const auto& [how, make] :
         {std::pair<const char*, std::function<void(CDiagSelection&)>>{"drawn and cancelled", drawnThenCancelled},
          {"of no diagram", ofNoDiagram}}) {
        for (const auto& [what, set] : setters) {
            const auto copy = Cree<CDiagSelection>();
            make(*copy);
            ASSERT_THAT(copy->Elements(), SizeIs(2)) << how << ", " << what;
            CDiagForme& other = *copy->Elements().front();
            ASSERT_FALSE(other.vpclGetDiagramme()) << how << ", " << what;
            const auto otherBefore = recordOf(other);
            set(*copy);
            EXPECT_NE(recordOf(other), otherBefore) << how << ", " << what << ": the element of no diagram";
            EXPECT_EQ(undoAll(), 0) << how << ", " << what;
            EXPECT_EQ(diagram.Octets(), before) << how << ", " << what;
            selection.VideEtNotifieSelection();
        }
    }
}

/// A link being drawn is in no diagram yet: what the language's own setters give it, reached through the selection, it
/// takes at once and in no step, and the drag goes on. The step that adds it holds it as it is then, undone and redone
/// whole.
TEST_F(LinkDrags, ALinkBeingDrawnTakesTheLanguagesChangesIntoTheStepThatAddsIt) {
    controller->SetModeleLien(link);
    const auto before = diagram.Octets();
    press({150, 150}, kBoth);
    move({530, 330}, kBoth);
    CDiagLien& drawn = *selection.Elements().front()->vpclCommeLien();
    ASSERT_FALSE(drawn.vpclGetDiagramme());
    SetOpaciteAvecAnnulation(drawn, 40);
    EXPECT_FALSE(editor.vbPeutAnnuler());
    release({530, 330}, kBoth);
    EXPECT_EQ(drawn.vpclGetDiagramme(), &diagram);
    EXPECT_EQ(drawn.opacite, 40);
    const auto after = diagram.Octets();
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_TRUE(editor.vbRefait() && editor.vbRefait());
    EXPECT_EQ(diagram.Octets(), after);
}

TEST_F(LinkDrags, AnEndKeepsTheEdgePointThatItIsDroppedOn) {
    select({&link});
    EXPECT_EQ(hover({500, 350}), ECurseurDiagramme::Point);
    press({500, 350});
    move({552, 295});
    EXPECT_THAT(b.PointsDAttache(), SizeIs(17));
    EXPECT_TRUE(link.Fin().pclGetPointDAttache()->bEstEnSurbrillance());
    release({552, 295});
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(550, 300));
    EXPECT_THAT(b.PointsDAttache(), SizeIs(2));
    EXPECT_FALSE(link.Fin().pclGetPointDAttache()->bEstEnSurbrillance());

    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(500, 350));
    EXPECT_THAT(b.PointsDAttache(), SizeIs(1));
    editor.vbRefait();
    b.DeplaceElement(10, 0);
    EXPECT_THAT(link.Fin().GetPosition(), IsAt(560, 300));

    // The point is the shape's own: the next drag over the shape shows and hides the others around it.
    press({200, 150});
    move({560, 350});
    release({700, 500});
    EXPECT_THAT(b.PointsDAttache(), SizeIs(2));
    EXPECT_EQ(link.Fin().pclGetElementAttache(), &b);
}

// An undo gives back the selection from which the end was dragged.
TEST_F(LinkDrags, AnEndsUndoSelectsWhatTheDragLeftSelected) {
    select({&link});
    drag({500, 350}, {300, 500});
    select({&a});
    editor.vbAnnule();
    EXPECT_THAT(selected(), ElementsAre(&link));
}

/// The markers of a turned shape, and of a moved and turned group, turn with it: an end brought onto one is caught by
/// it, drawn highlighted there, and dropped there.
TEST_F(LinkDrags, AnEndIsCaughtByEachMarkerWhereItIsDrawn) {
    auto& group = add<CDiagGroupe>(root, {100, 400, 200, 100});
    add(group, {0, 0, 100, 50});
    group.DeplaceElement(50, 60);
    const std::tuple<const char*, CDiagForme*, double> targets[] = {
        {"shape", &b, 30}, {"group", &group, 0}, {"turned group", &group, 30}};
    const auto pixel = [](CPointF p) { return CXPoint{int32_t(std::lround(p.x)), int32_t(std::lround(p.y))}; };
    select({&link});
    for (const auto& [what, target, angle] : targets) {
        target->SetRotation(angle);
        const CRectF box = target->vGetRectangle();
        press({200, 150});
        clock.Avance(1000);
        move(pixel({CentreBoite(box).x + 15, CentreBoite(box).y}));
        const std::vector<Ref<CDiagPointDAttache>> shown(target->PointsDAttache().begin(),
                                                         target->PointsDAttache().end());
        ASSERT_THAT(shown, SizeIs(17)) << what;
        CPointF last;
        for (const auto& point : shown) {
            if (point->bEstCentre()) continue;
            ASSERT_TRUE(point->bGetPositionAbsolue(last));
            move(pixel(last));
            EXPECT_TRUE(point->bEstEnSurbrillance()) << what;
            const auto lit = painted("ellipse", kCouleurCible);
            ASSERT_THAT(lit, SizeIs(1)) << what;
            const CPointF drawn = CentreBoite(lit[0].boxOnDevice());
            EXPECT_LT(std::hypot(drawn.x - last.x, drawn.y - last.y), 1) << what;
        }
        release(pixel(last));
        EXPECT_EQ(link.Debut().pclGetElementAttache(), target) << what;
        EXPECT_THAT(link.Debut().GetPosition(), IsAt(last.x, last.y)) << what;
        editor.vbAnnule();
        target->SetRotation(0);
    }
}

TEST_F(LinkDrags, AnEndDroppedOnNothingIsFree) {
    select({&link});
    drag({200, 150}, {300, 500});
    EXPECT_THAT(root.Enfants(), SizeIs(3));
    EXPECT_FALSE(link.Debut().bEstAttachee());
    EXPECT_THAT(link.Debut().GetPosition(), IsAt(300, 500));
    undoAll();
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &a);
}

TEST_F(LinkDrags, AnEndDraggedOutOfAWiderSelectionLeavesItsLinkAloneSelected) {
    select({&link, &a});
    click({500, 350});
    EXPECT_THAT(selected(), ElementsAre(&link));
}

// Its points and segments are edited only on a link whose two ends hang on shapes.
TEST_F(LinkDrags, ALinkWithAFreeEndOrFixedPointsOffersNoSegment) {
    select({&link});
    EXPECT_EQ(hover({350, 250}), ECurseurDiagramme::Horizontal);
    const std::pair<const char*, std::function<void(CDiagLien&)>> changes[] = {
        {"held by its start",
         [](CDiagLien& each) {
             each.Fin().SetPositionEtAttache({{500, 350}});
         }},
        {"held by its end",
         [](CDiagLien& each) {
             each.Debut().SetPositionEtAttache({{200, 150}});
         }},
        {"points fixed",
         [](CDiagLien& each) { each.pclCreePermissions().Autorise(EAction::EditerPointsDePassage, false); }},
    };
    for (const auto& [what, change] : changes) {
        // Each on a link of its own, drawn over the others.
        CDiagLien& other = join(root, a, b);
        change(other);
        select({&other});
        ASSERT_TRUE(other.bTestPoint({350, 250}, EModeBoite::Geometrie)) << what;
        EXPECT_EQ(hover({350, 250}), ECurseurDiagramme::Normal) << what;
    }
}

// The end of a link is taken even when the link is not selected. With both modifiers, a link is only selected or left,
// for no link is drawn from a link.
TEST_F(LinkDrags, AnUnselectedLinkGivesItsEndsAndNoNewLink) {
    controller->SetModeleLien(link);
    click({350, 250}, kBoth);
    EXPECT_THAT(selected(), ElementsAre(&link));
    EXPECT_THAT(root.Enfants(), SizeIs(3));
    EXPECT_FALSE(editor.vbPeutAnnuler());

    select({});
    link.Fin().SetPositionEtAttache({{650, 500}});
    EXPECT_EQ(hover({650, 500}), ECurseurDiagramme::Point);
}

// However short the move, a segment or a passage point is dragged once the button has been held for more than 300 ms.
TEST_F(LinkDrags, ASegmentWaitsForItsDelay) {
    select({&link});
    for (const auto& [held, moved] : {std::pair(300, false), std::pair(301, true)}) {
        press({350, 250});
        clock.Avance(held);
        move({351, 251});
        release({351, 251});
        EXPECT_EQ(link.PositionsDePassage().empty(), !moved) << held;
        undoAll();
    }
}

TEST_F(LinkDrags, AnEndOrAPointDroppedBackWhereItWasIsNoStep) {
    const auto dragBack = [&](CXPoint at, CXPoint away) {
        press(at);
        clock.Avance(1000);
        move(away);
        move(at);
        release(at);
    };
    select({&link});
    const auto before = diagram.Octets();
    dragBack({200, 150}, {300, 500});
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &a);
    EXPECT_THAT(a.PointsDAttache(), SizeIs(1));
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_FALSE(editor.vbPeutAnnuler()) << "an end back on its own anchor point";

    drag({200, 150}, {300, 500});
    dragBack({300, 500}, {250, 520});
    EXPECT_THAT(link.Debut().GetPosition(), IsAt(300, 500));
    EXPECT_EQ(undoAll(), 1) << "a free end back where it lay";

    link.ModifieModeRoutage(EModeRoutage::Droit);
    drag({350, 250}, {300, 450});
    dragBack({300, 450}, {250, 470});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 450}}));
    EXPECT_EQ(undoAll(), 2) << "the routing and the point's creation, and not its return";
}

// On the centre of its shape, an end is cut where the route leaves the shape, away from the point that it holds:
// dropped back on that point, it changes nothing either.
TEST_F(LinkDrags, AnEndCutOnItsShapeDroppedBackOnItsPointIsNoStep) {
    link.Debut().SetPointDAttache(&a.pclAjoutePointDAttache({50, 50}, false), EEffetAttache::PrendIdentifiant);
    ASSERT_THAT(link.Debut().GetPosition(), IsAt(150.5, 200.5));
    select({&link});
    const auto before = diagram.Octets();
    press({150, 200});
    clock.Avance(1000);
    move({300, 500});
    move({150, 150});
    release({150, 150});
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_FALSE(editor.vbPeutAnnuler());
}

/// The waiting point that the language reads from a free end attaches the end when an element's point is assigned to
/// it: a drag that changes nothing leaves the end holding it, and the undo of one that moves the end gives it back.
TEST_F(LinkDrags, AFreeEndKeepsTheWaitingPointOfTheLanguageThroughADragThatChangesNothing) {
    select({&link});
    drag({200, 150}, {300, 500});
    const Ref<CDiagPointDAttache> waiting = link.Debut().pclCreePointDAttacheAttente();
    press({300, 500});
    clock.Avance(1000);
    move({250, 520});
    editor.vFinDeplacementClavier();
    EXPECT_EQ(link.Debut().pclGetPointDAttache(), waiting.get()) << "cancelled";
    press({300, 500});
    clock.Avance(1000);
    move({250, 520});
    move({300, 500});
    release({300, 500});
    EXPECT_EQ(link.Debut().pclGetPointDAttache(), waiting.get()) << "dropped back";

    drag({300, 500}, {320, 540});
    EXPECT_EQ(link.Debut().pclGetPointDAttache(), nullptr);
    editor.vbAnnule();
    EXPECT_EQ(link.Debut().pclGetPointDAttache(), waiting.get()) << "undone";
    EXPECT_EQ(undoAll(), 1) << "the first drag alone";
}

TEST_F(LinkDrags, PassagePointsAreMadeMovedAndDropped) {
    link.ModifieModeRoutage(EModeRoutage::Droit);
    select({&link});
    EXPECT_EQ(hover({350, 250}), ECurseurDiagramme::Ajout);
    drag({350, 250}, {352, 255});
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());

    drag({350, 250}, {300, 450});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 450}}));
    EXPECT_EQ(hover({297, 447}), ECurseurDiagramme::Point);
    EXPECT_EQ(hover({303, 450}), ECurseurDiagramme::Ajout);

    press({300, 450});
    move({205, 346}, kSecond);
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{205, 346}}));
    move({205, 346});
    release({205, 346});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{200, 350}})) << "the corner of an L";

    drag({200, 350}, {352, 255});
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{200, 350}}));
    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 450}}));
    EXPECT_EQ(undoAll(), 2);
}

/// A point that a drag dropped is free for the language to put on a link of another diagram, whose history then holds
/// it there: the drag's undo would put it in two lists.
TEST_F(LinkDrags, APointThatADragDroppedAndAnotherDiagramTookStaysThere) {
    link.ModifieModeRoutage(EModeRoutage::Droit);
    select({&link});
    drag({350, 250}, {300, 450});
    ASSERT_EQ(link.PointsDePassage().size(), 1u);
    const Ref<CDiagPointDePassage> held = link.PointsDePassage()[0];
    drag({300, 450}, {352, 255});
    ASSERT_THAT(link.PointsDePassage(), IsEmpty());

    const Ref<CEditeurDiagramme> other = Cree<CEditeurDiagramme>();
    CDiagLien& otherLink = add<CDiagLien>(other->Diagramme().Racine(), {0, 0, 100, 100});
    const auto points = Cree<CCollectionPointsDePassageVM>(otherLink.CreeCollectionPointsDePassage());
    uint32_t count = 0;
    CXError error;
    ASSERT_EQ(points->veAjoute(*held, count, {nullptr, error}), EStatutVM::Succes);
    EXPECT_FALSE(editor.vbAnnule());
    EXPECT_FALSE(editor.vbPeutAnnuler());
    EXPECT_THAT(link.PointsDePassage(), IsEmpty());
    EXPECT_EQ(held->pclGetLien(), &otherLink);
    otherLink.VidePointsDePassage();
}

TEST_F(LinkDrags, APassagePointThatTheLanguageHoldsStaysTheLinksThroughADrag) {
    link.ModifieModeRoutage(EModeRoutage::Droit);
    select({&link});
    drag({350, 250}, {300, 450});
    ASSERT_EQ(link.PointsDePassage().size(), 1u);
    const Ref<CDiagPointDePassage> held = link.PointsDePassage()[0];
    drag({300, 450}, {250, 470});
    ASSERT_EQ(link.PointsDePassage().size(), 1u);
    EXPECT_EQ(link.PointsDePassage()[0], held);
    EXPECT_EQ(held->GetPosition(), (CPointF{250, 470}));
    editor.vbAnnule();
    EXPECT_EQ(link.PointsDePassage()[0], held);
    EXPECT_EQ(held->GetPosition(), (CPointF{300, 450}));
}

TEST_F(LinkDrags, APointThatADragMadeOrDroppedComesBackItselfForTheStepsThatHoldIt) {
    link.ModifieModeRoutage(EModeRoutage::Droit);
    select({&link});
    drag({350, 250}, {300, 450});
    ASSERT_EQ(link.PointsDePassage().size(), 1u);
    const Ref<CDiagPointDePassage> made = link.PointsDePassage()[0];
    made->bDeplace({250, 470});
    const auto isMadeAt = [&](CPointF at) {
        ASSERT_EQ(link.PointsDePassage().size(), 1u);
        EXPECT_EQ(link.PointsDePassage()[0], made);
        EXPECT_EQ(made->GetPosition(), at);
    };
    editor.vbAnnule();
    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    editor.vbRefait();
    editor.vbRefait();
    isMadeAt({250, 470});

    drag({250, 470}, {352, 255});
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    editor.vbAnnule();
    isMadeAt({250, 470});
    editor.vbAnnule();
    isMadeAt({300, 450});
}

TEST_F(LinkDrags, TheLanguagesChangesToTheListOfPointsAreStepsBetweenTheDrags) {
    link.ModifieModeRoutage(EModeRoutage::Droit);
    select({&link});
    drag({350, 250}, {300, 450});
    const auto points = Cree<CCollectionPointsDePassageVM>(link.CreeCollectionPointsDePassage());
    CXError error;
    const STAppel call{nullptr, error};
    uint32_t count = 0;
    points->veSupprimeTout(call);
    for (const CPointF at : {CPointF{250, 200}, CPointF{450, 300}}) {
        EXPECT_EQ(points->veAjoute(*Cree<CDiagPointDePassage>(nullptr, at), count, call), EStatutVM::Succes);
    }
    ASSERT_THAT(link.PositionsDePassage(), PointsAre({{250, 200}, {450, 300}}));

    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{250, 200}}));
    editor.vbAnnule();
    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 450}})) << "as the drag left it";
    editor.vbAnnule();
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    while (editor.vbRefait()) {
    }
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{250, 200}, {450, 300}}));
    EXPECT_EQ(link.PointsDePassage()[1]->pclGetLien(), &link);
}

TEST_F(LinkDrags, ASegmentMovesAcrossItself) {
    select({&link});
    EXPECT_EQ(hover({270, 150}), ECurseurDiagramme::Vertical);
    EXPECT_EQ(hover({350, 250}), ECurseurDiagramme::Horizontal);
    drag({350, 250}, {420, 280});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{420, 150}, {420, 350}}));

    press({420, 250});
    move({450, 280});
    const CTableauPointF shown = link.PositionsDePassage();
    release({450, 280});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre(shown));
    EXPECT_EQ(undoAll(), 2);
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
}

// A segment no wider than the larger arrow counts as upright, and moves sideways.
TEST_F(LinkDrags, ASegmentAsWideAsAnArrowMovesSideways) {
    select({&link});
    link.pclCreePermissions().Autorise(EAction::DeplacerExtremites, false);  // Its ends would catch the pointer first.
    for (const auto& [width, cursor] :
         {std::pair(12.0, ECurseurDiagramme::Horizontal), std::pair(13.0, ECurseurDiagramme::Vertical)}) {
        link.CreeCollectionPointsDePassage().Remplace(CTableauPointF{{200 + width, 250}});
        link.RecalculeLien();
        EXPECT_EQ(hover({206, 150}), cursor) << width;
    }
}

TEST_F(LinkDrags, AMovedSegmentKeepsItsPlaceAlongTheRoute) {
    // The first segment starts on the link's start, the middle one here on two passage points.
    select({&link});
    drag({270, 150}, {270, 200});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{200, 200}}))
        << "the route turns at (350, 200) without the second";
    EXPECT_EQ(undoAll(), 1);
    select({&link});
    drag({350, 250}, {420, 280});
    drag({420, 250}, {450, 280});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{420, 150}, {450, 150}, {450, 350}, {420, 350}}));
}

TEST_F(LinkDrags, ASegmentDragDropsItsSecondPointWhenTheRoutePassesThereWithoutIt) {
    select({&link});
    drag({350, 250}, {495, 250});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{495, 150}})) << "the second stood 5 units off the last leg";
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
}

TEST_F(LinkDrags, ACancelledSegmentDragKeepsThePointsWhetherItHadStartedOrNot) {
    select({&link});
    drag({350, 250}, {420, 280});
    for (const int distance : {1, 30}) {
        press({420, 250});
        move({420 + distance, 250 + distance});
        editor.vFinDeplacementClavier();
        EXPECT_THAT(link.PositionsDePassage(), PointsAre({{420, 150}, {420, 350}})) << distance;
    }
}

TEST_F(LinkDrags, ADragLetGoOrUndoneGivesTheLinkBackAsItWas) {
    // As a file may keep it: wider than the link's ends and marks ask for.
    CRectF stored = link.BoiteStockee();
    stored.largeur += 7;
    link.StockeBoite(stored);
    const auto before = diagram.Octets();
    const struct {
        const char* what;
        CXPoint from, to;
    } drags[] = {{"an end", {200, 150}, {300, 500}}, {"a segment", {350, 250}, {420, 280}}};
    for (const auto& d : drags) {
        select({&link});
        press(d.from);
        clock.Avance(1000);
        move(d.to);
        press({700, 50});
        release({700, 50});
        EXPECT_TRUE(diagram.Octets() == before) << d.what << ", let go";
        select({&link});
        drag(d.from, d.to);
        ASSERT_EQ(undoAll(), 1) << d.what;
        EXPECT_TRUE(diagram.Octets() == before) << d.what << ", undone";
    }
}

TEST_F(LinkDrags, APointThatTheLanguageAddsDuringASegmentDragEndsItFirst) {
    select({&link});
    press({350, 250});
    clock.Avance(1000);
    move({420, 280});
    // As the host's code may, while the button is held.
    ASSERT_TRUE(link.CreeCollectionPointsDePassage().AjouteAvecAnnulation(
        Cree<CDiagPointDePassage>(nullptr, CPointF{300, 400})));
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 400}})) << "the drag's two points are taken back first";
    release({420, 280});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{300, 400}}));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());

    // One of the drag's own points, given to another link, is that link's: its undo gives it back to none.
    CDiagLien& other = join(root, b, shape({700, 500, 50, 50}));
    const auto before = diagram.Octets();
    press({350, 250});
    clock.Avance(1000);
    move({420, 280});
    const Ref<CDiagPointDePassage> made = link.PointsDePassage().front();
    ASSERT_TRUE(other.CreeCollectionPointsDePassage().AjouteAvecAnnulation(made));
    release({420, 280});
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
    EXPECT_THAT(other.PointsDePassage(), ElementsAre(made));
    const auto appended = diagram.Octets();
    EXPECT_EQ(undoAll(), 1);
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_TRUE(editor.vbRefait());
    EXPECT_EQ(diagram.Octets(), appended);
    EXPECT_THAT(other.PointsDePassage(), ElementsAre(made));
}

/// While a segment is dragged, the link holds two points that are no step's. What takes out the points of a link
/// that has none of its own, or gives it the mode that it has, changes nothing: the drag ends, and no step is made.
/// An end dragged off its shape is attached still, as the drag found it.
TEST_F(LinkDrags, WhatADragHasPutOnALinkIsNotTheLinksOwn) {
    const auto before = diagram.Octets();
    CXError error;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the keys that remove every point", [&] { editor.vSupprimePointsDePassage(); }},
        {"the language's removal of every point", [&] { link.CreeCollectionPointsDePassage().VideAvecAnnulation(); }},
        {"the mode that the link has", [&] { link.ModifieModeRoutage(link.eGetModeRoutage()); }},
    };
    for (const auto& [what, change] : changes) {
        select({&link});
        press({350, 250});
        clock.Avance(1000);
        move({420, 280});
        ASSERT_THAT(link.PositionsDePassage(), SizeIs(2)) << what;
        change();
        release({420, 280});
        EXPECT_THAT(link.PositionsDePassage(), IsEmpty()) << what;
        EXPECT_EQ(undoAll(), 0) << what;
        EXPECT_EQ(diagram.Octets(), before) << what;
    }

    select({&link});
    press({200, 150});
    clock.Avance(1000);
    move({300, 500});
    ASSERT_FALSE(link.Debut().bEstAttachee());
    EXPECT_FALSE(link.Debut().bModifieX(300, error)) << "attached";
    release({300, 500});
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &a);
    EXPECT_EQ(undoAll(), 0);
    EXPECT_EQ(diagram.Octets(), before);
    // So through what stands for the selection, given the place that the drag has made.
    press({200, 150});
    clock.Avance(1000);
    move({300, 500});
    EXPECT_TRUE(pclGetLienCommun(selection)->Debut().bModifieX(link.Debut().GetPosition().x, error));
    release({300, 500});
    EXPECT_EQ(link.Debut().pclGetElementAttache(), &a) << "through the selection";
    EXPECT_EQ(undoAll(), 0) << "through the selection";
    EXPECT_EQ(diagram.Octets(), before);

    // A point of the link's own, put where a drag of it has it, stays there.
    drag({350, 250}, {420, 280});
    CDiagPointDePassage& point = *link.PointsDePassage().front();
    const CPointF from = point.GetPosition();
    press({static_cast<int32_t>(from.x), static_cast<int32_t>(from.y)});
    clock.Avance(1000);
    move({static_cast<int32_t>(from.x) + 30, static_cast<int32_t>(from.y) + 40});
    const CPointF dragged = point.GetPosition();
    ASSERT_NE(dragged, from);
    EXPECT_TRUE(point.bDeplace(dragged));
    release({static_cast<int32_t>(from.x) + 60, static_cast<int32_t>(from.y) + 80});
    EXPECT_THAT(link.PositionsDePassage().front(), IsAt(dragged.x, dragged.y));
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(diagram.Octets(), before);
}

/// An end dragged over a shape shows the shape's anchor points, and those that it had not are no step's: the language's
/// emptying of the list of a shape that has none of its own ends the drag, and makes no step.
TEST_F(LinkDrags, AnchorPointsShownForADragAreNotTheShapesOwn) {
    CDiagRectangle& c = shape({300, 500, 100, 100});
    const auto before = diagram.Octets();
    select({&link});
    press({500, 350});
    move({350, 550});
    ASSERT_FALSE(c.PointsDAttache().empty());
    c.CreeCollectionPointsDAttache().VideAvecAnnulation();
    release({350, 550});
    EXPECT_TRUE(c.PointsDAttache().empty());
    EXPECT_EQ(link.Fin().pclGetElementAttache(), &b) << "as the drag found it";
    EXPECT_EQ(undoAll(), 0);
    EXPECT_EQ(diagram.Octets(), before);

    // One of them that the language gives another shape becomes that shape's own: a later drag over it keeps it.
    CDiagRectangle& d = shape({600, 500, 100, 100});
    const auto withD = diagram.Octets();
    press({500, 350});
    move({350, 550});
    const Ref<CDiagPointDAttache> shown = c.PointsDAttache().front();
    ASSERT_TRUE(shown->bEstTemporaire());
    EXPECT_TRUE(d.CreeCollectionPointsDAttache().AjouteAvecAnnulation(shown));
    release({350, 550});
    press({500, 350});
    move({650, 550});
    move({900, 50});
    release({900, 50});
    EXPECT_THAT(d.PointsDAttache(), ElementsAre(shown));
    EXPECT_FALSE(shown->bEstTemporaire());
    const auto appended = diagram.Octets();
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(diagram.Octets(), withD);
    EXPECT_TRUE(shown->bEstTemporaire()) << "as the undo found it";
    EXPECT_TRUE(editor.vbRefait() && editor.vbRefait());
    EXPECT_EQ(diagram.Octets(), appended);
    EXPECT_THAT(d.PointsDAttache(), ElementsAre(shown));
    EXPECT_FALSE(shown->bEstTemporaire());
}

TEST_F(LinkDrags, TheMenuOfAPassagePointRemovesIt) {
    select({&link});
    drag({350, 250}, {420, 280});
    editor.vMenuContextuel({420, 350});
    EXPECT_THAT(host.menu, ElementsAre(32243, 32244));
    editor.vSupprimePointDePassageSurvole();
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{420, 150}}));
    ASSERT_EQ(undoAll(), 2);

    // During a drag that has put two points of its own before it, the removal takes the drag back first, and then
    // removes that point, where it stands among the link's own.
    drag({350, 250}, {420, 280});
    editor.vMenuContextuel({420, 350});
    press({420, 250});
    clock.Avance(1000);
    move({450, 280});
    ASSERT_THAT(link.PositionsDePassage(), SizeIs(4));
    editor.vSupprimePointDePassageSurvole();
    release({450, 280});
    EXPECT_THAT(link.PositionsDePassage(), PointsAre({{420, 150}}));
    EXPECT_EQ(undoAll(), 2);
    EXPECT_THAT(link.PositionsDePassage(), IsEmpty());
}

}  // namespace
}  // namespace zo::test
