// planning/model/resource_scale.cpp: the time axis of a resource planning: its scale, its steps and its pages.
#include <algorithm>
#include <array>

#include "abi/vm_call.h"
#include "abi/vm_host.h"
#include "planning/model/resource_model.h"

namespace zo {
namespace {

// Works out which dates or numbers the time axis shows, from the scale that was set, the step and
// the room on screen. The set scale goes first through eEchelleDuPas, where a long step overrules
// it, then through EchelleEffective, which may widen it; the displayed period, the snapping and
// the paging read that result. A change of scale or date stores the new value, snaps
// m_dateReference to where a page starts, then recomputes the first day of the month, in that
// order. Numeric scales turn numbers into times of the current day and back.
constexpr int32_t kJoursSemaineOuvree = 5;
constexpr int32_t kJoursMoisLong = 31;
// Custom numbers of days that stand for a span of the calendar.
constexpr int32_t kJoursSemestre = 180, kMoisSemestre = 6;
constexpr int32_t kJoursAnnee = 365, kJoursAnneeBissextile = 366;
constexpr uint8_t kDebutSecondeQuinzaine = 16;
/// What the automatic scale chooses from, below a month.
constexpr std::array kJoursAutomatiques{2, 3, kJoursSemaineOuvree, kJoursParSemaine, 14};

/// The unit of a numeric scale in nanoseconds; 0 for a scale of dates.
int64_t nUnite(EEchelle echelle) {
    switch (echelle) {
        case EEchelle::Secondes: return int64_t{kMsParSeconde} * kNsParMs;
        case EEchelle::Millisecondes: return kNsParMs;
        case EEchelle::Microsecondes: return kNsParMicroseconde;
        default: return 0;
    }
}

// Widened before the product: a day of 86,400,000 ms is far more nanoseconds than 32 bits hold.
// The date itself plays no part.
int64_t nHeureEnNs(const STDateHeurePlanning& date) {
    return int64_t{date.millisecondes} * kNsParMs + date.nanosecondes;
}

/// The displayed hours are compared to the microsecond.
int64_t nHeureEnMicrosecondes(const STDateHeurePlanning& date) {
    // Truncates, so 2,000,100 ns and 2,000,900 ns both give 2000 and compare as equal.
    return nHeureEnNs(date) / kNsParMicroseconde;
}

bool bEchelleDeSemaine(EEchelle echelle) {
    return echelle == EEchelle::CinqJours || echelle == EEchelle::SeptJours;
}

}  // namespace

// The numeric axis.

bool CModelePlanningRessources::bAxeNumerique() const {
    // Asks the scale left by the step, so a step of a week or more makes a date axis even when
    // Secondes is set.
    return nUnite(eEchelleDuPas()) != 0;
}

// 1500 on the Microsecondes scale gives 1 ms and 500,000 ns. A negative number, or a scale of
// dates, whose unit is 0, gives midnight today.
void CModelePlanningRessources::NombreVersDateHeure(int32_t nombre, STDateHeurePlanning& date) const {
    // The time may run past midnight. It stops at the ends of its word, so that numbers keep their order.
    const int64_t ns =
        std::clamp<int64_t>(nombre * nUnite(m_reglagesEchelle.echelle), 0, int64_t{UINT32_MAX} * kNsParMs);
    // This assignment replaces the whole value, so the time must be written after it.
    date = STDateHeure::Maintenant();
    date.millisecondes = static_cast<uint32_t>(ns / kNsParMs);
    date.nanosecondes = static_cast<uint32_t>(ns % kNsParMs);
}

int32_t CModelePlanningRessources::nDateHeureVersNombre(const STDateHeurePlanning& date) const {
    const int64_t unite = nUnite(m_reglagesEchelle.echelle);
    // The inverse truncates: 1 ms and 500,999 ns is 1500 microseconds. The unit is tested first
    // because a scale of dates would divide by zero.
    return unite == 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(nHeureEnNs(date) / unite, INT32_MAX));
}

void CModelePlanningRessources::SetMaximumNumerique(int32_t maximum) {
    // Keeps the maximum at least one above the minimum: with a minimum of 50, asking for 20 stores
    // 51. The inner bound keeps the + 1 from overflowing when the minimum is INT32_MAX.
    m_reglagesEchelle.maximum = std::max(maximum, std::min(m_reglagesEchelle.minimum, INT32_MAX - 1) + 1);
}

