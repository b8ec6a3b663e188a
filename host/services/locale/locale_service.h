// host/services/locale/locale_service.h: the locale service, on ICU.
#pragma once

#include <cstdint>
#include <string_view>

#include "abi/host_locale.h"

namespace zo::host {

/// How two texts compare where ICU has no collation data: by the values of their characters, each taken whole, so that
/// a character beyond the first 65536 sorts after all of those, and without what `flags` ignore. An accent counts apart
/// from its letter, as the canonical decomposition has it, so that a letter with its accent composed and one with it
/// apart are alike; without accents, it does not count at all. Without case, each character's case is folded one for
/// one, so that a ligature or a sharp s is not its letters in capitals. An ordinal comparison
/// (`kCompareOrdinalSansCasse`) takes the characters as they stand. Answers -1, 0 or 1.
int32_t compareByCharacters(uint32_t flags, std::u16string_view a, std::u16string_view b);

/// The user's locale is French and the code page Windows-1252 on every machine, so that results do not depend on it.
class LocaleService final : public IServiceLocale {
public:
    const char16_t* pszGetEtiquetteLangue(uint32_t language) const override;
    uint32_t nGetPageCode() const override;
    uint32_t nGetLocale() const override { return kLocaleFrancais; }
    int32_t nCompare(uint32_t flags, const char16_t* a, int32_t lengthA, const char16_t* b,
                     int32_t lengthB) const override;
    int32_t nCompareLocale(uint32_t locale, uint32_t flags, const char16_t* a, int32_t lengthA, const char16_t* b,
                           int32_t lengthB) const override;
    int32_t nCompareLocaleA(uint32_t locale, uint32_t flags, const char* a, int32_t lengthA, const char* b,
                            int32_t lengthB) const override;
    char16_t cMajuscule(char16_t c) const override;
    int32_t nMappe(uint32_t locale, uint32_t flags, const char16_t* text, int32_t length, char16_t* out,
                   int32_t capacity) const override;
    int32_t nMappeA(uint32_t locale, uint32_t flags, const char* text, int32_t length, char* out,
                    int32_t capacity) const override;
    const IServiceLocale* piGetCollation() const override { return this; }
};

}  // namespace zo::host
