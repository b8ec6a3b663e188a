// runtime/numbers/locale_source.cpp: the system's separators and currency, with their defaults.
#include "runtime/numbers/locale_source.h"

#include "platform/regional_settings.h"

namespace zo {
namespace {

// Asks the regional settings for each symbol, keeps the first character of a separator, and falls
// back on a comma, a space or the euro sign.
char16_t cSeparateur(ECleRegionale cle, char16_t defaut) {
    const std::u16string texte = ChargeInfosLocale(cle, {});
    return texte.empty() ? defaut : texte[0];
}

}  // namespace

char16_t cSeparateurDecimalSysteme() {
    return cSeparateur(ECleRegionale::SeparateurDecimal, u',');
}

char16_t cSeparateurMilliersSysteme() {
    return cSeparateur(ECleRegionale::SeparateurMilliers, u' ');
}

std::u16string sSymboleMonetaireSysteme() {
    return ChargeInfosLocale(ECleRegionale::SymboleMonetaire, u"€");
}

STForcagesSysteme& ForcagesSysteme() {
    // One object for the process, built at the first call; its atomic members let threads share
    // it.
    static STForcagesSysteme forcages;
    return forcages;
}

}  // namespace zo
