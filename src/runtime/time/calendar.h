// runtime/time/calendar.h: month lengths, and the day number through which all date arithmetic goes.
#pragma once

#include <cstdint>

namespace zo {

inline constexpr int32_t kAnneeMax = 9999;

constexpr bool bEstBissextileGregorien(int32_t annee) {
    return annee % 4 == 0 && (annee % 100 != 0 || annee % 400 == 0);
}

/// Every fourth year before 1583.
constexpr bool bEstBissextile(int32_t annee) {
    return annee < 1583 ? annee % 4 == 0 : bEstBissextileGregorien(annee);
}

/// 0 when there is no such month.
int32_t nJoursDansMois(int32_t mois, int32_t annee);

/// Packs a date as year x 65536 + month x 256 + day; false when it does not exist. The year may be 0.
bool bCompacteDate(uint32_t& mot, int32_t annee, int32_t mois, int32_t jour);

/// Counts Gregorian days, before 1583 too; 1 January 1800 is 1. A 29 February that only the Julian calendar has counts
/// as 1 March. False when the month has no such day or, with `bVerifie`, when the year is not 1 to 9999.
bool bNumeroJour(int32_t jour, int32_t mois, int32_t annee, int32_t& numero, bool bVerifie = true);
/// The inverse, from the year 1 to the first day after 9999.
bool bDateDepuisNumeroJour(int64_t numero, int32_t& jour, int32_t& mois, int32_t& annee);

/// 0 is Sunday.
int32_t nJourSemaineDuNumero(int32_t numero);

}  // namespace zo
