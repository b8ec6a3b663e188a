// planning/events/recurrence_pattern.cpp: the compiled form of a recurrence that is written like a cron table.
#include "planning/events/recurrence_pattern.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace zo {
namespace {

// Bounds the search, because the matches of a possible pattern may lie years apart, as for 29
// February.
constexpr int32_t kAnneesParcourues = 100;
constexpr int32_t kMoisParAn = 12;
constexpr int32_t kFevrier = 2;
// A leap year, so that February counts for its longest length.
constexpr int32_t kAnneeBissextile = 2000;

constexpr bool bContient(uint64_t masque, int32_t valeur) {
    return (masque >> valeur & 1) != 0;
}

// The shift drops the values below `valeur`, and the trailing zeros give the distance to the next:
// bits 3 and 5 from 4 leave 0b10, hence 4 + 1 = 5. `valeur` must stay below 64.
std::optional<int32_t> nPremierDepuis(uint64_t masque, int32_t valeur) {
    masque >>= valeur;
    return masque ? std::optional(valeur + std::countr_zero(masque)) : std::nullopt;
}

int32_t nLongueurMoisGregorien(int32_t mois, int32_t annee) {
    return mois == kFevrier ? 28 + bEstBissextileGregorien(annee) : nJoursDansMois(mois, annee);
}

// The day of the month settles the matter when it matches and one day suffices, or when it fails
// and both are needed. Otherwise the weekday decides. With the 13th and Friday, this gives every
// 13th and every Friday, or only Fridays the 13th.
bool bJourCorrespond(const STMotifRepetition& motif, const STDateHeure& date) {
    const bool bDansMois = bContient(motif.joursMois, date.jour);
    if (bDansMois == motif.unJourSuffit) return bDansMois;
    return motif.joursSemaine != 0 && bContient(motif.joursSemaine, date.nJourSemaine());
}

// A pattern without minutes means on the hour; a date-only one, midnight.
uint64_t nMasqueMinutes(const STMotifRepetition& motif) {
    return motif.minutes ? motif.minutes : 1;
}
// Minutes without hours leave this mask empty, and `bEstPossible` then refuses the pattern.
uint32_t nMasqueHeures(const STMotifRepetition& motif) {
    return motif.bDateSeule() ? 1 : motif.heures;
}

/// Moves to the first matching time that is left in the day.
bool bChercheHeure(const STMotifRepetition& motif, STDateHeure& moment) {
    // The current minute counts only in the current hour; later hours start from 0. With hours 9
    // and 14 and minutes 0 and 30, 9:45 moves to 14:00. `moment` is unchanged until both are
    // found.
    for (auto heure = nPremierDepuis(nMasqueHeures(motif), moment.nHeure()); heure;
         heure = nPremierDepuis(nMasqueHeures(motif), *heure + 1)) {
        if (const auto minute =
                nPremierDepuis(nMasqueMinutes(motif), *heure == moment.nHeure() ? moment.nMinute() : 0)) {
            moment.bSetHeure(*heure);
            moment.bSetMinute(*minute);
            return true;
        }
    }
    return false;
}

/// Moves to the first match that is left in the month; failing that, to the start of the next month.
bool bChercheDansMois(const STMotifRepetition& motif, STDateHeure& moment) {
    // The part below the minute, which each new day starts with instead of midnight exactly.
    const uint32_t debutJournee = moment.millisecondes % kMsParMinute;
    if (bContient(motif.mois, moment.mois - 1)) {
        for (const int32_t dernier = nLongueurMoisGregorien(moment.mois, moment.annee); moment.jour <= dernier;
             ++moment.jour) {
            if (bJourCorrespond(motif, moment) && bChercheHeure(motif, moment)) return true;
            moment.millisecondes = debutJournee;
        }
    }
    // December gives 12 / 12 = 1 more year and month 12 % 12 + 1 = 1; other months stay in their
    // year.
    moment = STDateHeure::De(moment.annee + moment.mois / kMoisParAn, moment.mois % kMoisParAn + 1, 1);
    moment.millisecondes = debutJournee;
    return false;
}

}  // namespace

// A day of the month is possible if the smallest one listed fits the longest month listed: the
// 30th in February alone is refused. The search from 1 ignores bit 0, which the grammar can set
// but no date matches.
bool STMotifRepetition::bEstPossible() const {
    int32_t moisLePlusLong = 0;
    for (int32_t i = 0; i < kMoisParAn; ++i) {
        if (bContient(mois, i)) moisLePlusLong = std::max(moisLePlusLong, nJoursDansMois(i + 1, kAnneeBissextile));
    }
    if (moisLePlusLong == 0 || nMasqueHeures(*this) == 0) return false;
    const bool bJourMois = nPremierDepuis(joursMois, 1).value_or(INT32_MAX) <= moisLePlusLong;
    return unJourSuffit ? bJourMois || joursSemaine != 0 : bJourMois && joursSemaine != 0;
}

// Seconds are not compared: a match holds for its whole minute, or for the whole day when the
// pattern is date-only.
bool STMotifRepetition::bCorrespond(const STDateHeure& moment) const {
    if (!moment.bDateValide() || !bContient(mois, moment.mois - 1) || !bJourCorrespond(*this, moment)) return false;
    return bDateSeule() || (moment.millisecondes < kMsParJour && bContient(heures, moment.nHeure()) &&
                            bContient(nMasqueMinutes(*this), moment.nMinute()));
}

// `bEstPossible` spares a walk through a century of months that cannot match. The work is done on
// a copy, so `moment` changes only on success.
bool STMotifRepetition::bProchaineCorrespondance(STDateHeure& moment) const {
    if (!moment.bDateValide() || moment.millisecondes >= kMsParJour || !bEstPossible()) return false;
    const int32_t derniereAnnee = std::min(moment.annee + kAnneesParcourues, kAnneeMax);
    for (STDateHeure candidat = moment; candidat.annee <= derniereAnnee;) {
        // No step is needed here, since the failed search has already moved the candidate to the
        // next month.
        if (!bChercheDansMois(*this, candidat)) continue;
        moment = candidat;
        return true;
    }
    return false;
}

bool STMotifRepetition::bProchainMotif(STDateHeurePlanning& moment) const {
    // Starting one whole minute or day later keeps the present match from being found again. A
    // date-only pattern searches from midnight, and the time of day is put back at the end.
    STDateHeurePlanning suivant = bDateSeule() ? moment.AvecHeure(0) : moment;
    if (!suivant.bAjouteMillisecondes(bDateSeule() ? kMsParJour : kMsParMinute)) return false;
    if (!bProchaineCorrespondance(suivant)) return false;
    suivant.bSetMilliseconde(0);
    moment = bDateSeule() ? suivant.AvecHeure(moment.millisecondes) : suivant;
    return true;
}

}  // namespace zo
