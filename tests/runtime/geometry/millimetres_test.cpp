// tests/runtime/geometry/millimetres_test.cpp: millimetres and micrometres.
#include "runtime/geometry/millimetres.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

TEST(Millimetres, RoundAndTruncateToWholeMicrometres) {
    const struct {
        double millimetres;
        int32_t arrondis, tronques;
    } cases[] = {
        {1.5, 1500, 1500},
        {210.0004, 210000, 210000},
        {0.0006, 1, 0},
        {1.001, 1001, 1001},
        {-1.001, -1001, -1001},
        {-0.0004, 0, 0},
        {1e12, INT32_MAX, INT32_MAX},
        {-1e12, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nMicronsArrondis(c.millimetres), c.arrondis) << c.millimetres;
        EXPECT_EQ(nMicronsTronques(c.millimetres), c.tronques) << c.millimetres;
    }
    EXPECT_EQ(dEnMillimetres(210000), 210.0);
    EXPECT_EQ(dEnMillimetres(-1), -0.001);
}

}  // namespace
}  // namespace zo
