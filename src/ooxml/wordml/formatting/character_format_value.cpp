// ooxml/wordml/formatting/character_format_value.cpp: sets, copies and compares a character format that stands alone.
#include "ooxml/wordml/formatting/character_format_value.h"

namespace zo {
namespace {

// Keeps a format as one value per property, indexed by `nRangDe`, beside flags for the fonts that
// were set. Shading and hidden text are never stored: they keep their default, false, and stay out
// of copies and comparisons.
bool bEstConservee(EProprieteCaractere propriete) {
    return propriete != EProprieteCaractere::Trame && propriete != EProprieteCaractere::Cache;
}

}  // namespace

CMiseEnFormeCaractere::CMiseEnFormeCaractere() {
    // Fills the array directly, since going through the setter would mark the fonts as defined.
    std::ranges::transform(kProprietesCaractere, m_valeurs.begin(), ValeurParDefaut);
    SetCouleur(kCouleurNoire);
}

bool CMiseEnFormeCaractere::bEstDefini(EProprieteCaractere propriete, EPortee) const {
    return bEstPolice(propriete) ? m_policesDefinies[nRangDe(propriete)] : bEstConservee(propriete);
}

void CMiseEnFormeCaractere::SetValeurCaractere(EProprieteCaractere propriete, const ValeurCaractere& valeur) {
    if (bEstConservee(propriete)) m_valeurs[nRangDe(propriete)] = valeur;
    if (bEstPolice(propriete)) m_policesDefinies.set(nRangDe(propriete));
}

void CMiseEnFormeCaractere::CopieDepuisFormatEffectif(const IFormatCaractereResolu& source) {
    for (const EProprieteCaractere propriete : kProprietesCaractere) {
        if (bEstConservee(propriete)) m_valeurs[nRangDe(propriete)] = source.GetValeurCaractere(propriete);
        // Assigns the flag rather than setting it, so a font that the source leaves undefined
        // becomes undefined here too.
        if (bEstPolice(propriete)) m_policesDefinies[nRangDe(propriete)] = source.bEstDefini(propriete);
    }
}

bool CMiseEnFormeCaractere::bEgalFormatEffectif(const IFormatCaractereResolu& autre) const {
    return std::ranges::all_of(kProprietesCaractere, [&](EProprieteCaractere propriete) {
        // A font set to "Times New Roman" differs from one that merely reads so by default.
        if (bEstPolice(propriete) && bEstDefini(propriete) != autre.bEstDefini(propriete)) return false;
        return !bEstConservee(propriete) || m_valeurs[nRangDe(propriete)] == autre.GetValeurCaractere(propriete);
    });
}

}  // namespace zo
