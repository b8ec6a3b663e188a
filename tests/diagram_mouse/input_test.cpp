// tests/diagram_mouse/input_test.cpp: the band, panning, the wheel, the keys, the menu, style copy and library drags.
#include "diagram/editor/arrangement.h"
#include "diagram/model/library_collection.h"
#include "graphics/painting/framed_rectangle.h"
#include "host/vm/call.h"
#include "tests/diagram_mouse/fixture.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct Input : MouseTest {
    CDiagRectangle& a = shape({100, 100, 100, 50});
    CDiagRectangle& b = shape({300, 100, 100, 50});
    CDiagRectangle& c = shape({500, 100, 100, 50});
};

TEST_F(Input, TheBandAddsWhatLiesWhollyInside) {
    select({&b});
    press({550, 300}, kFirst);
    move({50, 50}, kFirst);
    EXPECT_THAT(painted("rectangle", 0xDD0000), ElementsAre(testing::Field(&PaintCall::box, CRectF{51, 51, 497, 247})));
    release({50, 50}, kFirst);
    EXPECT_THAT(selected(), ElementsAre(&b, &a));
    EXPECT_THAT(painted("rectangle", 0xDD0000), IsEmpty());
    drag({450, 50}, {700, 300});
    EXPECT_THAT(selected(), ElementsAre(&c));
    // The box itself is what lies inside, not what its selection draws around it.
    drag({95, 95}, {205, 155});
    EXPECT_THAT(selected(), ElementsAre(&a));
    // As a click would not, the band does not select what forbids it.
    c.pclCreePermissions().Autorise(EAction::Selectionner, false);
    drag({450, 50}, {700, 300});
    EXPECT_THAT(selected(), IsEmpty());
}

// The band is filled, then outlined over the fill, both at 30 % opacity and one pixel inside its edges.
TEST_F(Input, TheBandIsFilledThenOutlinedSeeThrough) {
    select({&b});
    press({550, 300}, kFirst);
    move({50, 50}, kFirst);
    const std::vector<PaintCall> rectangles = painted("rectangle");
    const auto fill = std::ranges::find_if(
        rectangles, [](const PaintCall& call) { return call.fill && call.fill->couleur == 0xFFCC99; });
    const auto outline = std::ranges::find_if(
        rectangles, [](const PaintCall& call) { return call.pen && call.pen->couleur == 0xDD0000; });
    ASSERT_TRUE(fill != rectangles.end() && outline != rectangles.end());
    EXPECT_LT(fill - rectangles.begin(), outline - rectangles.begin());
    EXPECT_EQ(fill->box, outline->box);
    const uint32_t seeThrough = nOpaciteDepuisPourcent(30);
    EXPECT_EQ(fill->fill->opacite, seeThrough);
    EXPECT_EQ(outline->pen->opacite, seeThrough);
    release({50, 50}, kFirst);
}

// A band of no width or of no height is still drawn; only one of neither is not.
TEST_F(Input, TheBandIsDrawnUnlessItHasNeitherWidthNorHeight) {
    const struct {
        CXPoint to;
        bool drawn;
    } cases[] = {{{550, 50}, true}, {{50, 300}, true}, {{550, 300}, false}};
    for (const auto& c : cases) {
        select({&b});
        press({550, 300}, kFirst);
        move({551, 301}, kFirst);
        move(c.to, kFirst);
        EXPECT_EQ(painted("rectangle", 0xDD0000).empty(), !c.drawn) << c.to.x << ", " << c.to.y;
        release(c.to, kFirst);
    }
}

TEST_F(Input, ThreeKindsOfPressPan) {
    host.drag({.point = {150, 125}, .panoramique = true}, {200, 125});
    EXPECT_THAT(editor.vGetOrigineDefilement(), IsAt(-50, 0));
    host.drag({.point = {400, 400}, .premierModificateur = true}, {400, 380});
    EXPECT_THAT(editor.vGetOrigineDefilement(), IsAt(-50, 20));
    host.readOnly = true;
    EXPECT_EQ(hover({200, 105}), ECurseurDiagramme::Normal);
    drag({200, 105}, {150, 125});
    EXPECT_THAT(editor.vGetOrigineDefilement(), IsAt(0, 0));
    EXPECT_THAT(selected(), IsEmpty());
    EXPECT_THAT(a, HasBox(100, 100, 100, 50));
}

