// runtime/time/local_time.cpp: finds the period of a time, and applies its bias.
#include "runtime/time/local_time.h"

#include <tuple>

#include "platform/last_error.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

// Converts between UTC and local time by finding which period of the zone's rules a time falls in,
// then applying the bias of that period. Both public conversions go through `bConvertit`, which
// reads the zone, asks `nPeriodeFuseauHoraire` for the period and shifts the time. The period
// comes from comparing the time with the zone's two transitions, each resolved to a day in the
// time's own year.
bool bEstValide(const STTransition& transition) {
    return transition.mois != 0 && transition.semaine >= 1 && transition.semaine <= STTransition::kDerniereSemaine;
}

int32_t nJourDeTransition(const STTransition& transition, int32_t annee) {
    // A weekday above 6 marks a fixed date: `semaine` is then the day of the month itself.
    if (transition.jourSemaine > 6) return transition.semaine;
    const int32_t premier = STDateHeure::De(annee, transition.mois, 1).nJourSemaine();
    const int32_t jour = 1 + (transition.jourSemaine - premier + 7) % 7 + 7 * (transition.semaine - 1);
    // Week 5 means the last such weekday. For Sunday (0) in a 30-day month that starts on a Friday
    // (5), 1 + 2 + 28 gives 31, so the answer steps back to 24.
    return jour > nJoursDansMois(transition.mois, annee) ? jour - 7 : jour;
}

bool bConvertit(const STHeureSysteme& heure, EReferenceHeure reference, STHeureSysteme& sortie) {
    const auto temps = VersTempsFichier(heure);
    if (!temps) return false;
    const STFuseauHoraire fuseau = FuseauHoraireCourant();
    int64_t biais = fuseau.biais;
    switch (nPeriodeFuseauHoraire(fuseau, *temps, reference)) {
        case EPeriodeFuseau::Invalide: return false;
        case EPeriodeFuseau::SansHeureEte: break;
        case EPeriodeFuseau::Standard: biais += fuseau.biaisStandard; break;
        case EPeriodeFuseau::Ete: biais += fuseau.biaisEte; break;
    }
    // The bias is UTC less local time, in minutes, so it is taken from UTC and added to local
    // time. With -60 and a summer bias of -60, 10:00 UTC becomes 12:00.
    const auto converti =
        VersHeureSysteme(*temps + (reference == EReferenceHeure::UTC ? -biais : biais) * kUnitesParMinute);
    if (converti) sortie = *converti;
    return converti.has_value();
}

}  // namespace

int32_t nCompareDateTransition(const STHeureSysteme& date, const STTransition& transition) {
    // The year is left out because the transition is resolved in the date's own year. Milliseconds
    // are ignored too, so the whole first second counts as the transition itself.
    const auto ordre = std::tuple(date.mois, int32_t{date.jour}, date.heure, date.minute, date.seconde) <=>
                       std::tuple(transition.mois, nJourDeTransition(transition, date.annee), transition.heure,
                                  transition.minute, uint16_t{0});
    return (ordre > 0) - (ordre < 0);
}

EPeriodeFuseau nPeriodeFuseauHoraire(const STFuseauHoraire& fuseau, TempsFichier temps, EReferenceHeure reference) {
    // Tested before the rules are validated, as a zone without summer time would otherwise be
    // refused for its month of 0.
    if (fuseau.versEte.mois == 0) return EPeriodeFuseau::SansHeureEte;
    const auto heure = VersHeureSysteme(temps);
    if (!heure || !bEstValide(fuseau.versStandard) || !bEstValide(fuseau.versEte)) {
        SetDerniereErreur(kErreurParametreInvalide);
        return EPeriodeFuseau::Invalide;
    }

    // Around the new year a time is taken as it is, lest the bias carry it into the other year.
    const bool bNouvelAn = (heure->mois == 12 && heure->jour == 31) || (heure->mois == 1 && heure->jour == 1);
    // A transition's hour is told by the clock in force before it, hence the summer bias for the
    // change to standard time and the reverse. A local time needs no shift. If the shifted time
    // cannot be represented, the unshifted one is compared.
    const auto bEstPassee = [&](const STTransition& transition, int32_t biaisAvant) {
        const int64_t biais = reference == EReferenceHeure::UTC && !bNouvelAn ? fuseau.biais + biaisAvant : 0;
        return nCompareDateTransition(VersHeureSysteme(temps - biais * kUnitesParMinute).value_or(*heure),
                                      transition) >= 0;
    };
    const bool bAvantStandard = !bEstPassee(fuseau.versStandard, fuseau.biaisEte);
    const bool bApresEte = bEstPassee(fuseau.versEte, fuseau.biaisStandard);
    const bool bHemisphereNord = fuseau.versEte.mois < fuseau.versStandard.mois;
    // Where summer spans the new year, either test is enough: with changes in October and April,
    // January is before the return to standard time, while July meets neither test.
    const bool bEte = bHemisphereNord ? bAvantStandard && bApresEte : bAvantStandard || bApresEte;
    return bEte ? EPeriodeFuseau::Ete : EPeriodeFuseau::Standard;
}

bool bUTCVersLocal(const STHeureSysteme& utc, STHeureSysteme& local) {
    return bConvertit(utc, EReferenceHeure::UTC, local);
}

bool bLocalVersUTC(const STHeureSysteme& local, STHeureSysteme& utc) {
    return bConvertit(local, EReferenceHeure::Locale, utc);
}

}  // namespace zo