void CModelePlanningRessources::SetPaireNumerique(int32_t premier, int32_t second) {
    m_reglagesEchelle.premierDePaire = premier;
    m_reglagesEchelle.secondDePaire = second;
}

void CModelePlanningRessources::GetPaireNumerique(int32_t& premier, int32_t& second) const {
    premier = m_reglagesEchelle.premierDePaire;
    second = m_reglagesEchelle.secondDePaire;
}

// Steps.

int32_t CModelePlanningRessources::nPasAdmis(int32_t minutes) const {
    // The two longest steps pass untouched, as the cap would cut them to a week. Anything else is
    // capped before it is rounded: 10 days become 7.
    return minutes == kPasMois || minutes == kPasQuinzaine ? minutes : nArronditPas(std::min(minutes, kPasSemaine));
}

void CModelePlanningRessources::GetDureeCellule(STDureeCellule& duree, uint32_t lequel) const {
    if (!bAxeNumerique()) return CModelePlanning::GetDureeCellule(duree, lequel);
    // Without a step for this cell, the caller's duration is left as it was.
    if (const auto pas = nPasDeCellule(lequel)) {
        const uint64_t ns = *pas * nUnite(m_reglagesEchelle.echelle);
        duree = {ns / kNsParMs, static_cast<uint32_t>(ns % kNsParMs)};
    }
}

bool CModelePlanningRessources::bAfficheJoursEntiers() const {
    return bPasEnJours() || bPasDemiJournee() ||
           (m_reglages.debutPlage.millisecondes == 0 && m_reglages.finPlage.millisecondes >= kDerniereMinute);
}

// At most one of the three calendar steps applies, as each tests the same setting for a different
// value. By half-months, the 9th goes to the 1st and the 17th to the 16th. An invalid date only
// loses its time.
void CModelePlanningRessources::DebutPasCalendaire(STDateHeurePlanning& date, bool* pbDeplacee) const {
    const STDateHeurePlanning avant = date;
    date.bAvanceFinJournee();
    date = date.AvecHeure(0);
    if (date.bDateValide()) {
        if (bPasMois()) date.jour = 1;
        if (bPasQuinzaine()) date.jour = date.jour < kDebutSecondeQuinzaine ? 1 : kDebutSecondeQuinzaine;
        if (bPasSemaine()) date.bAjouteJours(nJoursVers(kLundi, date));
    }
    // Only a change of date counts as a move; clearing the time alone does not.
    if (pbDeplacee) *pbDeplacee = !date.bMemeDate(avant);
}

// The scale.

EEchelle CModelePlanningRessources::eEchelleDuPas() const {
    // bAxeNumerique and bPasEnJours depend on this result, so the test here must read the step
    // alone: calling either of them would recurse without end.
    const EEchelle echelle = m_reglagesEchelle.echelle;
    return bPasSemaineOuPlus() && echelle != EEchelle::Etendue ? EEchelle::Personnalisee : echelle;
}

int32_t CModelePlanningRessources::nJoursDe(EEchelle echelle) const {
    switch (echelle) {
        case EEchelle::CinqJours: return kJoursSemaineOuvree;
        case EEchelle::SeptJours: return kJoursParSemaine;
        case EEchelle::Mois: {
            const STDateHeurePlanning& mois = pGetPremierJourMois();
            return mois.bDateValide() ? nJoursDansMois(mois.mois, mois.annee) : kJoursMoisLong;
        }
        case EEchelle::Etendue: {
            // With no appointment the stored extent is not that of any, so one day stands for it.
            if (m_rendezVous.empty()) return 1;
            // Both ends count: from the 3rd to the 5th is 3 days, or 4 with the margin.
            const int32_t jours = m_etendue.fin.nNumeroJourValeur() - m_etendue.debut.nNumeroJourValeur() + 1;
            return std::max(bEtendueAvecMarge() ? jours + 1 : jours, 1);
        }
        case EEchelle::Personnalisee: {
            const bool bPasCalendaire = bPasSemaine() || bPasQuinzaine() || bPasMois();
            // The page holds at least one whole calendar step: 3 custom days with a half-month
            // step give 15.
            return std::max(m_reglagesEchelle.nbJoursPersonnalise,
                            bPasCalendaire ? m_reglages.pas2 / kMinutesParJour : 1);
        }
        default: return 1;
    }
}