TEST_F(Input, OnlyTheSpaceBarIsTaken) {
    EXPECT_FALSE(editor.vbToucheEnfoncee(13));
    EXPECT_TRUE(editor.vbToucheEnfoncee(32));
    EXPECT_EQ(hover({400, 400}), ECurseurDiagramme::Deplacement);
    EXPECT_FALSE(editor.vbToucheRelachee(13));
    EXPECT_TRUE(editor.vbToucheRelachee(32));
    EXPECT_EQ(hover({400, 400}), ECurseurDiagramme::Normal);

    // Over something that a press would start, the space bar leaves the cursor of that operation.
    select({&a});
    const ECurseurDiagramme handle = hover({100, 100});
    EXPECT_NE(handle, ECurseurDiagramme::Deplacement);
    EXPECT_TRUE(editor.vbToucheEnfoncee(32));
    EXPECT_EQ(host.cursor, handle);
    EXPECT_EQ(hover({100, 100}), handle);
    EXPECT_TRUE(editor.vbToucheRelachee(32));
}

TEST_F(Input, TheWheelZoomsByRoundStepsOrScrolls) {
    editor.vMolette({.point = {}, .delta = -1});
    editor.vMolette({.point = {}, .horizontal = true, .delta = 2});
    EXPECT_THAT(editor.vGetOrigineDefilement(), IsAt(-100, 50));

    const struct {
        double from;
        int32_t delta;
        double to;
    } steps[] = {{100, 1, 125}, {125, 1, 155}, {155, 1, 190},  {125, -1, 100}, {100, -1, 80},
                 {85, 1, 100},  {88, 1, 100},  {110, -1, 100}, {5, -1, 5},     {125, 0, 100}};
    for (const auto& step : steps) {
        editor.vZoomAutourPoint(step.from, {});
        editor.vMolette({.point = {30, 40}, .zoom = true, .delta = step.delta});
        EXPECT_EQ(editor.vdGetZoom(), step.to) << step.from;
    }
}

TEST_F(Input, TheMenuOffersWhatTheSelectionPermits) {
    const struct {
        uint32_t mask;
        std::vector<uint32_t> menu;
    } cases[] = {
        {0xFFFFFFFF, {31909, 0, 31902, 31901, 0, 32240}},
        {0x140, {31901, 0, 32240}},
        {0xC0, {31909}},
        {0x40, {}},
        {0x100, {31910, 32241}},  // Not selectable, so not hit.
    };
    for (const auto& each : cases) {
        a.pclCreePermissions().masque = each.mask;
        select({&b});
        host.menu.clear();
        editor.vMenuContextuel({150, 125});
        EXPECT_EQ(host.menu, each.menu) << each.mask;
    }
    // A selected element that may not be selected offers none of its handles to the menu either.
    a.pclCreePermissions().masque = 0x102;
    select({&a});
    host.menu.clear();
    editor.vMenuContextuel({100, 100});
    EXPECT_EQ(host.menu, (std::vector<uint32_t>{31910, 32241}));
    host.menu.clear();
    host.readOnly = true;
    editor.vMenuContextuel({150, 125});
    EXPECT_THAT(host.menu, IsEmpty());
}

TEST_F(Input, ADoubleClickActivatesOneSelectedElement) {
    select({&a, &b});
    editor.vDoubleClic({550, 125});
    // Neither an empty place nor a handle of a selected shape is a body.
    editor.vDoubleClic({400, 400});
    editor.vDoubleClic({100, 100});
    EXPECT_THAT(host.takeLog(), testing::Not(Contains("activate")));
    host.refused = {"double-click"};
    editor.vDoubleClic({350, 125});
    EXPECT_THAT(host.takeLog(), testing::Not(Contains("activate")));
    host.refused = {};
    editor.vDoubleClic({350, 125});
    EXPECT_THAT(host.takeLog(), Contains("activate"));
    EXPECT_THAT(selected(), ElementsAre(&b));
}

