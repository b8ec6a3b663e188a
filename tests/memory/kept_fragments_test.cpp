// tests/memory/kept_fragments_test.cpp: when memory runs out while the pieces of a range are listed, the list that is
// kept holds every piece, or is made again.
#include <gtest/gtest.h>

#include "document/document.h"
#include "document/editing/rich_text.h"
#include "document/objects/text/element_arrays.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(KeptFragments, ARangesPiecesAreListedWholeOrListedAgain) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bNouveau(error));
    TexteRicheDe(*document).Remplace(u"ab\r\ncd\r\nef", 0, 0, 0);
    Ref<CTableauVMFragmentsPlage> pieces;
    const auto prepare = [&] { pieces = Cree<CTableauVMFragmentsPlage>(pclCreePlageDocument(document.get(), 0, 8)); };
    const auto list = [&] { pieces->vnGetNombre(); };
    const auto check = [&](size_t allowed) { EXPECT_EQ(pieces->vnGetNombre(), 3) << allowed; };
    EXPECT_GT(test::failEachAllocationInTurn(prepare, list, check), 0u);
}

}  // namespace
}  // namespace zo
