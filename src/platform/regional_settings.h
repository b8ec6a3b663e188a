// platform/regional_settings.h: how the user wants numbers, money, dates and times written.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zo {

/// The keys of the system's "intl" section.
enum class ECleRegionale {
    DecimalesMonnaie,     ///< iCurrDigits
    OrdreMonnaie,         ///< iCurrency: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Decimales,            ///< iDigits
    SymboleMonetaire,     ///< sCurrency
    SeparateurDecimal,    ///< sDecimal
    DateCourte,           ///< sShortDate
    SeparateurMilliers,   ///< sThousand
    FormatHeure,          ///< sTimeFormat
    OrdreMonnaieNegatif,  ///< iNegCurr: 0 to 15, of which 0 is "($1)"
};

using ParametresRegionaux = std::array<std::optional<std::u16string>, 9>;

/// The settings of a named locale, or for "" of the one that the environment chooses. The plain "C" locale has none.
ParametresRegionaux LitParametresRegionaux(const char* locale);

/// One of the user's settings, which are read once; `defaut` when it is not set.
std::u16string ChargeInfosLocale(ECleRegionale cle, std::u16string_view defaut);

/// While one lives, these are the user's only settings.
class CParametresRegionauxFixes {
public:
    CParametresRegionauxFixes(std::initializer_list<std::pair<ECleRegionale, std::u16string_view>> valeurs);
    CParametresRegionauxFixes(const CParametresRegionauxFixes&) = delete;
    CParametresRegionauxFixes& operator=(const CParametresRegionauxFixes&) = delete;
    ~CParametresRegionauxFixes();

private:
    ParametresRegionaux m_precedents;
};

}  // namespace zo
