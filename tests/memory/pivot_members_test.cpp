// tests/memory/pivot_members_test.cpp: the members that a pivot's tree keeps once, which a refreshed tree shares with
// the one that it replaces, stay whole when memory runs out while one is added.
#include <gtest/gtest.h>

#include "pivot/computation/cell_tree.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(PivotMembers, StayFoundOnceWhenOneCannotBeAdded) {
    // Enough members that the table grows while some are added: its places, and its members by a block of 2,048.
    constexpr size_t kConnus = 2040, kMembres = 2060;
    std::vector<CValeurVM> valeurs;
    for (size_t i = 0; i < kMembres; ++i) valeurs.push_back(CValeurVM::TexteA("member " + std::to_string(i)));
    std::unique_ptr<CMembresTCD> membres;
    std::vector<const STMembreTCD*> connus;
    const auto fresh = [&] {
        membres = std::make_unique<CMembresTCD>();
        connus.clear();
        for (size_t i = 0; i < kConnus; ++i) connus.push_back(&membres->Interne(CValeurVM(valeurs[i])));
    };
    fresh();
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            // Some known, then the new ones.
            for (size_t i = kConnus - 8; i < kMembres; ++i) membres->Interne(CValeurVM(valeurs[i]));
        },
        [&] {
            // Each member, whether it came before or after the failure, is the same one every time it is asked for.
            for (size_t i = 0; i < valeurs.size(); ++i) {
                const STMembreTCD& premier = membres->Interne(CValeurVM(valeurs[i]));
                EXPECT_EQ(&membres->Interne(CValeurVM(valeurs[i])), &premier) << i;
                EXPECT_EQ(premier.valeur.sEnChaine().Vue(), valeurs[i].sEnChaine().Vue()) << i;
                if (i < connus.size()) {
                    EXPECT_EQ(&premier, connus[i]) << i;
                }
            }
            fresh();
        });
    EXPECT_GT(refused, 0u);
}

// A level's table is aligned to a cache line, and so has a form of `new` of its own: the tables of a tree's levels are
// still a block that is counted and that memory can refuse.
TEST(PivotMembers, TheTablesOfTheLevelsAreABlockThatMemoryCanRefuse) {
    const size_t before = test::liveAllocations();
    {
        std::vector<CMembresTCD> niveaux;
        niveaux.reserve(3);
        EXPECT_EQ(test::liveAllocations(), before + 1);
    }
    EXPECT_EQ(test::liveAllocations(), before);
    std::vector<CMembresTCD> niveaux;
    bool refused = false;
    {
        test::MemoryShortage shortage(0);
        try {
            niveaux.reserve(3);
        } catch (const std::bad_alloc&) {
            refused = true;
        }
    }
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace zo
