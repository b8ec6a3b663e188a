// planning/gantt/gantt_calendar.cpp: from a duration to an end, and back.
#include "planning/gantt/gantt_calendar.h"

#include <algorithm>
#include <cmath>

#include "planning/model/resource_model.h"
#include "planning/resources/resource_record.h"

namespace zo {
namespace {

constexpr int32_t kCoupuresMax = 101;
constexpr int32_t kJoursExaminesMax = 2001;
constexpr int32_t kJoursAttenteMax = 36'525;

/// An end in elapsed time that would fall after the calendar is on its last day.
STDateHeurePlanning Apres(STDateHeurePlanning moment, int64_t millisecondes) {
    moment.AjouteMillisecondesDansCalendrier(millisecondes);
    return moment;
}

/// The estimate of work that would end after the calendar: its last second, so that every break and absence of the
/// last day is still passed before the work is said to end there, and more hours do not end before fewer would.
STDateHeurePlanning EstimationApres(STDateHeurePlanning moment, int64_t millisecondes) {
    if (moment.bAjouteMillisecondes(millisecondes) || millisecondes <= 0) return moment;
    return std::max(STDateHeurePlanning(STDateHeure::De(kAnneeMax, 12, 31)).AvecHeure(kHeureFinJournee), moment);
}

/// An end that the calendar has no day to push to stays on its last day, after the start: at its own time of day, or at
/// that day's last second.
STDateHeurePlanning FinAuDernierJour(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) {
    return fin > debut ? fin : std::max(fin.AvecHeure(kHeureFinJournee), debut);
}

/// Nothing on the calendar's last day.
std::optional<STDateHeurePlanning> Lendemain(STDateHeurePlanning moment) {
    return moment.bAjouteJours(1) ? std::optional(moment) : std::nullopt;
}

int64_t nEcart(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin) {
    return DifferenceDateHeure(fin, debut).millisecondes;
}

/// On the times of day alone.
bool bPlusTot(const STDateHeurePlanning& a, const STDateHeurePlanning& b) {
    return a.dHeuresDecimales() < b.dHeuresDecimales();
}

/// The break or the night that follows a moment of a working day; nothing once the day's work is over, nor for the
/// night after the calendar's last day.
std::optional<STIntervalleDateHeure> CoupureDesHoraires(const STHorairesJour& horaires,
                                                        const STDateHeurePlanning& moment) {
    if (!horaires.defini) return std::nullopt;
    if (horaires.avecPause && bPlusTot(moment, horaires.fin))
        return STIntervalleDateHeure{moment.AvecHeureDe(horaires.fin), moment.AvecHeureDe(horaires.debut2)};
    if (!bPlusTot(moment, horaires.FinTravail())) return std::nullopt;
    const auto reprise = Lendemain(moment.AvecHeureDe(horaires.debut));
    if (!reprise) return std::nullopt;
    return STIntervalleDateHeure{moment.AvecHeureDe(horaires.FinTravail()), *reprise};
}

}  // namespace

std::optional<STDateHeurePlanning> CCalendrierGantt::DebutIndisponibilite(int32_t ressource,
                                                                          const STDateHeurePlanning& moment) const {
    const CEnregistrementRessource* ligne = m_modele.pclGetRessource(ressource);
    STDateHeurePlanning debut;
    return ligne && ligne->bDebutIndisponibilite(moment, debut) ? std::optional(debut) : std::nullopt;
}

std::optional<STDateHeurePlanning> CCalendrierGantt::FinIndisponibilite(int32_t ressource,
                                                                        const STDateHeurePlanning& moment) const {
    const CEnregistrementRessource* ligne = m_modele.pclGetRessource(ressource);
    STDateHeurePlanning fin;
    return ligne && ligne->bFinIndisponibilite(moment, fin) ? std::optional(fin) : std::nullopt;
}

bool CCalendrierGantt::bTempsOuvre(EUniteDuree unite) const {
    return unite >= EUniteDuree::HeuresOuvrees && !m_modele.bAxeNumerique();
}

STDateHeurePlanning CCalendrierGantt::DebutJournee(int32_t ressource, const STDateHeurePlanning& jour) const {
    return jour.AvecHeure(m_modele.HorairesRessourceLe(ressource, jour).debut.millisecondes);
}

void CCalendrierGantt::ProchainDebutTravail(int32_t ressource, STDateHeurePlanning& moment) const {
    if (const STHorairesJour& horaires = m_modele.HorairesRessourceLe(ressource, moment); horaires.defini) {
        if (horaires.avecPause && bHeureDansPlage(moment, horaires.fin, horaires.debut2))
            moment.millisecondes = horaires.debut2.millisecondes;
        else
            RamenePlageTravail(horaires.debut, horaires.FinTravail(), moment);
    }
    // On the calendar's last day there is no next day to go to, and the moment stays.
    if (DebutIndisponibilite(ressource, moment)) moment = Lendemain(DebutJournee(ressource, moment)).value_or(moment);
    SauteJoursIndisponibles(ressource, moment);
    moment = FinIndisponibilite(ressource, moment).value_or(moment);
}

void CCalendrierGantt::SauteJoursIndisponibles(int32_t ressource, STDateHeurePlanning& moment) const {
    if (!moment.bDateValide() || m_modele.bRessourceDisponible(moment, ressource)) return;
    STDateHeurePlanning jour = moment;
    for (int32_t attente = 0; attente < kJoursAttenteMax && jour.bAjouteJours(1); ++attente) {
        if (!m_modele.bRessourceDisponible(jour, ressource)) continue;
        moment = DebutJournee(ressource, jour);
        return;
    }
}

void CCalendrierGantt::CalculeFin(const STDateHeurePlanning& debut, int64_t duree, EUniteDuree unite, int32_t ressource,
                                  STDateHeurePlanning& fin) const {
    if (!bTempsOuvre(unite) || !debut.bDateValide())
        fin = Apres(debut, duree);
    else if (unite == EUniteDuree::HeuresOuvrees)
        fin = FinEnHeures(debut, duree, ressource);
    else
        fin = FinEnJours(debut, duree, ressource);
}

STDateHeurePlanning CCalendrierGantt::FinEnJours(STDateHeurePlanning debut, int64_t duree, int32_t ressource) const {
    const int64_t jours = duree / kMsParJour;
    const bool bFraction = duree % kMsParJour > 0;
    if (bFraction) ProchainDebutTravail(ressource, debut);

    // An end beyond the calendar is on its last day, at the time of day that the rules below give the end it would
    // have had. The day before that end is not before the last day, so it stays there rather than moving back a day.
    STDateHeurePlanning fin = debut;
    const bool bAuDela = !fin.bAjouteMillisecondes(duree);
    if (bAuDela && duree <= 0) return debut;
    if (bAuDela) {
        const auto heure = static_cast<uint32_t>((int64_t{debut.millisecondes} + duree % kMsParJour) % kMsParJour);
        fin = STDateHeurePlanning(STDateHeure::De(kAnneeMax, 12, 31)).AvecHeure(heure);
    }
    const int32_t jourAvant = bAuDela ? 0 : -1;
    // An end at the start of a day, or before it, is shown on the day before.
    const STHorairesJour& horaires = m_modele.HorairesRessource(ressource);
    if (jours >= 1 && fin.dHeuresDecimales() == horaires.debut.dHeuresDecimales()) {
        fin = fin.AvecHeure(horaires.FinTravail().millisecondes / kMsParSeconde * kMsParSeconde);
        fin.bAjouteJours(jourAvant);
    } else if (jours > 1 && bFraction && bPlusTot(fin, horaires.debut)) {
        fin.millisecondes = horaires.debut.millisecondes;
        fin.bAjouteJours(jourAvant);
    } else if (duree != 0 && fin.millisecondes == 0 && bAuDela) {
        fin = fin.AvecHeure(kHeureFinJournee);
    } else if (duree != 0) {
        // A task of no length ends where it starts, even at midnight, not on the evening before.
        fin.bReculeMinuit();
    }
    return !bAuDela && bRepousseJoursIndisponibles(debut, ressource, fin) ? fin : FinAuDernierJour(debut, fin);
}

STDateHeurePlanning CCalendrierGantt::FinEnHeures(STDateHeurePlanning debut, int64_t duree, int32_t ressource) const {
    ProchainDebutTravail(ressource, debut);
    // An end beyond the calendar is on its last day, as it is in days and in elapsed time.
    STDateHeurePlanning fin = ParcourtHoraires(debut, duree, ressource);
    if (!bRepousseJoursIndisponibles(debut, ressource, fin)) return FinAuDernierJour(debut, fin);
    // The hours of the last day that an absence has taken are still to be worked, up to the calendar's last day.
    if (const auto retour = FinIndisponibilite(ressource, fin))
        fin.AjouteMillisecondesDansCalendrier(std::max<int64_t>(0, nEcart(DebutJournee(ressource, fin), *retour)));
    return fin;
}

STDateHeurePlanning CCalendrierGantt::ParcourtHoraires(STDateHeurePlanning curseur, int64_t duree,
                                                       int32_t ressource) const {
    STDateHeurePlanning fin = EstimationApres(curseur, duree);
    STIntervalleDateHeure coupure;
    for (int32_t n = 0; n < kCoupuresMax && duree > 0 && bProchaineCoupure(curseur, ressource, fin, coupure); ++n) {
        duree -= nEcart(curseur, coupure.debut);
        curseur = coupure.fin;
        fin = duree > 0 ? curseur : coupure.debut;
        if (duree > 0) fin = EstimationApres(curseur, duree);
    }
    return fin;
}

bool CCalendrierGantt::bProchaineCoupure(const STDateHeurePlanning& curseur, int32_t ressource,
                                         const STDateHeurePlanning& limite, STIntervalleDateHeure& coupure) const {
    const STHorairesJour& horaires = m_modele.HorairesRessourceLe(ressource, curseur);
    if (const auto pause = CoupureDesHoraires(horaires, curseur); pause && pause->debut <= limite) {
        coupure = *pause;
        if (const auto depart = DebutIndisponibilite(ressource, coupure.debut))
            coupure.debut.millisecondes = std::max(depart->millisecondes, curseur.millisecondes);
        coupure.debut.bAvanceFinJourneeMinute();
        coupure.fin.bAvanceFinJourneeMinute();
        return true;
    }
    const auto depart = DebutIndisponibilite(ressource, curseur.AvecHeure(kHeureFinJournee));
    if (!depart || limite < *depart) return false;
    const auto reprise = Lendemain(depart->AvecHeure(horaires.debut.millisecondes));
    if (!reprise) return false;
    // An absence that began before the cursor, as one can during a break, takes the day from the cursor on: counted
    // from its own start, the time between the two, which no one worked, would be added to the work left.
    coupure = {std::max(*depart, curseur), FinIndisponibilite(ressource, *reprise).value_or(*reprise)};
    return true;
}

bool CCalendrierGantt::bRepousseJoursIndisponibles(const STDateHeurePlanning& debut, int32_t ressource,
                                                   STDateHeurePlanning& fin) const {
    STDateHeurePlanning jour = debut.AvecHeureDe(fin);
    for (int32_t n = 0; n < kJoursExaminesMax && jour <= fin; ++n) {
        if (!m_modele.bRessourceDisponible(jour, ressource) && !fin.bAjouteJours(1)) return false;
        if (!jour.bAjouteJours(1)) return true;
    }
    return true;
}

int64_t CCalendrierGantt::nJoursIndisponibles(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin,
                                              int32_t ressource) const {
    int64_t jours = 0;
    for (STDateHeurePlanning jour = debut; jour.bDateValide() && jour.bAjouteJours(1) && jour <= fin;) {
        const bool bFinitAMinuit = jour == fin && jour.millisecondes == 0;
        if (!bFinitAMinuit && !m_modele.bRessourceDisponible(jour, ressource)) ++jours;
    }
    return jours;
}

void CCalendrierGantt::CalculeDuree(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, EUniteDuree unite,
                                    int32_t ressource, int64_t& duree) const {
    duree = nEcart(debut, fin);
    if (!bTempsOuvre(unite)) return;
    const int64_t jours = nJoursIndisponibles(debut, fin, ressource);
    if (unite != EUniteDuree::HeuresOuvrees) {
        duree -= jours * kMsParJour;
        return;
    }
    // Rounded to the second first: decimal hours fall just short of a whole minute as often as not.
    const int64_t secondesParJour =
        std::llround(m_modele.dHeuresTravailParJour(ressource) * kMsParHeure / kMsParSeconde);
    duree -= jours * secondesParJour * kMsParSeconde / kMsParMinute * kMsParMinute;
    m_modele.HorairesRessourceLe(ressource, debut).DeduitHorsTravail(debut, fin, duree);
}

}  // namespace zo
