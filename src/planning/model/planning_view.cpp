// planning/model/planning_view.cpp: which dates a scheduler displays, and how it pages through them.
#include <algorithm>

#include "planning/model/planning_model.h"

namespace zo {
namespace {

// Works out the dates on display from two stored ones, the reference date and the first day of the
// month shown, and moves dates by whole pages. Changing the reference recomputes the month's first
// day, from which the views by month derive their grid; the other views start from the reference
// itself. Paging works on dates given by the caller and leaves the model's own where they are.
// Moves that skip days off stop at the end of the calendar.
constexpr int32_t kDimanche = 0, kSamedi = 6;
constexpr int32_t kJoursGrilleMois = 6 * kJoursParSemaine;

/// False when the date cannot move, so that a search through the calendar ends.
bool bDeplace(STDateHeurePlanning& date, int32_t jours) {
    return date.bDateValide() && date.bAjouteJours(jours);
}

/// The end of a period that starts at `debut` and is as long as `periode`: a period paged to the calendar's last day
/// is shorter there, but not empty.
STDateHeurePlanning FinApres(STDateHeurePlanning debut, const STIntervalleDateHeure& periode) {
    debut.AjouteMillisecondesDansCalendrier(DifferenceDateHeure(periode.fin, periode.debut).millisecondes);
    return debut;
}

}  // namespace

// A view shows at least one day: a page of none would never move, and the saved form reads fewer as one.
void CModelePlanning::SetNbJours(int32_t jours) {
    SetModeEtNbJours(m_reglages.mode, std::max(jours, 1));
}

void CModelePlanning::SetModeEtNbJours(EVuePlanning mode, int32_t jours) {
    // `kMemesJours` keeps the current count, so that the view alone can be changed.
    jours = jours == kMemesJours ? m_reglages.nbJours : std::max(jours, 1);
    // Both values are stored before the notifier is called, so a listener that reads the model
    // finds the new view. It is told once, and only if something changed.
    const EVuePlanning ancienMode = std::exchange(m_reglages.mode, mode);
    const int32_t anciensJours = std::exchange(m_reglages.nbJours, jours);
    if (mode != ancienMode || jours != anciensJours) m_notificateur.VueModifiee(ancienMode, anciensJours, mode, jours);
}

void CModelePlanning::SetPremierJourSemaine(int32_t jour) {
    m_notificateur.PremierJourSemaineModifie(std::exchange(m_reglages.premierJourSemaine, jour), jour);
}

int32_t CModelePlanning::nJoursVers(int32_t jourSemaine, const STDateHeurePlanning& date) {
    // Goes back 0 to 6 days, never forward. From a Wednesday (3) to Monday (1): (3 - 1 + 7) % 7 =
    // 2, so -2; from a Sunday (0): 6, so -6. Adding a week keeps the remainder from being
    // negative.
    return -((date.nJourSemaine() - jourSemaine % kJoursParSemaine + kJoursParSemaine) % kJoursParSemaine);
}

bool CModelePlanning::SetDateReference(const STDateHeurePlanning& date, uint32_t supplement, STContexteAppel*) {
    // Compared with the stored date, which has lost its time and may have been moved to the start
    // of its week: in a week view, giving the same Wednesday again usually goes through once more.
    if (date == m_dateReference) return false;
    m_dateReference = date.AvecHeure(0);
    if (m_reglages.mode != EVuePlanning::Jour && m_reglages.mode != EVuePlanning::SuiteDeJours) {
        m_dateReference.bAjouteJours(nJoursVersDebutSemaine(m_dateReference));
    }
    // Done before the listeners are told of the new reference, so that they find a first day of
    // the month that agrees with it.
    RecalculePremierJourMois();
    m_notificateur.DateReferenceModifiee(supplement);
    return true;
}

void CModelePlanning::AllerAujourdhui() {
    m_dateReference = STDateHeurePlanning(STDateHeure::Maintenant()).AvecHeure(0);
    if (m_reglages.mode == EVuePlanning::Annee) m_dateReference.mois = 1;
    // On 15 May 2024 in a month view this gives 1 May, a Wednesday, and the step back to Monday
    // gives 29 April. `RecalculePremierJourMois` then adds a week, 6 May, and sets the day to 1:
    // May again.
    if (bVueParMois()) m_dateReference.jour = 1;
    m_dateReference.bAjouteJours(nJoursVers(kLundi, m_dateReference));
    RecalculePremierJourMois();
}

void CModelePlanning::RecalculePremierJourMois() {
    m_premierJourMois = m_dateReference.AvecHeure(0);
    // The grid of a month starts with the last days of the one before.
    if (bVueParMois()) m_premierJourMois.bAjouteJours(kJoursParSemaine);
    // An empty date stays wholly empty instead of getting a day alone.
    if (!m_premierJourMois.bEstVide()) m_premierJourMois.jour = 1;
    m_notificateur.PremierJourMoisModifie(m_premierJourMois);
}

void CModelePlanning::GetPremierJourAffiche(STDateHeurePlanning& jour) const {
    jour = bVueParMois() ? m_premierJourMois : m_dateReference;
    if (!bVueParMois()) return;
    const int32_t recul = nJoursVersDebutSemaine(jour);
    // The grid shows at least one day of the month before. When the 1st already starts a week, as
    // 1 July 2024 does for weeks from Monday, it goes back a full week, to 24 June.
    jour.bAjouteJours(recul == 0 ? -kJoursParSemaine : recul);
}

void CModelePlanning::GetDebutPeriodeAffichee(STDateHeurePlanning& debut) const {
    STDateHeurePlanning fin;
    GetPeriodeAffichee(debut, fin);
}

void CModelePlanning::GetPeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    CalculePeriodeAffichee(debut, fin, m_reglages.mode, m_reglages.nbJours);
}

