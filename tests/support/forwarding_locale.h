// tests/support/forwarding_locale.h: a locale service that gives the stand-in's answers and counts the questions.
#pragma once

#include <new>
#include <optional>
#include <string>
#include <utility>

#include "abi/host_locale.h"
#include "host/services/services.h"

namespace zo::test {

/// The code page may be another than the stand-in's.
class ForwardingLocale final : public IServiceLocale {
public:
    ForwardingLocale() = default;
    explicit ForwardingLocale(uint32_t pageCode) : pageCode_(pageCode) {}

    const char16_t* pszGetEtiquetteLangue(uint32_t language) const override {
        return asked(), real().pszGetEtiquetteLangue(language);
    }
    uint32_t nGetPageCode() const override { return asked(), pageCode_.value_or(real().nGetPageCode()); }
    uint32_t nGetLocale() const override { return asked(), ownLocale.value_or(real().nGetLocale()); }
    int32_t nCompare(uint32_t flags, const char16_t* a, int32_t lengthA, const char16_t* b,
                     int32_t lengthB) const override {
        heard = {kOwnLocale, flags};
        return answer([&] {
            if (!copiesTexts) return real().nCompare(flags, a, lengthA, b, lengthB);
            const std::u16string first = copy(a, lengthA), second = copy(b, lengthB);
            return real().nCompare(flags, first.c_str(), length(first), second.c_str(), length(second));
        });
    }
    int32_t nCompareLocale(uint32_t locale, uint32_t flags, const char16_t* a, int32_t lengthA, const char16_t* b,
                           int32_t lengthB) const override {
        heard = {locale, flags};
        return answer([&] {
            if (!copiesTexts) return real().nCompareLocale(locale, flags, a, lengthA, b, lengthB);
            const std::u16string first = copy(a, lengthA), second = copy(b, lengthB);
            return real().nCompareLocale(locale, flags, first.c_str(), length(first), second.c_str(), length(second));
        });
    }
    int32_t nCompareLocaleA(uint32_t locale, uint32_t flags, const char* a, int32_t lengthA, const char* b,
                            int32_t lengthB) const override {
        return answer([&] { return real().nCompareLocaleA(locale, flags, a, lengthA, b, lengthB); });
    }
    char16_t cMajuscule(char16_t c) const override { return asked(), real().cMajuscule(c); }
    int32_t nMappe(uint32_t locale, uint32_t flags, const char16_t* text, int32_t length, char16_t* out,
                   int32_t capacity) const override {
        heard = {locale, flags};
        return answer([&] { return real().nMappe(locale, flags, text, length, out, capacity); });
    }
    int32_t nMappeA(uint32_t locale, uint32_t flags, const char* text, int32_t length, char* out,
                    int32_t capacity) const override {
        heard = {locale, flags};
        return answer([&] { return real().nMappeA(locale, flags, text, length, out, capacity); });
    }
    const IServiceLocale* piGetCollation() const override { return asked(), this; }

    /// How many operations were called.
    mutable int questions = 0;
    /// What the last comparison or mapping was asked for: its locale, `kOwnLocale` for the comparison in the
    /// service's own, and its flags.
    static constexpr uint32_t kOwnLocale = 0;
    mutable std::pair<uint32_t, uint32_t> heard{};
    /// The locale that the service says is its own, in place of the stand-in's.
    std::optional<uint32_t> ownLocale;
    /// Copies the texts that it compares before it asks the stand-in, as a host that needs them terminated would, so
    /// that every comparison takes memory; the stand-in takes some only the first time that a thread compares.
    bool copiesTexts = false;
    /// Answers every comparison and mapping with a shortage, as a host that has no memory left does.
    bool shortOfMemory = false;

private:
    void asked() const { ++questions; }
    /// A shortage is told by the answer, as the interface has it: nothing is thrown into the library.
    template <class Operation>
    int32_t answer(Operation operation) const noexcept {
        asked();
        if (shortOfMemory) return kLocaleManqueMemoire;
        try {
            return operation();
        } catch (const std::bad_alloc&) {
            return kLocaleManqueMemoire;
        }
    }
    static std::u16string copy(const char16_t* text, int32_t length) {
        return length < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(length));
    }
    static int32_t length(const std::u16string& text) { return static_cast<int32_t>(text.size()); }
    static const IServiceLocale& real() { return host::services().locale; }

    std::optional<uint32_t> pageCode_;
};

}  // namespace zo::test
