// host/services/spelling/spelling_service.cpp: one hunspell dictionary a language, read when it is first needed.
#include "host/services/spelling/spelling_service.h"

#include <algorithm>
#include <filesystem>
#include <hunspell.hxx>
#include <optional>

#include "platform/code_pages.h"

namespace zo::host {
namespace {

constexpr std::string_view kFolder = "/usr/share/hunspell/";
constexpr uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr uint32_t kNeutral = 0x00, kEnglish = 0x09, kFrench = 0x0C;
constexpr std::u16string_view kApostrophes = u"'\u2019";

/// An apostrophe at either end of a word is a quotation mark.
std::u16string_view withoutQuotes(std::u16string_view word) {
    const size_t first = word.find_first_not_of(kApostrophes);
    if (first == word.npos) return {};
    return word.substr(first, word.find_last_not_of(kApostrophes) + 1 - first);
}

}  // namespace

/// Hunspell is not made for several threads.
class SpellingService::Dictionary {
public:
    explicit Dictionary(std::string_view name) : path_(std::string(kFolder).append(name)) {}

    bool accepts(std::u16string_view word) {
        const std::lock_guard lock(mutex_);
        return !open() || hunspell_->spell(sVersUTF8(word));
    }

    void add(std::u16string_view word) {
        const std::lock_guard lock(mutex_);
        if (open()) hunspell_->add(sVersUTF8(word));
    }

private:
    /// Tried once, unless memory runs out as the dictionary is read: that is thrown, and the next word reads it again
    /// rather than take it for one that does not exist, which would take every word for right.
    bool open() {
        if (!tried_) {
            if (std::filesystem::exists(path_ + ".dic"))
                hunspell_.emplace((path_ + ".aff").c_str(), (path_ + ".dic").c_str());
            tried_ = true;
        }
        return hunspell_.has_value();
    }

    const std::string path_;
    std::mutex mutex_;
    bool tried_ = false;
    std::optional<Hunspell> hunspell_;
};

SpellingService::SpellingService()
    : english_(std::make_unique<Dictionary>("en_US")), french_(std::make_unique<Dictionary>("fr_FR")) {}

SpellingService::~SpellingService() = default;

SpellingService::Dictionary* SpellingService::dictionaryOf(uint32_t language) const {
    switch (language & kPrimaryLanguageMask) {
        case kNeutral:
        case kEnglish: return english_.get();
        case kFrench: return french_.get();
        default: return nullptr;
    }
}

void SpellingService::learn(uint32_t language, std::u16string_view word) {
    if (Dictionary* dictionary = dictionaryOf(language)) dictionary->add(word);
    const std::lock_guard lock(listenersMutex_);
    for (IEcouteurCorrecteur* listener : listeners_) listener->Reverifie();
}

bool SpellingService::bEstCaractereMot(uint32_t, char16_t character) {
    return kApostrophes.find(character) != kApostrophes.npos;
}

// The library calls these as it would call C: memory that runs out, for the word or for the dictionary, is none or
// false, and no exception goes back.

std::optional<bool> SpellingService::bVerifieMot(uint32_t language, std::u16string_view word) try {
    Dictionary* dictionary = dictionaryOf(language);
    word = withoutQuotes(word);
    return !dictionary || word.empty() || dictionary->accepts(word);
} catch (...) {
    return std::nullopt;
}

bool SpellingService::bAjouteEcouteur(IEcouteurCorrecteur& listener) try {
    const std::lock_guard lock(listenersMutex_);
    listeners_.push_back(&listener);
    return true;
} catch (...) {
    return false;
}

void SpellingService::RetireEcouteur(IEcouteurCorrecteur& listener) {
    const std::lock_guard lock(listenersMutex_);
    std::erase(listeners_, &listener);
}

}  // namespace zo::host
