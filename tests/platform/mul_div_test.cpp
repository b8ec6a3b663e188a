// tests/platform/mul_div_test.cpp: scaling by a ratio.
#include "platform/mul_div.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndReportsWhatItCannotGive) {
    const int32_t cases[][4] = {{11, 96, 72, 15},      {1, 1, 2, 1},   {-1, 5, 2, -3},
                                {1, 5, -2, -3},        {-1, 4, -3, 1}, {INT32_MAX, 9, 9, INT32_MAX},
                                {INT32_MAX, 2, 1, -1}, {1, 1, 0, -1}};
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c[0], c[1], c[2]), c[3]) << c[0] << " * " << c[1] << " / " << c[2];
}

}  // namespace
}  // namespace zo