TEST_F(Input, StyleCopyGoesOnWhileTheFirstModifierIsHeld) {
    auto& group = add<CDiagGroupe>(root, {100, 300, 100, 100});
    auto& child = add(group, {0, 0, 100, 100});
    a.Fond().couleur = 0x0000FF;
    child.Fond().couleur = 0x00FF00;
    c.pclCreePermissions().Autorise(EAction::ChangerAspect, false);
    // Without a selection there is no style to copy.
    editor.vArmeCopieStyle();
    EXPECT_EQ(hover({350, 125}), ECurseurDiagramme::Deplacement);
    select({&a});
    editor.vArmeCopieStyle();
    EXPECT_EQ(hover({400, 400}), ECurseurDiagramme::CopieStyleSansCible);
    EXPECT_EQ(hover({350, 125}), ECurseurDiagramme::CopieStyle);

    click({550, 125});
    click({150, 350}, kFirst);
    click({350, 125});
    EXPECT_EQ(c.Fond().couleur, kFondParDefaut);
    EXPECT_EQ(child.Fond().couleur, 0x0000FFu);
    EXPECT_EQ(b.Fond().couleur, 0x0000FFu);
    EXPECT_THAT(selected(), ElementsAre(&b));
    EXPECT_EQ(hover({350, 125}), ECurseurDiagramme::Deplacement);
    EXPECT_EQ(undoAll(), 2);
    EXPECT_EQ(child.Fond().couleur, 0x00FF00u);
}

// A selection emptied while the mode is armed leaves no style to copy: the next press ends the mode, which would
// otherwise take every click.
TEST_F(Input, StyleCopyEndsAtAPressWithNoStyleLeft) {
    select({&a});
    editor.vArmeCopieStyle();
    select({});
    click({350, 125});
    EXPECT_EQ(hover({350, 125}), ECurseurDiagramme::Deplacement);
    EXPECT_EQ(undoAll(), 0);
}

// The step keeps the style that it gave, not the source, which may have changed since.
TEST_F(Input, ARedoOfAStyleCopyGivesTheStyleThatWasCopied) {
    a.Fond().couleur = 0x0000FF;
    select({&a});
    editor.vArmeCopieStyle();
    click({350, 125});
    a.Fond().couleur = 0x00FF00;
    ASSERT_TRUE(editor.vbAnnule());
    EXPECT_EQ(b.Fond().couleur, kFondParDefaut);
    ASSERT_TRUE(editor.vbRefait());
    EXPECT_EQ(b.Fond().couleur, 0x0000FFu);
}

TEST_F(Input, ALinkThatTakesAWiderLineByStyleCopyMakesRoomForIt) {
    auto& link = add<CDiagLien>(root, {0, 0, 100, 100});
    link.SetModeRoutage(EModeRoutage::Droit);
    link.Debut().SetPositionEtAttache({{100, 400}});
    link.Fin().SetPositionEtAttache({{300, 400}});
    a.Bordure().trait.epaisseur = 10;
    select({&a});
    editor.vArmeCopieStyle();
    click({200, 400});
    ASSERT_EQ(link.Bordure().trait.epaisseur, 10);
    const CRectF held = link.BoiteStockee();
    link.RecalculeLien();
    EXPECT_EQ(held, link.BoiteStockee());
}

struct LibraryDrag : MouseTest {
    LibraryDrag() {
        const auto library = Cree<CDiagBibliotheque>();
        add(library->Contenu(), {0, 0, 40, 20}).pclAjoutePointDAttache({0, 50}, false);
        controller->Bibliotheques().AjouteBibliotheque(library);
        shape({100, 100, 100, 100});
    }
};

