// planning/time/planning_date_time.cpp: the date and time of the schedulers, fine enough for an axis in microseconds.
#include "planning/time/planning_date_time.h"

#include <algorithm>

#include "abi/value_types.h"

namespace zo {
namespace {

// Moves, clamps, reads and writes a time stamp made of a date word, the milliseconds of the day
// and the nanoseconds within the millisecond. The setters of a time of day bring a number that is
// out of range to the nearest bound, while the readers of text refuse what they cannot take. What
// goes through AvecHeure clears the nanoseconds; code that assigns millisecondes alone leaves
// them. A step to the day before or after goes through bChangeJour, whose refusal at either end of
// the calendar must stop the change of time as well.
constexpr int32_t kSecondesParHeure = kMsParHeure / kMsParSeconde;
constexpr int32_t kMicrosecondesParMs = 1000;

/// Changes the date alone, and not at all when the new one would be outside the calendar.
bool bChangeJour(STDateHeurePlanning& moment, int32_t jours) {
    STDateHeure date = moment.DateHeure();
    if (!date.bAjouteJours(jours)) return false;
    // Only the base part is replaced, so nanosecondes keeps its value.
    static_cast<STDateHeure&>(moment) = date;
    return true;
}

bool bAvanceDepuis(STDateHeurePlanning& moment, uint32_t seuil) {
    // The date moves inside the test: when 31 December 9999 has no next day, the time stays too,
    // instead of falling back to that day's midnight.
    if (moment.millisecondes < seuil || !bChangeJour(moment, 1)) return false;
    moment = moment.AvecHeure(0);
    return true;
}

/// The same time of day, on the calendar's last day or its first.
void BorneAuCalendrier(STDateHeurePlanning& date, bool bVersLaFin) {
    const STDateHeure borne = bVersLaFin ? STDateHeure::De(kAnneeMax, 12, 31) : STDateHeure::De(1, 1, 1);
    date = STDateHeurePlanning(borne).AvecHeureDe(date);
}

}  // namespace

double STDateHeurePlanning::dHeuresDecimales() const {
    return nHeure() + nMinute() / 60.0 + nSeconde() / double{kSecondesParHeure};
}

void STDateHeurePlanning::SetHeuresDecimales(double heures) {
    // Without the margin, 17 + 10 / 60.0 would come back as 17:09:59.
    constexpr double kMarge = 1e-6;
    // NaN and negative hours fail the comparison and give midnight. 24 gives 86,400 seconds, so
    // 86,400,000 ms, which is already the next day; the min below brings it to 86,399,000.
    const double secondes = heures > 0 ? std::min(heures, 24.0) * kSecondesParHeure + kMarge : 0;
    *this = AvecHeure(std::min(static_cast<uint32_t>(secondes) * kMsParSeconde, kHeureFinJournee));
}

void STDateHeurePlanning::SetHeureMillisecondes(int32_t ms) {
    *this = AvecHeure(static_cast<uint32_t>(std::clamp(ms, 0, kMsParJour - 1)));
}

void STDateHeurePlanning::SetHeureMicrosecondes(int64_t microsecondes) {
    // The upper bound, 86,399,999,999, keeps the result within the day. 1,234,567 then splits into
    // 1,234 ms and 567 microseconds, stored as 567,000 ns.
    microsecondes = std::clamp<int64_t>(microsecondes, 0, int64_t{kMsParJour} * kMicrosecondesParMs - 1);
    millisecondes = static_cast<uint32_t>(microsecondes / kMicrosecondesParMs);
    nanosecondes = static_cast<uint32_t>(microsecondes % kMicrosecondesParMs * (kNsParMs / kMicrosecondesParMs));
}

bool STDateHeurePlanning::bReculeMinuit() {
    if (millisecondes != 0 || !bChangeJour(*this, -1)) return false;
    millisecondes = kHeureFinJournee;
    return true;
}

bool STDateHeurePlanning::bAvanceFinJournee() {
    return bAvanceDepuis(*this, kHeureFinJournee);
}

bool STDateHeurePlanning::bAvanceFinJourneeMinute() {
    return bAvanceDepuis(*this, kDerniereMinute);
}

void STDateHeurePlanning::AjouteJoursDansCalendrier(int64_t jours) {
    // After a refusal, the sign of the count tells which end of the calendar was crossed. An empty
    // or invalid date is left as it is.
    if (bDateValide() && !bAjouteJours(jours)) BorneAuCalendrier(*this, jours > 0);
}

void STDateHeurePlanning::AjouteAnneesDansCalendrier(int32_t annees) {
    if (bDateValide() && !bAjouteAnnees(annees)) BorneAuCalendrier(*this, annees > 0);
}

void STDateHeurePlanning::AjouteMillisecondesDansCalendrier(int64_t millisecondes) {
    const STDateHeurePlanning depart = *this;
    if (bAjouteMillisecondes(millisecondes) || millisecondes <= 0 || !depart.bDateValide()) return;
    // The length is reduced before the sum, so that a huge one cannot overflow. From 20:00, 5
    // hours give (72,000,000 + 18,000,000) % 86,400,000 = 3,600,000, which is 01:00.
    const auto heure = static_cast<uint32_t>((int64_t{depart.millisecondes} + millisecondes % kMsParJour) % kMsParJour);
    *this = STDateHeurePlanning(STDateHeure::De(kAnneeMax, 12, 31)).AvecHeure(heure);
    // 01:00 on the last day would lie before a start at 20:00 on that day, so the result becomes
    // 23:59:59. A start at 23:59:59.500 is later still and is kept: adding time must not move the
    // value back.
    if (*this <= depart) *this = std::max(AvecHeure(kHeureFinJournee), depart);
}

int32_t STDateHeurePlanning::nNumeroJourValeur() const {
    return bDateValide() ? nNumeroJour() : 0;
}

std::u16string STDateHeurePlanning::sGetDateAAAAMMJJ() const {
    return VersTexte().substr(0, STDateHeure::kChiffresDate);
}

std::u16string STDateHeurePlanning::sGetHeureHHMM() const {
    return VersTexte().substr(STDateHeure::kChiffresDate, 4);
}

int32_t STDateHeurePlanning::nDateHeureDepuisChaine(std::u16string_view texte) {
    // A date alone thus means midnight. This comes before the checks, so a bad date still leaves
    // the time at 0, and a bad time leaves the new date in place.
    millisecondes = 0;
    if (!bDateDepuisChaineAAAAMMJJ(texte)) return resultat_valeur::kDateInvalide;
    if (texte.size() > STDateHeure::kChiffresDate && !bHeureDepuisChaine(texte.substr(STDateHeure::kChiffresDate)))
        return resultat_valeur::kHeureInvalide;
    return resultat_valeur::kOk;
}

bool STDateHeurePlanning::bDateDepuisChaineAAAAMMJJ(std::u16string_view texte) {
    STDateHeure date;
    // A day of the calendar, as the setters take it: the digits pack the year 0, which no calendar has.
    if (date.nDepuisTexteDate(texte.substr(0, STDateHeure::kChiffresDate)) != resultat_valeur::kOk ||
        !date.bDateValide())
        return false;
    *this = STDateHeurePlanning(date).AvecHeureDe(*this);
    return true;
}

bool STDateHeurePlanning::bHeureDepuisChaine(std::u16string_view texte) {
    return !texte.empty() && nDepuisTexteHeure(texte) == resultat_valeur::kOk;
}

bool STDateHeurePlanning::bHeureDepuisChaineCompletee(std::u16string_view texte) {
    constexpr size_t kLongueurMax = 9;
    // Refuses 1, 3, 5 or 7 characters, such as "930". An empty text passes here, 0 being even, and
    // is refused by bHeureDepuisChaine.
    const bool bLongueurValide = texte.size() == kLongueurMax || (texte.size() < kLongueurMax && texte.size() % 2 == 0);
    return bLongueurValide && bHeureDepuisChaine(texte);
}

void STDateHeurePlanning::HeureDepuisChaine(std::u16string_view texte) {
    const auto champ = [&](size_t position) { return nSubstringEnEntier(texte, position, 2); };
    const int32_t heure = champ(0), minute = champ(2), seconde = champ(4);
    // Digits that name no time of day (25 o'clock, minute 75) would make a time word past the day's end.
    if (heure > 23 || minute > 59 || seconde > 59) return;
    // De serves only to pack the time of day: its zero date is dropped, and the object keeps its
    // own date and nanoseconds.
    millisecondes = De(0, 0, 0, heure, minute, seconde, nSubstringEnEntier(texte, 6, 3, true)).millisecondes;
}

STEcartDateHeure DifferenceDateHeure(const STDateHeurePlanning& a, const STDateHeurePlanning& b) {
    // The unsigned difference wraps, and the cast gives it back its sign: 100 less 300 is -200.
    // Nothing is borrowed from the milliseconds, so 5 ms 100 ns less 4 ms 300 ns is 1 ms and -200
    // ns.
    STEcartDateHeure ecart{.nanosecondes = static_cast<int32_t>(a.nanosecondes - b.nanosecondes)};
    a.nDifference(b, ecart.millisecondes);
    return ecart;
}

uint32_t nDateChaineVersEntier(std::u16string_view texte) {
    const STDateHeure date = STDateHeure::De(nSubstringEnEntier(texte, 0, 4), nSubstringEnEntier(texte, 4, 2),
                                             nSubstringEnEntier(texte, 6, 2));
    return date.bDateValide() ? date.nMotDate() : 0;
}

}  // namespace zo
