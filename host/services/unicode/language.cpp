// host/services/unicode/language.cpp: names, numbers, patterns and case rules, from ICU's locale data.
#include "host/services/unicode/language.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/rbnf.h>
#include <unicode/smpdtfmt.h>
#include <unicode/stringoptions.h>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "runtime/text/host_string.h"

namespace zo::host {
namespace {

using icu::UnicodeString;

/// The pattern of the format that ICU makes, for any language, when it cannot load the language's own.
constexpr char16_t kLastResortPattern[] = u"yMMdd hh:mm a";

/// A text that ICU found no memory for is bogus: that is a shortage, never an empty text.
CXString toHost(const UnicodeString& text) {
    if (text.isBogus()) throw std::bad_alloc();
    return CXString(std::u16string_view(text.getBuffer(), static_cast<size_t>(text.length())));
}

UnicodeString fromHost(std::u16string_view text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}

UnicodeString& toTitle(UnicodeString& text, const icu::Locale& locale, EModeTitre mode) {
    const uint32_t scope = mode == EModeTitre::PremiereLettre ? U_TITLECASE_WHOLE_STRING : 0;
    return text.toTitle(nullptr, locale, scope | U_TITLECASE_NO_LOWERCASE);
}

/// The library calls these as it would call C: a text that memory runs out for is none, and no exception goes back.
template <class Work>
TexteHote answer(Work work) noexcept {
    try {
        return work();
    } catch (...) {
        return std::nullopt;
    }
}

template <class Work>
bool changed(CXString& text, Work work) noexcept {
    try {
        text = work(std::as_const(text));
        return true;
    } catch (...) {
        return false;
    }
}

/// The first of a language's rule sets for ordinals in words: the neutral one, else the masculine.
UnicodeString ordinalRules(const icu::RuleBasedNumberFormat& format) {
    for (const UnicodeString wanted : {u"%spellout-ordinal", u"%spellout-ordinal-masculine"}) {
        for (int32_t i = 0; i < format.getNumberOfRuleSetNames(); ++i) {
            if (format.getRuleSetName(i) == wanted) return wanted;
        }
    }
    return format.getDefaultRuleSetName();
}

class Formatter final : public CObjetRefCompte<IFormateurLangue> {
public:
    explicit Formatter(const icu::Locale& locale)
        : locale_(locale), dates_(locale, datesStatus_), digits_(locale, digitsStatus_) {}

    /// Whether ICU found memory for the language's names and digits. A warning that it took some from a parent
    /// language, or from the root, is no failure: a language that ICU has little data of its own for gives that too.
    /// But ICU also takes a list of names from the root, or leaves it empty, when it runs out of memory as it loads
    /// it, and says nothing of that: the names are loaded again, and what ran short gives others.
    bool whole() const {
        if (U_FAILURE(datesStatus_) || U_FAILURE(digitsStatus_) || locale_.isBogus()) return false;
        UErrorCode status = U_ZERO_ERROR;
        const icu::DateFormatSymbols dates(locale_, status);
        const icu::DecimalFormatSymbols digits(locale_, status);
        return U_SUCCESS(status) && dates == dates_ && digits == digits_;
    }

    TexteHote sGetNomJour(uint32_t day, bool abbreviated, ECasseLangue letterCase) override {
        return answer([&] {
            int32_t count = 0;
            const UnicodeString* names = abbreviated ? dates_.getShortWeekdays(count) : dates_.getWeekdays(count);
            return pick(names, count, day, letterCase);
        });
    }
    TexteHote sGetNomMois(uint32_t month, bool abbreviated, ECasseLangue letterCase) override {
        return answer([&] {
            int32_t count = 0;
            const UnicodeString* names = abbreviated ? dates_.getShortMonths(count) : dates_.getMonths(count);
            return pick(names, count, month - 1, letterCase);
        });
    }
    TexteHote sGetTexteDemiJournee(bool morning, ECasseLangue letterCase) override {
        return answer([&] {
            int32_t count = 0;
            const UnicodeString* names = dates_.getAmPmStrings(count);
            return pick(names, count, morning ? 0 : 1, letterCase);
        });
    }

    TexteHote sGetSeparateurDecimal() override {
        return answer([&] { return toHost(digits_.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)); });
    }
    TexteHote sGetSeparateurMilliers() override {
        return answer([&] { return toHost(digits_.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)); });
    }

    TexteHote sGetTexteNombre(int64_t value, EGenreNombre kind, ECasseLangue letterCase) override {
        return answer([&] { return numberText(value, kind, letterCase); });
    }

    TexteHote sGetMotifDateHeure(EStyleDateHeure date, EStyleDateHeure time) override {
        return answer([&] { return dateTimePattern(date, time); });
    }

private:
    CXString numberText(int64_t value, EGenreNombre kind, ECasseLangue letterCase) {
        const std::lock_guard lock(mutex_);
        std::unique_ptr<icu::RuleBasedNumberFormat>& format = numbers_[kind];
        if (!format) format = makeNumberFormat(kind);
        if (!format) return {};
        // ICU leaves out the words that it runs short of memory for, and says nothing of it: the words are made twice,
        // and what ran short gives others, or none.
        const UnicodeString text = spelled(*format, value);
        if (text.isEmpty() || text != spelled(*format, value)) throw std::bad_alloc();
        // Some languages mark where their long words may break; a label or a field would show the marks.
        return inCase(UnicodeString(text).findAndReplace(u"\u00AD", u""), letterCase);
    }