CModelePlanningRessources::STEchelleEffective CModelePlanningRessources::EchelleEffective() const {
    const STEchelleEffective reglee{eEchelleDuPas(), nJoursDe(eEchelleDuPas())};
    double largeurJour = 0;
    int32_t largeurTotale = 0;
    // The geometry is asked for only in automatic mode; when the context has none, the set scale
    // stands.
    if (!m_reglagesEchelle.automatique || !m_contexteRessources->bGetGeometrie(largeurJour, largeurTotale))
        return reglee;

    // The automatic scale only ever fills the room that the one that was set leaves.
    const double joursPossibles = largeurJour > 0 ? largeurTotale / largeurJour : 0;
    // Without room for one more day, the set scale stays. As nJoursDe never returns less than 1,
    // at least 2 days are possible past this line, so the search below always has an element
    // before the one it finds.
    if (joursPossibles < reglee.jours + 1.0) return reglee;
    if (joursPossibles >= kJoursMoisLong) return {EEchelle::Mois, nJoursDe(EEchelle::Mois)};
    // Takes the largest choice that fits: 650 wide at 100 a day is 6.5 days, cut to 6, which gives
    // 5.
    const int32_t jours =
        *std::prev(std::ranges::upper_bound(kJoursAutomatiques, static_cast<int32_t>(joursPossibles)));
    if (jours == kJoursSemaineOuvree) return {EEchelle::CinqJours, jours};
    return {jours == kJoursParSemaine ? EEchelle::SeptJours : EEchelle::Personnalisee, jours};
}

void CModelePlanningRessources::SetEchelle(EEchelle echelle, const STDateHeurePlanning& date, uint32_t supplement) {
    // A scale that the axis does not have changes nothing: saved, it would make settings that no one can read back.
    if (echelle == m_reglagesEchelle.echelle || echelle > EEchelle::Microsecondes) return;
    // Read before the setting changes: listeners get the effective scales, old and new, which may
    // differ from the ones set.
    const EEchelle ancienne = nGetEchelle();
    m_reglagesEchelle.echelle = echelle;
    if (echelle == EEchelle::Etendue) {
        // This may return early when the extent has not changed, without snapping the date, hence
        // the call to CaleDateSurEchelle below for every scale.
        bRecalculeEtendue();
    } else {
        m_dateReference = date.AvecHeure(0);
    }
    CaleDateSurEchelle();
    RecalculePremierJourMois();
    m_notificateurRessources.EchelleModifiee(ancienne, nGetEchelle(), date, supplement);
}

void CModelePlanningRessources::SetNbJoursPersonnalise(int32_t jours) {
    // The exchange stores the new number and hands the old one to the listeners. No bound is
    // applied here; nJoursDe and DateDePage apply theirs on reading.
    m_notificateurRessources.NbJoursPersonnaliseModifie(std::exchange(m_reglagesEchelle.nbJoursPersonnalise, jours),
                                                        jours);
}

bool CModelePlanningRessources::bRecalculeEtendue() {
    CEnregistrementRendezVous *premier = nullptr, *dernier = nullptr;
    if (bGetExtremes(premier, dernier)) {
        const STIntervalleDateHeure etendue{premier->debut, FinEffective(*dernier)};
        if (etendue.debut == m_etendue.debut && etendue.fin == m_etendue.fin) return false;
        m_etendue = etendue;
    } else {
        // With no appointments the extent shrinks to the present moment, and the result is true at
        // each call.
        m_etendue.debut = m_etendue.fin = STDateHeure::Maintenant();
    }
    CaleDateSurEchelle();
    return true;
}

// The displayed dates.

void CModelePlanningRessources::CaleDateSurEchelle(uint32_t drapeaux) {
    const EEchelle echelle = nGetEchelle();
    if (bEchelleDeSemaine(echelle)) {
        m_dateReference.bAjouteJours(nJoursVersDebutSemaine(m_dateReference));
    } else if (echelle == EEchelle::Mois && !(drapeaux & kDateLibreDansMois)) {
        // A null date has no month to start, so it stays null and the listeners hear nothing.
        if (m_dateReference.nMotDate() == 0) return;
        m_dateReference = STDateHeure::De(m_dateReference.annee, m_dateReference.mois, 1);
    } else if (echelle == EEchelle::Etendue && (!(drapeaux & kDateParProgramme) || m_dateReference > m_etendue.debut)) {
        m_dateReference = m_etendue.debut.AvecHeure(0);
        if (bEtendueAvecMarge()) m_dateReference.bAjouteJours(-1);
    }
    m_notificateur.DateReferenceModifiee(kDateCaleeSurEchelle);
}

