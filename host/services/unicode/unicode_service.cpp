// host/services/unicode/unicode_service.cpp: scripts, language tags, and the formatters that are kept for them.
#include "host/services/unicode/unicode_service.h"

#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "abi/host_locale.h"
#include "host/services/unicode/language.h"
#include "platform/code_pages.h"
#include "runtime/errors/messages.h"
#include "runtime/host_services.h"
#include "runtime/text/host_string.h"
#include "runtime/text/text_utils.h"

namespace zo::host {
namespace {

/// The identifier of any locale that has none of its own.
constexpr uint32_t kUnlistedLocale = 0x1000;
/// A file may name any number of languages.
constexpr size_t kFormattersKept = 64;

bool listed(const char* const* codes, std::string_view code) {
    while (*codes && *codes != code) ++codes;
    return *codes != nullptr;
}

/// Nothing for a tag that is malformed, or whose language or country does not exist. Memory that runs out is thrown:
/// it would take the tag for an unknown one.
std::optional<icu::Locale> knownLocale(std::string tag) {
    std::ranges::replace(tag, '\t', '-');
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (status == U_MEMORY_ALLOCATION_ERROR || (U_SUCCESS(status) && locale.isBogus())) throw std::bad_alloc();
    if (U_FAILURE(status) || !listed(icu::Locale::getISOLanguages(), locale.getLanguage())) return std::nullopt;
    // A region of three digits is a group of countries.
    const std::string_view region = locale.getCountry();
    if (region.size() == 2 && !listed(icu::Locale::getISOCountries(), region)) return std::nullopt;
    return locale;
}

icu::Locale localeOrHosts(std::string_view tag) {
    if (const auto locale = knownLocale(std::string(tag))) return *locale;
    const char16_t* hosts = ServicesHote().locale->pszGetEtiquetteLangue(nLangueMessages());
    return knownLocale(sVersUTF8(VueDe(hosts))).value_or(icu::Locale::getUS());
}

class UnicodeService final : public CObjetRefCompte<IGestionnaireUnicode> {
public:
    uint32_t nGetValeurCaractere(char16_t character) override {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(character, &status);
        const bool neutral = script <= USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
        return neutral ? 0 : static_cast<uint32_t>(script);
    }

    // None when memory runs out: no exception goes back into the library.

    std::optional<uint32_t> nGetIdLangue(std::string_view language, std::string_view region,
                                         std::string_view rest) override try {
        std::string tag(language);
        for (const std::string_view part : {region, rest}) {
            if (!part.empty()) tag.append("-").append(part);
        }
        const std::optional<icu::Locale> locale = knownLocale(tag);
        if (!locale) return 0;
        const uint32_t id = locale->getLCID();
        return id != 0 ? id : kUnlistedLocale;
    } catch (...) {
        return std::nullopt;
    }

    Ref<IServiceCasse> piGetServiceCasse(std::string_view tag) override try {
        return makeCaseService(localeOrHosts(tag));
    } catch (...) {
        return nullptr;
    }

    Ref<IFormateurLangue> piGetFormateurLangue(std::string_view tag) override try {
        const icu::Locale locale = localeOrHosts(tag);
        const std::lock_guard lock(mutex_);
        if (formatters_.size() > kFormattersKept) formatters_.clear();
        const auto kept = formatters_.find(locale.getName());
        if (kept != formatters_.end()) return kept->second;
        // Kept only once it is made.
        Ref<IFormateurLangue> formatter = makeFormatter(locale);
        if (formatter) formatters_.emplace(locale.getName(), formatter);
        return formatter;
    } catch (...) {
        return nullptr;
    }

private:
    std::mutex mutex_;
    std::map<std::string, Ref<IFormateurLangue>> formatters_;
};

}  // namespace

Ref<IGestionnaireUnicode> makeUnicodeService() {
    return Cree<UnicodeService>();
}

}  // namespace zo::host