void CModelePlanning::CalculePeriodeAffichee(STDateHeurePlanning& debut, STDateHeurePlanning& fin, EVuePlanning mode,
                                             int32_t jours) const {
    STDateHeurePlanning premierJour;
    // Depends on the model's current view, not on `mode`.
    GetPremierJourAffiche(premierJour);
    if (mode == EVuePlanning::Semaine) premierJour.bAjouteJours(nJoursVersDebutSemaine(m_dateReference));
    debut = premierJour.AvecHeure(m_reglages.debutPlage.millisecondes);
    fin = premierJour.AvecHeure(m_reglages.finPlage.millisecondes);

    if (mode == EVuePlanning::Semaine || mode == EVuePlanning::SuiteDeJours) {
        // The first day counts: five days from a Monday end on the Friday, four days later.
        fin.AjouteJoursDansCalendrier(std::max(jours, 1) - 1);
    } else if (mode == EVuePlanning::Mois) {
        // The month grid ignores the range of hours. Its end is the midnight that opens the 42nd
        // day: from 29 April 2024, that is 9 June.
        debut = fin = premierJour.AvecHeure(0);
        fin.AjouteJoursDansCalendrier(kJoursGrilleMois - 1);
    } else if (mode == EVuePlanning::Annee) {
        fin.AjouteAnneesDansCalendrier(1);
    }
}

bool CModelePlanning::bJourChome(const STDateHeurePlanning& date) const {
    // Weekends are days off here unless the view is a run of days or shows seven; a day the
    // calendar does not count as worked is off in any case.
    const bool bSansWeekEnd = m_reglages.mode != EVuePlanning::SuiteDeJours && m_reglages.nbJours != kJoursParSemaine;
    const int32_t jour = date.nJourSemaine();
    return (bSansWeekEnd && (jour == kSamedi || jour == kDimanche)) || !bEstJourTravaille(date);
}

void CModelePlanning::SauteJoursChomes(STDateHeurePlanning& date, int32_t jours, int32_t joursAffiches) const {
    const auto bPageChomee = [&](STDateHeurePlanning jour) {
        for (int32_t i = 0; i < joursAffiches; ++i) {
            // Reaching the end of the calendar counts as a page to stop on, which ends the search.
            // `joursAffiches` must be at least 1: with 0, each page would pass for one of days
            // off.
            if (bEstJourTravaille(jour) || !bDeplace(jour, 1)) return false;
        }
        return true;
    };
    while (bDeplace(date, jours) && bPageChomee(date)) {
    }
}

void CModelePlanning::TournePage(STDateHeurePlanning& date, int32_t sens) const {
    switch (m_reglages.mode) {
        case EVuePlanning::Jour:
        case EVuePlanning::SuiteDeJours:
            bDeplace(date, m_reglages.mode == EVuePlanning::Jour ? sens : sens * m_reglages.nbJours);
            // After the page itself, the move goes on day by day in the same direction: one day
            // after a Friday is Saturday, and with weekends off the page lands on Monday.
            while (bJourChome(date) && bDeplace(date, sens)) {
            }
            break;
        // A page is always a whole week, even when fewer days are shown; only the days shown
        // decide whether it is skipped.
        case EVuePlanning::Semaine: SauteJoursChomes(date, sens * kJoursParSemaine, m_reglages.nbJours); break;
        case EVuePlanning::Mois: date.bAjouteMois(sens); break;
        case EVuePlanning::Annee: date.bAjouteAnnees(sens); break;
    }
}

STDateHeurePlanning CModelePlanning::DateDePage(int32_t sens) const {
    STDateHeurePlanning date = m_premierJourMois;
    // Views by month page from the 1st, not from the first day of the grid: a month after 29 April
    // would be 29 May, still in the month on display.
    if (!bVueParMois()) GetPremierJourAffiche(date);
    TournePage(date, sens);
    return date;
}

void CModelePlanning::GetPeriodeSuivante(STDateHeurePlanning& debut, STDateHeurePlanning& fin) const {
    STIntervalleDateHeure affichee;
    GetPeriodeAffichee(affichee.debut, affichee.fin);
    GetDatePageSuivante(debut);
    fin = FinApres(debut, affichee);
}

void CModelePlanning::DecalePeriode(STDateHeurePlanning& debut, STDateHeurePlanning& fin, int32_t sens) const {
    // Copied before `TournePage` changes `debut` in place, as the length must come from the old
    // bounds.
    const STIntervalleDateHeure periode{debut, fin};
    TournePage(debut, sens);
    fin = FinApres(debut, periode);
}

}  // namespace zo