    static UnicodeString spelled(const icu::RuleBasedNumberFormat& format, int64_t value) {
        UnicodeString text;
        UErrorCode status = U_ZERO_ERROR;
        icu::FieldPosition position;
        format.format(value, text, position, status);
        if (U_FAILURE(status) || text.isBogus()) throw std::bad_alloc();
        return text;
    }

    CXString dateTimePattern(EStyleDateHeure date, EStyleDateHeure time) const {
        if (date == EStyleDateHeure::Aucun && time == EStyleDateHeure::Aucun) return {};
        using Style = icu::DateFormat::EStyle;
        const std::unique_ptr<icu::DateFormat> format(
            icu::DateFormat::createDateTimeInstance(static_cast<Style>(date), static_cast<Style>(time), locale_));
        // ICU makes none only when it runs out of memory. When it runs short of the language's patterns, it makes one
        // of its last resort instead, whose pattern belongs to no language.
        if (!format) throw std::bad_alloc();
        UnicodeString pattern;
        if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format.get())) simple->toPattern(pattern);
        if (pattern == kLastResortPattern) throw std::bad_alloc();
        return toHost(pattern);
    }

    std::unique_ptr<icu::RuleBasedNumberFormat> makeNumberFormat(EGenreNombre kind) const {
        std::unique_ptr<icu::RuleBasedNumberFormat> format = readNumberFormat(kind);
        if (!format) return nullptr;
        // ICU also leaves out rules that it runs short of memory for as it reads them, and says nothing of it: they
        // are read again, and what ran short reads others.
        const std::unique_ptr<icu::RuleBasedNumberFormat> again = readNumberFormat(kind);
        if (!again || !(*format == *again)) throw std::bad_alloc();
        return format;
    }

    std::unique_ptr<icu::RuleBasedNumberFormat> readNumberFormat(EGenreNombre kind) const {
        UErrorCode status = U_ZERO_ERROR;
        const auto rules = kind == EGenreNombre::Ordinal ? icu::URBNF_ORDINAL : icu::URBNF_SPELLOUT;
        // ICU's objects take their memory from it, which answers none rather than throwing when it runs out.
        auto format = std::make_unique<icu::RuleBasedNumberFormat>(rules, locale_, status);
        if (!format) throw std::bad_alloc();
        if (kind == EGenreNombre::OrdinalEnLettres) format->setDefaultRuleSet(ordinalRules(*format), status);
        // A format whose rules found no memory tells it in the status: a shortage too, not a language without them.
        if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
        return U_SUCCESS(status) ? std::move(format) : nullptr;
    }

    CXString pick(const UnicodeString* names, int32_t count, uint32_t index, ECasseLangue letterCase) const {
        return index < static_cast<uint32_t>(count) ? inCase(names[index], letterCase) : CXString();
    }

    CXString inCase(UnicodeString text, ECasseLangue letterCase) const {
        switch (letterCase) {
            case ECasseLangue::Majuscules: return toHost(text.toUpper(locale_));
            case ECasseLangue::Minuscules: return toHost(text.toLower(locale_));
            case ECasseLangue::Initiale: return toHost(toTitle(text, locale_, EModeTitre::PremiereLettre));
            default: return toHost(text);
        }
    }

    const icu::Locale locale_;
    UErrorCode datesStatus_ = U_ZERO_ERROR;
    UErrorCode digitsStatus_ = U_ZERO_ERROR;
    const icu::DateFormatSymbols dates_;
    const icu::DecimalFormatSymbols digits_;
    std::mutex mutex_;
    std::map<EGenreNombre, std::unique_ptr<icu::RuleBasedNumberFormat>> numbers_;
};

class CaseService final : public CObjetRefCompte<IServiceCasse> {
public:
    explicit CaseService(const icu::Locale& locale) : locale_(locale) {}

    /// A locale that ICU found no memory to copy is bogus, and would change case by the root's rules.
    bool whole() const { return !locale_.isBogus(); }

    bool bEnMajuscules(CXString& text) override {
        return changed(text, [&](const CXString& from) { return toHost(fromHost(from).toUpper(locale_)); });
    }
    bool bEnMinuscules(CXString& text) override {
        return changed(text, [&](const CXString& from) { return toHost(fromHost(from).toLower(locale_)); });
    }
    bool bEnTitre(CXString& text, EModeTitre mode) override {
        return changed(text, [&](const CXString& from) {
            UnicodeString copy = fromHost(from);
            return toHost(toTitle(copy, locale_, mode));
        });
    }

private:
    const icu::Locale locale_;
};

}  // namespace

Ref<IFormateurLangue> makeFormatter(const icu::Locale& locale) {
    auto formatter = Ref<Formatter>::Adopte(new (std::nothrow) Formatter(locale));
    // One whose names ICU ran short for would give empty names for as long as it is kept.
    return formatter && formatter->whole() ? formatter : nullptr;
}

Ref<IServiceCasse> makeCaseService(const icu::Locale& locale) {
    auto service = Ref<CaseService>::Adopte(new (std::nothrow) CaseService(locale));
    return service && service->whole() ? service : nullptr;
}

}  // namespace zo::host
