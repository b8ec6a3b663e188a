// tests/memory/part_registry_test.cpp: a part that memory runs out for as its package takes it in is known to it whole.
#include <gtest/gtest.h>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/package.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// The path is taken, so that the newcomer is numbered, which gives each step of the filing its turn to fail.
TEST(PartRegistry, KnowsEveryPartThatNamesItsPackageAndHoldsItsPath) {
    const auto package = Cree<CPaquetDocx>();
    const auto first = Cree<CPartieDocx_autre>();
    Ref<CPartieDocx_autre> newcomer;
    const auto setUp = [&] {
        package->Parties().Inscrit(*first, u"word\\data1.bin");
        newcomer = Cree<CPartieDocx_autre>();
    };
    setUp();
    const size_t refused = failEachAllocationInTurn(
        [&] { package->Parties().Inscrit(*newcomer, u"word\\data1.bin"); },
        [&] {
            // A part may be left in the package without a path, which its next relationship gives it.
            if (newcomer->pclGetPaquet() == package.get() && !newcomer->sGetChemin().empty()) {
                EXPECT_EQ(package->Parties().pclCherche(newcomer->sGetChemin()), newcomer.get())
                    << "the path is " << sVersUTF8(newcomer->sGetChemin());
            }
            package->Reinitialise();
            EXPECT_EQ(newcomer->pclGetPaquet(), nullptr);
            setUp();
        });
    EXPECT_GT(refused, 0u);
}

TEST(PartRegistry, LetsAPartGoWhateverMemoryIsLeft) {
    const auto package = Cree<CPaquetDocx>();
    Ref<CPartieDocx_autre> part;
    const auto setUp = [&] {
        part = Cree<CPartieDocx_autre>();
        package->Parties().Inscrit(*part, u"word\\a rather long name, which a string holds outside itself.bin");
    };
    setUp();
    failEachAllocationInTurn([&] { part = nullptr; },
                             [&] {
                                 EXPECT_EQ(part, nullptr);
                                 EXPECT_EQ(package->Parties().pclCherche(
                                               u"word\\a rather long name, which a string holds outside itself.bin"),
                                           nullptr);
                                 setUp();
                             });
}

}  // namespace
}  // namespace zo::test
