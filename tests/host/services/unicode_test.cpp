// tests/host/services/unicode_test.cpp: the Unicode component, as the library obtains it.
#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/uclean.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "abi/host_unicode.h"
#include "host/services/locale/locale_service.h"
#include "host/services/unicode/unicode_service.h"
#include "module/components.h"
#include "platform/code_pages.h"
#include "runtime/text/host_string.h"
#include "runtime/text/language_tag.h"

namespace zo {
namespace {

using enum ECasseLangue;

Ref<IGestionnaireUnicode> unicode() {
    return piComposant<IGestionnaireUnicode>();
}

Ref<IFormateurLangue> formatter(std::u16string_view tag) {
    return unicode()->piGetFormateurLangue(sEtiquetteLangueHote(tag));
}

TEST(Unicode, TellsScriptsApartAndLeavesNeutralCharactersToTheirNeighbours) {
    const auto value = [](char16_t c) { return unicode()->nGetValeurCaractere(c); };
    EXPECT_NE(value(u'a'), 0u);
    EXPECT_EQ(value(u'a'), value(u'é'));
    EXPECT_NE(value(u'a'), value(u'α'));
    for (const char16_t neutral : {u' ', u'7', u',', u'\u0301', char16_t{0xD83D}}) EXPECT_EQ(value(neutral), 0u);
}

TEST(Unicode, KnowsLanguageTags) {
    EXPECT_EQ(unicode()->nGetIdLangue("fr", "FR", ""), 1036u);
    EXPECT_EQ(unicode()->nGetIdLangue("EN", "gb", ""), 2057u);
    EXPECT_NE(unicode()->nGetIdLangue("de", "", "").value_or(0), 0u);
    EXPECT_NE(unicode()->nGetIdLangue("sr", "Latn", "RS").value_or(0), 0u);
    for (const auto& [language, region] : {std::pair{"", ""}, {"qq", "FR"}, {"fr", "QQ"}, {"not a tag", ""}}) {
        EXPECT_EQ(unicode()->nGetIdLangue(language, region, ""), 0u) << language << '-' << region;
    }
}

TEST(Unicode, WritesNumbersInWords) {
    using enum EGenreNombre;
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(22, Ordinal, Minuscules), u"22nd");
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(21, CardinalEnLettres, Initiale), u"Twenty-one");
    EXPECT_EQ(formatter(u"en-US")->sGetTexteNombre(3, OrdinalEnLettres, Majuscules), u"THIRD");
    EXPECT_EQ(formatter(u"fr-FR")->sGetTexteNombre(1, OrdinalEnLettres, Usuelle), u"premier");
    EXPECT_EQ(formatter(u"de-DE")->sGetTexteNombre(21, CardinalEnLettres, Usuelle), u"einundzwanzig");
    EXPECT_EQ(formatter(u"x-none")->sGetNomMois(8, false, Usuelle), formatter(u"")->sGetNomMois(8, false, Usuelle));
}

TEST(Unicode, GivesTheNamesAndPatternsOfDates) {
    const auto french = formatter(u"fr-FR");
    EXPECT_EQ(french->sGetNomJour(1, false, Usuelle), u"dimanche");
    EXPECT_EQ(french->sGetNomMois(8, false, Majuscules), u"AOÛT");
    EXPECT_EQ(french->sGetNomMois(0, false, Usuelle), u"");
    EXPECT_EQ(french->sGetNomJour(8, true, Usuelle), u"");
    EXPECT_EQ(french->sGetSeparateurDecimal(), u",");
    EXPECT_EQ(french->sGetMotifDateHeure(EStyleDateHeure::Court, EStyleDateHeure::Aucun), u"dd/MM/y");
    EXPECT_EQ(french->sGetMotifDateHeure(EStyleDateHeure::Aucun, EStyleDateHeure::Moyen), u"HH:mm:ss");
    const auto english = formatter(u"en-US");
    EXPECT_EQ(english->sGetNomMois(12, true, Usuelle), u"Dec");
    EXPECT_EQ(english->sGetSeparateurMilliers(), u",");
    EXPECT_EQ(english->sGetTexteDemiJournee(false, Minuscules), u"pm");
}

