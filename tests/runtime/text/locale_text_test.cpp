// tests/runtime/text/locale_text_test.cpp: comparing and mapping through the stand-in's locale service.
#include "runtime/text/locale_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string_view>

#include "runtime/host_services.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"
#include "runtime/text/languages.h"
#include "runtime/text/wide_string.h"
#include "tests/support/forwarding_locale.h"

namespace zo {
namespace {

// Runs the comparison and mapping functions over tables of texts and checks their results. Orders
// are tested as -1, 0 or 1, so swapping the operands must negate them. Two tests put a
// ForwardingLocale in ServicesHote().locale for their own duration: one makes the service report a
// shortage, the other records which locale and flags reach it. The last table, of language
// numbers, needs no service to be put in place.
TEST(LocaleText, FlagsChooseWhatAComparisonIgnores) {
    const struct {
        const char16_t *a, *b;
        uint32_t flags;
        // Expected result for `a` against `b`; the loop also expects its negation with the
        // operands swapped, so a row of 0 must be equal both ways.
        int order;
    } cases[] = {
        {u"Élève", u"eleve", kCompareSouple, 0},
        {u"Élève", u"eleve", kCompareSansCasse, 1},
        {u"élève", u"eleve", kCompareSansAccents, 0},
        {u"Élève", u"eleve", kCompareSansAccents | kSelonLocaleHote, 1},
        {u"é", u"Z", 0, -1},
        {u"a b", u"ab", kCompareSouple, -1},
        {u"", u"a", kCompareSouple, -1},
        {u"ÉCOLE", u"école", kCompareOrdinalSansCasse, 0},
        {u"é", u"Z", kCompareOrdinalSansCasse, 1},
    };
    for (const auto& c : cases) {
        // The pointer difference prints the index of the failing row.
        EXPECT_EQ(nConvertitViaHote(c.a, c.b, c.flags), c.order) << &c - cases;
        EXPECT_EQ(nConvertitViaHote(c.b, c.a, c.flags), -c.order) << &c - cases;
    }
    EXPECT_FALSE(bEgalSansCasseNiAccents(u"", u"\u00AD"));  // collation alone ignores a soft hyphen
    // The string's own comparison is the lenient one.
    EXPECT_TRUE(CChaineW(u"Élève").bEgalSansCasse(u"eleve"));
    // A default-constructed string counts as empty text, and even the lenient comparison tells it
    // from a lone soft hyphen.
    EXPECT_FALSE(CChaineW().bEgalSansCasse(u"\u00AD"));
}

/// Equality without case alone takes nothing else for case: a dotless i is not the letter i, and how an accent is
/// written does not matter.
TEST(LocaleText, EqualsWithoutCaseAlone) {
    const struct {
        std::u16string_view a, b;
        bool alike;
    } cases[] = {
        {u"\u00C9lise", u"\u00E9LISE", true},
        {u"E\u0301lise", u"\u00C9lise", true},
        {u"e\u0301lise", u"\u00C9LISE", true},
        {u"\u00C9lise", u"Elise", false},
        {u"\u0131lker", u"ilker", false},
        {u"\u0131lker", u"ILKER", false},
        {u"", u"", true},
        {u"", u"\u00AD", false},
        {u"Salle 2", u"SALLE 2", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bEgalSansCasseSeule(c.a, c.b), c.alike) << sVersUTF8(c.a) << " against " << sVersUTF8(c.b);
        // Swaps the texts and adds the locale flag in one call, so the answer may depend on
        // neither.
        EXPECT_EQ(bEgalSansCasseSeule(c.b, c.a, kSelonLocaleHote), c.alike)
            << sVersUTF8(c.b) << " against " << sVersUTF8(c.a);
    }
}

TEST(LocaleText, TheAsciiShortcutAgreesWithTheCollator) {
    // Covers the 95 printable ASCII characters on each side, 9025 ordered pairs in all.
    for (char16_t a = u' '; a <= u'~'; ++a) {
        for (char16_t b = u' '; b <= u'~'; ++b) {
            // The é put before both characters keeps the texts from being pure ASCII while adding
            // no difference of its own, so the order still rests on `a` and `b`. ASSERT stops at
            // the first disagreement instead of reporting thousands.
            ASSERT_EQ(nConvertitViaHote({&a, 1}, {&b, 1}, kCompareSouple),
                      nConvertitViaHote(std::u16string{u'é', a}, std::u16string{u'é', b}, kCompareSouple));
        }
    }
}

TEST(LocaleText, ComparesWithoutSurroundingBlanks) {
    EXPECT_EQ(nCompareSansBlancs(u"  Cùstom ", u"custom"), 0);
    // A tab is not a blank here: it stays, and the longer text comes after.
    EXPECT_EQ(nCompareSansBlancs(u"custom\t", u"custom"), 1);
    EXPECT_EQ(nCompareSansBlancs(u"  ", u"a"), -1);
    // With Debut the second text need only begin the first: what follows PAGEREF is ignored. The
    // reverse does not hold, so PAGE below comes before pageref.
    EXPECT_EQ(nCompareSansBlancs(u" PAGEREF x", u"pageref", EComparaisonBlancs::Debut), 0);
    EXPECT_EQ(nCompareSansBlancs(u"PAGE", u"pageref", EComparaisonBlancs::Debut), -1);
    EXPECT_TRUE(bEgalTexteA(" vEvent ", "VEVENT"));
    // The byte 0xC9 is read as É, which equals e once case and accent are ignored.
    EXPECT_TRUE(bEgalTexteA("\xC9", "e"));
    EXPECT_EQ(nCompareTexteSansBlancs("b", "Az"), 1);
}

TEST(LocaleText, MappingsKeepPositions) {
    // Each character maps to one of the same length, so offsets into the text stay valid: ß is not
    // widened to SS, and the surrogate pair is mapped as a whole.
    EXPECT_EQ(sMappeTexte(kMappeMajuscules, u"straße é𐐨"), u"STRAßE É𐐀");
    EXPECT_EQ(sMappeTexte(kMappeMinuscules, u"ÉA.PNG"), u"éa.png");
    // The search form drops case and accents and turns a final ς into σ, but leaves 한 and ≠ whole
    // although Unicode can decompose both.
    EXPECT_EQ(sMappeTexte(kMappeRecherche, u"Ça Éİ ς 한≠"), u"ca ei σ 한≠");
    // The capital of the micro sign 0xB5 is a Greek letter with no place in the 8-bit set, so the
    // byte stays as it is.
    EXPECT_EQ(sMappeTexte(kMappeMajuscules, "a\xE9\xB5?"), "A\xC9\xB5?");
    std::u16string text = u"aé";
    nMappeCaracteresHote(text);
    EXPECT_EQ(text, u"AÉ");
}

TEST(LocaleText, SeparatorsMapToNothing) {
    // The apostrophe, the comma, both spaces and the exclamation mark go, which shortens 13
    // characters to 8; this mapping does not keep positions.
    EXPECT_EQ(sMappeTexte(kMappeSansSeparateurs, u"l'été, 2024 !"), u"lété2024");
    // A single character cannot be left out, so 0 says that it maps to nothing.
    EXPECT_EQ(nMappeCaractereHote(kMappeSansSeparateurs, u'\u00A0'), 0);
    EXPECT_EQ(nMappeCaractereHote(kMappeSansSeparateurs, u'Ж'), u'Ж');
}

/// The service tells a shortage by its answer, which is neither an order nor a length: the library throws it on its
/// own side, where its boundary reports it as one, and takes it for no order and no mapped text.
TEST(LocaleText, AShortageThatTheServiceTellsIsThrownInTheLibrary) {
    test::ForwardingLocale locale;
    locale.shortOfMemory = true;
    // Declared after `locale` and so destroyed before it; the order matters because the service
    // points at that object.
    const CValeurTemporaire service(ServicesHote().locale, &locale);
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"compare", [] { nConvertitViaHote(u"é", u"e", kCompareSouple); }},
        {"compare in the service's locale", [] { nConvertitViaHote(u"é", u"e", kSelonLocaleHote); }},
        {"compare without case", [] { bEgalSansCasseNiAccents(u"Elise", u"Élise"); }},
        {"compare without blanks", [] { nCompareSansBlancs(u" é", u"e "); }},
        {"compare 8-bit texts without blanks", [] { nCompareTexteSansBlancs("a", "b"); }},
        {"map", [] { sMappeTexte(kMappeMajuscules, u"été"); }},
        {"map 8-bit text", [] { sMappeTexte(kMappeMajuscules, std::string_view("abc")); }},
        {"tell a separator", [] { bEstSeparateurMot(u","); }},
    };
    // The calls are stored as functions so that the exception is raised inside EXPECT_THROW and
    // not while the table is built.
    for (const auto& [what, call] : calls) EXPECT_THROW(call(), std::bad_alloc) << what;
}

