// tests/memory/overlapping_objects_test.cpp: a target that memory runs out for as it is noted leaves the collector as
// if it had not been met.
#include <gtest/gtest.h>

#include <optional>

#include "ooxml/drawingml/objects/overlapping_objects.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

TEST(OverlappingObjects, KnowTheirTargetOnlyOnceItIsInTheList) {
    std::optional<CCollecteurObjetsSuperposes> collector;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            collector.emplace(9);
            collector->Ajoute(1, {0, 0, 50, 50});
            collector->Ajoute(2, {5, 5, 20, 20});
        },
        [&] {
            collector->Ajoute(9, {10, 10, 10, 10});
        },
        [&](size_t allowed) {
            const std::optional<size_t> target = collector->nGetIndiceCible();
            if (!target) {
                EXPECT_EQ(collector->Objets().size(), 2u) << allowed;
                return;
            }
            ASSERT_LT(*target, collector->Objets().size()) << allowed;
            EXPECT_EQ(collector->Objets()[*target].identifiant, 9u) << allowed;
            // Those met after it are measured against it.
            collector->Ajoute(3, {12, 12, 2, 2});
            EXPECT_EQ(collector->Objets().size(), 4u) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