/// A formatter that ICU ran short for is refused by what ICU then gives, and no language of ICU's own gives that.
TEST(Unicode, MakesAFormatterForEveryLanguageOfIcu) {
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    ASSERT_GT(count, 100);
    for (int32_t i = 0; i < count; ++i) {
        UErrorCode status = U_ZERO_ERROR;
        const std::string tag = locales[i].toLanguageTag<std::string>(status);
        EXPECT_TRUE(unicode()->piGetFormateurLangue(tag)) << tag;
    }
}

TEST(Unicode, ChangesCaseByTheRulesOfTheLanguage) {
    CXString text(u"istanbul ve izmir");
    EXPECT_TRUE(unicode()->piGetServiceCasse("tr\tTR")->bEnTitre(text, EModeTitre::PremiereLettre));
    EXPECT_EQ(text, u"İstanbul ve izmir");

    const auto german = unicode()->piGetServiceCasse("de\tDE");
    text = CXString(u"eine straße");
    EXPECT_TRUE(german->bEnTitre(text, EModeTitre::ChaqueMot));
    EXPECT_EQ(text, u"Eine Straße");
    EXPECT_TRUE(german->bEnMajuscules(text));
    EXPECT_EQ(text, u"EINE STRASSE");
    EXPECT_TRUE(german->bEnMinuscules(text));
    EXPECT_EQ(text, u"eine strasse");
}

/// ICU takes its memory from these, which refuse the one allocation that `refused` counts down to.
struct IcuHeap {
    static inline long refused = -1;
    static inline bool failed = false;

    static bool refuses() {
        if (refused < 0) return false;
        if (refused-- > 0) return false;
        failed = true;
        return true;
    }
    static void* U_CALLCONV alloc(const void*, size_t size) { return refuses() ? nullptr : std::malloc(size); }
    static void* U_CALLCONV realloc(const void*, void* block, size_t size) {
        return refuses() ? nullptr : std::realloc(block, size);
    }
    static void U_CALLCONV free(const void*, void* block) { std::free(block); }
};

/// The first allocation of a number in words refused, that of ICU's number format, or the second, the first that the
/// format makes for its rules: the text is none, or the whole one, and neither an empty one nor a crash. (ICU does not
/// survive every later refusal of its own, so only those are tried.)
TEST(Unicode, TellsAShortageForANumberFormatAsNone) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    using enum EGenreNombre;
    for (const EGenreNombre kind : {OrdinalEnLettres, CardinalEnLettres, Ordinal}) {
        const TexteHote whole = formatter(u"fr-FR")->sGetTexteNombre(3, kind, Usuelle);
        ASSERT_TRUE(whole);
        for (const long refused : {0, 1}) {
            // Made with memory to spare; its number formats are made by the call.
            const Ref<IFormateurLangue> french = host::makeUnicodeService()->piGetFormateurLangue("fr\tFR");
            IcuHeap::failed = false;
            IcuHeap::refused = refused;
            const TexteHote answer = french->sGetTexteNombre(3, kind, Usuelle);
            IcuHeap::refused = -1;
            EXPECT_TRUE(IcuHeap::failed) << static_cast<int>(kind) << ' ' << refused;
            EXPECT_TRUE(!answer || *answer == *whole) << static_cast<int>(kind) << ' ' << refused;
            if (refused == 0) {
                EXPECT_FALSE(answer) << static_cast<int>(kind);
            }
            // With memory back, the format is made.
            EXPECT_EQ(french->sGetTexteNombre(3, kind, Usuelle), whole) << static_cast<int>(kind) << ' ' << refused;
        }
    }
}