/// Comparisons go in the user's locale and mappings in French, unless the flags ask for the service's own; that bit is
/// never passed on.
TEST(LocaleText, TheFlagsChooseTheLocaleAsked) {
    constexpr uint32_t kTurc = 1055;
    test::ForwardingLocale locale;
    locale.ownLocale = kTurc;
    const CValeurTemporaire service(ServicesHote().locale, &locale);
    using Asked = std::pair<uint32_t, uint32_t>;
    // In the service's locale, a comparison is heard with the marker kOwnLocale, but a mapping
    // with the actual number set in `ownLocale`.
    const struct {
        const char* what;
        std::function<void()> call;
        Asked heard;
    } calls[] = {
        {"compare", [] { nConvertitViaHote(u"a", u"b", kCompareSouple); }, {kLocaleUtilisateur, kCompareSouple}},
        {"compare in the service's locale",
         [] { nConvertitViaHote(u"a", u"b", kCompareSouple | kSelonLocaleHote); },
         {test::ForwardingLocale::kOwnLocale, kCompareSouple}},
        {"map", [] { sMappeTexte(kMappeMajuscules, u"i"); }, {kLocaleFrancais, kMappeMajuscules}},
        {"map in the service's locale",
         [] { sMappeTexte(kMappeMajuscules | kSelonLocaleHote, u"i"); },
         {kTurc, kMappeMajuscules}},
        {"map 8-bit text in the service's locale",
         [] { sMappeTexte(kMappeMinuscules | kSelonLocaleHote, "I"); },
         {kTurc, kMappeMinuscules}},
    };
    for (const auto& [what, call, heard] : calls) {
        // Cleared before each call, so that one that never reaches the service cannot pass on what
        // the previous row left.
        locale.heard = {};
        call();
        EXPECT_EQ(locale.heard, heard) << what;
    }
}

TEST(LocaleText, LanguageNumbersNameLocales) {
    // Several languages may share a locale, as 37 and 48 do with 1050, so the mapping cannot be
    // reversed. Numbers such as 0, 19 and 66 fall back to 1024.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {1, 1036},  {2, 2057},  {18, 1029}, {19, 1024}, {30, 1024}, {31, 1025}, {32, 1024}, {37, 1050},
        {42, 6153}, {48, 1050}, {61, 1113}, {62, 1024}, {64, 1024}, {65, 1081}, {66, 1024}, {0, 1024},
    };
    for (const auto& [language, locale] : cases) EXPECT_EQ(nLangueVersLCID(language), locale) << language;
}

}  // namespace
}  // namespace zo
