// tests/memory/mouse_moves_test.cpp: a move of a drag that runs out of memory part of the way leaves the drag able to
// take back, or record, exactly what it did.
#include <gtest/gtest.h>

#include "diagram/editor/editor.h"
#include "diagram/links/link.h"
#include "platform/clock.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/memory/linked_shapes.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

using Octets = std::vector<uint8_t>;

/// A shape and two free links, all selected, whose labels take memory each time a link's box is computed.
struct Scene {
    Scene() {
        editor->vSetGrilleVisible(false);
        for (CDiagLien* link : {&first, &second}) {
            link->Debut().SetPosition({300, 400});
            link->Fin().SetPosition({400, 450});
            link->Texte().SetTexteBrut(u"a label", {});
            link->RecalculeLien();
        }
        // Both links were laid out alike until here; shifting one start by 20 each way gives the
        // second a box of its own, which has to be computed again for the new end.
        second.Debut().SetPosition({320, 420});
        second.RecalculeLien();
        editor->Selection().nAjouteElement(shape, EDemandeur::Programme);
        editor->Selection().nAjouteElement(first, EDemandeur::Programme);
        editor->Selection().nAjouteElement(second, EDemandeur::Programme);
        // Whatever the setup recorded is dropped, so that undoing until nothing is left comes back
        // to the scene as built and goes no further.
        editor->OublieHistorique();
    }

    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    // Order matters from here on: the root is borrowed from the editor's diagram, and the three
    // elements below are added to that root as they are initialised.
    CDiagGroupe& root = editor->Diagramme().Racine();
    CDiagForme& shape = add(root, {100, 100, 100, 100});
    CDiagLien& first = add<CDiagLien>(root, {0, 0, 100, 100});
    CDiagLien& second = add<CDiagLien>(root, {0, 0, 100, 100});
};

TEST(ShortageInADrag, AMoveThatRunsOutLeavesTheDragToTakeItAllBack) {
    for (const bool release : {false, true}) {
        // Each pass grants one allocation more than the last, on a scene built anew, until the
        // move completes without meeting a refusal.
        for (size_t allowed = 0;; ++allowed) {
            Scene scene;
            IEditeurDiagramme& mouse = *scene.editor;
            const Octets before = scene.editor->Diagramme().Octets();
            mouse.vDefinitCurseur({150, 150});
            mouse.BoutonEnfonce({{150, 150}});
            scene.clock.Avance(1000);
            // This first move has all the memory it wants, so the shortage below strikes a drag
            // already under way and not its beginning.
            mouse.vDeplacementSouris({{170, 160}});
            bool felt;
            {
                const MemoryShortage shortage(allowed);
                try {
                    mouse.vDeplacementSouris({{230, 190}});
                } catch (const std::bad_alloc&) {
                }
                // Read while the shortage is still in force, and used instead of the catch: a
                // refusal dealt with inside the move would throw nothing here.
                felt = shortage.felt();
            }
            const std::string where = (release ? "released, " : "let go, ") + std::to_string(allowed) + " allocations";
            if (release) {
                mouse.vBoutonRelache({{230, 190}});
                // The release makes up for the refused move: 100 + (230 - 150) = 180, however far
                // that move got.
                EXPECT_EQ(scene.shape.vGetRectangle().x, 180) << where;
                while (scene.editor->vbAnnule()) {
                }
            } else {
                // A second press with no release before it abandons the drag. Nothing is undone by
                // hand here, so the editor itself must put everything back.
                mouse.BoutonEnfonce({{700, 50}});
                mouse.vBoutonRelache({{700, 50}});
            }
            EXPECT_TRUE(scene.editor->Diagramme().Octets() == before) << where;
            // Leaving only after the checks means that the pass with enough memory is checked too.
            if (!felt) break;
        }
    }
}

TEST(ShortageInADrag, AResizeTurnOrLinkDragWhoseMoveRunsOutTakesItAllBack) {
    const struct {
        const char* what;
        bool link;
        // The press falls on the first point, the move with memory goes to the second, and the
        // move that runs short, like the release, goes to the third.
        CXPoint from, by, to;
    } drags[] = {
        {"resize", false, {200, 200}, {230, 220}, {250, 250}},
        {"turn", false, {150, 230}, {200, 200}, {250, 125}},
        {"an end", true, {200, 150}, {250, 300}, {300, 500}},
        {"a segment", true, {350, 250}, {380, 270}, {300, 450}},
    };
    for (const auto& drag : drags) {
        for (const bool release : {false, true}) {
            for (size_t allowed = 0;; ++allowed) {
                LinkedShapes scene;
                scene.editor->Selection().nAjouteElement(drag.link ? static_cast<CDiagForme&>(scene.link) : scene.shape,
                                                         EDemandeur::Programme);
                IEditeurDiagramme& mouse = *scene.editor;
                const Octets before = scene.editor->Diagramme().Octets();
                mouse.vDefinitCurseur(drag.from);
                mouse.BoutonEnfonce({drag.from});
                scene.clock.Avance(1000);
                mouse.vDeplacementSouris({drag.by});
                bool felt;
                {
                    const MemoryShortage shortage(allowed);
                    try {
                        mouse.vDeplacementSouris({drag.to});
                    } catch (const std::bad_alloc&) {
                    }
                    felt = shortage.felt();
                }
                const std::string where = std::string(drag.what) + (release ? ", released, " : ", let go, ") +
                                          std::to_string(allowed) + " allocations";
                if (release) {
                    mouse.vBoutonRelache({drag.to});
                    // This empties the whole history, so the comparison below relies on the scene
                    // starting with no change of its own left to undo.
                    while (scene.editor->vbAnnule()) {
                    }
                } else {
                    mouse.BoutonEnfonce({{700, 50}});
                    mouse.vBoutonRelache({{700, 50}});
                }
                EXPECT_TRUE(scene.editor->Diagramme().Octets() == before) << where;
                // Only the innermost loop ends, so the next way of finishing, or the next drag,
                // starts again from no allocation at all.
                if (!felt) break;
            }
        }
    }
}

}  // namespace
}  // namespace zo::test