/// A date and time pattern whose format finds no memory is none, not an empty pattern; with memory back, it is whole.
TEST(Unicode, TellsAShortageForADateTimePatternAsNone) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    const Ref<IFormateurLangue> french = formatter(u"fr-FR");
    const auto pattern = [&] { return french->sGetMotifDateHeure(EStyleDateHeure::Court, EStyleDateHeure::Court); };
    const TexteHote whole = pattern();
    ASSERT_TRUE(whole && !whole->empty());
    IcuHeap::failed = false;
    IcuHeap::refused = 0;
    const TexteHote answer = pattern();
    IcuHeap::refused = -1;
    EXPECT_TRUE(IcuHeap::failed);
    EXPECT_FALSE(answer);
    EXPECT_EQ(pattern(), whole);
}

/// How a formatter made with one of ICU's allocations refused came out, told by the process that made it.
enum Outcome { kWhole, kNotFelt, kWrongAnswer, kWrongOnceMemoryIsBack, kCrashedInIcu };

/// The exit status of a process that told its outcome is this plus the outcome. A sanitizer ends a process that it
/// found at fault with status 1, which must not read as an outcome.
constexpr int kToldOutcome = 100;

/// Runs `work` in a process of its own, which ICU's own crash ends without ending the test; `work` answers the outcome.
/// A process that ends otherwise than by telling it crashed.
Outcome inOwnProcess(const std::function<Outcome()>& work) {
    const pid_t child = fork();
    if (child == 0) _exit(kToldOutcome + work());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kCrashedInIcu;
    const int told = WEXITSTATUS(status) - kToldOutcome;
    return told >= kWhole && told <= kCrashedInIcu ? static_cast<Outcome>(told) : kCrashedInIcu;
}

/// A process that a sanitizer ends, with its own status, or a signal, crashed: neither ends a walk as one that the
/// refusal no longer reached.
TEST(Unicode, TellsACrashInItsOwnProcessFromAnOutcome) {
    EXPECT_EQ(inOwnProcess([] { return kNotFelt; }), kNotFelt);
    EXPECT_EQ(inOwnProcess([] { return kWhole; }), kWhole);
    for (const int status : {0, 1, 23}) {
        EXPECT_EQ(inOwnProcess([&]() -> Outcome { _exit(status); }), kCrashedInIcu) << status;
    }
    EXPECT_EQ(inOwnProcess([]() -> Outcome { std::abort(); }), kCrashedInIcu);
}

/// A French formatter made while ICU runs short, with each of its allocations refused in turn, is none, or gives the
/// French names and patterns: never the host's language, empty names nor a pattern of ICU's last resort, and none of
/// those is kept for the calls that come once memory is back. (ICU crashes on a few of the refusals within its own
/// code, and keeps some of what it ran short for; those runs are left out.)
TEST(Unicode, KeepsNoFormatterMadeShortOfMemory) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    const Ref<IFormateurLangue> french = formatter(u"fr-FR");
    const auto names = [](IFormateurLangue& formatter) {
        const TexteHote parts[] = {formatter.sGetNomJour(1, false, Usuelle), formatter.sGetNomMois(8, false, Usuelle),
                                   formatter.sGetSeparateurDecimal(),
                                   formatter.sGetMotifDateHeure(EStyleDateHeure::Court, EStyleDateHeure::Aucun)};
        std::optional<std::u16string> joined(std::in_place);
        for (const TexteHote& part : parts) {
            if (!part) return std::optional<std::u16string>();
            joined->append(part->Vue()).push_back(u'|');
        }
        return joined;
    };
    const std::optional<std::u16string> expected = names(*french);
    ASSERT_EQ(expected, u"dimanche|août|,|dd/MM/y|");
    size_t refused = 0, crashed = 0;
    for (long rank = 0;; ++rank) {
        const Outcome outcome = inOwnProcess([&] {
            const Ref<IGestionnaireUnicode> service = host::makeUnicodeService();
            IcuHeap::failed = false;
            IcuHeap::refused = rank;
            const Ref<IFormateurLangue> made = service->piGetFormateurLangue("fr\tFR");
            const std::optional<std::u16string> given = made ? names(*made) : std::nullopt;
            IcuHeap::refused = -1;
            if (!IcuHeap::failed) return kNotFelt;
            if (given && given != expected) return kWrongAnswer;
            const Ref<IFormateurLangue> again = service->piGetFormateurLangue("fr\tFR");
            return again && names(*again) == expected ? kWhole : kWrongOnceMemoryIsBack;
        });
        if (outcome == kNotFelt) break;
        ++refused;
        if (outcome == kCrashedInIcu) ++crashed;
        EXPECT_NE(outcome, kWrongAnswer) << "allocation " << rank << " refused gives other names";
        EXPECT_NE(outcome, kWrongOnceMemoryIsBack) << "allocation " << rank << " refused is kept";
    }
    EXPECT_GT(refused, 10 * crashed);
}

