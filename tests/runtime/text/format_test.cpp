// tests/runtime/text/format_test.cpp: the formatters, with the C library's printf as the judge of numbers.
#include "runtime/text/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/code_pages.h"

namespace zo {
namespace {

// Compares the formatters with expected texts, taking those for plain numbers from snprintf and
// writing out the rest by hand. The helper crosses flags, widths, precisions, conversions and
// values, so one call covers many formats. The later tests cover what printf cannot judge: types
// taken from the arguments, numbered inserts, and texts bounded by a buffer.
template <class T>
void expectAsPrintf(std::initializer_list<const char*> conversions, std::initializer_list<T> values) {
    for (const std::string flags : {"%", "%-", "%+", "% ", "%0", "%#", "%+0", "%#-0"}) {
        for (const char* measures : {"", "12", ".0", ".3", "12.8"}) {
            for (const char* conversion : conversions) {
                const std::string format = flags + measures + conversion;
                for (const T value : values) {
                    // The longest text is 1.7e308 under %f: 309 digits, a point, six decimals and
                    // a sign make 317 characters, well within 400.
                    char expected[400];
                    std::snprintf(expected, sizeof expected, format.c_str(), value);
                    // A mismatch ends this call of the helper, while the calling test goes on with
                    // its next line.
                    ASSERT_EQ(sFormate(format, value), expected) << format;
                }
            }
        }
    }
}

TEST(Format, WritesNumbersAsPrintfDoes) {
    // The h conversions must narrow the argument first: 70000 prints as 70000 - 65536 = 4464.
    expectAsPrintf({"d", "i", "u", "x", "X", "o", "hd", "hu"}, {0, 7, -1, 70000, INT_MIN});
    expectAsPrintf({"d", "u"}, {0u, UINT_MAX});
    expectAsPrintf({"lld", "llu", "llX"}, {LLONG_MIN, LLONG_MAX, -1LL});
    expectAsPrintf({"f", "e", "E", "g", "G"}, {0.0, -0.0, 0.5, 2.675, -1234.5, 100000.0, 1e-5, 1.7e308, HUGE_VAL});
}

TEST(Format, TakesItsTypesFromTheArguments) {
    EXPECT_EQ(sFormate(u"%s|%-4s|%c|%I64u|100%%", "é", std::u16string(u"日"), u'€', UINT64_MAX),
              u"é|日   |€|18446744073709551615|100%");
    EXPECT_EQ(sFormate("%S %06lX", u"é", 0xABCu), "é 000ABC");
    // A negative width taken from an argument means left alignment, so -3 gives "2  ". 0.25 is an
    // exact tie and rounds to the even digit, 0.2.
    EXPECT_EQ(sFormate(u"%*d|%*d|%.*f", 3, 1, -3, 2, 1, 0.25), u"  1|2  |0.2");
    EXPECT_EQ(sFormate(u"%p", reinterpret_cast<void*>(0xAB)), u"00000000000000AB");
    // The argument decides, not the letter: %s accepts an integer and %d a text. A null text
    // prints as (null), a missing argument as nothing, and a lone % at the end disappears.
    EXPECT_EQ(sFormate(u"%s %d %.1f %s [%s] %", -4, u"four", 4, static_cast<const char16_t*>(nullptr)),
              u"-4 four 4.0 (null) [] ");
}

TEST(Format, AWidthIsNotBoundedByThePrecision) {
    EXPECT_EQ(sFormate(u"%100.2s", u"abcdef"), std::u16string(98, u' ') + u"ab");
}

TEST(Format, FillsNumberedInserts) {
    // The inserted "100%1" is not scanned again, so its %1 stays as text. The missing fourth
    // insert leaves the brackets empty.
    EXPECT_EQ(sFormateInserts(u"%2 %1 %2 %3!04X! [%4]", u"100%1", -7, 255), u"-7 100%1 -7 00FF []");
    // An insert number has at most two digits: %101 is insert 10 followed by a 1.
    EXPECT_EQ(sFormateInserts(u"%10|%101", 1, 2, 3, 4, 5, 6, 7, 8, 9, u"ten"), u"ten|ten1");
    // The ! after %1 has no closing partner and stays literal, and %0 ends the message, dropping
    // the text behind it.
    EXPECT_EQ(sFormateInserts(u"a%nb%t%%%!%1!%0 unseen", 4000000000u), u"a\r\nb\t%!4000000000!");
}

TEST(Format, AnInsertStandsAsItIsUpToItsFirstZero) {
    using namespace std::string_view_literals;
    const struct {
        // The inserts are views with a length, so a zero inside them reaches the formatter, which
        // must cut there by itself.
        std::u16string_view insert, message;
    } cases[] = {
        {u"%2 and %n", u"Cannot open %2 and %n.\r\nThe file stays as it was."},
        {u"100%", u"Cannot open 100%.\r\nThe file stays as it was."},
        {u"two\r\nlines", u"Cannot open two\r\nlines.\r\nThe file stays as it was."},
        {u"a.docx\0.exe"sv, u"Cannot open a.docx.\r\nThe file stays as it was."},
        {u"\0"sv, u"Cannot open .\r\nThe file stays as it was."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sFormateInserts(u"Cannot open %1.%nThe file stays as it was.", c.insert), c.message);
        EXPECT_EQ(sFormateInserts(u"Cannot open %1!s!.%nThe file stays as it was.", sVersUTF8(c.insert)), c.message);
    }
}

TEST(Format, ABoundedTextNeedsRoomForItsTerminator) {
    char16_t buffer[4];
    // Three digits and the terminator fill the four units exactly. One more digit gives -1, not a
    // shortened text.
    EXPECT_EQ(SWPrintf(buffer, u"%d", 123), 3);
    EXPECT_EQ(std::u16string(buffer), u"123");
    EXPECT_EQ(SWPrintf(buffer, u"%d", 1234), -1);
}

}  // namespace
}  // namespace zo
