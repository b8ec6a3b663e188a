// tests/layout/flow/exclusions_test.cpp: the room that floating objects leave to a line.
#include <gtest/gtest.h>

#include "document/layout/flow/exclusions.h"

namespace zo::test {
namespace {

/// A column from 0 to 400, with lines 20 high.
constexpr STBornesSonde kColumn{0, 400, 20};

TEST(Exclusions, AreSortedAndNeverTakenTwiceForOneObject) {
    CListeExclusions list;
    list.InsereExclusion({{50, 40, 10, 10}, 1});
    list.InsereExclusion({{0, 0, 0, 0}, 2});  // Behind or in front of the text: no room is taken.
    list.InsereExclusion({{20, 40, 10, 10}, 3});
    list.InsereExclusion({{90, 0, 10, 10}, 4});
    list.InsereExclusion({{50, 40, 99, 99}, 5});  // Another object at the same point keeps its room.
    list.InsereExclusion({{50, 40, 10, 10}, 1});
    std::vector<uint32_t> order;
    for (const STExclusion& exclusion : list.Exclusions()) order.push_back(exclusion.position);
    // The order goes by top, then by left: y 0 before 40, x 20 before 50. At the shared point the
    // later arrival, 5, stands ahead of 1.
    EXPECT_EQ(order, (std::vector<uint32_t>{4, 3, 5, 1}));
    // This compares addresses, so the list must return its own stored rectangle, not a copy. Only
    // the 99 by 99 one, which ends at (149, 139), reaches the probe.
    EXPECT_EQ(list.pclPremiereExclusion({100, 100, 10, 10}), &list.Exclusions()[2].rectangle);

    // The argument is a position, not an index: 3, 4 and 5 go, and 1 stays although it stood last.
    list.RetireDepuis(3);
    ASSERT_EQ(list.Exclusions().size(), 1u);
    EXPECT_EQ(list.Exclusions()[0].position, 1u);
}

TEST(Exclusions, PushAProbeRightOrDownOrRefuseIt) {
    CListeExclusions square, band, thin, edge;
    square.InsereExclusion({{0, 0, 100, 30}});
    band.InsereExclusion({{-100, 0, 600, 30}});  // Across the whole page.
    thin.InsereExclusion({{-100, 0, 600, 10}});
    edge.InsereExclusion({{300, 0, 100, 30}});  // Up to the column's right edge.
    const struct {
        const char* what;
        const CListeExclusions& list;
        CRectF probe;
        // When set, a probe too wide for the room left is still placed: from x 100, a width of 350
        // ends at 450, past the column's 400.
        bool free;
        std::optional<CPointF> place;
    } cases[] = {
        {"beside an object", square, {0, 0, 50, 20}, false, CPointF{100, 0}},
        {"below the object", square, {0, 30, 50, 20}, false, CPointF{0, 30}},
        {"too wide beside it", square, {0, 0, 350, 20}, false, std::nullopt},
        {"too wide, but free", square, {0, 0, 350, 20}, true, CPointF{100, 0}},
        {"under a band", band, {0, 0, 50, 20}, false, CPointF{0, 30}},
        {"wider than the column", band, {0, 40, 450, 20}, false, std::nullopt},
        {"a line down, past a band thinner than a line", thin, {0, 0, 50, 20}, false, CPointF{0, 20}},
        {"beside one that reaches the column's end", edge, {320, 0, 50, 20}, false, CPointF{0, 20}},
    };
    // In the last case nothing fits right of 400, so the probe returns to x 0, one line of 20
    // lower. The object still reaches down to 30 there, but starts at x 300.
    for (const auto& c : cases) EXPECT_EQ(c.list.PlaceSonde(c.probe, kColumn, c.free), c.place) << c.what;
    EXPECT_EQ(square.pclPremiereExclusion({100, 0, 50, 20}), nullptr) << "touching is not overlapping";
}

TEST(Exclusions, TheNextEdgeIsTheNearestOnTheLine) {
    CListeExclusions list;
    list.InsereExclusion({{300, 0, 50, 30}});
    list.InsereExclusion({{200, 10, 50, 30}});
    list.InsereExclusion({{120, 50, 50, 30}});
    list.InsereExclusion({{350, 55, 20, 20}});
    // The object at 300 has the higher top and so sorts first, yet the one at 200 is the answer.
    EXPECT_EQ(list.dBordSuivant({100, 0, 0, 20}, 400), 200);
    EXPECT_EQ(list.dBordSuivant({250, 0, 0, 20}, 400), 300);
    EXPECT_EQ(list.dBordSuivant({200, 10, 0, 20}, 400), 300) << "an edge at the point is not to its right";
    EXPECT_EQ(list.dBordSuivant({100, 100, 0, 20}, 400), 400);
    EXPECT_EQ(list.dBordSuivant({100, 45, 0, 20}, 400), 120) << "the nearest, though a farther one comes after it";
    // The lowest bottom is 50 + 30 = 80, not that of the last in order, 55 + 20 = 75.
    EXPECT_EQ(list.dGetBas(), 80);
}

}  // namespace
}  // namespace zo::test