/// A number in words that ICU runs short for, with each of its allocations refused in turn, is none or the words: never
/// an empty text, and the words come once memory is back. (ICU crashes on a few of the refusals within its own code;
/// those runs are left out.)
TEST(Unicode, TellsAShortageForANumberInWordsAsNone) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    using enum EGenreNombre;
    // The ordinals in words take the longest way: their format is read, then given its rules. Once the format is kept,
    // only the words are made short: words too long for a text's own room take memory.
    const struct {
        EGenreNombre kind;
        bool formatKept;
        int64_t value;
    } cases[] = {{OrdinalEnLettres, false, 21}, {OrdinalEnLettres, true, 987'654'321}};
    for (const auto& [kind, formatKept, value] : cases) {
        const TexteHote expected = formatter(u"fr-FR")->sGetTexteNombre(value, kind, Usuelle);
        ASSERT_TRUE(expected && !expected->Vue().empty());
        size_t refused = 0, crashed = 0;
        for (long rank = 0;; ++rank) {
            const Outcome outcome = inOwnProcess([&] {
                // Made with memory to spare; its number formats are made by the call, unless they are kept already.
                const Ref<IFormateurLangue> french = host::makeUnicodeService()->piGetFormateurLangue("fr\tFR");
                if (formatKept && french->sGetTexteNombre(value, kind, Usuelle) != expected) return kWrongAnswer;
                IcuHeap::failed = false;
                IcuHeap::refused = rank;
                const TexteHote answer = french->sGetTexteNombre(value, kind, Usuelle);
                IcuHeap::refused = -1;
                if (!IcuHeap::failed) return kNotFelt;
                if (answer && answer != expected) return kWrongAnswer;
                return french->sGetTexteNombre(value, kind, Usuelle) == expected ? kWhole : kWrongOnceMemoryIsBack;
            });
            if (outcome == kNotFelt) break;
            ++refused;
            if (outcome == kCrashedInIcu) ++crashed;
            EXPECT_NE(outcome, kWrongAnswer)
                << "allocation " << rank << " refused gives other words, kept " << formatKept;
            EXPECT_NE(outcome, kWrongOnceMemoryIsBack) << "allocation " << rank << " refused is kept, " << formatKept;
        }
        EXPECT_GT(refused, 10 * crashed) << formatKept;
    }
}

/// A tag that ICU runs short for as it reads it is none, not a tag that names no language.
TEST(Unicode, TellsAShortageForALanguageTagAsNone) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    size_t refused = 0;
    for (long rank = 0;; ++rank) {
        const Outcome outcome = inOwnProcess([&] {
            IcuHeap::failed = false;
            IcuHeap::refused = rank;
            const std::optional<uint32_t> id = unicode()->nGetIdLangue("fr", "FR", "");
            IcuHeap::refused = -1;
            if (!IcuHeap::failed) return kNotFelt;
            return !id || id == 1036u ? kWhole : kWrongAnswer;
        });
        if (outcome == kNotFelt) break;
        ++refused;
        EXPECT_EQ(outcome, kWhole) << "allocation " << rank << " refused";
    }
    EXPECT_GT(refused, 0u);
}

