// tests/editing/text_characters_test.cpp: the characters that each kind of text refuses.
#include <gtest/gtest.h>

#include "document/editing/text_characters.h"

namespace zo {
namespace {

TEST(TextCharacters, RefuseWhatNoSavedFileKeeps) {
    const struct {
        std::u16string_view text;
        std::optional<char16_t> run, inserted, file;
    } cases[] = {
        {u"plain", {}, {}, {}},
        {u"a\tb\nc", u'\t', {}, {}},
        {u"a\x01", u'\x01', u'\x01', u'\x01'},
        {u"a\uFFFE", u'\uFFFE', u'\uFFFE', u'\uFFFE'},
        // A pair stands for one character; half of one stands for none, and a save would replace it.
        {u"a\U0001F600b", {}, {}, {}},
        {u"a\xD83D", u'\xD83D', u'\xD83D', u'\xD83D'},
        {u"\xD83D"
         u"b",
         u'\xD83D', u'\xD83D', u'\xD83D'},
        {u"a\xDE00", u'\xDE00', u'\xDE00', u'\xDE00'},
        {u"\xDE00\xD83D", u'\xDE00', u'\xDE00', u'\xDE00'},
        {u"\xD83D\xD83D\xDE00", u'\xD83D', u'\xD83D', u'\xD83D'},
    };
    for (const auto& c : cases) {
        const std::string shown(c.text.begin(), c.text.end());
        EXPECT_EQ(CaractereRefuse(c.text, ECaracteresTexte::SansControle), c.run) << testing::PrintToString(shown);
        EXPECT_EQ(CaractereRefuse(c.text, ECaracteresTexte::Insere), c.inserted) << testing::PrintToString(shown);
        EXPECT_EQ(CaractereRefuse(c.text, ECaracteresTexte::Fichier), c.file) << testing::PrintToString(shown);
    }
}

}  // namespace
}  // namespace zo
