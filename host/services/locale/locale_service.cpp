// host/services/locale/locale_service.cpp: the locale service, on ICU.
#include "host/services/locale/locale_service.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <array>
#include <map>
#include <new>
#include <optional>
#include <string>

#include "platform/code_pages.h"
#include "platform/unicode.h"
#include "runtime/errors/messages.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

constexpr char32_t kAsciiEnd = 0x80;

template <class Char>
std::basic_string_view<Char> viewOf(const Char* text, int32_t length) {
    return length < 0 ? VueDe(text) : std::basic_string_view<Char>(text, static_cast<size_t>(length));
}

/// Runs an operation that answers an order or a length: a shortage within it is that answer, and is not thrown back
/// into the library.
template <class Operation>
int32_t told(Operation operation) noexcept {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return kLocaleManqueMemoire;
    }
}

char32_t foldCase(char32_t c) {
    return c < kAsciiEnd ? cMinusculeASCII(c)
                         : static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

/// An accent that a decomposed text keeps apart from its letter.
bool isLoneAccent(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

/// The case of a character folded, one for one. An accent has no case of its own, though the Greek iota written below
/// would fold to the letter iota: it stays an accent.
char32_t foldCaseOfLetter(char32_t c) {
    return isLoneAccent(c) ? c : foldCase(c);
}

/// A collator's strength for the ties of a comparison without case (see `collate`): every difference counts, down to
/// the characters that a collation otherwise passes over. A flag of this file's own, out of reach of the callers'.
constexpr uint32_t kDepartagePlie = 0x100;

/// None when ICU has no collation data: the texts are then compared by their characters' values.
icu::LocalUCollatorPointer openCollator(uint32_t locale, uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<char, ULOC_FULLNAME_CAPACITY> name{};  // stays empty, for the root order, when the locale is unknown
    uloc_getLocaleForLCID(locale, name.data(), name.size() - 1, &status);
    status = U_ZERO_ERROR;
    icu::LocalUCollatorPointer collator(ucol_open(name.data(), &status));
    // A shortage is one, and no locale that lacks its data: the library reports it as such.
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (U_FAILURE(status)) return icu::LocalUCollatorPointer(nullptr);
    const bool ignoreCase = flags & kCompareSansCasse;
    const bool ignoreAccents = flags & kCompareSansAccents;
    // Setting the first attribute copies the settings that the collator shares, which ICU may find no memory for: the
    // collator would then compare as it does by default, and is not kept.
    ucol_setAttribute(collator.getAlias(), UCOL_STRENGTH,
                      flags & kDepartagePlie ? UCOL_IDENTICAL
                      : ignoreAccents        ? UCOL_PRIMARY
                      : ignoreCase           ? UCOL_SECONDARY
                                             : UCOL_TERTIARY,
                      &status);
    if (ignoreAccents && !ignoreCase) ucol_setAttribute(collator.getAlias(), UCOL_CASE_LEVEL, UCOL_ON, &status);
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    return collator;
}

/// In French, ASCII digits and letters collate in the order of their lower-case values.
bool isPlainAscii(std::u16string_view text) {
    return std::ranges::all_of(text, [](char16_t c) { return bEstLettreASCII(c) || bEstChiffreASCII(c); });
}

/// The letter that `c` is made of, when all that it adds to it are accents.
UChar32 withoutAccents(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    std::array<char16_t, 8> parts;
    const int32_t length =
        unorm2_getDecomposition(unorm2_getNFDInstance(&status), c, parts.data(), parts.size(), &status);
    // The decompositions are loaded on first need, which ICU may find no memory for: that is a shortage, and no letter
    // without a decomposition, which would keep its accents.
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (U_FAILURE(status) || length < 2 || !U_IS_BMP(c) || !u_isalpha(c)) return c;
    const auto isAccent = [](char16_t part) { return u_charType(part) == U_NON_SPACING_MARK; };
    return std::all_of(parts.begin() + 1, parts.begin() + length, isAccent) ? parts[0] : c;
}

/// The canonical decomposition of a text, in which each accent stands apart from its letter, so that texts that differ
/// only in how their accents are composed read alike, as a collation has them; none when the text is its own, as every
/// text below U+00C0 is.
std::optional<std::u16string> decomposed(std::u16string_view text) {
    if (std::ranges::all_of(text, [](char16_t c) { return c < u'\u00c0'; })) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    std::u16string result(text.size(), u'\0');
    int32_t length = 0;
    for (int attempt = 0; attempt < 2 && U_SUCCESS(status); ++attempt) {
        length = unorm2_normalize(nfd, text.data(), static_cast<int32_t>(text.size()), result.data(),
                                  static_cast<int32_t>(result.size()), &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        status = U_ZERO_ERROR;
        result.resize(static_cast<size_t>(length));
    }
    // The decompositions are loaded on first need, which ICU may find no memory for.
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (U_FAILURE(status)) return std::nullopt;
    result.resize(static_cast<size_t>(length));
    return result;
}

/// The collator of a locale for the flags that choose its strength; none when ICU has no collation data.
const icu::Collator* collatorFor(uint32_t locale, uint32_t flags) {
    thread_local std::map<std::pair<uint32_t, uint32_t>, icu::LocalUCollatorPointer> collators;
    icu::LocalUCollatorPointer& collator = collators[{locale, flags & (kCompareSouple | kDepartagePlie)}];
    if (collator.isNull()) collator = openCollator(locale, flags);
    return collator.isNull() ? nullptr : icu::Collator::fromUCollator(collator.getAlias());
}

int32_t collateWith(const icu::Collator& collator, std::u16string_view a, std::u16string_view b) {
    // Texts whose accents need reordering are compared in buffers, which ICU may find no memory for: its answer is
    // then none of the order, and the shortage is told as one.
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        collator.compare(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()), status);
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    return order;
}

/// A text with its accents apart from their letters and the case of each character folded, so that a capital whose
/// accent is composed with it, such as the dotted I, folds as its letter does.
std::u16string foldedCase(std::u16string_view text) {
    const std::optional<std::u16string> apart = decomposed(text);
    const std::u16string_view source = apart ? std::u16string_view(*apart) : text;
    std::u16string folded;
    folded.reserve(source.size());
    for (size_t i = 0; i < source.size();) AjoutePointCode(folded, foldCaseOfLetter(cLitPointCode(source, i)));
    return folded;
}

/// Orders texts that a comparison without case found alike: once their case is folded, by all that still tells them
/// apart, so that a letter of full width, a ligature or a character that a collation passes over makes them differ.
int32_t compareFoldedTies(uint32_t locale, std::u16string_view a, std::u16string_view b) {
    if (a == b) return 0;
    // Alike but for case, ASCII texts can differ only in characters that a collation passes over: their folded
    // characters' values give the order, as the identical strength would, without a copy of either.
    const auto isAscii = [](std::u16string_view text) {
        return std::ranges::all_of(text, [](char16_t c) { return c < kAsciiEnd; });
    };
    if (isAscii(a) && isAscii(b)) {
        const auto folded = [](char16_t c) { return cMinusculeASCII(c); };
        const auto order = std::lexicographical_compare_three_way(
            a.begin(), a.end(), b.begin(), b.end(), [&](char16_t x, char16_t y) { return folded(x) <=> folded(y); });
        return (order > 0) - (order < 0);
    }
    const icu::Collator* collator = collatorFor(locale, kDepartagePlie);
    const std::u16string first = foldedCase(a);
    const std::u16string second = foldedCase(b);
    return collator ? collateWith(*collator, first, second) : compareByCharacters(0, first, second);
}

int32_t collate(uint32_t locale, uint32_t flags, std::u16string_view a, std::u16string_view b) {
    // Only the interface's flags choose a strength: that of the ties is this file's own, whatever else a caller sends.
    const icu::Collator* collator = collatorFor(locale, flags & kCompareSouple);
    if (!collator) return compareByCharacters(flags, a, b);
    const int32_t order = collateWith(*collator, a, b);
    // Without case alone, the collator compares at the strength of accents, which passes over every difference below
    // them and not case alone: those are weighed among the texts that it finds alike.
    if (order != 0 || (flags & kCompareSouple) != kCompareSansCasse) return order;
    return compareFoldedTies(locale, a, b);
}

}  // namespace

int32_t compareByCharacters(uint32_t flags, std::u16string_view first, std::u16string_view second) {
    // An ordinal comparison takes the characters as they stand.
    const bool ordinal = flags & kCompareOrdinalSansCasse;
    const std::optional<std::u16string> decomposedFirst = ordinal ? std::nullopt : decomposed(first);
    const std::optional<std::u16string> decomposedSecond = ordinal ? std::nullopt : decomposed(second);
    const std::u16string_view a = decomposedFirst ? std::u16string_view(*decomposedFirst) : first;
    const std::u16string_view b = decomposedSecond ? std::u16string_view(*decomposedSecond) : second;
    const bool ignoreAccents = flags & kCompareSansAccents;
    // The next character that counts, as the flags see it; none at the end of the text.
    const auto next = [&](std::u16string_view text, size_t& position) -> std::optional<char32_t> {
        while (position < text.size()) {
            const char32_t c = cLitPointCode(text, position);
            if (ignoreAccents && isLoneAccent(c)) continue;
            if (!(flags & kCompareSansCasse)) return c;
            return ordinal ? foldCase(c) : foldCaseOfLetter(c);
        }
        return std::nullopt;
    };
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        const std::optional<char32_t> x = next(a, i);
        const std::optional<char32_t> y = next(b, j);
        if (!x || !y) return x.has_value() - y.has_value();
        if (*x != *y) return *x < *y ? -1 : 1;
    }
}

