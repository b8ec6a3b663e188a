// planning/model/planning_hours.cpp: the displayed hours, the working hours and days, and the steps of the grid.
#include <algorithm>

#include "planning/model/planning_model.h"

namespace zo {
namespace {

/// The last hour at which a range of one hour may start.
constexpr int32_t kDerniereHeureDeDebut = 22;

/// Reads the texts that are given, in order, up to the first that is no time.
bool bLitBornes(TexteFacultatif texteDebut, TexteFacultatif texteFin, STDateHeurePlanning& debut,
                STDateHeurePlanning& fin) {
    // A text that is not given leaves its bound as the caller filled it. The end is read only once
    // the start has been accepted.
    return (!texteDebut || debut.bHeureDepuisChaineCompletee(*texteDebut)) &&
           (!texteFin || fin.bHeureDepuisChaineCompletee(*texteFin));
}

// Tells the listeners which bounds the caller gave, not which ones changed; with neither text the
// result is 0.
uint32_t nBornesDonnees(TexteFacultatif debut, TexteFacultatif fin) {
    return (debut ? kBorneDebut : 0) | (fin ? kBorneFin : 0);
}

}  // namespace

// Reads into a temporary with the same parser as the setters, so the model's own hours are not
// touched.
bool CModelePlanning::bHeureValide(std::u16string_view texte) const {
    return STDateHeurePlanning().bHeureDepuisChaineCompletee(texte);
}

bool CModelePlanning::bSetPlageHoraire(TexteFacultatif texteDebut, TexteFacultatif texteFin) {
    // These are references into the settings: what is read below takes effect at once, without a
    // later assignment.
    STDateHeurePlanning &debut = m_reglages.debutPlage, &fin = m_reglages.finPlage;
    if (!bLitBornes(texteDebut, texteFin, debut, fin)) return false;
    if (fin.millisecondes > debut.millisecondes) {
        m_notificateur.PlageHoraireModifiee(debut, fin, nBornesDonnees(texteDebut, texteFin));
        return true;
    }
    // An empty or reversed range is replaced by one hour from the start, and the answer is still
    // false. A start of 23:30 becomes 22:00 to 23:00, while 22:30 is kept and ends at 23:30, so
    // the end stays within the day.
    if (debut.nHeure() > kDerniereHeureDeDebut) debut.millisecondes = kDerniereHeureDeDebut * kMsParHeure;
    fin = debut;
    fin.millisecondes += kMsParHeure;
    return false;
}

bool CModelePlanning::bSetPlageHoraireTravail(TexteFacultatif texteDebut, TexteFacultatif texteFin) {
    // Works on copies of the current hours: a bound that is not given keeps its value, and a text
    // that is no time leaves the stored hours alone.
    STDateHeurePlanning debut = pGetDebutHorairesTravail(), fin = pGetFinHorairesTravail();
    if (!bLitBornes(texteDebut, texteFin, debut, fin) || !m_horaires.defaut.bSetHorairesJourValeurs(debut, fin))
        return false;
    m_notificateur.HorairesTravailModifies(debut, fin, nBornesDonnees(texteDebut, texteFin));
    return true;
}

bool CModelePlanning::bSetHorairesTravail(std::u16string_view debut, std::u16string_view fin,
                                          std::u16string_view debut2, std::u16string_view fin2, int32_t jour) {
    STHorairesJour* horaires = m_horaires.pclGetHorairesJourSemaine(jour);
    if (!horaires || !horaires->bSetHorairesJour(debut, fin, debut2, fin2)) return false;
    // The listeners get the hours that the two getters return, with both bounds marked, whichever
    // day was set.
    m_notificateur.HorairesTravailModifies(pGetDebutHorairesTravail(), pGetFinHorairesTravail(),
                                           kBorneDebut | kBorneFin);
    return true;
}

const STHorairesJour& CModelePlanning::HorairesRessource(int32_t) const {
    return m_horaires.defaut;
}

// The hours for a date, which `bDansHoraires` tests against; `dHeuresTravailParJour` has no date
// and uses `HorairesRessource`.
const STHorairesJour& CModelePlanning::HorairesRessourceLe(int32_t, const STDateHeurePlanning& date) const {
    return *m_horaires.pclHorairesPourDate(date);
}

bool CModelePlanning::bEstHeureTravail(const STDateHeurePlanning& moment, int32_t ressource) const {
    return bDansHoraires(moment, ETestTravail::Debut, ressource);
}

bool CModelePlanning::bEstMomentTravail(const STDateHeurePlanning& moment, ETestTravail test, int32_t ressource) const {
    // Availability comes first and rules out the moment whatever the hours; `bEstHeureTravail`
    // does not ask for it.
    if (!bRessourceDisponible(moment, ressource)) return false;
    return test == ETestTravail::Disponibilite || bDansHoraires(moment, test, ressource);
}

bool CModelePlanning::bDansHoraires(const STDateHeurePlanning& moment, ETestTravail test, int32_t ressource) const {
    if (!m_reglages.horairesActifs || bPasDemiJournee()) return true;
    const STHorairesJour& horaires = HorairesRessourceLe(ressource, moment);
    // Only one bound belongs to the range, depending on the test: with hours from 08:00 to 18:00,
    // 18:00 is accepted as an end but not as a start.
    const EBornePlage incluse = test == ETestTravail::Fin ? EBornePlage::Fin : EBornePlage::Debut;
    return bHeureDansPlage(moment, horaires.debut, horaires.fin, incluse) ||
           (horaires.avecPause && bHeureDansPlage(moment, horaires.debut2, horaires.fin2, incluse));
}

// Adds the two parts of a day with a break: 08:00 to 12:00 and 13:00 to 17:00 make 8 hours, so 12
// hours convert to 1.5 days.
double CModelePlanning::dHeuresTravailParJour(int32_t ressource) const {
    const STHorairesJour& horaires = HorairesRessource(ressource);
    const double apresPause = horaires.avecPause ? dHeuresEntre(horaires.debut2, horaires.fin2) : 0;
    return std::min(dHeuresEntre(horaires.debut, horaires.fin) + apresPause, kHeuresParJour);
}

double CModelePlanning::dJoursVersHeures(double jours, int32_t ressource) const {
    return jours * dHeuresTravailParJour(ressource);
}

double CModelePlanning::dHeuresVersJours(double heures, int32_t ressource) const {
    // A working day of less than a second counts no hours.
    const double parJour = dHeuresTravailParJour(ressource);
    return parJour > 0 ? heures / parJour : 0;
}

bool CModelePlanning::bEstJourTravaille(const STDateHeurePlanning& date) const {
    return !m_joursChomes.contains(date.nNumeroJourValeur());
}

void CModelePlanning::SetJourTravaille(const STDateHeurePlanning& date, bool bTravaille) {
    const int32_t jour = date.nNumeroJourValeur();
    // The set holds the days not worked, so working a day erases it. Both branches tell whether
    // the set really changed, and setting a day to the state it already has notifies no one.
    const bool bChange = bTravaille ? m_joursChomes.erase(jour) > 0 : m_joursChomes.insert(jour).second;
    if (bChange) m_notificateur.JourTravailleModifie(date);
}

// Needs at least 1, since the loop divides by `minutes`; it stops at 1 at the latest. 3000 gives
// 2880, 100 gives 60, and 45 goes down to 30.
int32_t CModelePlanning::nArronditPas(int32_t minutes) {
    if (minutes > kMinutesParJour) return minutes - minutes % kMinutesParJour;
    if (minutes > kMinutesParHeure) return minutes - minutes % kMinutesParHeure;
    while (kMinutesParHeure % minutes != 0) --minutes;
    return minutes;
}

int32_t CModelePlanning::nPasAdmis(int32_t minutes) const {
    // Capped before rounding, so 3000 gives 1440 here.
    return nArronditPas(std::min(minutes, kMinutesParJour));
}

void CModelePlanning::SetPasTemps(int32_t minutes, uint32_t lesquels) {
    // Must come before the rounding, which cannot take 0. A numeric axis keeps any step from 1 up,
    // with no rounding or cap.
    minutes = std::max(minutes, 1);
    if (!bAxeNumerique()) minutes = nPasAdmis(minutes);
    if (lesquels & kPas1) m_reglages.pas1 = minutes;
    if (lesquels & kPas2) m_reglages.pas2 = minutes;
    m_notificateur.PasModifies(m_reglages.pas1, m_reglages.pas2);
}

int32_t CModelePlanning::nGetPasTemps(uint32_t lequel) const {
    // The first step wins when both bits are set, unlike in `nPasDeCellule`, which takes the
    // smaller.
    if (lequel & kPas1) return m_reglages.pas1;
    return lequel & kPas2 ? m_reglages.pas2 : STReglagesPlanning::kPasParDefaut;
}

std::optional<int32_t> CModelePlanning::nPasDeCellule(uint32_t lequel) const {
    // Compares the whole word, not its bits: any other bit gives no step.
    switch (lequel) {
        case 0:
        case kPas2: return m_reglages.pas2;
        case kPas1: return bPasEnJours() ? std::max(m_reglages.pas1, kMinutesParJour) : m_reglages.pas1;
        case kPas1 | kPas2: return std::min(m_reglages.pas1, m_reglages.pas2);
        default: return std::nullopt;
    }
}

void CModelePlanning::GetDureeCellule(STDureeCellule& duree, uint32_t lequel) const {
    const EVuePlanning mode = m_reglages.mode;
    if (mode != EVuePlanning::Jour && mode != EVuePlanning::Semaine && mode != EVuePlanning::SuiteDeJours) {
        duree = {kMsParJour};
    } else if (const auto minutes = nPasDeCellule(lequel)) {
        // Widened before multiplying, as a numeric axis does not cap its steps: 50,000 minutes are
        // 3,000,000,000 ms, beyond 32 signed bits. Without a step, `duree` stays as the caller
        // passed it.
        duree = {static_cast<uint64_t>(*minutes) * kMsParMinute};
    }
}

}  // namespace zo
