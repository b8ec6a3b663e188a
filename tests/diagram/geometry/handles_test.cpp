// tests/diagram/geometry/handles_test.cpp: where the square of each handle of a box stands.
#include "diagram/geometry/handles.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

TEST(Handles, StandOnTheBoxOrAtZeroForAMissingPart) {
    using namespace poignee;
    constexpr CRectF box{100, 200, 40, 60};
    const struct {
        uint32_t code;
        double x, y;
    } cases[] = {
        {kHaut | kGauche, 95, 195}, {kMilieu | kCentre, 115, 225},
        {kBas | kDroite, 135, 255}, {kHaut, 0, 195},
        {kDroite, 135, 0},          {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clGetRectanglePoignee(c.code, box), (CRectF{c.x, c.y, 10, 10})) << c.code;
    }
}

}  // namespace
}  // namespace zo