namespace {

char32_t mapCharacter(uint32_t flags, char32_t c) {
    if (c < kAsciiEnd)
        return flags & kMappeMajuscules ? cMajusculeASCII(c) : flags & kMappeMinuscules ? cMinusculeASCII(c) : c;
    auto mapped = static_cast<UChar32>(c);
    if (flags & kMappeSansAccents) mapped = withoutAccents(mapped);
    // A search must meet both lower-case forms of a letter, such as the Greek final sigma.
    if (flags & kMappeMajuscules || (flags & kMappeRecherche) == kMappeRecherche) mapped = u_toupper(mapped);
    if (flags & kMappeMinuscules && !(flags & kMappeMajuscules)) mapped = u_tolower(mapped);
    return static_cast<char32_t>(mapped);
}

/// Half of a surrogate pair counts too, since callers may ask about one unit at a time.
bool isPartOfWord(char32_t c) {
    return U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_M_MASK | U_GC_CS_MASK);
}

std::u16string mapText(uint32_t flags, std::u16string_view text) {
    std::u16string mapped;
    mapped.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = cLitPointCode(text, i);
        if (!(flags & kMappeSansSeparateurs) || isPartOfWord(c)) AjoutePointCode(mapped, mapCharacter(flags, c));
    }
    return mapped;
}

