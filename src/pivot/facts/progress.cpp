// pivot/facts/progress.cpp: a percentage from the key's place in its range, or else guessed from the rows read.
#include "pivot/facts/progress.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

constexpr uint64_t kIntervalleMs = 100;
constexpr double kPourcentageMax = 99;

double dNumeroJour(std::u16string_view texte) {
    STDateHeure date;
    return date.nDepuisTexteDate(texte.substr(0, STDateHeure::kChiffresDate)) == 0 ? date.nNumeroJour() : 0;
}

/// A date's eight digits count as the day they name; any other text as a number made of its first characters, each
/// weighing a `kRapportPoids`th of the one before.
double dPoidsTexte(std::u16string_view texte) {
    constexpr size_t kCaracteresPeses = 10;
    constexpr double kRapportPoids = 256;
    if (texte.size() == STDateHeure::kChiffresDate && (texte.starts_with(u"19") || texte.starts_with(u"20")))
        return dNumeroJour(texte);
    double poids = 0, unite = kRapportPoids;
    for (const char16_t c : texte.substr(0, kCaracteresPeses)) poids += c * std::exchange(unite, unite / kRapportPoids);
    return poids;
}

/// Creeps towards the end without knowing where it is: 1 % for the first tenth of `kPalier` rows, then up to
/// `kPourcentPalier` at `kPalier` rows, then ever closer to `kPourcentPalier` + `kPourcentApresPalier`.
double dSelonLignes(double lignes) {
    constexpr double kPalier = 10'000, kPourcentPalier = 10, kPourcentApresPalier = 89.9;
    if (lignes < kPalier / 10) return 1;
    return lignes < kPalier ? lignes * kPourcentPalier / kPalier
                            : (1 - kPalier / lignes) * kPourcentApresPalier + kPourcentPalier;
}

}  // namespace

CSuiviProgressionTCD::CSuiviProgressionTCD(ILecteurTableFait& lecteur, IProgressionTCD* progression)
    : m_lecteur(lecteur), m_piProgression(progression), m_nDernierSignal(nCompteurMillisecondes()) {
    if (progression && lecteur.bParcoursParCle()) m_bornes = lecteur.GetBornesProgression();
}

double CSuiviProgressionTCD::dEnNombre(const CValeurVM& cle) const {
    if (bEstTypeDate(m_bornes.type) || cle.Type() == ETypeVM::Date || cle.Type() == ETypeVM::DateHeure)
        return dNumeroJour(cle.sEnChaine());
    // An unsigned 64-bit key may lie beyond what a signed one holds.
    if (cle.Type() == ETypeVM::Naturel64) return cle.dEnReel();
    if (bEstEntier(cle)) return static_cast<double>(cle.nEnEntier64());
    if (bEstNombre(cle)) return cle.dEnReel();
    return cle.bEstTexte() ? dPoidsTexte(cle.sEnChaine()) : 0;
}

double CSuiviProgressionTCD::dPourcentage(int64_t lignes) const {
    if (!m_lecteur.bParcoursParCle()) return dSelonLignes(static_cast<double>(lignes));
    const auto [min, max] = std::minmax({dEnNombre(m_bornes.min), dEnNombre(m_bornes.max)});
    if (!(max > min)) return 0;
    const double cle = std::min(dEnNombre(m_lecteur.GetValeurCle()), max);
    if (const double pourcentage = (cle - min) * 100 / (max - min); std::isfinite(pourcentage)) return pourcentage;
    // Reals further apart than a double holds are taken at half their size. An infinite end, or a key that is no
    // number, tells nothing of the key's place, and no percentage may be made of it.
    const double part = (cle / 2 - min / 2) / (max / 2 - min / 2);
    return std::isnan(part) ? 0 : part * 100;
}

bool CSuiviProgressionTCD::bSignale(int64_t lignes, CXError& erreur) {
    const uint64_t maintenant = nCompteurMillisecondes();
    if (maintenant - m_nDernierSignal < kIntervalleMs) return true;
    m_nDernierSignal = maintenant;
    m_nPourcentage = static_cast<int32_t>(std::clamp<double>(dPourcentage(lignes), m_nPourcentage, kPourcentageMax));
    if (m_piProgression->vbSignale(m_nPourcentage)) return true;
    erreur.SetErreur(EErreur::CalculAnnule);
    return false;
}

}  // namespace zo