/// Where ICU has no collation data, texts still compare as the flags say: by whole characters, without their case or
/// their accents when asked.
TEST(Locale, ComparesByCharactersWithoutCollationData) {
    const struct {
        uint32_t flags;
        std::u16string_view a, b;
        int32_t order;
    } cases[] = {
        {kCompareSouple, u"\u00e9t\u00e9", u"ETE", 0},
        {kCompareSansAccents, u"\u00e9t\u00e9", u"ete", 0},
        {kCompareSansAccents, u"\u00e9t\u00e9", u"ETE", 1},
        {kCompareSansCasse, u"\u00e9t\u00e9", u"ETE", 1},
        {kCompareSansCasse, u"\u00c9T\u00c9", u"\u00e9t\u00e9", 0},
        {kCompareSouple, u"Le\u0301a", u"l\u00c9A", 0},
        {kCompareSouple, u"\u00e9t\u00e9", u"etex", -1},
        {0, u"\U00010000", u"\uFFFD", 1},
        {kCompareSouple, u"\U0001D400", u"\uE000", 1},
        {0, u"\u00e9", u"e", 1},
        // An accent composed with its letter or kept apart is the same, as a collation has it, but not to an
        // ordinal comparison.
        {0, u"E\u0301lise", u"\u00c9lise", 0},
        {kCompareSansCasse, u"e\u0301te\u0301", u"\u00c9T\u00c9", 0},
        {kCompareSansCasse | kCompareOrdinalSansCasse, u"e\u0301", u"\u00e9", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::compareByCharacters(c.flags, c.a, c.b), c.order)
            << sVersUTF8(c.a) << " against " << sVersUTF8(c.b) << ", flags " << c.flags;
        EXPECT_EQ(host::compareByCharacters(c.flags, c.b, c.a), -c.order)
            << sVersUTF8(c.b) << " against " << sVersUTF8(c.a);
    }
}

/// Without case, texts that differ in anything else still differ, with collation data and without: case is folded one
/// character for one, and all that a collation at the strength of accents passes over still counts.
TEST(Locale, IgnoresCaseAlone) {
    const struct {
        const char* what;
        std::u16string_view a, b;
        bool alike;
    } cases[] = {
        {"case", u"\u00c9LISE", u"\u00e9lise", true},
        {"a capital with its accent apart", u"E\u0301LISE", u"\u00e9lise", true},
        {"an accented capital", u"\u00c9lise", u"Elise", false},
        {"letters of full width", u"\uff25LISE", u"\uff45lise", true},
        {"a letter of full width", u"\uff25lise", u"Elise", false},
        {"a ligature", u"\ufb01le", u"file", false},
        {"a ligature against capitals", u"\ufb01le", u"FILE", false},
        {"a character of no width", u"a\u200bb", u"ab", false},
        {"a soft hyphen", u"A\u00adB", u"ab", false},
        {"characters of no width in both", u"A\u200bB", u"a\u200bb", true},
        {"a final sigma", u"\u03a3\u039f\u03a3", u"\u03c3\u03bf\u03c2", true},
        {"a sharp s against SS", u"Stra\u00dfe", u"STRASSE", false},
        {"a sharp s against ss", u"Stra\u00dfe", u"strasse", false},
        {"a capital sharp s", u"STRA\u1e9eE", u"stra\u00dfe", true},
        {"a dotted capital I", u"\u0130stanbul", u"istanbul", false},
        {"a dotted capital I and its dot apart", u"\u0130", u"i\u0307", true},
        {"a dotless i", u"\u0131", u"I", false},
        {"an iota written below", u"\u1fb3", u"\u03b1\u03b9", false},
        {"an iota written below a capital", u"\u1fbc", u"\u1fb3", true},
        {"ASCII", u"Salle 12", u"SALLE 12", true},
        {"ASCII with a control character", u"Salle\u000112", u"SALLE12", false},
    };
    const host::LocaleService locale;
    for (const auto& c : cases) {
        const int32_t collated =
            locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, c.a.data(), static_cast<int32_t>(c.a.size()),
                                  c.b.data(), static_cast<int32_t>(c.b.size()));
        EXPECT_EQ(collated == 0, c.alike) << c.what << ", collated";
        // Bits that are none of the comparison's flags change nothing.
        for (const uint32_t stray : {0x100u, 0x8000u, 0x10000000u})
            EXPECT_EQ(
                locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse | stray, c.a.data(),
                                      static_cast<int32_t>(c.a.size()), c.b.data(), static_cast<int32_t>(c.b.size())),
                collated)
                << c.what << ", with bit " << stray;
        EXPECT_EQ(locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, c.b.data(),
                                        static_cast<int32_t>(c.b.size()), c.a.data(), static_cast<int32_t>(c.a.size())),
                  -collated)
            << c.what << ", collated";
        const int32_t byCharacters = host::compareByCharacters(kCompareSansCasse, c.a, c.b);
        EXPECT_EQ(byCharacters == 0, c.alike) << c.what << ", by characters";
        EXPECT_EQ(host::compareByCharacters(kCompareSansCasse, c.b, c.a), -byCharacters) << c.what;
    }
}

