// tests/runtime/geometry/rectangles_test.cpp: rectangles and regions.
#include "runtime/geometry/rectangles.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

TEST(Rectangles, IntersectAndUnite) {
    EXPECT_EQ(IntersectionRectangles({0, 0, 10, 10}, {6, -2, 10, 5}), (CRectF{6, 0, 4, 3}));
    EXPECT_EQ(IntersectionRectangles({0, 0, 10, 10}, {10, 0, 5, 5}), CRectF());
    EXPECT_EQ(UnionRectangles({0, 0, 10, 10}, {6, -2, 10, 5}), (CRectF{0, -2, 16, 12}));
    EXPECT_EQ(UnionRectangles({1, 1, 0, 0}, {5, 5, 0, 3}), (CRectF{5, 5, 0, 3}));
    EXPECT_TRUE(bContientRectangle({0, 0, 10, 10}, {1, 1, 9 + 1e-7, 9}));
    EXPECT_FALSE(bContientRectangle({0, 0, 10, 10}, {1, 1, 9 + 1e-5, 9}));
}

TEST(Rectangles, TheArrayGrowsToAnIndexAndPopsWhenNotEmpty) {
    CTableauRectangles stack;
    stack.EmpileRectangle({1, 2, 3, 4});
    stack.GetElement(3) = {5, 6, 7, 8};
    EXPECT_EQ(stack.size(), 4u);
    EXPECT_EQ(stack.GetElement(1), CRectF());
    stack.DepileElement();
    EXPECT_EQ(stack.size(), 3u);
    stack.SetTaille(0);
    stack.DepileElement();
    EXPECT_TRUE(stack.empty());
}

TEST(Rectangles, RegionsMergeByBand) {
    using enum EFusionRegion;
    constexpr CRectF first{0, 0, 10, 10};
    const struct {
        EFusionRegion mode;
        CRectF added;
        CTableauRectangles expected;
    } cases[] = {
        {Voisins, {10, 0, 5, 10}, {{0, 0, 15, 10}}},
        {Voisins, {20, 0, 5, 10}, {first, {20, 0, 5, 10}}},
        {Voisins, {10, 0, 5, 9}, {first, {10, 0, 5, 9}}},
        {TouteLaBande, {20, 0, 5, 10}, {{0, 0, 25, 10}}},
        {Aucune, {10, 0, 5, 10}, {first, {10, 0, 5, 10}}},
        {Aucune, {-1, -1, 20, 20}, {{-1, -1, 20, 20}}},
        {Aucune, {2, 2, 2, 2}, {first}},
        {Aucune, {20, 0, 0, 10}, {first}},
    };
    for (const auto& c : cases) {
        STRegion region{c.mode, {first}};
        EXPECT_EQ(bAjouteRectangleRegion(region, c.added), c.expected.back() != first);
        EXPECT_EQ(region.rectangles, c.expected) << &c - cases;
    }
}

}  // namespace
}  // namespace zo
