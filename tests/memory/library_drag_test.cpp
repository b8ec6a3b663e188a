// tests/memory/library_drag_test.cpp: a library model whose entry into the view or whose drop runs out of memory
// leaves no provisional copy in the diagram.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "diagram/editor/editor.h"
#include "diagram/model/library.h"
#include "diagram/model/library_collection.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

/// An editor with a host, four shapes and a library of one model.
struct Drag {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};

    Drag() {
        const auto library = Cree<CDiagBibliotheque>();
        add(library->Contenu(), {0, 0, 40, 20});
        editor->Bibliotheques().AjouteBibliotheque(library);
        for (int i = 0; i < 4; ++i) add(editor->Diagramme().Racine(), {100.0 + 60 * i, 100, 40, 40});
    }
    std::vector<uint8_t> bytes() const { return editor->Diagramme().Octets(); }
};

TEST(ShortageInALibraryDrag, AnEntryThatFailsLeavesTheDiagramAsItWas) {
    const Drag drag;
    const Ref<CEditeurDiagramme>& editor = drag.editor;
    const auto before = drag.bytes();
    for (const bool second : {false, true}) {
        bool threw = false;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                threw = false;
                if (second) editor->vbEntreeGlisserModele({.point = {500, 300}});
            },
            [&] {
                try {
                    editor->vbEntreeGlisserModele({.point = {300, 300}});
                } catch (const std::bad_alloc&) {
                    threw = true;
                    throw;
                }
            },
            [&](size_t allowed) {
                if (threw && !second) {
                    EXPECT_TRUE(drag.bytes() == before) << allowed << " allocations, before leaving";
                }
                editor->vSortieGlisserModele();
                EXPECT_TRUE(drag.bytes() == before) << second << ", " << allowed << " allocations, once left";
                EXPECT_FALSE(editor->vbPeutAnnuler()) << second << ", " << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u);
    }
}

// The host sends no leave after a drop, whatever became of it: the drop ends the drag. An insertion that ran out of
// memory once applied may be there without its step, as any other.
TEST(ShortageInALibraryDrag, ADropThatFailsTakesTheProvisionalCopyAway) {
    std::vector<uint8_t> before, dropped;
    {
        const Drag drag;
        before = drag.bytes();
        drag.editor->vbEntreeGlisserModele({.point = {300, 300}});
        ASSERT_TRUE(drag.editor->vbDeposeModele());
        dropped = drag.bytes();
        ASSERT_TRUE(dropped != before);
    }
    std::unique_ptr<Drag> drag;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            drag = std::make_unique<Drag>();
            drag->editor->vbEntreeGlisserModele({.point = {300, 300}});
        },
        [&] { drag->editor->vbDeposeModele(); },
        [&](size_t allowed) {
            const auto now = drag->bytes();
            EXPECT_TRUE(now == before || now == dropped) << allowed << " allocations";
            EXPECT_FALSE(drag->editor->vbPeutAnnuler() && now == before) << allowed << " allocations";
            drag->editor->vSortieGlisserModele();
            EXPECT_TRUE(drag->bytes() == now) << allowed << " allocations: a copy was left behind";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
