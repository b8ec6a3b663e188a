// tests/platform/code_pages_test.cpp: the conversions written here, against the C library's.
#include "platform/code_pages.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include "platform/unicode.h"

namespace zo {
namespace {

/// Empty when iconv refuses the bytes.
std::u16string decodedByIconv(const char* encoding, std::string bytes) {
    std::u16string text(bytes.size(), u'\0');
    char* in = bytes.data();
    char* out = reinterpret_cast<char*>(text.data());
    size_t inLeft = bytes.size();
    size_t outLeft = text.size() * 2;
    const iconv_t converter = iconv_open("UTF-16LE", encoding);
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    return inLeft ? u"" : text.substr(0, text.size() - outLeft / 2);
}

TEST(CodePages, EveryCodePointSurvivesUtf8) {
    std::u16string all;
    for (char32_t c = 0; c <= kPointCodeMax; ++c) {
        if (!bEstSubstitut(c)) AjoutePointCode(all, c);
    }
    const std::string bytes = sVersUTF8(all);
    EXPECT_TRUE(decodedByIconv("UTF-8", bytes) == all);
    EXPECT_TRUE(sDepuisUTF8(bytes) == all);
}

// Runs of ASCII are converted several characters at a time: a character of any other kind may stand anywhere in them.
TEST(CodePages, AsciiRunsEndWhereverTheOtherCharactersStand) {
    for (size_t length = 0; length < 20; ++length) {
        for (size_t position = 0; position <= length; ++position) {
            for (const std::u16string other : {u"é", u"\x80", u"\u0800", u"😀"}) {
                std::u16string text;
                for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(i * 37 % 0x80);
                text.insert(position, other);
                const std::string bytes = sVersUTF8(text);
                EXPECT_TRUE(decodedByIconv("UTF-8", bytes) == text) << length << ' ' << position;
                EXPECT_TRUE(sDepuisUTF8(bytes) == text) << length << ' ' << position;
            }
        }
    }
}

TEST(CodePages, IllFormedUtf8IsReplaced) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\x80z", u"a\uFFFDz"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond Unicode
        {"\xE2\x82<", u"\uFFFD<"},
        {"\xF0\x9F\x98", u"\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sDepuisUTF8(bytes), text);
    EXPECT_EQ(sVersUTF8(u"\xDC00x\xD800"), "\uFFFDx\uFFFD");
}

TEST(CodePages, Windows1252KeepsItsUnassignedBytes) {
    std::u16string unassigned;
    for (int byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        const std::u16string text = sDepuis1252(bytes);
        if (text != decodedByIconv("CP1252", bytes)) unassigned += text;
        EXPECT_EQ(sVers1252(text), bytes);
    }
    EXPECT_EQ(unassigned, u"\x81\x8D\x8F\x90\x9D");
    EXPECT_EQ(sVers1252(u"\x80Ж😀"), "???");
}

TEST(CodePages, OthersGoThroughTheSystem) {
    EXPECT_EQ(sVersPageSysteme(u"Жé😀a", 1251), "\xC6??a");
    EXPECT_EQ(sDepuisPageSysteme("\x93\xFA\x96", 932), u"日\uFFFD");
    EXPECT_EQ(sDepuisPageSysteme("a\xA2\xE8", 949), u"a\uFFFD") << "refused only after it was consumed";
    EXPECT_EQ(sDepuisPageSysteme("\xE0", 1255), u"א");
    EXPECT_EQ(sDepuisPageSysteme(std::string(3000, '\xA4'), 28605), std::u16string(3000, u'€'));
    EXPECT_EQ(sVersPageSysteme(u"a", 4242), "");
}

// A bad byte is one replacement character, in its place, and what follows it is read in the set that was shifted to; a
// character that the text's end cuts short is one replacement character, whatever number of its bytes are there.
TEST(CodePages, ABadOrCutCharacterIsReplacedAlone) {
    const struct {
        uint32_t page;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {50220,
         "\x1B$BF|\xFF"
         "F|\x1B(B",
         u"日\uFFFD日"},
        {50225, "\x1B$)C\x0EGQ\xFFGQ\x0F", u"한\uFFFD한"},
        // EBCDIC pages that shift out to double bytes and back in.
        {930, "\x0E\x45\x62\xFF\x45\x62\x0F", u"日\uFFFD日"},
        {1364, "\x0E\xD0\x65\xFF\xD0\x65\x0F", u"한\uFFFD한"},
        {54936, "a\x81\x30\x81", u"a\uFFFD"},
        {51932, "a\x8F\xB0", u"a\uFFFD"},
        {932, "a\x93", u"a\uFFFD"},
        {50220, "a\x1B$", u"a\uFFFD"},
        // Pages that compose accents hold a letter back until they see what follows it.
        {1258,
         "a\x8A"
         "b",
         u"a\uFFFDb"},
        {1255, "\xE0\xFF\xE0", u"א\uFFFDא"},
    };
    for (const auto& c : cases) EXPECT_EQ(sDepuisPageSysteme(c.bytes, c.page), c.text) << c.page << ' ' << c.bytes;
}

TEST(CodePages, PagesThatTheSystemNamesOtherwiseGoBothWays) {
    const struct {
        uint32_t page;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {37, "\xC1\x81", u"Aa"},
        {10029, "\x80\x81", u"ÄĀ"},
        {20932, "\xC6\xFC", u"日"},
        {20936, "\xC8\xD5", u"日"},
        {50220, "a\x1B$BF|\x1B(B", u"a日"},
        {51936, "\xC8\xD5", u"日"},
        {65000, "a+AOk-", u"aé"},
        {708, "a\xC7", u"aا"},
        {10079, "\x97", u"ó"},
        {20273, "\xC1\x81", u"Aa"},
        {38598, "\xF9", u"ש"},
        {50225, "\x1B$)C\x0EGQ\x0F", u"한"},
        {50227, "a\x1B$)A\x0EHU\x0F", u"a日"},
        {50229, "a\x1B$)A\x0EHU\x0F", u"a日"},
        {10017, "a\xA2", u"aҐ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sDepuisPageSysteme(c.bytes, c.page), c.text) << c.page;
        EXPECT_EQ(sVersPageSysteme(c.text, c.page), c.bytes) << c.page;
    }
}

TEST(Unicode, ClassesCoverEveryScript) {
    for (const char32_t c : std::u32string(U"aZéªЖ日𐐀")) EXPECT_TRUE(bEstLettre(c)) << +c;
    for (const char32_t c : std::u32string(U"@[1×€😀\U0010FFFF")) EXPECT_FALSE(bEstLettre(c)) << +c;
    for (const char32_t c : std::u32string(U"09٣９")) EXPECT_TRUE(bEstChiffre(c)) << +c;
    for (const char32_t c : std::u32string(U"a²½")) EXPECT_FALSE(bEstChiffre(c)) << +c;
    for (const char32_t c : std::u32string(U"\u0301\u093F\u094D\u0E48\u20DD")) EXPECT_TRUE(bEstSigneCombinant(c)) << +c;
    for (const char32_t c : std::u32string(U"a'\u00B4\u0915\u200D")) EXPECT_FALSE(bEstSigneCombinant(c)) << +c;
    // Of those, a vowel sign that takes room of its own (U+093F) and an enclosing mark are not without room.
    for (const char32_t c : std::u32string(U"\u0301\u094D\u0E48\U0001D167")) EXPECT_TRUE(bEstSigneSansChasse(c)) << +c;
    for (const char32_t c : std::u32string(U"e\u00B4\u093F\u20DD")) EXPECT_FALSE(bEstSigneSansChasse(c)) << +c;
    for (const char32_t c : std::u32string(U" \t\r\u00A0\u3000")) EXPECT_TRUE(bEstEspace(c)) << +c;
    EXPECT_FALSE(bEstEspace(U'\u200B'));
}

}  // namespace
}  // namespace zo
