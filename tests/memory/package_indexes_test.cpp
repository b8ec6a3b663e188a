// tests/memory/package_indexes_test.cpp: what a package finds by path or by id stays true when memory runs out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ooxml/package/binary_parts.h"
#include "ooxml/package/content_types.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/story.h"
#include "runtime/errors/error.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// The path is taken, so that the newcomer is numbered, which gives each step of the filing its turn to fail.
TEST(PartRegistry, KnowsEveryPartThatNamesItsPackageAndHoldsItsPath) {
    const auto package = Cree<CPaquetDocx>();
    const auto first = Cree<CPartieDocx_autre>();
    Ref<CPartieDocx_autre> newcomer;
    // Runs before the first attempt and again at the end of the check, as this form of
    // failEachAllocationInTurn is given no set-up. first is filed again each round, while newcomer
    // is replaced so that nothing of a failed attempt carries over.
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
                // Looked up by the path that the part itself reports, not the one asked for: first
                // holds word\data1.bin, so finding that path would prove nothing about newcomer.
                EXPECT_EQ(package->Parties().pclCherche(newcomer->sGetChemin()), newcomer.get())
                    << "the path is " << sVersUTF8(newcomer->sGetChemin());
            }
            package->Reinitialise();
            // The test still holds newcomer, so the part outlives its stay in the package and must
            // no longer point back to it.
            EXPECT_EQ(newcomer->pclGetPaquet(), nullptr);
            setUp();
        });
    // Had nothing been refused, the expectations above would have held without a shortage being
    // tried.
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
    // Drops the reference through which the test keeps the part alive. The count of refusals is
    // not checked, since letting a part go may rightly take no memory.
    failEachAllocationInTurn([&] { part = nullptr; },
                             [&] {
                                 EXPECT_EQ(part, nullptr);
                                 // The registry must not keep the part alive, nor give back the
                                 // address of one that is destroyed.
                                 EXPECT_EQ(package->Parties().pclCherche(
                                               u"word\\a rather long name, which a string holds outside itself.bin"),
                                           nullptr);
                                 setUp();
                             });
}