template <class Char>
int32_t deliver(const std::basic_string<Char>& result, Char* out, int32_t capacity) {
    const auto length = static_cast<int32_t>(result.size());
    if (capacity == 0) return length;
    return length <= capacity ? static_cast<int32_t>(result.copy(out, result.size())) : 0;
}

}  // namespace

const char16_t* LocaleService::pszGetEtiquetteLangue(uint32_t language) const {
    switch (language) {
        case kLangueAnglais: return u"en-US";
        case kLangueEspagnol: return u"es-ES";
        case kLangueFrancais: return u"fr-FR";
        default: return u"";
    }
}

uint32_t LocaleService::nGetPageCode() const {
    return kPageCode1252;
}

int32_t LocaleService::nCompare(uint32_t flags, const char16_t* a, int32_t lengthA, const char16_t* b,
                                int32_t lengthB) const {
    return nCompareLocale(nGetLocale(), flags, a, lengthA, b, lengthB);
}

int32_t LocaleService::nCompareLocale(uint32_t locale, uint32_t flags, const char16_t* a, int32_t lengthA,
                                      const char16_t* b, int32_t lengthB) const {
    const std::u16string_view first = viewOf(a, lengthA);
    const std::u16string_view second = viewOf(b, lengthB);
    if (locale == kLocaleUtilisateur) locale = nGetLocale();
    const bool plain =
        flags & kCompareSansCasse && locale == kLocaleFrancais && isPlainAscii(first) && isPlainAscii(second);
    if (plain || flags & kCompareOrdinalSansCasse)
        return told(
            [&] { return compareByCharacters(kCompareSansCasse | (flags & kCompareOrdinalSansCasse), first, second); });
    return told([&] { return collate(locale, flags, first, second); });
}

int32_t LocaleService::nCompareLocaleA(uint32_t locale, uint32_t flags, const char* a, int32_t lengthA, const char* b,
                                       int32_t lengthB) const {
    return told([&] {
        const std::u16string first = sDepuis1252(viewOf(a, lengthA));
        const std::u16string second = sDepuis1252(viewOf(b, lengthB));
        return nCompareLocale(locale, flags, first.data(), static_cast<int32_t>(first.size()), second.data(),
                              static_cast<int32_t>(second.size()));
    });
}

char16_t LocaleService::cMajuscule(char16_t c) const {
    return static_cast<char16_t>(mapCharacter(kMappeMajuscules, c));
}

// Mappings go character by character, which no locale changes.
int32_t LocaleService::nMappe(uint32_t, uint32_t flags, const char16_t* text, int32_t length, char16_t* out,
                              int32_t capacity) const {
    return told([&] { return deliver(mapText(flags, viewOf(text, length)), out, capacity); });
}

int32_t LocaleService::nMappeA(uint32_t, uint32_t flags, const char* text, int32_t length, char* out,
                               int32_t capacity) const {
    return told([&] {
        std::string mapped;
        for (const char byte : viewOf(text, length)) {
            const std::string result = sVers1252(mapText(flags, sDepuis1252({&byte, 1})));
            mapped += result == "?" ? std::string(1, byte) : result;  // the page may lack the other case of a letter
        }
        return deliver(mapped, out, capacity);
    });
}

}  // namespace zo::host
