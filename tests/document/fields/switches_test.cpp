// tests/document/fields/switches_test.cpp: reading the switches of an instruction.
#include <gmock/gmock.h>

#include "document/fields/toc_options.h"
#include "runtime/text/encoding.h"

namespace zo::test {
namespace {

TEST(FieldSwitches, AreReadAfterTheName) {
    // Switches may touch what precedes them, and an argument may touch its switch. Where two
    // formats of one kind are given, the last wins: Lower over Upper, roman over Arabic.
    std::u16string_view code =
        uR"( PAGEREF3 "a b"\h \@ "d M" \#0.0 \*Upper \*Arabic \* roman\*Lower \* MERGEFORMAT \f C:\x )";
    EXPECT_EQ(LitMotInstruction(code), u"PAGEREF");
    STParametresChamp read;
    ASSERT_TRUE(bLitParametresChamp(code, read));
    EXPECT_EQ(read.imageDate, u"d M");
    EXPECT_EQ(read.imageNumerique, u"0.0");
    EXPECT_EQ(read.casse, EFormatTexte::Minuscules);
    EXPECT_EQ(read.formatNombre, EFormatTexte::RomainMinuscule);
    EXPECT_TRUE(read.bGardeFormat);
    std::vector<std::pair<std::u16string_view, std::u16string_view>> named;
    for (const auto& [name, argument] : read.autres) named.emplace_back(name, argument);
    // An argument that follows no switch goes under an empty name. Unquoted, C:\x ends at its
    // backslash, so x becomes a switch of its own.
    EXPECT_EQ(named, (decltype(named){{u"", u"a b"}, {u"h", u""}, {u"f", u"C:"}, {u"x", u""}}));

    // Refused are "Roman" in mixed case, quotes left open even after a switch that is merely
    // collected, and a last quote that is escaped and so closes nothing.
    for (const char16_t* refused : {uR"(\* Roman)", uR"(\@ "d)", uR"(\o "1)", uR"(\@ "d\")"})
        EXPECT_FALSE(bLitParametresChamp(refused, read));
}

TEST(FieldSwitches, AQuotedArgumentHoldsEscapedQuotesAndBackslashes) {
    // A backslash escapes only a quote or another backslash; before any other letter, as in a\b,
    // it stays.
    const struct {
        const char16_t* code;
        const char16_t* argument;
    } cases[] = {
        {uR"(\@ "'at' h")", u"'at' h"},
        {uR"(\@ "d \"of\" MMMM")", uR"(d "of" MMMM)"},
        {uR"(\@ "C:\\dir\\")", uR"(C:\dir\)"},
        {uR"(\@ "a\b\\\"")", uR"(a\b\")"},
    };
    for (const auto& c : cases) {
        STParametresChamp read;
        ASSERT_TRUE(bLitParametresChamp(c.code, read)) << sVersUTF8(c.code);
        EXPECT_EQ(read.imageDate, c.argument) << sVersUTF8(c.code);
        EXPECT_TRUE(read.autres.empty()) << "nothing of the argument is read as a switch";

        const std::u16string written = sEntreGuillemets(c.argument);
        std::u16string_view quoted = written, argument;
        // Holds the text of arguments whose escapes were removed. A deque that grows at its end
        // leaves its strings in place, so views into them last.
        std::deque<std::u16string> unescaped;
        ASSERT_TRUE(bLitJeton(quoted, argument, &unescaped));
        EXPECT_EQ(argument, c.argument) << "written back as it reads";
        EXPECT_TRUE(quoted.empty());
    }
}

// Without switches all nine levels count. An open or too large end stops at 9, and \t alone brings
// no headings. A heading that \t names again changes level in its place: 1-2 with "Heading 1,5"
// gives 5, then 2.
TEST(ContentsOptions, GiveTheLevelOfEachStyle) {
    const struct {
        const char16_t* switches;
        const char* levels;  ///< In the order in which the switches name the styles.
    } cases[] = {
        {u"", "123456789"},
        {uR"(\o 3)", "123"},
        {uR"(\o "7-")", "789"},
        {uR"(\o "2-3" \h)", "23"},
        {uR"(\o 8-2000000000)", "89"},
        {uR"(\t "B;2,A;x;C")", "20"},
        {uR"(\o 1-1 \t A,4)", "14"},
        {uR"(\o 1-2 \t "Heading 1,5")", "52"},
    };
    for (const auto& c : cases) {
        STParametresChamp read;
        ASSERT_TRUE(bLitParametresChamp(c.switches, read));
        std::string levels;
        for (const auto& [name, level] : LitOptionsTOC(read).niveaux) levels += std::to_string(level);
        EXPECT_EQ(levels, c.levels);
    }
}

}  // namespace
}  // namespace zo::test
