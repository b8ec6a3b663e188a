// tests/memory/cell_grid_test.cpp: a look-up of the cells of a table that memory cuts short leaves nothing half worked
// out, from which later look-ups would answer.
#include <gtest/gtest.h>

#include <optional>

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/tables/cell_grid.h"
#include "ooxml/package/package.h"
#include "ooxml/tree/tree_walk.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

// The expected cells come from the table's own rows, so the index is judged against the document
// tree and not against another index.
TEST(CellGrid, AnswersEachCellAfterALookUpThatRanOutOfMemory) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    ASSERT_TRUE(TexteRicheDe(*document).EnregistreCommandeTableau(0, 3, 3));
    const CElementW_tbl* table = nullptr;
    // The walk stops at the first table it meets. If it meets none, the pointer stays null and the
    // test ends at the assertion below.
    VisiteArbre(*document->pclGetPaquet()->pclGetPartieDocument(), [&](CElementOOXML& element) {
        if (!table) table = element.pclEn<CElementW_tbl>();
        return table ? EVisite::Arrete : EVisite::Entre;
    });
    ASSERT_TRUE(table);

    // Made anew before each round, so that no look-up is answered from what an earlier round
    // worked out.
    std::optional<CIndexGrilles> index;
    const auto prepare = [&] { index.emplace(*document); };
    const auto lookUp = [&] { index->Cellule(*table, 2, 1); };
    // Asks the very index whose look-up was cut short, and for all nine cells rather than just row
    // 2, column 1, since a grid left half filled could still be right for some of them.
    const auto check = [&](size_t allowed) {
        for (size_t row = 0; row < 3; ++row) {
            for (size_t column = 0; column < 3; ++column) {
                EXPECT_EQ(index->Cellule(*table, int64_t(row), int64_t(column)).cellule,
                          table->pclGetLigne(row)->Cellules()[column])
                    << allowed << " allocations, at " << row << ", " << column;
            }
        }
    };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, lookUp, check), 0u);
}

}  // namespace
}  // namespace zo