TEST_F(LibraryDrag, ADropIsOneStepAndSnaps) {
    ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}}));
    EXPECT_EQ(host.draggedModel, (CXRect{680, 490, 720, 510}));
    EXPECT_TRUE(editor.vbGlisserModele({{118, 350}}));
    EXPECT_EQ(host.draggedModel, (CXRect{100, 340, 140, 360}));
    host.takeLog();
    EXPECT_TRUE(editor.vbDeposeModele());
    EXPECT_THAT(host.takeLog(), testing::AllOf(Contains("undo 0"), testing::Not(Contains("undo 1"))));
    EXPECT_FALSE(host.draggedModel);
    ASSERT_THAT(root.Enfants(), SizeIs(2));
    EXPECT_THAT(*root.Enfants()[1], HasBox(100, 340, 40, 20));
    EXPECT_EQ(undoAll(), 1);
    EXPECT_THAT(root.Enfants(), SizeIs(1));
}

// The copy that follows the pointer looks already as the drop will: a plain model takes the remembered style.
TEST_F(LibraryDrag, TheProvisionalCopyTakesTheRememberedStyle) {
    host.remembersStyle = true;
    root.Enfants().front()->Bordure().SetCouleur(0x0000FF);
    ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}}));
    ASSERT_THAT(root.Enfants(), SizeIs(2));
    EXPECT_EQ(root.Enfants()[1]->Bordure().trait.couleur, 0x0000FFu);
    editor.vSortieGlisserModele();
}

TEST_F(LibraryDrag, EachDropHasAnchorPointsOfItsOwn) {
    for (const int x : {300, 500}) {
        editor.vbEntreeGlisserModele({.point = {x, 400}});
        editor.vbDeposeModele();
    }
    ASSERT_THAT(root.Enfants(), SizeIs(3));
    EXPECT_NE(root.Enfants()[1]->PointsDAttache()[0]->nGetIdentifiant(),
              root.Enfants()[2]->PointsDAttache()[0]->nGetIdentifiant());
}

TEST_F(LibraryDrag, AStepOfTheLanguageTakesTheProvisionalCopyOutFirst) {
    // The step would keep the copy, and its undo would bring back what no step put in.
    host::Call call;
    const auto before = diagram.Octets();
    ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}}));
    root.veSupprime(0, call.frame());
    EXPECT_THAT(root.Enfants(), IsEmpty());
    editor.vbDeposeModele();
    undoAll();
    EXPECT_EQ(diagram.Octets(), before);
}

/// The same for a change of the list that names the provisional copy: the drag ends first, the position then names
/// nothing, and no step is made.
TEST_F(LibraryDrag, AChangeOfTheListThatNamesTheProvisionalCopyIsNoStep) {
    host::Call call;
    const auto before = diagram.Octets();
    const std::pair<const char*, std::function<EStatutVM()>> changes[] = {
        {"removal", [&] { return root.veSupprime(1, call.frame()); }},
        {"swap", [&] { return root.veEchange(0, 1); }},
        {"move", [&] { return root.veDeplace(1, 0); }},
    };
    for (const auto& [what, change] : changes) {
        ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}})) << what;
        EXPECT_EQ(change(), EStatutVM::Introuvable) << what;
        EXPECT_FALSE(editor.vbPeutAnnuler()) << what;
        EXPECT_EQ(diagram.Octets(), before) << what;
        editor.vSortieGlisserModele();
    }
    diagram.Vide();
    ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}}));
    EXPECT_EQ(root.veSupprimeTout(call.frame()), EStatutVM::Succes);
    EXPECT_FALSE(editor.vbPeutAnnuler()) << "emptying a list that holds only the copy";
}

