// planning/time/working_hours.cpp: the hours that are worked, by default and on each day of the week.
#include "planning/time/working_hours.h"

#include <algorithm>

namespace zo {
namespace {

// Reads working hours from text, picks those of a date, takes rest off a duration and brings a
// moment back into a range. A weekday's record counts once defini is set; until then the default
// stands in, and that may be missing too. Bounds are compared by time of day, whatever their
// dates. bLitPlage may have written a bound when it fails, so its caller hands it a copy. In the
// sums of rest and in dHeuresEntre an end from 23:59 on counts as midnight, but bHeureDansPlage
// takes it as it is.
bool bLitPlage(std::u16string_view texteDebut, std::u16string_view texteFin, STDateHeurePlanning& debut,
               STDateHeurePlanning& fin) {
    return debut.bHeureDepuisChaineCompletee(texteDebut) && fin.bHeureDepuisChaineCompletee(texteFin) &&
           debut.millisecondes < fin.millisecondes;
}

/// How much of a range of hours lies before a time of day, in milliseconds.
int64_t nPartAvant(int64_t heure, const STDateHeure& debut, const STDateHeure& fin) {
    const int64_t heureFin = fin.millisecondes >= kDerniereMinute ? kMsParJour : fin.millisecondes;
    // For a range from 08:00 to 18:00, 19:00 gives 10 hours, and 07:00 gives 0 rather than -1.
    return std::max<int64_t>(std::min(heure, heureFin) - debut.millisecondes, 0);
}

/// The time that is not worked from midnight to a time of day.
int64_t nReposAvant(const STHorairesJour& jour, int64_t heure) {
    return heure - nPartAvant(heure, jour.debut, jour.fin) -
           (jour.avecPause ? nPartAvant(heure, jour.debut2, jour.fin2) : 0);
}

}  // namespace

bool STHorairesJour::bSetHorairesJour(std::u16string_view texteDebut, std::u16string_view texteFin,
                                      std::u16string_view texteDebut2, std::u16string_view texteFin2) {
    STHorairesJour lus = *this;
    if (!bLitPlage(texteDebut, texteFin, lus.debut, lus.fin)) return false;
    if (!texteDebut2.empty()) {
        if (!bLitPlage(texteDebut2, texteFin2, lus.debut2, lus.fin2)) return false;
        if (lus.debut2.millisecondes <= lus.fin.millisecondes) return false;
        lus.avecPause = true;
    } else if (lus.debut2.millisecondes <= lus.fin.millisecondes) {
        // With a second range from 14:00, a new first range of 08:00 to 15:00 ends up here and
        // switches the second one off.
        lus.avecPause = false;
    }
    lus.defini = true;
    *this = lus;
    return true;
}

bool STHorairesJour::bSetHorairesJourValeurs(const STDateHeurePlanning& nouveauDebut,
                                             const STDateHeurePlanning& nouvelleFin) {
    if (nouveauDebut.millisecondes >= nouvelleFin.millisecondes) return false;
    debut = nouveauDebut;
    fin = nouvelleFin;
    // The second range's bounds stay stored, but FinTravail and nReposAvant ignore them without
    // this flag.
    avecPause = false;
    defini = true;
    return true;
}

void STHorairesJour::DeduitHorsTravail(const STDateHeurePlanning& depuis, const STDateHeurePlanning& jusqua,
                                       int64_t& duree) const {
    if (!defini || depuis >= jusqua) return;
    const int64_t jours = jusqua.nJourJulien() - depuis.nJourJulien();
    // Rest is counted from midnight up to each moment. With 08:00 to 18:00 worked, 17:00 to 09:00
    // the next day gives 14 + 8 - 8 = 14 hours of rest, which leaves 2 of the 16.
    duree -= jours * nReposAvant(*this, kMsParJour) + nReposAvant(*this, jusqua.millisecondes) -
             nReposAvant(*this, depuis.millisecondes);
}

STHorairesJour* CHorairesTravail::pclGetHorairesJourSemaine(int32_t jourSemaine) {
    if (!bJourHorairesValide(jourSemaine)) return nullptr;
    return jourSemaine == kTousLesJours ? &defaut : &m_jours[jourSemaine];
}

const STHorairesJour* CHorairesTravail::pclHorairesPourDate(const STDateHeure& date) const {
    const STHorairesJour& jour = m_jours[date.nJourSemaine()];
    return jour.defini ? &jour : pclHorairesParDefaut();
}

double dHeuresEntre(const STDateHeurePlanning& a, const STDateHeurePlanning& b) {
    // 20:00 to 23:59 gives 4. Dates play no part, so 22:00 to 02:00 gives -20.
    return (b.millisecondes >= kDerniereMinute ? kHeuresParJour : b.dHeuresDecimales()) - a.dHeuresDecimales();
}

bool bHeureDansPlage(const STDateHeurePlanning& moment, const STDateHeurePlanning& debut,
                     const STDateHeurePlanning& fin, EBornePlage incluse) {
    const double heure = moment.dHeuresDecimales(), de = debut.dHeuresDecimales(), a = fin.dHeuresDecimales();
    return incluse == EBornePlage::Fin ? de < heure && heure <= a : de <= heure && heure < a;
}

void RamenePlageTravail(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, STDateHeurePlanning& moment) {
    if (bHeureDansPlage(moment, debut, fin)) return;
    STDateHeurePlanning ramene = moment;
    // 07:00 becomes 08:00 on the same day, but 19:00 becomes 08:00 on the next. Working on a copy
    // leaves the moment whole when there is no next day.
    if (moment.dHeuresDecimales() >= debut.dHeuresDecimales() && !ramene.bAjouteJours(1)) return;
    ramene.millisecondes = debut.millisecondes;
    moment = ramene;
}

}  // namespace zo
