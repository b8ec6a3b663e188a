// tests/system/markup_test.cpp: the functions that build escape sequences, and the unit conversions.
#include "graphics/images/image_holder.h"
#include "host/vm/machine.h"
#include "runtime/text/encoding.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using testing::EndsWith;
using testing::StartsWith;

/// With "^" for the escape character and "|" for the separator.
std::string shown(uint32_t function, const Value::List& arguments) {
    // The result is flattened to text without checking for an error, so the refusal cases below
    // call the library directly.
    std::string text = library().call(function, arguments).utf8();
    // One byte is swapped for one byte, so the length stays that of the real sequence, which the
    // size check on the largest picture relies on.
    std::ranges::replace(text, '\x1B', '^');
    std::ranges::replace(text, '\x1E', '|');
    return text;
}

// The picture gets bytes but no name, so a sequence made from it has to spell the bytes out.
Value pictureOf(std::string_view bytes) {
    const auto picture = Cree<CImage>();
    picture->SetOctets(CXBuffer(EnOctets(bytes)));
    return CValeurVM::Objet(picture.get(), ETypeVM::Image);
}

TEST(Markup, SpellsEachSequence) {
    // A colour is written from its low byte up: 0x123456 gives 86 (0x56), 52 (0x34), 18 (0x12),
    // while 0xFF0000 has the short form "B". In function 79 an empty text leaves a coordinate out,
    // and the last coordinate written is padded to four digits: X is "5" before a Y but "0005"
    // alone. Function 84 goes through single precision, so 1000.1 comes out as 1000.099976, while
    // 12.5 is exact.
    const struct {
        uint32_t function;
        Value::List arguments;
        const char* expected;
    } cases[] = {
        {72, {0x123456}, "^FRVB(86,52,18)"},
        {72, {0xFF0000}, "^FB"},
        {72, {"x"}, "^Fx"},
        {73, {0xFFFFFFFEu}, "^TS"},
        {73, {"x"}, "^Tx"},
        {74, {}, "^R(,,,)"},
        {74, {1, 2}, "^R(1,2,,)"},
        {74, {1, 2, 3, 4}, "^R(1,2,3,4)"},
        {77, {1, 2, 3, -4, 0x80, -1}, "^E(1,2,3,-4,r,T)"},
        {78, {1, 2, 3, 4, 0}, "^D(1,2,3,4,N)"},
        {75, {"Serif"}, "^P(Serif)"},
        {75, {"Serif", 2}, "^PC(Serif,2)"},
        {76, {"AB", "abc"}, "^CAB(|abc|)"},
        {76, {"ABC", "abc", 1}, "^CABCV(|abc|,1)"},
        {76, {"AB", "abc", 1, 2}, "^CAB(|abc|,1,,2)"},
        {76, {"ABC", library().call(76, {"ABC", "abc"})}, "^CABCV(|abc|)"},
        // Only the text alone is kept as it is: with an option, a framed text is framed again.
        {76, {"AB", library().call(76, {"AB", "abc"}), 3}, "^CAB(|^CAB(|abc|)|,3)"},
        {79, {5, 7}, "^X5^Y0007"},
        {79, {"", 7}, "^Y0007"},
        {79, {5, ""}, "^X0005"},
        {79, {"", ""}, ""},
        {80, {"logo.png"}, "^BNlogo.png[]"},
        {80, {1, 2}, "^B1[2]"},
        {80, {1, 2, 3, 4}, "^BM3,T4,1[2]"},
        {80, {pictureOf("abc"), 5}, "^BM5,B:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD:616263[]"},
        {81, {}, "^PG+"},
        {82, {false}, "^PI-"},
        {83, {true}, "^PS+"},
        {97, {false}, "^PB-"},
        {84, {12.5}, "^PT12.500000T"},
        {84, {1000.1}, "^PT1000.099976T"},
    };
    // The message gives the function's number, which several rows share; the expected text in the
    // failure tells which row it was.
    for (const auto& c : cases) EXPECT_EQ(shown(c.function, c.arguments), c.expected) << c.function;

    // This is one below 0xFFFFFFFE, which the table shows is accepted as "^TS": the neighbouring
    // value is refused, not read as a size.
    EXPECT_EQ(library().call(73, {0xFFFFFFFDu}).errorCode(), 700001u);
    // A size that single precision holds as no number is refused; the largest it holds is written.
    for (const double size : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL, 1e300})
        EXPECT_EQ(library().call(84, {size}).errorCode(), 700001u) << size;
    // Only the leading digits are compared. They show that the number is written out in full,
    // without an exponent.
    EXPECT_THAT(shown(84, {double{std::numeric_limits<float>::max()}}), StartsWith("^PT340282346638528859"));
    // A text is accepted as a coordinate when it is empty, meaning none; "5" is not read as the
    // number 5.
    EXPECT_EQ(library().call(79, {"5", 7}).errorCode(), 700090u);
}

