// tests/memory/library_drag_test.cpp: a library model whose entry into the view runs out of memory leaves no
// provisional copy in the diagram.
#include <gtest/gtest.h>

#include <new>

#include "diagram/editor/editor.h"
#include "diagram/model/library.h"
#include "diagram/model/library_collection.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

TEST(ShortageInALibraryDrag, AnEntryThatFailsLeavesTheDiagramAsItWas) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    const auto library = Cree<CDiagBibliotheque>();
    add(library->Contenu(), {0, 0, 40, 20});
    editor->Bibliotheques().AjouteBibliotheque(library);
    for (int i = 0; i < 4; ++i) add(editor->Diagramme().Racine(), {100.0 + 60 * i, 100, 40, 40});
    const auto before = editor->Diagramme().Octets();

    bool threw = false;
    const size_t refused = failEachAllocationInTurn(
        [&] { threw = false; },
        [&] {
            try {
                editor->vbEntreeGlisserModele({.point = {300, 300}});
            } catch (const std::bad_alloc&) {
                threw = true;
                throw;
            }
        },
        [&](size_t allowed) {
            if (threw) {
                EXPECT_TRUE(editor->Diagramme().Octets() == before) << allowed << " allocations, before leaving";
            }
            editor->vSortieGlisserModele();
            EXPECT_TRUE(editor->Diagramme().Octets() == before) << allowed << " allocations, once left";
            EXPECT_FALSE(editor->vbPeutAnnuler()) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
