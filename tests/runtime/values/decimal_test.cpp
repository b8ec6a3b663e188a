// tests/runtime/values/decimal_test.cpp: the text of a fixed-point decimal, and the rounding of reals.
#include "runtime/values/decimal.h"

#include <gtest/gtest.h>

#include "runtime/rounding.h"

namespace zo {
namespace {

TEST(Decimal, ReadsAsFarAsTheNumberGoes) {
    const struct {
        const char16_t* text;
        int64_t millionths;
        const char16_t* written;
    } cases[] = {
        {u"  -12.3456789", -12'345'678, u"-12.345678"},
        {u"\uFF0D0.000001", -1, u"-0.000001"},
        {u"\uFF0B1.50", 1'500'000, u"1.5"},
        {u"200.", 200'000'000, u"200"},
        {u"1e5", 1'000'000, u"1"},
        {u"-+1", 0, u"0"},
        // Only the plain space is skipped: any other blank ends the number before it begins.
        {u"\t5", 0, u"0"},
        {u"\u00A05", 0, u"0"},
        {u".", 0, u"0"},
        {u"", 0, u"0"},
    };
    for (const auto& c : cases) {
        const auto decimal = nTexteVersDecimal(c.text);
        ASSERT_TRUE(decimal) << c.millionths;
        EXPECT_EQ(static_cast<int64_t>(decimal->nMillioniemes()), c.millionths);
        EXPECT_EQ(DecimalVersTexte(*decimal), c.written);
    }
}

TEST(Decimal, HoldsEightyBits) {
    const auto largest = nTexteVersDecimal(u"604462909807314587.353087");
    ASSERT_TRUE(largest);
    EXPECT_EQ(*largest, (STDecimal{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x7FFF}}));
    EXPECT_FALSE(nTexteVersDecimal(u"604462909807314587.353088"));
    EXPECT_FALSE(nTexteVersDecimal(std::u16string(60, u'9')));
    EXPECT_EQ(DecimalVersTexte({{0, 0, 0, 0, 0x8000}}), u"-604462909807314587.353088");
    // The digits overflow before the sign applies, so the most negative decimal does not read back.
    EXPECT_EQ(nTexteVersDecimal(u"-604462909807314587.353087"), (STDecimal{{1, 0, 0, 0, 0x8000}}));
    EXPECT_FALSE(nTexteVersDecimal(u"-604462909807314587.353088"));
}

TEST(Rounding, OneHalfGoesDownAndRectanglesGrow) {
    const std::pair<double, uint32_t> cases[] = {
        {2.5, 2u},          {2.51, 3u}, {0.49, 0u}, {-0.7, 0u}, {-3, 0u}, {NAN, 0u}, {4294967294.6, UINT32_MAX},
        {1e30, UINT32_MAX},
    };
    for (const auto& [x, rounded] : cases) EXPECT_EQ(nArrondiNonSigne(x), rounded) << x;
    EXPECT_EQ(RectangleEnglobantEntier({0.5, -0.5, 1, 1}), (CRectangle2D{0, -1, 2, 2}));
    EXPECT_EQ(RectangleEnglobantEntier({0, 0, 1e30, NAN}), (CRectangle2D{0, 0, INT32_MAX, 0}));
}

}  // namespace
}  // namespace zo