TEST(Markup, NamesAPictureOrSpellsOutAtMostAMebibyte) {
    // The same picture is used twice, first with a name alone and then with bytes as well, so the
    // change in the sequence comes from the bytes.
    const auto named = Cree<CImage>();
    named->SetNom(u"logo.png");
    EXPECT_EQ(shown(80, {CValeurVM::Objet(named.get(), ETypeVM::Image)}), "^BNlogo.png[]");
    // Bytes held are spelled out, even under a name: that only says which file they came from.
    named->SetOctets(CXBuffer(EnOctets(std::string_view("abc"))));
    // After "B:" come the SHA-256 of the bytes as 64 hexadecimal digits, a colon, and the bytes
    // themselves in hexadecimal: "abc" is 616263.
    EXPECT_EQ(shown(80, {CValeurVM::Objet(named.get(), ETypeVM::Image)}),
              "^BB:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD:616263[]");

    // 1,048,576 bytes is exactly the limit, so this picture is still written.
    const std::string largest = shown(80, {pictureOf(std::string(1'048'576, 'z'))});
    // The parts are "^BB:" (4), the digest (64), a colon (1), two digits for each byte, and "[]"
    // (2), which makes 2,097,223 characters.
    EXPECT_EQ(largest.size(), 4u + 64 + 1 + 2 * 1'048'576 + 2);
    EXPECT_THAT(largest.substr(0, 8), StartsWith("^BB:"));
    // 0x7A is 'z', so the last bytes were written too and the text was not cut short.
    EXPECT_THAT(largest.substr(largest.size() - 8), EndsWith("7A7A[]"));
    // One byte over the limit gives an empty text, not a shortened picture.
    EXPECT_EQ(shown(80, {pictureOf(std::string(1'048'577, 'z'))}), "");
}

TEST(Markup, ConvertsUnitsThroughTheCallingWindow) {
    // No converter is set yet: the factor is then 1 and lengths come back unchanged.
    EXPECT_EQ(library().call(94).real(), 1.0);
    EXPECT_EQ(library().call(95, {10}).integer(), 10);

    // The factor is 2 for no name or "main", and 0 for another name, which the library reports as
    // 700095. The two length conversions differ from each other, so calling the wrong one would
    // show.
    struct Doubling final : CObjetRefCompte<IConvertisseurVM> {
        double vdGetFacteur(const char16_t* screen) override {
            return std::u16string_view(screen).empty() || std::u16string_view(screen) == u"main" ? 2 : 0;
        }
        int32_t vnVersLogique(int32_t length) override { return length / 2; }
        int32_t vnVersPhysique(int32_t length) override { return length * 2; }
    };
    // The converter belongs to the machine and not to this test, so it is taken out again at the
    // end.
    machine().application.converter = Cree<Doubling>();
    EXPECT_EQ(library().call(94).real(), 2.0);
    // The converter reads a name up to its first NUL, which would take the last two for "main" and "".
    const struct {
        // A view with an explicit length keeps the characters after a NUL: the third name has 6
        // characters and the fourth has 5.
        std::u16string_view name;
        double factor;
        uint32_t code;
    } names[] = {
        {u"main", 2.0, 0},
        {u"elsewhere", 0.0, 700095},
        {{u"main\0x", 6}, 0.0, 700095},
        {{u"\0main", 5}, 0.0, 700095},
    };
    for (const auto& n : names) {
        const Value factor = library().call(94, {CValeurVM::Texte(n.name)});
        // The names have lengths 4, 9, 6 and 5, so the length in a failure message identifies the
        // row.
        EXPECT_EQ(factor.errorCode(), n.code) << n.name.size();
        EXPECT_EQ(factor.despiteError().real(), n.factor) << n.name.size();
    }
    // Function 95 reaches vnVersPhysique (10 becomes 20) and function 96 reaches vnVersLogique (10
    // becomes 5).
    EXPECT_EQ(library().call(95, {10}).integer(), 20);
    EXPECT_EQ(library().call(96, {10}).integer(), 5);
    // Later calls on this machine would otherwise keep converting by two.
    machine().application.converter = nullptr;
}

}  // namespace
}  // namespace zo::host