/// Texts that differ in more than case keep the order that they have without the flag.
TEST(Locale, OrdersTextsThatDifferInMoreThanCaseAsWithoutTheFlag) {
    const struct {
        std::u16string_view a, b;
        int32_t order;
    } cases[] = {
        {u"\u00e9lan", u"Elise", -1}, {u"\u00c9lise", u"elise", 1}, {u"\uff25lisa", u"Elise", -1},
        {u"c\u00f4te", u"COTE", 1},   {u"\ufb01le", u"FILET", -1},  {u"Elise 2", u"elise 10", 1},
    };
    const host::LocaleService locale;
    const auto order = [&](uint32_t flags, std::u16string_view a, std::u16string_view b) {
        return locale.nCompareLocale(kLocaleFrancais, flags, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                     static_cast<int32_t>(b.size()));
    };
    for (const auto& c : cases) {
        EXPECT_EQ(order(kCompareSansCasse, c.a, c.b), c.order) << sVersUTF8(c.a) << " against " << sVersUTF8(c.b);
        EXPECT_EQ(order(0, c.a, c.b), c.order) << sVersUTF8(c.a) << " against " << sVersUTF8(c.b);
    }
}

/// Without case, the order stays a total order where its tie-break and the order of accents meet: over texts alike but
/// for case, accents, their composition, full width, ligatures, characters of no width or control characters, ASCII and
/// not, every triple is ordered consistently, with collation data and without, and a sort of many copies keeps each
/// text beside those that it equals.
TEST(Locale, OrdersWithoutCaseTransitively) {
    const std::vector<std::u16string_view> texts = {
        u"elise",
        u"Elise",
        u"ELISE",
        u"\u00e9lise",
        u"\u00c9LISE",
        u"e\u0301lise",
        u"E\u0301LISE",
        u"e\u0001lise",
        u"E\u0001LISE",
        u"el\u0001ise",
        u"\u00e9\u0001lise",
        u"e\u200blise",
        u"\u00e9\u200blise",
        u"\uff45lise",
        u"\uff25LISE",
        u"elis\u00e9",
        u"Elis\u00c9",
        u"elis",
        u"elise\u0001",
        u"ELISE\u00ad",
        u"\u00e9lise\u00ad",
        u"file",
        u"FILE",
        u"\ufb01le",
        u"\ufb01LE",
        u"fi\u0001le",
        u"strasse",
        u"STRASSE",
        u"stra\u00dfe",
        u"STRA\u1e9eE",
        u"i",
        u"I",
        u"\u0131",
        u"\u0130",
        u"i\u0307",
        u"I\u0307",
        u"el\u0001i\u200bse",
        u"\u0001i",
        u"\u0001\u0131",
        u"",
        u"\u0001",
        u"\u200b",
        u"a\u0001",
    };
    const host::LocaleService locale;
    const std::function<int32_t(std::u16string_view, std::u16string_view)> orders[] = {
        [&](std::u16string_view a, std::u16string_view b) {
            return locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, a.data(), static_cast<int32_t>(a.size()),
                                         b.data(), static_cast<int32_t>(b.size()));
        },
        [](std::u16string_view a, std::u16string_view b) { return host::compareByCharacters(kCompareSansCasse, a, b); },
    };
    for (const auto& order : orders) {
        const size_t n = texts.size();
        std::vector<int32_t> table(n * n);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < n; ++j) table[i * n + j] = order(texts[i], texts[j]);
        const auto at = [&](size_t i, size_t j) { return table[i * n + j]; };
        size_t faults = 0;
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = 0; j < n; ++j) {
                if (at(i, j) != -at(j, i) && faults++ < 10)
                    ADD_FAILURE() << sVersUTF8(texts[i]) << " against " << sVersUTF8(texts[j]) << " is not reversed";
                for (size_t k = 0; k < n; ++k) {
                    if (at(i, j) > 0 || at(j, k) > 0) continue;
                    const int32_t expected = at(i, j) == 0 && at(j, k) == 0 ? 0 : -1;
                    if (at(i, k) != expected && faults++ < 10)
                        ADD_FAILURE() << sVersUTF8(texts[i]) << " <= " << sVersUTF8(texts[j])
                                      << " <= " << sVersUTF8(texts[k]) << " but the first against the last is "
                                      << at(i, k);
                }
            }
        }
        EXPECT_EQ(faults, 0u);
        std::vector<std::u16string_view> sorted;
        for (int copy = 0; copy < 8; ++copy)
            for (size_t i = 0; i < n; ++i) sorted.push_back(texts[(i * 17 + static_cast<size_t>(copy) * 5) % n]);
        std::ranges::sort(sorted, [&](std::u16string_view a, std::u16string_view b) { return order(a, b) < 0; });
        for (size_t i = 1; i < sorted.size(); ++i)
            EXPECT_LE(order(sorted[i - 1], sorted[i]), 0)
                << sVersUTF8(sorted[i - 1]) << " before " << sVersUTF8(sorted[i]);
    }
}

