// bindings/frame/value_ranges.cpp: the date-times, the fonts and the forms of text that members can hold.
#include "bindings/frame/value_ranges.h"

#include <algorithm>
#include <cmath>

#include "planning/integer_types.h"
#include "platform/unicode.h"

namespace zo::liaison {

std::optional<TPolice> TPolice::Resout(const STAppelFonction& appel, const STDescPolice* natif) {
    // The null test comes first, so that the size is read only through a real pointer; no font at
    // all passes as it is.
    if (!natif || std::isfinite(natif->taille)) return TPolice{natif};
    appel.erreur.SetErreur(EErreur::ValeurInvalide, natif->taille);
    return std::nullopt;
}

bool TDateHeureValide::bContient(const STDateHeure& date) {
    // The empty date is let through before the validity test. The bound on the time is strict:
    // exactly kMsParJour would already be midnight of the next day.
    return date.bEstVide() || (date.bDateValide() && date.millisecondes < kMsParJour);
}

std::optional<TDateHeureValide> TDateHeureValide::Resout(const STAppelFonction& appel, const STDateHeure& natif) {
    if (bContient(natif)) return TDateHeureValide{natif};
    appel.erreur.SetErreur(EErreur::ValeurInvalide, std::u16string_view(natif.VersTexteComplet()));
    return std::nullopt;
}

std::optional<TValeurDateValide> TValeurDateValide::Resout(const STAppelFonction& appel, const CValeurVM& natif) {
    // Whole numbers and absent values pass without being read as dates. So does a value for which
    // EnDateHeure gives nothing, which is left to the setter.
    if (!bEstTypeEntier(natif.Type()) && !natif.bEstAbsente()) {
        if (const auto date = natif.EnDateHeure(); date && !TDateHeureValide::bContient(*date)) {
            appel.erreur.SetErreur(EErreur::ValeurInvalide, std::u16string_view(date->VersTexteComplet()));
            return std::nullopt;
        }
    }
    return TValeurDateValide{natif};
}

namespace forme {
namespace {

bool bChiffre(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool bChiffreHexadecimal(char16_t c) {
    return bChiffre(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

}  // namespace

bool bSansNul(std::u16string_view texte) {
    return texte.find(u'\0') == texte.npos;
}

bool bTexteDiagramme(std::u16string_view texte) {
    return bSansNul(texte) && !bAUnSubstitutSeul(texte);
}

bool bHexadecimalLong(std::u16string_view texte) {
    return texte.empty() || (texte.size() == 8 && std::ranges::all_of(texte, bChiffreHexadecimal));
}

bool bDateAAAAMMJJ(std::u16string_view texte) {
    // The length is tested first, as the iterator range would otherwise run past the end of a
    // short text.
    if (texte.size() < STDateHeure::kChiffresDate ||
        !std::all_of(texte.begin(), texte.begin() + STDateHeure::kChiffresDate, bChiffre))
        return true;
    // The fields are 4, 2 and 2 digits: 20240230 gives year 2024, month 2, day 30, which is
    // refused as no such day exists. Whatever follows the eighth digit is not looked at.
    const STDateHeure date = STDateHeure::De(nSubstringEnEntier(texte, 0, 4), nSubstringEnEntier(texte, 4, 2),
                                             nSubstringEnEntier(texte, 6, 2));
    // Eight zeros are no date, as the model reads a rule that has none.
    return date.bEstVide() || date.bDateValide();
}

bool bStylesSommaire(std::u16string_view texte) {
    return texte.find(u';') == texte.npos && !CaractereRefuse(texte, ECaracteresTexte::Fichier);
}

}  // namespace forme

}  // namespace zo::liaison
