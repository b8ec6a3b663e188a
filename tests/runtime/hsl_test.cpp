// tests/runtime/hsl_test.cpp: colours as hue, saturation and lightness.
#include "runtime/hsl.h"

#include <gtest/gtest.h>

namespace zo {
namespace {

TEST(Hsl, ConvertsBothWays) {
    const struct {
        uint32_t rgb;
        STCouleurTSL hsl;
    } cases[] = {
        {0x0000FF, {0, 1, 0.5}},          {0x336633, {1.0 / 3, 1.0 / 3, 0.3}},
        {0xCC9966, {7.0 / 12, 0.5, 0.6}}, {0x663399, {11.0 / 12, 0.5, 0.4}},
        {0x333333, {0, 0, 0.2}},
    };
    for (const auto& c : cases) {
        const STCouleurTSL hsl = RVBVersTSL(c.rgb);
        EXPECT_NEAR(hsl.teinte, c.hsl.teinte, 1e-9);
        EXPECT_NEAR(hsl.saturation, c.hsl.saturation, 1e-9);
        EXPECT_NEAR(hsl.luminosite, c.hsl.luminosite, 1e-9);
        // A little lighter, since channels are cut and not rounded.
        EXPECT_EQ(TSLVersRVB({hsl.teinte, hsl.saturation, hsl.luminosite + 1e-6}), c.rgb);
    }
    // A hue goes round whole turns.
    for (const double turns : {-2.0, -1.0, 1.0, 2.0, 3.0})
        EXPECT_EQ(TSLVersRVB({turns + 1.0 / 3, 1, 0.5}), 0x00FF00u) << turns;
    EXPECT_EQ(TSLVersRVB({0, 0, 0.5}), 0x7F7F7Fu);
    EXPECT_EQ(TSLVersRVB({0, 0, 1.5}), 0xFFFFFFu);
}

TEST(Hsl, PacksWithHalvesDownAndTheSaturationCut) {
    EXPECT_EQ(RVBVersTSLCompacte(0x0000FF), 0x7FFF00u);
    EXPECT_EQ(RVBVersTSLCompacte(0xCC9966), 0x997F95u);
}

}  // namespace
}  // namespace zo
