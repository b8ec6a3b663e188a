// tests/diagram_editor/guard_test.cpp: the editor and the diagram that the factory hands the host pass each operation
// on to the library's own with its arguments, and the library finds its own again in what the host hands back.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "diagram/editor/factory.h"
#include "diagram/editor/guarded_editor.h"
#include "diagram/model/library_collection.h"
#include "host/controls/diagram_clipboard.h"
#include "host/vm/machine.h"
#include "tests/diagram/drawing/drawing_support.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/recording_diagram_host.h"
#include "tests/support/recording_painter.h"
#include "tests/support/temporary_folder.h"

namespace zo::test {
namespace {

// Each call makes a new factory, and the tests use it as a temporary: only the Ref to the editor
// or diagram it creates is kept, so both must go on working once the factory itself is gone.
Ref<IFabriqueEditeurDiagramme> factory() {
    return Cree<CFabriqueEditeurDiagramme>();
}

/// What the host can see of an editor, through `face`, and what lies behind it in `own`.
std::string seen(IEditeurDiagramme& face, CEditeurDiagramme& own, RecordingDiagramHost& host,
                 host::DiagramClipboard& clipboard) {
    // Everything is flattened into one string, so that a single comparison covers it all and a
    // failure prints both states. What is read through `face` tests the guard's answers; what is
    // read through `own` or the host shows what an operation really did.
    std::ostringstream out;
    for (const auto& element : own.Diagramme().Racine().Enfants()) {
        // A selected, unrotated shape reads `100,100,80,40@0* `. The stream prints six significant
        // digits, so smaller differences between two boxes don't show.
        const CRectF box = element->vGetRectangle();
        out << box.x << ',' << box.y << ',' << box.largeur << ',' << box.hauteur << '@' << element->vdGetRotation();
        // The count of passage points is written because removing one need not change the box: a
        // link with three of them gets `~3`.
        if (const auto* link = dynamic_cast<const CDiagLien*>(element.get()))
            out << '~' << link->PositionsDePassage().size();
        out << (own.Selection().bContient(*element) ? "* " : " ");
    }
    const CRectF visible = face.vGetRectangleVisible();
    const CPointF origin = face.vGetOrigineDefilement();
    const auto bar = [&](EBarreDefilement which) {
        const STInfoDefilement info = face.vGetInfoDefilement(which);
        return std::to_string(info.maximum) + '/' + std::to_string(info.page) + '/' + std::to_string(info.position);
    };
    // Flags print as 0 or 1 with no separator between neighbours: a visible grid of step 10
    // without diagonals reads `1100`. The diagonal flag is taken from the view behind, not from
    // `face`.
    out << "| zoom " << face.vdGetZoom() << " visible " << visible.x << ',' << visible.y << ',' << visible.largeur
        << ',' << visible.hauteur << " origin " << origin.x << ',' << origin.y << " bars "
        << bar(EBarreDefilement::Verticale) << ' ' << bar(EBarreDefilement::Horizontale) << " grid "
        << face.vbGetGrilleVisible() << face.vdGetGrille() << own.Vue().Affichage().grilleDiagonale << " pages "
        << face.vbGetPagesVisibles() << " undo " << face.vbPeutAnnuler() << face.vbPeutRefaire() << face.vbEstModifie()
        << " read-only " << face.vbDiagrammeLectureSeule() << face.vbActif() << " cursor "
        << static_cast<int>(host.cursor) << " menu " << host.menu.size() << " clipboard " << clipboard.content.size()
        << " libraries " << face.pclGetCollectionBibliotheques()->Bibliotheques().size() << " dragged ";
    // Nothing follows `dragged` while no model is being dragged, so both the start and the end of
    // a drag change the text.
    if (const auto& model = host.draggedModel)
        out << model->gauche << ',' << model->haut << ',' << model->droite << ',' << model->bas;
    // Each UTF-16 unit is narrowed to one char, which is enough for comparing ASCII paths.
    out << " errors " << host.errors.size() << " path "
        << std::string(host.documentPath.begin(), host.documentPath.end());
    return out.str();
}

TEST(DiagramEditorGuard, PassesEachOperationOnWithItsArguments) {
    // The guard and a plain editor are given the same gestures; what each then shows must agree, on the guard, on
    // the editor behind it and on the plain one. Each gesture changes what is shown, with values that differ from one
    // operation to the next, so that an operation passed on to its neighbour, or two arguments swapped, show.
    const Ref<IEditeurDiagramme> guard = factory()->piCreeEditeur();
    CEditeurDiagramme* const own = pEditeurPropre(guard.get());
    // Fatal, as `own` is dereferenced from here on. The check after it makes sure that the factory
    // really handed out a separate object in front of the editor; otherwise two plain editors
    // would be compared and the guard never exercised.
    ASSERT_TRUE(own);
    ASSERT_NE(static_cast<void*>(own), static_cast<void*>(guard.get()));
    const Ref<CEditeurDiagramme> plain = Cree<CEditeurDiagramme>();
    // Each editor has its own host and clipboard, so that what one of them reports or copies can't
    // be mistaken for the other's.
    RecordingDiagramHost guardHost{guard}, plainHost{Ref<IEditeurDiagramme>(plain.get())};
    host::DiagramClipboard guardClipboard, plainClipboard;
    // The shapes go straight into both models, so the starting state doesn't depend on the guard.
    // Later gestures rely on these boxes: (140, 120) is the centre of the first, (320, 220) lies
    // in the second, and (500, 500) is outside both.
    for (CEditeurDiagramme* editor : {own, plain.get()}) {
        add(editor->Diagramme().Racine(), {100, 100, 80, 40});
        add(editor->Diagramme().Racine(), {300, 200, 60, 60});
    }
    for (CEditeurDiagramme* editor : {own, plain.get()}) editor->SetModeleLien(*Cree<CDiagLien>());
    CFluxMemoire written;
    ASSERT_TRUE(plain->vbEcritAvecSelection(written, false));
    // Taken before any gesture, so it holds the two starting shapes, whereas `other` below holds a
    // single one at another place. The two loading cases therefore end in different diagrams.
    const std::vector<uint8_t> stored = plain->Diagramme().Octets();
    const auto another = Cree<CDiagramme>();
    add(another->Racine(), {20, 30, 40, 50});
    const std::vector<uint8_t> other = another->Octets();
    const TemporaryFolder folder;
    const std::u16string loadedPath = (folder / "loaded.zvdiag").u16string();
    const CXBuffer picture = pngOf({24, 16}, kRed);
    // Where a point of the diagram lies in the control, as both views show it before the gesture.
    const auto at = [&](double x, double y) { return plain->Vue().PointDiagrammeVersEcran({x, y}); };
    // The centre of the shape as it lies now, after the moves of earlier cases; a box of
    // 100,100,80,40 gives (140, 120). `at(i)` throws if there is no such shape.
    const auto atShape = [&](size_t i) {
        const CRectF box = plain->Diagramme().Racine().Enfants().at(i)->vGetRectangle();
        return at(box.x + box.largeur / 2, box.y + box.hauteur / 2);
    };

    // The cases run in order on the same two editors and build on one another: the release ends
    // the drag before it, the undos need the moves, the pastes need the copy or the cut. Adding,
    // removing or reordering one changes the starting state of all that follow.
    const struct {
        const char* what;
        std::function<void(IEditeurDiagramme&, host::DiagramClipboard&)> gesture;
    } cases[] = {
        {"cursor", [&](auto& e, auto&) { e.vDefinitCurseur(at(140, 120)); }},
        {"press and drag",
         [&](auto& e, auto&) {
             // The pointer travels 30 across and 70 down, unequal so that swapped coordinates
             // show. The button stays down at the end; the next case releases it at the same
             // point.
             const CXPoint from = at(140, 120), to = at(170, 190);
             e.BoutonEnfonce({from});
             e.vDeplacementSouris({to});
         }},
        {"release", [&](auto& e, auto&) { e.vBoutonRelache({at(170, 190)}); }},
        {"pan",
         [&](auto& e, auto&) {
             // Both points are worked out before the button goes down. Panning shifts the plain
             // view, so a point computed halfway through the gesture would come out differently
             // for the plain editor than it did for the guard.
             const CXPoint from = at(500, 500), to = at(470, 520);
             e.BoutonEnfonce({from, false, false, true});
             e.vDeplacementSouris({to, false, false, true});
             e.vBoutonRelache({to, false, false, true});
         }},
        {"pan with the space key",
         [&](auto& e, auto&) {
             // The key goes down before the button and comes up after it, so the whole drag
             // happens with it held and later cases start without it. The drag runs the opposite
             // way to the pan before.
             const CXPoint from = at(500, 500), to = at(530, 490);
             e.vbToucheEnfoncee(32);
             e.BoutonEnfonce({from});
             e.vDeplacementSouris({to});
             e.vBoutonRelache({to});
             e.vbToucheRelachee(32);
         }},
        {"double click", [&](auto& e, auto&) { e.vDoubleClic(at(320, 220)); }},
        {"view size",
         [](auto& e, auto&) {
             e.vSetTailleVue({500, 300});
         }},
        {"resolution", [](auto& e, auto&) { e.vSetDPI(144); }},
        {"zoom about a point",
         [](auto& e, auto&) {
             e.vZoomAutourPoint(150, {120, 40});
         }},
        {"zoom to fit", [](auto& e, auto&) { e.vZoomAjuste(); }},
        {"grid", [](auto& e, auto&) { e.vSetGrilleVisible(!e.vbGetGrilleVisible()); }},
        {"diagonal grid", [](auto& e, auto&) { e.vSetGrilleDiagonale(true); }},
        {"pages", [](auto& e, auto&) { e.vSetPagesVisibles(!e.vbGetPagesVisibles()); }},
        {"origin",
         [](auto& e, auto&) {
             e.vSetOrigineDefilement({35, 75}, true);
         }},
        {"scroll bar",
         [](auto& e, auto&) {
             e.vDefilement({EBarreDefilement::Horizontale, 60});
         }},
        {"wheel",
         [](auto& e, auto&) {
             e.vMolette({{10, 10}, false, true, -2});
         }},
        {"scroll back", [](auto& e, auto&) { e.vReinitialiseDefilement(); }},
        {"select all", [](auto& e, auto&) { e.vSelectionneTout(); }},
        {"move", [](auto& e, auto&) { e.vDeplaceSelection(12, 31); }},
        {"end of a keyboard move", [](auto& e, auto&) { e.vFinDeplacementClavier(); }},
        {"resize", [](auto& e, auto&) { e.vRedimensionneSelection(5, 17); }},
        {"rotate", [](auto& e, auto&) { e.vPivoteSelection(); }},
        {"undo", [](auto& e, auto&) { e.vbAnnule(); }},
        {"undo again", [](auto& e, auto&) { e.vbAnnule(); }},
        {"redo", [](auto& e, auto&) { e.vbRefait(); }},
        {"one step of two moves",
         [](auto& e, auto&) {
             // The two moves add up to (-33, -6), and the one undo must take back both, so that
             // the last move leaves a shift of (1, 2). Were the opening and closing calls not
             // passed on and the undo to reach only the second move, the shift would be (-39, 5).
             e.vDebutModification();
             e.vDeplaceSelection(-40, 3);
             e.vDeplaceSelection(7, -9);
             e.vFinModification();
             e.vbAnnule();
             e.vDeplaceSelection(1, 2);
         }},
        {"copy", [](auto& e, auto& c) { e.vbCopie(c); }},
        {"paste", [](auto& e, auto& c) { e.vColle(c); }},
        {"paste at a point",
         [](auto& e, auto& c) {
             e.vColleAuPoint(c, {250, 90});
         }},
        {"duplicate", [](auto& e, auto&) { e.vDupliqueSelection(); }},
        {"duplicate and link", [](auto& e, auto&) { e.vDupliqueEtRelie(0, 1); }},
        {"style copy", [&](auto& e, auto&) { e.vArmeCopieStyle(), e.vDefinitCurseur(atShape(0)); }},
        {"context menu", [&](auto& e, auto&) { e.vMenuContextuel(at(20, 20)); }},
        {"cut", [](auto& e, auto& c) { e.vSelectionneTout(), e.vbCoupe(c); }},
        {"paste what was cut", [](auto& e, auto& c) { e.vColle(c); }},
        {"delete", [](auto& e, auto&) { e.vSupprimeSelection(true); }},
        {"read with the selection",
         [&](auto& e, auto&) {
             // A new stream for each run: one shared by both editors would already have been read
             // to its end by the guard when the plain editor's turn came.
             CFluxMemoire in(written.GetOctets());
             e.vbLitAvecSelection(in, false);
         }},
        {"new diagram", [](auto& e, auto&) { e.vNouveauDiagramme(); }},
        {"load from bytes", [&](auto& e, auto&) { e.vChargeDepuisOctets(stored, loadedPath); }},
        {"read a diagram",
         [&](auto& e, auto&) {
             CFluxMemoire in(other);
             CXError error;
             e.vbLitDiagramme(in, error);
         }},
        {"built-in libraries", [](auto& e, auto&) { e.ChargeBibliothequesIntegrees(&host::machine()); }},
        {"a drag from a library",
         [](auto& e, auto&) {
             // Relies on the case before, which loads the libraries. The two indices differ, so
             // that passing them in the wrong order would pick another model.
             e.vbEntreeGlisserModele({.bibliotheque = 1, .element = 0, .point = {400, 300}});
         }},
        {"the drag goes on",
         [](auto& e, auto&) {
             e.vbGlisserModele({{250, 170}});
         }},
        {"the drop", [](auto& e, auto&) { e.vbDeposeModele(); }},
        {"another drag",
         [](auto& e, auto&) {
             // The library and the element keep the defaults of the structure. This drag ends by
             // leaving the view, where the previous one ended in a drop.
             e.vbEntreeGlisserModele({.point = {120, 220}});
         }},
        {"which leaves the view", [](auto& e, auto&) { e.vSortieGlisserModele(); }},
        {"a picture",
         [&](auto& e, auto&) {
             e.vInsereImage(picture, {333, 44});
         }},
        {"bytes that are no picture",
         [](auto& e, auto&) {
             // The snapshot counts the host's errors, so a refusal that is reported there shows
             // even when the diagram stays as it was.
             e.vInsereImage(std::vector<uint8_t>{1, 2, 3}, {10, 10});
         }},
        {"a link with passage points",
         [](auto& e, auto&) {
             // Made by the library's own means: the host has no operation for it.
             CEditeurDiagramme& it = *pEditeurPropre(&e);
             // `pEditeurPropre` accepts the guard and the plain editor alike, so one gesture
             // serves both. `at(0)` and `at(1)` throw unless the root holds two elements by now;
             // the diagram read earlier brought only one, the others come from the cases in
             // between.
             CDiagGroupe& root = it.Diagramme().Racine();
             CDiagLien& link = join(root, *root.Enfants().at(0), *root.Enfants().at(1));
             // The three points and the selection of the link alone prepare the next two cases:
             // the first aims at the middle point, (150, 20), and the second clears what remains.
             link.CreeCollectionPointsDePassage().Remplace(std::array<CPointF, 3>{{{90, 20}, {150, 20}, {150, 90}}});
             link.RecalculeLien();
             it.Selection().SelectionneSeul(link, EDemandeur::Programme);
         }},
        {"the hovered passage point goes",
         [&](auto& e, auto&) {
             // The removal takes no position of its own, so the context menu is opened on the
             // passage point first to bring the pointer there.
             e.vMenuContextuel(at(150, 20));
             e.vSupprimePointDePassageSurvole();
         }},
        {"the passage points go", [](auto& e, auto&) { e.vSupprimePointsDePassage(); }},
    };
    std::string before = seen(*plain, *plain, plainHost, plainClipboard);
    // Drops what the setup made the hosts record, so that the first gesture is judged only by what
    // it causes itself.
    guardHost.takeLog(), plainHost.takeLog(), guardHost.takeInvalidArea(), plainHost.takeInvalidArea();
    for (const auto& [what, gesture] : cases) {
        // The guard must go first: the gestures take their points from the plain view, which has
        // to be still in its earlier state for both runs.
        gesture(*guard, guardClipboard);
        gesture(*plain, plainClipboard);
        // What the host is told: its notifications, and the area to paint again.
        const auto told = [](RecordingDiagramHost& host) {
            // Taking the log and the area empties them, so each round hears only its own gesture,
            // and this may be called just once per host and round. That is why the plain host's
            // answer is kept in a variable and used twice.
            std::vector<std::string> heard = host.takeLog();
            if (const auto area = host.takeInvalidArea())
                heard.push_back("paint " + std::to_string(area->gauche) + ',' + std::to_string(area->haut) + ',' +
                                std::to_string(area->droite) + ',' + std::to_string(area->bas));
            return heard;
        };
        const std::vector<std::string> plainTold = told(plainHost);
        const std::string expected = seen(*plain, *plain, plainHost, plainClipboard);
        // Keeps a case from passing for nothing: a gesture without visible effect would agree even
        // if the guard dropped it. Either the state or what the host is told has to change.
        EXPECT_TRUE(expected != before || !plainTold.empty()) << what << " changes nothing that the test sees";
        // Compared twice to tell two failures apart. If only this one fails, the guard answers a
        // query wrongly; if the next one fails too, the operation itself reached the editor
        // wrongly or not at all.
        EXPECT_EQ(seen(*guard, *own, guardHost, guardClipboard), expected) << what << ", through the guard";
        EXPECT_EQ(seen(*own, *own, guardHost, guardClipboard), expected) << what << ", on the editor itself";
        EXPECT_EQ(told(guardHost), plainTold) << what << ", what the host is told";
        before = expected;
    }
}

/// Notes where a drag that leaves the view began, and what it carries.
struct Outside final : IRappelGlisserExterieur {
    // Stays empty when the drag is never handed over. A drag from (320, 220) carrying position 1
    // gives `320,220:1 `. The positions are turned into text during the call, since the span
    // doesn't own them.
    std::string heard;
    void vGlisse(CXPoint start, std::span<const uint32_t> positions) override {
        heard = std::to_string(start.x) + ',' + std::to_string(start.y) + ':';
        for (const uint32_t position : positions) heard += std::to_string(position) + ' ';
    }
};

TEST(DiagramEditorGuard, AnswersWhatTheEditorAnswers) {
    // The same questions of the guard and of a plain editor in the same state: the answers must agree, and differ
    // from one question to the next.
    const Ref<IEditeurDiagramme> guard = factory()->piCreeEditeur();
    CEditeurDiagramme& own = *pEditeurPropre(guard.get());
    const Ref<CEditeurDiagramme> plain = Cree<CEditeurDiagramme>();
    RecordingDiagramHost guardHost{guard}, plainHost{Ref<IEditeurDiagramme>(plain.get())};
    for (CEditeurDiagramme* editor : {&own, plain.get()}) {
        add(editor->Diagramme().Racine(), {100, 100, 80, 40});
        add(editor->Diagramme().Racine(), {300, 200, 60, 60});
    }
    for (RecordingDiagramHost* host : {&guardHost, &plainHost}) host->position = {7, 11};
    // The file holds the two starting shapes, written before any question can alter the plain
    // diagram.
    const std::string path = testing::TempDir() + "answers.zvdiag";
    {
        // The inner block ends the stream's life, which flushes and closes the file before an
        // editor opens it.
        std::ofstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes = plain->Diagramme().Octets();
        file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    }
    const std::u16string widePath(path.begin(), path.end());
    const auto at = [&](double x, double y) { return plain->Vue().PointDiagrammeVersEcran({x, y}); };

    const struct {
        const char* what;
        std::function<std::string(IEditeurDiagramme&)> ask;
    } questions[] = {
        {"painting",
         [](IEditeurDiagramme& e) {
             // Only the number of recorded rectangles is compared, not where they lie.
             const auto painter = Cree<RecordingPainter>();
             e.vDessine(*painter);
             return std::to_string(painter->all("rectangle").size()) + " rectangles";
         }},
        {"a point of the language",
         [](IEditeurDiagramme& e) {
             // The point is read back after the call, so whatever the editor writes into it has to
             // come back through the guard as well.
             CXPoint point{100, 50};
             e.vSignaleHote(point);
             return std::to_string(point.x) + ',' + std::to_string(point.y);
         }},
        {"a write with the selection by reference",
         [](IEditeurDiagramme& e) {
             // Everything is selected first so that there is a selection to write. The two writes
             // differ only in the flag, and their sizes side by side show whether it got through.
             e.vSelectionneTout();
             CFluxMemoire byReference, whole;
             const bool first = e.vbEcritAvecSelection(byReference, true);
             const bool second = e.vbEcritAvecSelection(whole, false);
             return std::to_string(first) + ' ' + std::to_string(byReference.nGetTaille()) + ' ' +
                    std::to_string(second) + ' ' + std::to_string(whole.nGetTaille());
         }},
        {"a drag out of the view",
         [&](IEditeurDiagramme& e) {
             Outside outside;
             // Starts inside the second shape. The answer joins the returned flag to what the
             // callback heard, so both ways back through the guard are checked, and the release
             // keeps the button from staying down for the next question.
             const CXPoint from = at(320, 220), to = at(400, 300);
             e.vDefinitCurseur(from);
             e.BoutonEnfonce({from});
             e.vDeplacementSouris({to});
             const bool taken = e.vbGlisserVersExterieur({to}, outside);
             e.vBoutonRelache({to});
             return std::to_string(taken) + ' ' + outside.heard;
         }},
        {"the libraries, saved",
         [](IEditeurDiagramme& e) {
             e.ChargeBibliothequesIntegrees(&host::machine());
             std::vector<CFluxMemoire> saved;
             std::string answer = std::to_string(e.vbSauveBibliotheques(saved));
             for (const CFluxMemoire& library : saved) answer += ' ' + std::to_string(library.nGetTaille());
             return answer;
         }},
        {"a file",
         [&](IEditeurDiagramme& e) {
             // Emptied first, so that an element at index 1 can only come from the file, whose two
             // shapes have indices 0 and 1. A successful load answers `1 1`.
             e.vNouveauDiagramme();
             CXError error;
             const bool loaded = e.vbChargeFichier(widePath.c_str(), nullptr, error);
             return std::to_string(loaded) + ' ' + std::to_string(e.piGetElement(1) != nullptr);
         }},
    };
    std::string previous;
    for (const auto& [what, ask] : questions) {
        // Here the plain editor goes first, unlike in the test above. A question that uses `at`
        // must therefore not move the plain view, or the guard would be given other points.
        const std::string expected = ask(*plain);
        EXPECT_EQ(ask(*guard), expected) << what;
        // Each answer must differ from the one before, so that a question answered with its
        // neighbour's operation doesn't go unnoticed. `previous` starts empty, which also rules
        // out an empty first answer.
        EXPECT_NE(expected, previous) << what;
        previous = expected;
    }
    // The load of the last question has to reach the guard's own host too, which learns the path
    // from it.
    EXPECT_EQ(guardHost.documentPath, widePath);
}

TEST(DiagramEditorGuard, HandsOutTheEditorsOwnObjectsAndTheLibraryFindsTheEditor) {
    const Ref<IEditeurDiagramme> guard = factory()->piCreeEditeur();
    CEditeurDiagramme& own = *pEditeurPropre(guard.get());
    add(own.Diagramme().Racine(), {0, 0, 10, 10});
    // What it hands out is the editor's own, which the host compares and hands back.
    EXPECT_EQ(guard->piGetDiagramme(), own.piGetDiagramme());
    EXPECT_EQ(guard->piGetSelection(), own.piGetSelection());
    EXPECT_EQ(guard->piGetMiseEnPage(), own.piGetMiseEnPage());
    EXPECT_EQ(guard->piGetBibliotheques(), own.piGetBibliotheques());
    EXPECT_EQ(guard->piGetElement(0), own.piGetElement(0));
    // With one shape, 0 is the only valid index: 1 is the first past the end, and the extremes
    // would expose index arithmetic that wraps round.
    for (const int32_t outside : {1, -1, INT32_MIN, INT32_MAX}) EXPECT_FALSE(guard->piGetElement(outside)) << outside;
    EXPECT_EQ(guard->pclGetCollectionBibliotheques(), own.pclGetCollectionBibliotheques());
    // Unwrapping the editor itself changes nothing, and anything else is no editor.
    EXPECT_EQ(pEditeurPropre(static_cast<IEditeurDiagramme*>(&own)), &own);
    EXPECT_FALSE(pEditeurPropre(nullptr));
    // A live object of another type, so the lookup must tell what it is given and not merely test
    // for null.
    EXPECT_FALSE(pEditeurPropre(factory().get()));
    // A diagram that the editor's own loads is the one that the guard shows.
    const Ref<IElementVM> diagram = guard->piGetDiagramme();
    // The editor is given its own diagram as the source. The shape must survive: a load that
    // emptied the target before reading the source would leave 0 elements. `diagram` holds a
    // reference for the whole call.
    EXPECT_TRUE(guard->vbChargeDepuisDiagramme(*diagram, nullptr));
    EXPECT_EQ(own.Diagramme().Racine().Enfants().size(), 1u);
}

TEST(DiagramGuard, PassesLoadsAndPrintingOnAndLeadsToTheDiagramItself) {
    const Ref<IModeleDiagramme> guard = factory()->piCreeDiagramme();
    const auto source = Cree<CDiagramme>();
    add(source->Racine(), {0, 0, 100, 100});
    source->MiseEnPage().SetLargeur(297);
    source->MiseEnPage().SetHauteur(210);
    CFluxMemoire stream(source->Octets());
    CXError error;
    ASSERT_TRUE(guard->bLitDiagramme(stream, error));

    // The element behind the guard is the diagram, which the library finds, and the printing face is the guard's.
    auto* own = dynamic_cast<CDiagramme*>(guard->vpiElement());
    // Fatal, since the lines below dereference `own`. It stays valid only as long as `guard` keeps
    // the diagram alive.
    ASSERT_TRUE(own);
    EXPECT_NE(static_cast<void*>(own), static_cast<void*>(guard.get()));
    EXPECT_EQ(guard->vpiGetBase(), own->vpiGetBase());
    EXPECT_EQ(own->Racine().Enfants().size(), 1u);
    const Ref<IImpressionDiagramme> printing = guard->piGetImpression();
    // Asking twice must give the same object, so that a host may compare the pointers it was
    // given.
    EXPECT_EQ(printing, guard->piGetImpression());
    // The cast picks the diagram's own printing face. With several bases, that face can have
    // another address than the diagram, so comparing with plain `own` could pass even if the guard
    // handed out the diagram's face.
    EXPECT_NE(static_cast<void*>(printing.get()), static_cast<IImpressionDiagramme*>(own));
    EXPECT_EQ(printing->bPortrait(), own->bPortrait());
    EXPECT_EQ(printing->GetTaillePage(), own->GetTaillePage());
    EXPECT_EQ(printing->nGetNombrePagesImpression(), own->nGetNombrePagesImpression());

    // A load from a file keeps its path, which printing reports; one that cannot be read leaves the diagram.
    const std::string path = testing::TempDir() + "guarded.zvdiag";
    {
        std::ofstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes = source->Octets();
        file.write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    }
    const std::u16string wide(path.begin(), path.end());
    EXPECT_TRUE(guard->bChargeDiagramme(wide.c_str(), nullptr, error));
    // `printing` was obtained before this load and yet reports the new path, so it must ask the
    // diagram each time and not keep what it saw at first.
    EXPECT_EQ(std::u16string(printing->pszGetChemin()), wide);
    // The added suffix names a file that doesn't exist. The failed load must return false and
    // leave both the earlier path and the single shape in place, which the two checks below
    // confirm through the same `printing` and `own` as before.
    EXPECT_FALSE(guard->bChargeDiagramme((wide + u".missing").c_str(), nullptr, error));
    EXPECT_EQ(std::u16string(printing->pszGetChemin()), wide);
    EXPECT_EQ(own->Racine().Enfants().size(), 1u);
}

}  // namespace
}  // namespace zo::test