/// A collator that ICU finds no memory for is a shortage, told by the answer and not thrown into the library, and no
/// locale without collation data, which the library would report as an operation that cannot be done; once memory is
/// back, the texts are compared. A thread of its own
/// has no collator yet. (ICU keeps for good the failure of the process's first collator, which loads its data: one is
/// made before.)
TEST(Locale, TellsAShortageForACollationAsOne) {
    UErrorCode status = U_ZERO_ERROR;
    u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    const host::LocaleService locale;
    const auto compare = [&] {
        return locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, u"\u00e9a", -1, u"eb", -1);
    };
    ASSERT_EQ(compare(), -1);
    std::thread([&] {
        IcuHeap::failed = false;
        IcuHeap::refused = 0;
        bool thrown = false;
        int32_t order = 0;
        try {
            order = compare();
        } catch (...) {
            thrown = true;
        }
        IcuHeap::refused = -1;
        EXPECT_TRUE(IcuHeap::failed);
        EXPECT_EQ(order, kLocaleManqueMemoire);
        EXPECT_FALSE(thrown) << "a shortage was thrown into the library";
        EXPECT_EQ(compare(), -1);
    }).join();

    // Each allocation of a new collator refused in turn, up to the one that sets how it compares: a collator that ICU
    // could not set up is none, and is not kept to compare "é" and "É" by their case once memory is back, nor, for the
    // ties of those alike but for case, to pass over a character of no width.
    const auto caseless = [&] {
        return locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, u"\u00e9", -1, u"\u00c9", -1);
    };
    const auto tied = [&] {
        return locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, u"\u00e9\u200b", -1, u"\u00c9", -1);
    };
    for (long refused = 0;; ++refused) {
        bool felt = false;
        std::thread([&] {
            IcuHeap::failed = false;
            IcuHeap::refused = refused;
            const int32_t order = caseless();
            IcuHeap::refused = -1;
            felt = IcuHeap::failed;
            EXPECT_TRUE(order == kLocaleManqueMemoire || order == 0) << refused << " allocations allowed: " << order;
            EXPECT_EQ(caseless(), 0) << "after " << refused << " allocations allowed";
            EXPECT_EQ(tied(), 1) << "after " << refused << " allocations allowed";
        }).join();
        if (!felt) break;
    }

    // Accents out of their canonical order are put in it in buffers of ICU's: each of those refused in turn, the
    // answer is the order or a shortage, never another order.
    std::u16string first, second;
    for (int i = 0; i < 100; ++i) {
        first += u"a\u0301\u0323";
        second += u"a\u0323\u0301";
    }
    first += u'a';
    second += u'b';
    const auto compareLong = [&] {
        return locale.nCompareLocale(kLocaleFrancais, kCompareSansCasse, first.data(), -1, second.data(), -1);
    };
    ASSERT_EQ(compareLong(), -1);
    for (long refused = 0;; ++refused) {
        IcuHeap::failed = false;
        IcuHeap::refused = refused;
        const int32_t order = compareLong();
        IcuHeap::refused = -1;
        if (!IcuHeap::failed) break;
        EXPECT_TRUE(order == kLocaleManqueMemoire || order == -1) << refused << " allocations allowed: " << order;
    }
}