// Selecting all selects the provisional copy too. The end of the drag, with which every step begins, takes it out of
// the selection with the diagram: a group would hold a clone of it, an ungrouping bring its children in, a duplicate
// copy it, a restacking look for it in a group that no longer holds it, and an in-place editor open on it.
TEST_F(LibraryDrag, TheProvisionalCopyLeavesTheSelectionWithTheDiagram) {
    const auto library = Cree<CDiagBibliotheque>();
    auto& model = add<CDiagGroupe>(library->Contenu(), {0, 0, 40, 20});
    add(model, {0, 0, 10, 10}), add(model, {20, 0, 10, 10});
    controller->Bibliotheques().AjouteBibliotheque(library);
    CDiagForme& shape = *root.Enfants().front();
    const auto before = diagram.Octets();
    // What a model, or one of its parts, brings into the diagram: all that is smaller than the shape.
    const auto models = [&] {
        size_t count = 0;
        root.PourChaqueElement([&](CDiagForme& element) { count += element.vGetRectangle().largeur < 100; });
        return count;
    };
    const struct {
        const char* what;
        int32_t library;
        bool alone;  ///< Whether the copy is selected alone.
        std::function<void()> step;
    } cases[] = {
        {"leave", 0, false, [&] { editor.vSortieGlisserModele(); }},
        {"group", 0, false, [&] { EXPECT_FALSE(GroupeElements(diagram)); }},
        {"ungroup", 1, false, [&] { EXPECT_FALSE(bDegroupe(diagram)); }},
        {"duplicate", 0, false, [&] { controller->Edition().DupliqueSelection(); }},
        {"restack", 0, false, [&] { ChangeOrdre(selection, 5); }},
        {"restack it alone", 0, true, [&] { ChangeOrdre(selection, 5); }},
        {"edit in place", 0, true, [&] { editor.vEditeTexteSelection(*host.measurer); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(editor.vbEntreeGlisserModele({.bibliotheque = c.library, .point = {700, 500}})) << c.what;
        controller->Edition().SelectionneTout();
        EXPECT_THAT(selection.Elements(), SizeIs(2)) << c.what;
        // The copy first, as a selection of it alone would have it.
        selection.CopieSelection(c.alone ? ListeElements{root.Enfants().back()}
                                         : ListeElements{root.Enfants().back(), Ref(&shape)});
        c.step();
        EXPECT_EQ(models(), 0u) << c.what;
        for (const CDiagForme* element : selected()) EXPECT_GE(element->vGetRectangle().largeur, 100) << c.what;
        EXPECT_TRUE(!host.plainEditor || !host.plainEditor->isOpen) << c.what;
        undoAll();
        EXPECT_EQ(diagram.Octets(), before) << c.what;
        editor.vSortieGlisserModele();
    }
}

// The same for the keys' steps on a selection of the copy alone: it leaves with the drag, and they then have nothing to
// move, resize, turn or delete, nor the host an element to be asked about.
TEST_F(LibraryDrag, TheKeysMakeNoStepOfTheProvisionalCopyAlone) {
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"move", [&] { editor.vDeplaceSelection(1, 0); }},
        {"resize", [&] { editor.vRedimensionneSelection(10, 10); }},
        {"turn", [&] { editor.vPivoteSelection(); }},
        {"delete", [&] { editor.vSupprimeSelection(false); }},
        {"delete with links", [&] { editor.vSupprimeSelection(true); }},
    };
    for (const auto& [what, step] : steps) {
        ASSERT_TRUE(editor.vbEntreeGlisserModele({.point = {700, 500}})) << what;
        selection.CopieSelection(ListeElements{root.Enfants().back()});
        host.takeLog();
        step();
        EXPECT_FALSE(editor.vbPeutAnnuler()) << what;
        EXPECT_THAT(host.takeLog(), ElementsAre("selection")) << what << ": the copy leaves it, and nothing else";
        EXPECT_THAT(root.Enfants(), SizeIs(1)) << what;
        editor.vSortieGlisserModele();
        controller->OublieHistorique();
    }
}

TEST_F(LibraryDrag, LeavesNoTraceWithoutADrop) {
    const auto before = diagram.Octets();
    EXPECT_FALSE(editor.vbEntreeGlisserModele({.element = 1, .point = {}}));
    EXPECT_FALSE(editor.vbGlisserModele({}));
    EXPECT_FALSE(editor.vbDeposeModele());

    editor.vbEntreeGlisserModele({.point = {700, 500}});
    editor.vbEntreeGlisserModele({.point = {700, 500}});
    editor.vbGlisserModele({{-1, 112}});
    EXPECT_EQ(host.draggedModel->haut, 102) << "no snapping left of the view";
    editor.vSortieGlisserModele();
    EXPECT_EQ(diagram.Octets(), before);
    EXPECT_FALSE(editor.vbPeutAnnuler());

    host.readOnly = true;
    EXPECT_FALSE(editor.vbEntreeGlisserModele({}));
}

