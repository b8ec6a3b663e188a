// tests/runtime/text/text_utils_test.cpp: the plain-text routines and the module's wide string.
#include "runtime/text/text_utils.h"

#include <gmock/gmock.h>

#include "runtime/text/wide_string.h"

namespace zo {
namespace {

// Exercises splitting, searching, URL decoding, bounded copying, trimming and filtering of plain
// text, then the editing methods of CChaineW. The free functions are mostly checked on independent
// inputs, with emphasis on empty, cut-off and out-of-range ones. The CChaineW tests instead apply
// a chain of edits to one string, so each expectation depends on the calls above it and their
// order matters.
TEST(TextUtils, FieldsMayBeEmpty) {
    // Four separators always give five fields, so those at either end and the doubled one yield
    // empty fields.
    EXPECT_THAT(DecoupeChamps("::a::::b::", "::"), testing::ElementsAre("", "a", "", "b", ""));
    const CChaineW text = u"a;;c";
    CChaineW field;
    // Fields are numbered from 0, so 2 is the last one of three.
    EXPECT_TRUE(text.bExtraitChampCar(2, u';', field));
    // A missing field returns false and leaves the output alone: it still holds the c of the
    // previous call. An empty field that exists returns true and clears it.
    EXPECT_FALSE(text.bExtraitChamp(3, u";", field));
    EXPECT_EQ(field, u"c");
    EXPECT_TRUE(text.bExtraitChamp(1, u";", field));
    EXPECT_EQ(field, u"");
}

TEST(TextUtils, AnEmptyPatternIsNeverFound) {
    // The search starts at index 1, past the match at 0, and the result still counts from the
    // start of the text.
    EXPECT_EQ(nChercheOctets("abab", "ab", 1), 2);
    EXPECT_EQ(nChercheOctets("abab", "ab", 3), -1);
    EXPECT_EQ(nChercheTexte(u"abab", u""), -1);
    EXPECT_EQ(sRemplaceTout("abab", "", "x"), "abab");
    // Inserted text is not searched again; each pair of blanks is replaced once, although the
    // replacement contains the pattern.
    EXPECT_EQ(sRemplaceTout("a    b", "  ", "  _"), "a  _  _b");
}

TEST(TextUtils, DecodesUrls) {
    // Escapes give one character per byte, not UTF-8. A numeric reference that they spell is then
    // resolved: %26%238364%3B becomes &#8364; and then €. An unfinished escape is dropped, and
    // extra percent signs before a digit are skipped, so %%4%1 reads as 0x41, A. A character that
    // is no hex digit counts as zero: %4. gives 0x40, @.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"a%20b+c", u"a b c"}, {u"5%26%238364%3B!", u"5€!"},
        {u"%26%23", u"&#"},     {u"%e9%C3", u"éÃ"},
        {u"a%4", u"a"},         {u"a%%%", u"a"},
        {u"%%4%1", u"A"},       {u"%4.%1g", u"@ "},
    };
    for (const auto& [encoded, expected] : cases) {
        std::u16string decoded;
        nDecodeURL(encoded, decoded);
        EXPECT_EQ(decoded, expected);
    }
}

TEST(TextUtils, BoundedCopiesAlwaysTerminate) {
    char16_t buffer[4];
    // Returns the units copied without the terminator, which takes the fourth place.
    EXPECT_EQ(CopieChaineBornee(buffer, u"hello"), 3u);
    EXPECT_EQ(std::u16string(buffer), u"hel");
    // An empty buffer has no room even for a terminator, so nothing is written.
    EXPECT_EQ(CopieChaineABornee({}, "hello"), 0u);
    // A pair that does not fit is left out whole, not cut into a lone surrogate.
    EXPECT_EQ(CopieChaineBornee(buffer, u"ab\U0001F600"), 2u);
    EXPECT_EQ(std::u16string(buffer), u"ab");
    EXPECT_EQ(CopieChaineBornee(buffer, u"a\U0001F600"), 3u);
    EXPECT_EQ(std::u16string(buffer), u"a\U0001F600");
    // The same for a UTF-8 sequence: "é" is two bytes, "😀" four.
    char bytes[4];
    // The text needs four bytes and a terminator, one more than there is, so é goes whole.
    EXPECT_EQ(CopieChaineABornee(bytes, "ab\xC3\xA9"), 2u);
    EXPECT_EQ(std::string(bytes), "ab");
    EXPECT_EQ(CopieChaineABornee(bytes, "a\xC3\xA9z"), 3u);
    EXPECT_EQ(std::string(bytes), "a\xC3\xA9");
    EXPECT_EQ(CopieChaineABornee(bytes, "\xF0\x9F\x98\x80"), 0u);
    EXPECT_EQ(std::string(bytes), "");
}

TEST(TextUtils, RecognisesRtf) {
    EXPECT_TRUE(bEstRTF("{\\RTF1\\ansi"));
    EXPECT_TRUE(bEstRTF(u"{\\rtf{"));
    EXPECT_TRUE(bEstRTF("{\\RTF{"));
    // The control word alone is not enough: a 1 or an opening brace has to follow it in these
    // cases.
    EXPECT_FALSE(bEstRTF("{\\rtf"));
    EXPECT_FALSE(bEstRTF("{\\rtf2"));
}

TEST(TextUtils, TrimsInPlaceAndPadsDateDigits) {
    std::u16string text = u"--a-b- \t\u3000";
    SupprimeEspacesFinW(text);
    EXPECT_EQ(text, u"--a-b-");
    // Removes the whole leading run, both dashes, but none further in.
    SupprimeCaractereDebut(text, u'-');
    EXPECT_EQ(text, u"a-b-");
    SupprimeCaractereDebut(text, u'a');
    EXPECT_EQ(text, u"-b-");

    // Dates are brought to exactly eight digits: short ones get zeros on the right, longer ones
    // are cut.
    const std::pair<const char16_t*, const char16_t*> dates[] = {
        {u"2024", u"20240000"}, {u"20240229", u"20240229"}, {u"2024022912", u"20240229"}, {u"", u"00000000"}};
    for (const auto& [digits, expected] : dates) {
        std::u16string date = digits;
        CompleteZerosDate(date);
        EXPECT_EQ(date, expected);
    }

    EXPECT_EQ(nDernierAntislash(u"C:\\a\\b.txt"), 4);
    EXPECT_EQ(nDernierAntislash(u"a/b"), -1);
}

TEST(TextUtils, KeepsOfATextWhatAFileHolds) {
    using namespace std::string_view_literals;
    // Tab, line feed and carriage return stay; other control characters, U+FFFE, U+FFFF and lone
    // surrogates go. A NUL ends the text, so cd after it is lost too.
    const struct {
        std::u16string_view given, kept;
    } cases[] = {
        {u"a\tb\nc\rd \u00A0\U0001F600\uFFFD", u"a\tb\nc\rd \u00A0\U0001F600\uFFFD"},
        {u"a\u0001\u000B\u001Fb\uFFFE\uFFFFc", u"abc"},
        {u"a\xD800"
         u"b\xDC00"
         u"c\xDBFF"sv,
         u"abc"},
        {u"ab\0cd\u0001"sv, u"ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sTenuParFichier(c.given), c.kept);
        // The predicate must agree with the filter: it holds exactly when filtering changes
        // nothing.
        EXPECT_EQ(bTenuParFichier(c.given), c.given == c.kept);
    }
}

TEST(WideString, PrefixesSearchesAndReplacesCharacters) {
    CChaineW text;
    text.AffecteCaractere(u'b');
    text.PrefixeCaractere(u'a');
    text.Prefixe(u"<<");
    text.AjouteCaractere(u'a');
    EXPECT_EQ(text, u"<<aba");
    EXPECT_EQ(text.nChercheCaractere(u'a'), 2);
    EXPECT_EQ(text.nChercheCaractere(u'a', 3), 4);
    EXPECT_EQ(text.nChercheCaractere(u'a', 9), -1);
    EXPECT_EQ(text.nChercheCaractere(u'z'), -1);
    text.RemplaceCaractere(u'a', u'o');
    EXPECT_EQ(text, u"<<obo");
    // Assigning NUL gives an empty string, and the terminator is not found by a search.
    text.AffecteCaractere(u'\0');
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.nChercheCaractere(u'\0'), -1);
}

TEST(WideString, ToleratesAnyPosition) {
    CChaineW text = u"abcdef";
    EXPECT_EQ(text.Milieu(4, 10), u"ef");
    EXPECT_EQ(text.Milieu(7, 1), u"");
    EXPECT_EQ(text.Droite(9), u"abcdef");
    EXPECT_EQ(text.Droite(2), u"ef");
    text.Supprime(9, 1);
    // The count is clipped to the end, leaving abcd; the call before starts past the end and
    // removes nothing.
    text.Supprime(4, 9);
    // Takes at most three units but stops at the NUL, so only xy is added.
    text.AjouteN({u"xy\0z", 4}, 3);
    EXPECT_EQ(text, u"abcdxy");
    text.AffecteN({u"a\0b", 3}, 3);
    EXPECT_EQ(text, u"a");
    // Sets the length to 3, padding with dots; a smaller length, as below, cuts.
    text.Remplit(3, u'.');
    EXPECT_EQ(text, u"a..");
    text.Remplit(1, u'.');
    EXPECT_EQ(text, u"a");
}

TEST(WideString, TrimsBlanksOrAllWhiteSpace) {
    CChaineW text = u"\u3000 --a b-\t ";
    // Only the ordinary space goes, and the tab stops it; SupprimeEspaces then strips the tab and
    // the ideographic space at both ends.
    text.SupprimeEspacesFin();
    EXPECT_EQ(text, u"\u3000 --a b-\t");
    text.SupprimeEspaces();
    text.SupprimeCaractereDebutFin(u'-');
    EXPECT_EQ(text, u"a b");
    text = u"---";
    text.SupprimeCaractereDebutFin(u'-');
    EXPECT_EQ(text, u"");
    // Only blanks are left out of the comparison: not case, accents or other white space.
    EXPECT_TRUE(bEgalSansBlancs(u"  abc ", u"abc"));
    EXPECT_TRUE(bEgalSansBlancs(u"  ", u""));
    EXPECT_FALSE(bEgalSansBlancs(u"Abc", u"abc"));
    EXPECT_FALSE(bEgalSansBlancs(u"\u00E1bc", u"abc"));
    EXPECT_FALSE(bEgalSansBlancs(u"abc\t", u"abc"));
}

}  // namespace
}  // namespace zo
