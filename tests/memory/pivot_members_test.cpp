// tests/memory/pivot_members_test.cpp: the members that a pivot's tree keeps once, which a refreshed tree shares with
// the one that it replaces, stay whole when memory runs out while one is added.
#include <gtest/gtest.h>

#include "pivot/computation/cell_tree.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

TEST(PivotMembers, StayFoundOnceWhenOneCannotBeAdded) {
    // Enough members that the table grows, and its list of members and its places with it, while some are added.
    std::vector<CValeurVM> valeurs;
    for (int i = 0; i < 40; ++i) valeurs.push_back(CValeurVM::TexteA("member " + std::to_string(i)));
    std::unique_ptr<CMembresTCD> membres;
    std::vector<const STMembreTCD*> connus;
    const auto fresh = [&] {
        membres = std::make_unique<CMembresTCD>();
        connus.clear();
        for (size_t i = 0; i < valeurs.size() / 2; ++i) connus.push_back(&membres->Interne(CValeurVM(valeurs[i])));
    };
    fresh();
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            for (const CValeurVM& valeur : valeurs) membres->Interne(CValeurVM(valeur));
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