/// Accents are taken off through ICU's decompositions, whose data ICU may find no memory to load: the mapping is then
/// a shortage, never the text with its accents kept. Each process of its own starts ICU afresh, so that it loads them.
/// ICU keeps a load that failed for the life of the process: later mappings are shortages too, never another text.
TEST(Locale, TellsAShortageForAMappingWithoutAccentsAsOne) {
    const host::LocaleService locale;
    const auto mapped = [&]() -> std::optional<std::u16string> {
        std::array<char16_t, 8> out{};
        const int32_t length = locale.nMappe(kLocaleFrancais, kMappeSansAccents, u"\u00e9t\u00e9", -1, out.data(),
                                             static_cast<int32_t>(out.size()));
        if (length == kLocaleManqueMemoire) return std::nullopt;
        return std::u16string(out.data(), static_cast<size_t>(length));
    };
    ASSERT_EQ(mapped(), u"ete");
    size_t refused = 0;
    for (long rank = 0;; ++rank) {
        const Outcome outcome = inOwnProcess([&] {
            u_cleanup();
            UErrorCode status = U_ZERO_ERROR;
            u_setMemoryFunctions(nullptr, &IcuHeap::alloc, &IcuHeap::realloc, &IcuHeap::free, &status);
            if (U_FAILURE(status)) return kCrashedInIcu;
            IcuHeap::failed = false;
            IcuHeap::refused = rank;
            const std::optional<std::u16string> answer = mapped();
            IcuHeap::refused = -1;
            if (!IcuHeap::failed) return kNotFelt;
            if (answer && answer != u"ete") return kWrongAnswer;
            const std::optional<std::u16string> again = mapped();
            return !again || again == u"ete" ? kWhole : kWrongOnceMemoryIsBack;
        });
        if (outcome == kNotFelt) break;
        ++refused;
        EXPECT_EQ(outcome, kWhole) << "allocation " << rank << " refused";
    }
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo
