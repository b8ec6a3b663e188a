// runtime/time/date_time.cpp: the setters, the arithmetic and the system's forms of a date and time.
#include "runtime/time/date_time.h"

#include <algorithm>
#include <limits>

#include "abi/value_types.h"
#include "runtime/time/local_time.h"

namespace zo {
namespace {

constexpr int32_t kOrigineAnneesTm = 1900;

constexpr bool bEntre(int64_t valeur, int64_t min, int64_t max) {
    return valeur >= min && valeur <= max;
}

/// What a field keeps of a value: the value itself, or the field's largest one, which no date accepts.
template <class Champ>
constexpr Champ nStocke(int32_t valeur) {
    return bEntre(valeur, 0, std::numeric_limits<Champ>::max()) ? static_cast<Champ>(valeur)
                                                                : std::numeric_limits<Champ>::max();
}

/// Rounds toward minus infinity, so that the remainder is never negative.
constexpr int64_t nQuotient(int64_t valeur, int64_t diviseur) {
    return valeur / diviseur - (valeur % diviseur < 0);
}

bool bConvertit(STDateHeure& date, bool (*convertit)(const STHeureSysteme&, STHeureSysteme&)) {
    STHeureSysteme resultat;
    // The system's years go on past 9999, a date's do not: the last hours of 9999 have no local time ahead of UTC.
    if (!convertit(date.VersSystemTime(), resultat) || resultat.annee > kAnneeMax) return false;
    date = STDateHeure::DepuisSystemTime(resultat);
    return true;
}

}  // namespace

bool STDateHeure::bDateValide() const {
    return bEntre(annee, 1, kAnneeMax) && bEntre(jour, 1, nJoursDansMois(mois, annee));
}

bool STDateHeure::bSetPartieHeure(int32_t valeur, int32_t actuelle, int32_t limite, int32_t unite) {
    if (!bEntre(valeur, 0, limite - 1)) return false;
    millisecondes += static_cast<uint32_t>(valeur - actuelle) * unite;
    return true;
}

bool STDateHeure::bSetHeure(int32_t heure) {
    return bSetPartieHeure(heure, nHeure(), 24, kMsParHeure);
}

bool STDateHeure::bSetMinute(int32_t minute) {
    return bSetPartieHeure(minute, nMinute(), 60, kMsParMinute);
}

bool STDateHeure::bSetSeconde(int32_t seconde) {
    return bSetPartieHeure(seconde, nSeconde(), 60, kMsParSeconde);
}

bool STDateHeure::bSetMilliseconde(int32_t milliseconde) {
    return bSetPartieHeure(milliseconde, nMilliseconde(), kMsParSeconde, 1);
}

void STDateHeure::BorneJour() {
    const int32_t longueur = nJoursDansMois(mois, annee);
    if (annee != 0 && longueur != 0 && jour > longueur) jour = static_cast<uint8_t>(longueur);
}

bool STDateHeure::bSetAnnee(int32_t valeur) {
    annee = nStocke<uint16_t>(valeur);
    if (!bEntre(valeur, 1, kAnneeMax)) return false;
    BorneJour();
    return true;
}

bool STDateHeure::bSetMois(int32_t valeur) {
    mois = nStocke<uint8_t>(valeur);
    if (!bEntre(valeur, 1, 12)) return false;
    BorneJour();
    return true;
}

bool STDateHeure::bSetJour(int32_t valeur) {
    jour = nStocke<uint8_t>(valeur);
    if (!bEntre(valeur, 1, 31)) return false;
    BorneJour();
    return true;
}

bool STDateHeure::bAjouteAnnees(int32_t n) {
    return bEntre(annee, 1, kAnneeMax) && bEntre(int64_t{annee} + n, 1, kAnneeMax) && bSetAnnee(annee + n);
}

bool STDateHeure::bAjouteMois(int32_t n) {
    if (!bEntre(mois, 1, 12)) return false;
    const int64_t depuisJanvier = int64_t{n} + mois - 1;
    const int64_t retenue = nQuotient(depuisJanvier, 12);
    const auto nouveauMois = static_cast<uint8_t>(depuisJanvier - retenue * 12 + 1);
    // A year that the carry would take out of range keeps the whole date; one that is not set lets the month change.
    const bool bAnneeValide = bEntre(annee, 1, kAnneeMax);
    if (bAnneeValide && !bEntre(annee + retenue, 1, kAnneeMax)) return false;
    mois = nouveauMois;
    if (bAnneeValide) return bAjouteAnnees(static_cast<int32_t>(retenue));
    // Without a year the day still fits its new month, whose February has a leap day: 31 May becomes 30 June.
    jour = static_cast<uint8_t>(std::min<int32_t>(jour, nJoursDansMois(mois, annee)));
    return false;
}

bool STDateHeure::bAjouteJours(int64_t n) {
    if (nMotDate() == 0) return true;
    int32_t numero, j, m, a;
    if (!bEntre(n, INT32_MIN, INT32_MAX) || !bNumeroJour(jour, mois, annee, numero)) return false;
    if (n == 0) return true;
    if (!bDateDepuisNumeroJour(numero + n, j, m, a) || a > kAnneeMax) return false;
    *this = {static_cast<uint8_t>(j), static_cast<uint8_t>(m), static_cast<uint16_t>(a), millisecondes};
    return true;
}

bool STDateHeure::bAjouteMillisecondes(int64_t n) {
    const int64_t depuisMinuit = millisecondes + n % kMsParJour;
    const int64_t retenue = nQuotient(depuisMinuit, kMsParJour);
    // The time changes with the days or not at all: a date that cannot move keeps its own time.
    STDateHeure resultat = *this;
    resultat.millisecondes = static_cast<uint32_t>(depuisMinuit - retenue * kMsParJour);
    if (!resultat.bAjouteJours(n / kMsParJour + retenue)) return false;
    *this = resultat;
    return true;
}

int32_t STDateHeure::nDifference(const STDateHeure& autre, int64_t& ecartMs) const {
    if (!bDateValide() || !autre.bDateValide()) return resultat_valeur::kDateInvalide;
    ecartMs = int64_t{nNumeroJour() - autre.nNumeroJour()} * kMsParJour + millisecondes - autre.millisecondes;
    return 0;
}

int32_t STDateHeure::nNumeroJour() const {
    int32_t numero = 0;
    bNumeroJour(jour, mois, annee, numero);
    return numero;
}

int32_t STDateHeure::nJourSemaine() const {
    return nJourSemaineDuNumero(nNumeroJour());
}

int32_t STDateHeure::SemaineISO(int32_t& anneeISO, int32_t& semaine, int32_t& jourSemaine) const {
    constexpr int32_t kJeudi = 4;
    jourSemaine = (nJourSemaine() + 6) % 7 + 1;
    // A week belongs to the year of its Thursday.
    const int32_t jeudi = nNumeroJour() + kJeudi - jourSemaine;
    int32_t j, m;
    bDateDepuisNumeroJour(jeudi, j, m, anneeISO);
    return semaine = (jeudi - De(anneeISO, 1, 1).nNumeroJour()) / 7 + 1;
}

int32_t STDateHeure::SemaineISO() const {
    int32_t anneeISO, semaine, jourSemaine;
    return SemaineISO(anneeISO, semaine, jourSemaine);
}

int32_t STDateHeure::nJourJulien() const {
    constexpr uint32_t kDernierJourJulien = De(1582, 10, 4).nMotDate();
    constexpr STDateHeure kPremierJourGregorien = De(1582, 10, 15);
    const bool bGregorien = nMotDate() > kDernierJourJulien;
    const STDateHeure date = bGregorien ? std::max(*this, kPremierJourGregorien) : *this;

    // Years are counted from March, so that the leap day is the last.
    const int32_t a = date.annee + 4800 - (date.mois <= 2);
    const int32_t m = (date.mois + 9) % 12;
    const int32_t jours = date.jour + (153 * m + 2) / 5 + 365 * a + a / 4;
    return bGregorien ? jours - a / 100 + a / 400 - 32045 : jours - 32083;
}

STHeureSysteme STDateHeure::VersSystemTime() const {
    const auto champ = [](int32_t valeur) { return static_cast<uint16_t>(valeur); };
    return {annee,
            mois,
            champ(nJourSemaine()),
            jour,
            champ(nHeure()),
            champ(nMinute()),
            champ(nSeconde()),
            champ(nMilliseconde())};
}

STDateHeure STDateHeure::DepuisSystemTime(const STHeureSysteme& heure) {
    STDateHeure date;
    date.bSetAnnee(heure.annee);
    date.bSetMois(heure.mois);
    date.bSetJour(heure.jour);
    date.bSetHeure(heure.heure);
    date.bSetMinute(heure.minute);
    date.bSetSeconde(heure.seconde);
    date.bSetMilliseconde(heure.milliseconde);
    return date;
}

STDateHeure STDateHeure::MaintenantUTC() {
    return DepuisSystemTime(VersHeureSysteme(nTempsCourant()).value_or(STHeureSysteme()));
}

STDateHeure STDateHeure::Maintenant() {
    STDateHeure date = MaintenantUTC();
    date.bVersHeureLocale();
    return date;
}

bool STDateHeure::bVersHeureLocale() {
    return bConvertit(*this, bUTCVersLocal);
}

bool STDateHeure::bVersHeureUTC() {
    return bConvertit(*this, bLocalVersUTC);
}

STTempsDecompose STDateHeure::VersStructTm() const {
    STTempsDecompose temps{};
    temps.tm_year = annee - kOrigineAnneesTm;
    temps.tm_mon = std::max<int>(mois, 1) - 1;
    temps.tm_mday = std::max<int>(jour, 1);
    temps.tm_hour = nHeure();
    temps.tm_min = nMinute();
    temps.tm_sec = nSeconde();
    temps.tm_wday = temps.tm_yday = temps.tm_isdst = -1;
    temps.millisecondes = nMilliseconde();
    return temps;
}

STTempsDecompose NormaliseStructTm(const STTempsDecompose& temps) {
    STTempsDecompose normal = temps;
    std::mktime(&normal);
    return normal;
}

}  // namespace zo
