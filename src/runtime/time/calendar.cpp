// runtime/time/calendar.cpp: day numbers over the standard library's calendar.
#include "runtime/time/calendar.h"

#include <chrono>

namespace zo {
namespace {

using namespace std::chrono;

// Checks and packs dates, and converts them to and from day numbers. Validity goes through
// nJoursDansMois, which counts every fourth year as leap before 1583, while the numbers come from
// the Gregorian calendar of std::chrono. The functions share only constants, and a refused date
// leaves the outputs untouched.
constexpr sys_days kJourZero = 1799y / December / 31;
constexpr int32_t kNumeroMin = (sys_days(1y / January / 1) - kJourZero).count();
// This is 1 January 10000, so the inverse can answer the year 10000, which a caller bound by
// kAnneeMax must refuse itself.
constexpr int32_t kNumeroMax = 2994989;

bool bEstJourDuMois(int32_t jour, int32_t mois, int32_t annee) {
    return jour >= 1 && jour <= nJoursDansMois(mois, annee);
}

}  // namespace

int32_t nJoursDansMois(int32_t mois, int32_t annee) {
    constexpr int32_t kLongueurs[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mois < 1 || mois > 12) return 0;
    return kLongueurs[mois - 1] + (mois == 2 && bEstBissextile(annee));
}

bool bCompacteDate(uint32_t& mot, int32_t annee, int32_t mois, int32_t jour) {
    if (annee < 0 || annee > kAnneeMax || !bEstJourDuMois(jour, mois, annee)) return false;
    // 29 February 2024 gives 2024 x 65536 + 2 x 256 + 29 = 132645405. With the year on top, packed
    // words compare in date order.
    mot = annee << 16 | mois << 8 | jour;
    return true;
}

bool bNumeroJour(int32_t jour, int32_t mois, int32_t annee, int32_t& numero, bool bVerifie) {
    if (bVerifie && (annee < 1 || annee > kAnneeMax)) return false;
    if (annee < int(year::min()) || annee > int(year::max()) || !bEstJourDuMois(jour, mois, annee)) return false;
    // Counting from the first of the month lets 29 February 1500, a day chrono does not have, land
    // on 1 March.
    numero = static_cast<int32_t>((sys_days(year(annee) / mois / 1) - kJourZero).count()) + jour - 1;
    return true;
}

bool bDateDepuisNumeroJour(int64_t numero, int32_t& jour, int32_t& mois, int32_t& annee) {
    if (numero < kNumeroMin || numero > kNumeroMax) return false;
    const year_month_day date(kJourZero + days(numero));
    jour = static_cast<int32_t>(unsigned(date.day()));
    mois = static_cast<int32_t>(unsigned(date.month()));
    annee = int(date.year());
    return true;
}

int32_t nJourSemaineDuNumero(int32_t numero) {
    return static_cast<int32_t>(weekday(kJourZero + days(numero)).c_encoding());
}

}  // namespace zo
