// tests/runtime/text/encoding_test.cpp: the Unicode code pages, the bounded conversions and the number texts.
#include "runtime/text/encoding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/values/value.h"

namespace zo {
namespace {

using namespace std::string_literals;

// Checks conversions between UTF-16 and encoded bytes, then the parsing of numbers out of text.
// Calls that take an output array must stop at its size, and the calls given none report the size
// needed. The decoder and the number readers must also say how far they read, because a caller
// continues from there. Most tests loop over tables whose expected values spell out the edge
// cases.
TEST(Encoding, UnicodeCodePagesGoBothWays) {
    // U+1F600 is the surrogate pair D83D DE00, so little endian stores 3D D8 00 DE. The s suffix
    // keeps the zero bytes that a plain literal would end at.
    const std::pair<uint32_t, std::string> cases[] = {
        {kPageCodeUTF16LE, "A\0\x3D\xD8\0\xDE"s},
        {kPageCodeUTF16BE, "\0A\xD8\x3D\xDE\0"s},
        {kPageCodeUTF32LE, "A\0\0\0\0\xF6\1\0"s},
    };
    for (const auto& [page, bytes] : cases) {
        EXPECT_EQ(sVersPageCode(u"A😀", page), bytes);
        // The added x is an incomplete unit in these pages, and the decoder drops it without an
        // error.
        EXPECT_EQ(sDepuisPageCode(bytes + "x", page), u"A😀");
    }
}

TEST(Encoding, BoundedConversionsStopBeforeWhatDoesNotFit) {
    char bytes[5] = {};
    EXPECT_EQ(nUTF16VersUTF8(u"é😀"), 6u);
    // With five bytes of room, é takes two and the emoji needs four, so writing stops after é
    // instead of splitting a character.
    EXPECT_EQ(nUTF16VersUTF8(u"é😀", bytes), 2u);
    // A lone surrogate is not refused: it is encoded as if it were a character, in three bytes.
    EXPECT_EQ(std::string(bytes, nUTF16VersUTF8(u"\xD800", bytes)), "\xED\xA0\x80");
    EXPECT_EQ(nUnicodeVersMultiOctet(kPageCodeUTF16BE, u"abc", bytes), 4u);
    // Here a text that does not fit gives 0, unlike the UTF-16BE call above, which keeps the two
    // whole units that fit.
    EXPECT_EQ(nUnicodeVersMultiOctet(kPageCodeUTF8, u"é😀", bytes), 0u);

    char16_t units[2] = {};
    EXPECT_EQ(nUTF32VersUTF16(U"\xFFFF\U00010000", units), 1u);
    EXPECT_EQ(std::u16string(units, nUTF32VersUTF16(U"\U00010000", units)), u"\xD800\xDC00");
    EXPECT_EQ(std::u16string(units, nWindows1252VersUnicode("\x80\x81z", units)), u"€\x81");
    // The five bytes that the code page leaves unassigned stand for themselves.
    EXPECT_EQ(sDepuisPageCode("\x81\x8D\x8F\x90\x9D", kPageCode1252), u"\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(nMultiOctetVersUnicode(kPageCodeUTF8, "abc", units), 0u);
    // The result counts bytes: two code points of four bytes each.
    EXPECT_EQ(nUTF16VersUTF32(u"a😀"), 8u);
}

TEST(Encoding, TheLenientDecoderAlwaysAdvances) {
    // A sequence cut by the end of the view gives '?', but one cut by a zero byte gives the bits
    // gathered so far: E2 82 yields 2 * 64 + 2 = 0x82, and the zero stays unread. Six-byte forms
    // reach 31 bits, far past the Unicode range.
    const struct {
        std::string bytes;
        char32_t decoded;
        size_t left;
    } cases[] = {
        {"\xF0\x9F\x98\x80z", 0x1F600, 1},
        {"\x80z", '?', 1},
        {"\xE2\x82", '?', 0},
        {"\xE2\x82\0z"s, 0x82, 2},
        {"\xFD\xBF\xBF\xBF\xBF\xBF", 0x7FFFFFFF, 0},
        {"\xFF\xBF\xBF\xBF\xBF\xBF", 0x7FFFFFFF, 0},
    };
    for (const auto& c : cases) {
        std::string_view rest = c.bytes;
        EXPECT_EQ(nDecodeUTF8(rest), c.decoded);
        EXPECT_EQ(rest.size(), c.left);
    }
}

TEST(Encoding, TextValuesOfEitherWidthGiveUtf8) {
    for (const CValeurVM& value : {CValeurVM::Texte(u"é€"), CValeurVM::TexteA("\xE9\x80")}) {
        CXStringA text;
        EXPECT_EQ(TexteValeurUTF8(value, text), 0);
        EXPECT_EQ(text.Vue(), "é€");
    }
}

TEST(NumberText, ReadsDecimalRealsOnly) {
    // An exponent without digits stays unread, so "2e" reads one character. "0x10" reads nothing
    // at all, not even its zero. Exponents too large for a double give zero or infinity and still
    // count as read.
    const struct {
        const char* text;
        double value;
        size_t read;
    } cases[] = {
        {"1.5D3x", 1500, 5}, {" \t-.25e+1", -2.5, 9},
        {"+7.", 7, 3},       {"2e", 2, 1},
        {"2e-,", 2, 1},      {"1,5", 1, 1},
        {"0.000", 0, 5},     {"0.1", 0.1, 3},
        {"inf", 0, 0},       {"0x10", 0, 0},
        {"-.", 0, 0},        {"+-1", 0, 0},
        {"1e-999", 0, 6},    {"-1e99999999999999999999", -HUGE_VAL, 23},
    };
    for (const auto& c : cases) {
        // No case expects 99, so a call that fails to set the count is noticed.
        size_t read = 99;
        EXPECT_EQ(dTexteVersReel(c.text, &read), c.value) << c.text;
        EXPECT_EQ(read, c.read) << c.text;
        EXPECT_EQ(dTexteWVersReel(sDepuisUTF8(c.text)), c.value) << c.text;
    }
}

TEST(NumberText, IntegersReachTheirLimits) {
    EXPECT_EQ(sEntierVersTexte(INT64_MIN), u"-9223372036854775808");
    EXPECT_EQ(nTexteVersEntier64(u"-9223372036854775808"), INT64_MIN);
    // Values past the range stop at the nearest limit instead of wrapping.
    EXPECT_EQ(nTexteVersEntier64("99999999999999999999"), INT64_MAX);
    EXPECT_EQ(nTexteVersEntier("-3000000000"), INT32_MIN);
    size_t read = 99;
    EXPECT_EQ(nTexteVersEntier(u" +12.5", &read), 12);
    EXPECT_EQ(read, 4u);
    // Without a digit, the blank and the sign do not count as read either.
    EXPECT_EQ(nTexteVersEntier(" -x", &read), 0);
    EXPECT_EQ(read, 0u);
}

}  // namespace
}  // namespace zo