TEST(PartRegistry, LetsEveryPartGoWhateverMemoryIsLeft) {
    Ref<CPaquetDocx> package;
    // These handles do not keep their elements alive: they turn false once the element is gone,
    // which is how the check sees that the parts went with the package.
    std::vector<Poignee<CElementOOXML>> parts;
    const auto setUp = [&] {
        package = Cree<CPaquetDocx>();
        CXError error;
        ASSERT_TRUE(package->bNouveau(error));
        CPartieOOXML& body = *package->piGetConteneurHistoire()->Blocs().pclGetPartieEnglobante();
        parts = {&body, package->pclGetTypesContenu()};
        // Follows the relationships of the body to their targets, so the list holds whatever parts
        // bNouveau linked to it, without naming them here.
        for (const ElementPossede& relation : body.pclGetRelations()->Enfants())
            parts.emplace_back(relation->pclEn<CElementOPC_Relationship>()->pclGetCible());
    };
    // As a copy that gives up does with the package that it was making.
    const size_t refused = failEachAllocationInTurn(
        setUp, [&] { package = nullptr; },
        [&](size_t allowed) {
            for (const auto& part : parts) EXPECT_FALSE(part) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

/// Keys of more than a few characters are held outside the string, so that looking them up takes memory.
constexpr std::string_view kLongId = "an id that a string holds outside itself";
// At 50 UTF-16 units this is far past what common standard libraries keep inside the string, such
// as 7 in libstdc++.
constexpr std::u16string_view kLongPath = u"word\\a path that a string holds outside itself.xml";

TEST(PackageIndexes, FindNoRelationshipOnceItHasGone) {
    const auto source = Cree<CPartieDocx_autre>();
    CPartieDocx_Relations& links = source->AssureRelations();
    const auto setUp = [&] {
        auto link = std::make_unique<CElementOPC_Relationship>();
        link->id = kLongId;
        link->type = "kind";
        // An external link names something outside the package, so the test needs no target part.
        link->bExterne = true;
        links.AjouteEnFin(std::move(link));
    };
    setUp();
    failEachAllocationInTurn([&] { links.pclRetireRelation(kLongId); },
                             [&] {
                                 // The removal may have happened or not, and both are accepted.
                                 // What is ruled out is an id that still leads to a relationship
                                 // no longer in the list.
                                 if (const CElementOPC_Relationship* found = links.pclChercheRelationParId(kLongId)) {
                                     // Compares pointers, so a stale one fails the test without
                                     // being followed.
                                     EXPECT_THAT(links.Relations(), testing::ElementsAre(found));
                                 }
                                 // Emptied before setUp appends again; otherwise the next round
                                 // would start with two links of the same id.
                                 links.DetruitEnfants();
                                 setUp();
                             });
}

// A file may give two relationships one id: the one left is found by it, however little memory its filing found.
TEST(PackageIndexes, FindTheOtherOfTwoRelationshipsWithOneIdOnceOneHasGone) {
    const auto source = Cree<CPartieDocx_autre>();
    CPartieDocx_Relations& links = source->AssureRelations();
    const auto setUp = [&] {
        for (const char16_t* target : {u"a", u"b"}) {
            auto link = std::make_unique<CElementOPC_Relationship>();
            link->id = kLongId;
            link->type = "kind";
            link->cible = target;
            link->bExterne = true;
            links.AjouteEnFin(std::move(link));
        }
    };
    setUp();
    const size_t refused =
        failEachAllocationInTurn([&] { links.pclRetireRelation(kLongId); },
                                 [&] {
                                     // With two children left, nothing was removed and there is
                                     // nothing to check. With one, the test does not say which
                                     // went: if it was a, Enfant(0) is b, and the id must lead to
                                     // b.
                                     if (links.nGetNombreEnfants() == 1) {
                                         EXPECT_EQ(links.pclChercheRelationParId(kLongId), &links.Enfant(0));
                                     }
                                     links.DetruitEnfants();
                                     setUp();
                                 });
    EXPECT_GT(refused, 0u);
}

TEST(PackageIndexes, FindARelationshipThatCouldNotBeFiledAndGiveItsIdToNoOther) {
    const auto source = Cree<CPartieDocx_autre>();
    CPartieDocx_Relations& links = source->AssureRelations();
    const auto newLink = [] {
        auto link = std::make_unique<CElementOPC_Relationship>();
        // An id of the form that nNouvelIdRelation gives out, so that a link missing from the
        // index could have its id given out again.
        link->id = "rId1";
        link->type = "kind";
        link->bExterne = true;
        return link;
    };
    // Made before the attempt, so that the refused allocations are those of AjouteEnFin and not
    // those of building the link.
    std::unique_ptr<CElementOPC_Relationship> link = newLink();
    failEachAllocationInTurn([&] { links.AjouteEnFin(std::move(link)); },
                             [&] {
                                 if (links.nGetNombreEnfants() == 1) {
                                     EXPECT_EQ(links.pclChercheRelationParId("rId1"), &links.Enfant(0));
                                     // The link counts as a holder of rId1 even if filing it
                                     // failed, so the next id is rId2. A second rId1 would make
                                     // the two relationships indistinguishable by id.
                                     EXPECT_EQ(links.nNouvelIdRelation(), "rId2");
                                 }
                                 links.DetruitEnfants();
                                 // AjouteEnFin takes the link over, which leaves this pointer
                                 // empty, so the next round needs a new one.
                                 link = newLink();
                             });
}

TEST(PackageIndexes, FindNoContentTypeOnceItHasGone) {
    const auto types = Cree<CPartieDocx_ContentTypes>();
    const auto setUp = [&] { types->AjouteOverrideTypeContenu(kLongPath, "kind"); };
    setUp();
    failEachAllocationInTurn([&] { types->RetireOverride(kLongPath); },
                             [&] {
                                 if (const CElementCT_Entree* found = types->pclChercheOverride(kLongPath)) {
                                     // Asserted rather than expected, because Enfant(0) below
                                     // needs that child to exist.
                                     ASSERT_EQ(types->nGetNombreEnfants(), 1u);
                                     EXPECT_EQ(found, &types->Enfant(0));
                                 }
                                 types->DetruitEnfants();
                                 setUp();
                             });
}

TEST(PackageIndexes, FindAContentTypeThatCouldNotBeFiled) {
    const auto types = Cree<CPartieDocx_ContentTypes>();
    // The attempt starts from an empty list and the check empties it again, so no set-up is needed
    // between rounds.
    failEachAllocationInTurn([&] { types->AjouteOverrideTypeContenu(kLongPath, "kind"); },
                             [&] {
                                 // An entry that made it into the list must be found by its path
                                 // even if memory ran out while it was being indexed. An attempt
                                 // that added nothing is accepted too.
                                 if (types->nGetNombreEnfants() == 1) {
                                     EXPECT_EQ(types->pclChercheOverride(kLongPath), &types->Enfant(0));
                                 }
                                 types->DetruitEnfants();
                             });
}

}  // namespace
}  // namespace zo::test
