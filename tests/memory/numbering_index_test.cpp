// tests/memory/numbering_index_test.cpp: a list whose filing runs out of memory leaves the indexes of its part sound.
#include <gtest/gtest.h>

#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

std::unique_ptr<CElementW_num> list(int32_t id) {
    auto num = std::make_unique<CElementW_num>();
    num->identifiant = id;
    num->abstractNumId = id;
    return num;
}

/// Lists and definitions share identifiers, so that a child taken out must not take a namesake's entry with it.
TEST(NumberingIndex, IsLeftSoundWhenAChildCannotBeFiled) {
    for (size_t allowed = 0;; ++allowed) {
        const auto numbering = Cree<CPartieDocx_numbering>();
        for (int32_t id = 1; id <= 3; ++id) numbering->AjouteEnFin(list(id));
        bool felt;
        {
            const MemoryShortage shortage(allowed);
            try {
                numbering->AjouteEnFin(list(2));
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        // The newcomer, filed or not, goes; the first of its namesakes stays found.
        const CElementW_num* first = numbering->pclChercheNum(2);
        ASSERT_NE(first, nullptr) << allowed;
        if (numbering->nGetNombreEnfants() == 4) numbering->Enfant(3).pclDetache();
        EXPECT_EQ(numbering->pclChercheNum(2), first) << allowed;
        while (numbering->nGetNombreEnfants() > 0) numbering->Enfant(0).pclDetache();
        EXPECT_EQ(numbering->pclChercheNum(2), nullptr) << allowed;
        if (!felt) break;
    }
}

}  // namespace
}  // namespace zo::test