/// A save, as the host's code may make while the button is held, writes the diagram without what a drag has changed,
/// which no step holds: the undo of what follows leads back to the file. So does the language's read of its bytes,
/// which it may assign back. The anchor points that a shape shows for a link's end dragged over it are not its own.
TEST_F(LibraryDrag, ASaveDuringADragEndsItFirst) {
    CDiagForme& first = *root.Enfants().front();
    CDiagRectangle& over = shape({300, 450, 100, 100});
    CDiagLien& link = join(root, first, shape({500, 300, 100, 100}));
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "saved.zvdiag";
    const struct {
        const char* how;
        std::function<std::string()> write;
        bool saves;
    } writes[] = {
        {"a save",
         [&] {
             CXError error;
             EXPECT_TRUE(diagram.bSauveDiagramme(file.u16string(), error));
             return readFile(file);
         },
         true},
        {"the language's read",
         [&] {
             const std::vector<uint8_t> bytes = diagram.OctetsPourLangage();
             return std::string(bytes.begin(), bytes.end());
         },
         false},
    };
    const std::pair<const char*, std::function<void(const std::function<void()>&)>> drags[] = {
        {"a library model",
         [&](const std::function<void()>& save) {
             editor.vbEntreeGlisserModele({.point = {700, 500}});
             save();
             editor.vbGlisserModele({{118, 350}});
             editor.vbDeposeModele();
         }},
        {"a shape",
         [&](const std::function<void()>& save) {
             press({150, 150});
             move({300, 300});
             save();
             move({400, 300});
             release({400, 300});
         }},
        {"a link's end",
         [&](const std::function<void()>& save) {
             select({&link});
             press({500, 350});
             move({350, 500});
             ASSERT_THAT(over.PointsDAttache(), testing::SizeIs(17));
             save();
             EXPECT_THAT(over.PointsDAttache(), testing::IsEmpty());
             move({350, 510});
             release({350, 510});
         }},
    };
    for (const auto& [how, write, saves] : writes) {
        for (const auto& [what, drag] : drags) {
            const auto before = diagram.Octets();
            std::string written;
            drag([&] { written = write(); });
            EXPECT_EQ(written, std::string(before.begin(), before.end())) << how << ", " << what;
            undoAll();
            EXPECT_EQ(diagram.Octets(), before) << how << ", " << what;
            if (saves) {
                EXPECT_FALSE(editor.vbEstModifie()) << what;
            }
        }
    }
}

// The language may hold the diagram of an editor that the host lets go of while a drag goes on.
TEST(UnendedDrags, LeaveNothingInADiagramThatOutlivesItsEditor) {
    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
    Ref<CDiagramme> diagram;
    std::vector<uint8_t> before;
    const struct {
        const char* drag;
        std::function<void(CEditeurDiagramme&)> start;
    } cases[] = {
        {"a library model",
         [](CEditeurDiagramme& editor) {
             editor.vbEntreeGlisserModele({.point = {300, 300}});
         }},
        {"a shape",
         [&](CEditeurDiagramme& editor) {
             editor.vDefinitCurseur({120, 120});
             editor.BoutonEnfonce({{120, 120}, false, false});
             clock.Avance(1000);
             editor.vDeplacementSouris({{400, 300}, false, false});
         }},
    };
    for (const auto& c : cases) {
        {
            const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
            const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
            const auto library = Cree<CDiagBibliotheque>();
            add(library->Contenu(), {0, 0, 40, 20});
            editor->Bibliotheques().AjouteBibliotheque(library);
            add(editor->Diagramme().Racine(), {100, 100, 100, 100});
            diagram = Ref(&editor->Diagramme());
            before = diagram->Octets();
            c.start(*editor);
            ASSERT_NE(diagram->Octets(), before) << c.drag;
        }
        EXPECT_EQ(diagram->Octets(), before) << c.drag;
    }
}

}  // namespace
}  // namespace zo::test
