// tests/diagram/geometry/corner_index_test.cpp: corners are found within the tolerance, across the cells of the index.
#include "diagram/geometry/corner_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "diagram/geometry/boxes.h"

namespace zo {
namespace {

constexpr double kHuge = std::numeric_limits<double>::max();

// The diagonal case differs by 9e-7 in x and 8e-7 in y, about 1.2e-6 in a straight line, and is
// still found, while 1.5e-6 along one axis is not: each axis is held to the tolerance by itself.
TEST(CornerIndex, FindsCornersWithinTheTolerance) {
    const struct {
        CPointF stored, sought;
        bool found;
    } cases[] = {
        {{0, 0}, {0, 0}, true},
        {{0, 0}, {-0.0, 0}, true},
        {{-1e-7, 0}, {1e-7, 0}, true},
        {{-1e-7, 3e-7}, {8e-7, -5e-7}, true},
        {{0, 0}, {1.5e-6, 0}, false},
        {{0, 0}, {0, -1.5e-6}, false},
        {{1e15, -1e15}, {1e15, -1e15}, true},
        {{1e300, 0}, {1e300, 0}, true},
        {{kHuge, -kHuge}, {kHuge, -kHuge}, true},  // beyond where cells can be counted
        {{kHuge, 0}, {-kHuge, 0}, false},
        {{INFINITY, 0}, {INFINITY, 0}, false},
        {{NAN, 0}, {NAN, 0}, false},
    };
    for (const auto& c : cases) {
        CIndexCoins index;
        index.Ajoute(c.stored);
        EXPECT_EQ(index.bContient(c.sought), c.found) << c.stored.x << ' ' << c.sought.x << ' ' << c.sought.y;
        // The same pair goes to bProches, so the index and the plain comparison must agree on
        // every row. A corner that is not finite is expected to be absent, even when an equal
        // infinity is sought.
        EXPECT_EQ(bProches(c.stored, c.sought) && std::isfinite(c.stored.x), c.found) << "the case itself";
    }
}

TEST(CornerIndex, FindsCornersAcrossTheEdgesOfItsCells) {
    for (int i = -3000; i < 3000; ++i) {
        // Steps this small carry the corner through many offsets within a cell, with x on both
        // sides of zero. A search that looked in a single cell would miss neighbours just over an
        // edge.
        const CPointF corner{i * 0.73e-6, 5 - i * 0.41e-6};
        CIndexCoins index;
        index.Ajoute(corner);
        for (const double step : {-0.95e-6, 0.95e-6}) {
            EXPECT_TRUE(index.bContient({corner.x + step, corner.y - step})) << i;
            EXPECT_FALSE(index.bContient({corner.x + step * 1.1, corner.y})) << i;
        }
    }
}

TEST(CornerIndex, CountsTheBoxesThatShareACorner) {
    CIndexCoins index;
    for (int i = 0; i < 2; ++i) index.Ajoute({10, 20});
    index.Ajoute({10 + 5e-7, 20});
    index.Retire({10, 20});
    EXPECT_TRUE(index.bContient({10 - 4e-7, 20}));
    index.Retire({10, 20});
    // The sought corner is 4e-7 from the two that were removed and 9e-7 from the third, so until
    // now either could have answered.
    EXPECT_TRUE(index.bContient({10 - 4e-7, 20})) << "the one half a tolerance away is still there";
    index.Retire({10 + 5e-7, 20});
    EXPECT_FALSE(index.bContient({10, 20}));
    index.Retire({10, 20});
    index.Ajoute({10, 20});
    EXPECT_TRUE(index.bContient({10, 20})) << "removing an absent corner does not count below zero";
}

}  // namespace
}  // namespace zo