bool CModelePlanningRessources::SetDateReference(const STDateHeurePlanning& date, uint32_t supplement,
                                                 STContexteAppel* appel) {
    m_dateReference = date;
    // The same word serves as flags here and as the code given to listeners below, who hear of the
    // snapping first.
    CaleDateSurEchelle(supplement);
    RecalculePremierJourMois();
    if (appel && appel->vm) appel->vm->vSignaleModification(appel);
    m_notificateur.DateReferenceModifiee(supplement);
    // Passes the date as it was asked for, not as the scale snapped it.
    if (supplement & kDateParProgramme) m_notificateur.DateDemandee(date);
    return true;
}

void CModelePlanningRessources::AllerAujourdhui() {
    // Comes first so that, on the Etendue scale, the snapping below uses a fresh extent; there the
    // date ends at the start of the extent, not on today.
    bRecalculeEtendue();
    m_dateReference = STDateHeurePlanning(STDateHeure::Maintenant()).AvecHeure(m_reglages.debutPlage.millisecondes);
    CaleDateSurEchelle();
    RecalculePremierJourMois();
}

void CModelePlanningRessources::GetPeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    if (bAxeNumerique()) {
        NombreVersDateHeure(m_reglagesEchelle.minimum, debut);
        NombreVersDateHeure(m_reglagesEchelle.maximum, fin);
        return;
    }
    debut = m_dateReference;
    if (bPasEnJours()) {
        debut = debut.AvecHeure(nHeureDebutGrille());
    } else if (nHeureEnMicrosecondes(debut) < nHeureEnMicrosecondes(m_reglages.debutPlage)) {
        debut = debut.AvecHeure(m_reglages.debutPlage.millisecondes);
    }
    if (bPasSemaineOuPlus()) DebutPasCalendaire(debut);

    const auto [echelle, jours] = EchelleEffective();
    if (bEchelleDeSemaine(echelle)) debut.bAjouteJours(nJoursVersDebutSemaine(m_dateReference));
    const uint32_t heureFin = m_reglages.finPlage.millisecondes;
    // A grid from midnight ends with the day, unless the end hour is 0, which is kept as it is.
    fin = debut.AvecHeure(bGrilleDeMinuit() && heureFin != 0 ? kHeureFinJournee : heureFin);
    // A custom year follows the calendar, whether or not a leap day falls within it.
    if (bPasSemaineOuPlus() && (jours == kJoursAnnee || jours == kJoursAnneeBissextile)) {
        fin.AjouteAnneesDansCalendrier(1);
    } else {
        // The first day counts: 7 days from the 3rd end on the 9th.
        fin.AjouteJoursDansCalendrier(jours - 1);
    }
}

void CModelePlanningRessources::GetPremierJourAffiche(STDateHeurePlanning& jour) const {
    STDateHeurePlanning debut, fin;
    GetPeriodeAffichee(debut, fin);
    // Holds the reference date within the displayed period; only between the two ends does the
    // subclass choose where its time comes from.
    if (m_dateReference <= debut) {
        jour = debut;
    } else if (m_dateReference > fin) {
        jour = fin;
    } else {
        jour = bPremierJourSuitPlage() ? m_dateReference.AvecHeure(nHeureDebutGrille()) : m_dateReference;
    }
}

STDateHeurePlanning CModelePlanningRessources::DateDePage(int32_t sens) const {
    STDateHeurePlanning date;
    GetPremierJourAffiche(date);
    const auto [echelle, jours] = EchelleEffective();
    const int32_t personnalise = m_reglagesEchelle.nbJoursPersonnalise;
    switch (echelle) {
        case EEchelle::Jour: SauteJoursChomes(date, sens, jours); break;
        case EEchelle::CinqJours:
        // Five-day pages also move by 7 days, so that each page starts on the same weekday.
        case EEchelle::SeptJours: SauteJoursChomes(date, sens * kJoursParSemaine, jours); break;
        case EEchelle::Mois: date.bAjouteMois(sens); break;
        case EEchelle::Etendue: date.bAjouteJours(sens * jours); break;
        case EEchelle::Personnalisee:
            // 180 days page by calendar months: from 1 January to 1 July, where adding days would
            // stop in June.
            if (personnalise == kJoursSemestre) {
                date.bAjouteMois(sens * kMoisSemestre);
            } else {
                date.bAjouteJours(sens * std::max(personnalise, 0));
            }
            break;
        default: break;
    }
    return date;
}

}  // namespace zo
