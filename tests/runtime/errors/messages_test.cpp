// tests/runtime/errors/messages_test.cpp: the message blocks, their packing, and the order of the sources.
#include "runtime/errors/messages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/errors/error_table.h"
#include "runtime/errors/packed_text.h"

namespace zo {
namespace {

// Checks which source supplies a message text and how packed texts are decoded. A look-up asks the
// host's callback first, then the provider passed to it, and last the module's own block. The
// host's callback and language live in the state that SourcesMessages() returns, which all tests
// share; TearDown resets it, so that nothing set by one test reaches the next.
class Messages : public testing::Test {
    void TearDown() override { SourcesMessages() = {}; }
};

TEST_F(Messages, EveryErrorHasATextInEveryLanguage) {
    for (const STDefinitionErreur& row : kContexteErreurModule.definitions) {
        for (const uint32_t language : {kLangueAnglais, kLangueEspagnol, kLangueFrancais}) {
            std::u16string text;
            ASSERT_TRUE(bChercheTexteMessage(row.message, text, language)) << static_cast<int>(row.message);
            // U+FFFD is the replacement character, which would show that part of a text had not
            // been decoded.
            EXPECT_EQ(text.find(u'\uFFFD'), text.npos);
        }
    }
}

TEST_F(Messages, FollowTheLanguageOfTheHost) {
    uint32_t language = kLangueFrancais;
    // The address is registered once and the value behind it is read at each look-up, so the
    // assignments below take effect without registering again.
    SourcesMessages().pLangueHote = &language;
    EXPECT_EQ(sFormateMessage(EMessage::MasqueTrimestre), u"T1;T2;T3;T4");
    EXPECT_EQ(sFormateMessage(EMessage::LibelleMesureDerivee, u"CA"), u"Évolution de CA");
    language = kLangueEspagnol;
    EXPECT_EQ(sFormateMessage(EMessage::ChampSansNomFichier), u"Documento sin título");
    language = 4;
    EXPECT_EQ(sFormateMessage(EMessage::MasqueTrimestre), u"Q1;Q2;Q3;Q4");
    EXPECT_EQ(nNiveauMessage(EMessage::FichierNonLu), 3);
    EXPECT_EQ(nNiveauMessage(EMessage{0x0101}), -1);  // the marker
}

TEST_F(Messages, AreComparedByTheLowSixteenBitsOfTheirId) {
    std::u16string expected, text;
    ASSERT_TRUE(bChercheTexteMessage(EMessage::FichierNonLu, expected));
    for (const uint32_t high : {0x10000u, 0x460000u, 0xFFFF0000u}) {
        const auto id = EMessage{high + static_cast<uint32_t>(EMessage::FichierNonLu)};
        EXPECT_TRUE(bChercheTexteMessage(id, text)) << high;
        EXPECT_EQ(text, expected) << high;
        EXPECT_EQ(nNiveauMessage(id), 3) << high;
    }
    // The low sixteen bits are 1, an id without a message. Dropping the high bits must not make an
    // unknown id known.
    EXPECT_EQ(nNiveauMessage(EMessage{0x10000 + 1}), -1);
}

TEST_F(Messages, TheBuildTextNamesTheLanguageUntilTheHostDoes) {
    const struct {
        std::string_view version;
        uint32_t language;
    } cases[] = {{"VersionVI: 01A270104h", kLangueAnglais},
                 {"VersionVI: 01C270104h", 4},
                 {"VersionVI: 01E270104h", kLangueEspagnol},
                 {"VersionVI: 01F270104h", kLangueFrancais},
                 {"VersionVI: 01", kLangueFrancais}};
    // The last version text ends right after "01", before the letter that tells the other rows
    // apart, and gives French.
    for (const auto& c : cases) EXPECT_EQ(nLangueDeVersion(c.version), c.language) << c.version;
    SourcesMessages() = {};
    EXPECT_EQ(nLangueMessages(), kLangueAnglais) << "before a host has said otherwise";
}

TEST_F(Messages, TheHostThenTheProviderAreAskedFirst) {
    // The host knows the ids below 1000 and the provider those below 2000, each as a text of that length.
    SourcesMessages().rappelHote = [](uint32_t id, char16_t* buffer, int32_t capacity) {
        if (id >= 1000) return 0;
        CopieChaineBornee({buffer, static_cast<size_t>(capacity)}, std::u16string(id, u'h'));
        // The whole length is returned even if the copy was cut, which lets the caller see how
        // much room the text needs.
        return static_cast<int32_t>(id);
    };
    const FournisseurMessages provider = [](uint64_t, void* record) -> int64_t {
        const auto& request = *static_cast<STRequeteMessage*>(record);
        return request.id < 2000
                   ? CopieChaineBornee({request.tampon, request.capacite}, std::u16string(request.id, u'p'))
                   : 0;
    };
    const auto find = [&](uint32_t id) {
        // The initial text shows that a look-up which finds nothing leaves its output alone, as
        // for 2001 below.
        std::u16string text = u"untouched";
        bChercheTexteMessage(EMessage{id}, text, 0, provider);
        return text;
    };
    // The id is also the length of the text, so these look-ups try short and long texts at once.
    for (const uint32_t id : {3, 256, 836}) EXPECT_EQ(find(id), std::u16string(id, u'h'));
    // The host answers 0 from 1000 on, which passes the question to the provider. For 7390 both
    // decline and the module's block answers.
    EXPECT_EQ(find(1016), std::u16string(1016, u'p'));
    EXPECT_EQ(find(7390), u"Total");
    EXPECT_EQ(find(2001), u"untouched");
}

TEST_F(Messages, ASourceWithoutEndIsTakenToHaveNone) {
    // Each source is asked for the total's message; the module's own block has it as "Total".
    static uint32_t asked, largest;
    const auto find = [](FournisseurMessages provider) {
        // The counters are static because the callbacks in the rows capture nothing and could not
        // reach locals. Each look-up starts them afresh.
        asked = largest = 0;
        std::u16string text;
        EXPECT_TRUE(bChercheTexteMessage(EMessage{7390}, text, kLangueAnglais, provider));
        return text;
    };
    const struct {
        const char* what;
        RappelMessageHote host;
        FournisseurMessages provider;
        std::u16string text;
    } cases[] = {
        {"a host that answers a length beyond any message",
         [](uint32_t, char16_t*, int32_t capacity) {
             largest = std::max(largest, static_cast<uint32_t>(capacity));
             // Such a length must not be believed: the look-up gives the host up and goes on to
             // the module's text.
             return ++asked < 3 ? 0x7FFFFF : 0;
         },
         nullptr, u"Total"},
        {"a host whose text grew between its two answers",
         [](uint32_t, char16_t* buffer, int32_t capacity) {
             std::fill_n(buffer, capacity, u'h');
             // Room was made for the 300 characters of the first answer. The second answer of 5000
             // must not extend the text past that room, so 300 are kept.
             return ++asked == 1 ? 300 : 5000;
         },
         nullptr, std::u16string(300, u'h')},
        {"a host whose text grew and was cut within a pair",
         [](uint32_t, char16_t* buffer, int32_t capacity) {
             std::fill_n(buffer, capacity, u'h');
             // In a buffer of 301 units, index 299 gets the first half of a surrogate pair and
             // index 300 the end. Half a pair is no character, so 299 letters remain.
             buffer[capacity - 2] = 0xD83D, buffer[capacity - 1] = u'\0';
             return ++asked == 1 ? 300 : 5000;
         },
         nullptr, std::u16string(299, u'h')},
        {"a provider whose text is always one step longer than the buffer", nullptr,
         [](uint64_t, void* record) -> int64_t {
             const auto& request = *static_cast<STRequeteMessage*>(record);
             // Gives up on its own at last, so that a look-up without bound shows as one.
             return ++asked < 1000 ? request.capacite + 256 : 0;
         },
         u"Total"},
        {"a provider that fills every buffer", nullptr,
         [](uint64_t, void* record) -> int64_t {
             const auto& request = *static_cast<STRequeteMessage*>(record);
             // A text that fills the buffer up to its end mark may have been cut, so it is asked
             // for again with more room until the limit is reached.
             return ++asked < 1000 ? request.capacite - 1 : 0;
         },
         u"Total"},
    };
    for (const auto& c : cases) {
        // Rows that test a provider set the host to null, which also removes the callback of the
        // row before.
        SourcesMessages().rappelHote = c.host;
        EXPECT_EQ(find(c.provider), c.text) << c.what;
        // The bound is 257 calls: growing by 256 at a time reaches 65536 in 256 steps, and one
        // more is allowed.
        EXPECT_LE(asked, 0x10000u / 256 + 1) << c.what;
        // Only the first row records a capacity. The limit is 65536 characters and one for the
        // end.
        EXPECT_LE(largest, 0x10001u) << c.what;
    }
}

/// The two bytes of three symbols.
std::string packed(int a, int b, int c) {
    // Three symbols below 40 form one number in base 40, which is split in base 255 with 1 added
    // to each byte, so that neither is zero. For 1, 8, 9 the number is 1929, which is 7 times 255
    // plus 144, and the bytes are 8 and 145.
    const int value = a * 1600 + b * 40 + c;
    return {static_cast<char>(value / 255 + 1), static_cast<char>(value % 255 + 1)};
}

TEST(PackedText, ShiftsLocksAndEscapes) {
    using enum EDecodageTexte;
    // Rows that leave out the last two fields expect success from a UTF-8 text.
    const struct {
        std::string bytes;
        const char16_t* text;
        EDecodageTexte result = Reussi;
        EFormeTexte form = EFormeTexte::UTF8;
    } cases[] = {
        {packed(1, 8, 9) + "\x0B", u"Abc"},
        {packed(5, 8, 0) + packed(9, 10, 4) + packed(11, 38, 39), u"AbCd%1"},
        {packed(3, 38, 8) + "!" + packed(7, 39, 8) + "\3€" + packed(38, 8, 8) + "?", u"!€?"},
        {packed(3, 39, 4) + "\2\xAC\x20", u"€", Reussi, EFormeTexte::UTF16},
        {packed(3, 39, 4) + "\3ab", u"", EchappementTronque},
        {packed(3, 38, 4), u"", EchappementTronque},
        {{'\1', '\0'}, u"", DonneesInvalides},
        {{'\2', '\0'}, u"", DonneesInvalides},
        {"\xFF\xFF", u"", DonneesInvalides},
        {packed(8, 8, 8), u"", DonneesInvalides, EFormeTexte{3}},
    };
    for (const auto& c : cases) {
        // Copying by iterators keeps the zero bytes that two of the rows contain.
        const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        std::u16string text;
        EXPECT_EQ(nDecodeTexteCompacte({bytes, c.form}, text), c.result) << &c - cases;
        // The text is compared after failures too: a decoding that fails must not leave a partial
        // result.
        EXPECT_EQ(text, c.text);
    }
}

}  // namespace
}  // namespace zo
