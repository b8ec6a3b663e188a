// runtime/time/date_time.h: the date and time that every model stores.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "runtime/time/calendar.h"

namespace zo {

inline constexpr int32_t kMsParSeconde = 1000;
inline constexpr int32_t kMsParMinute = 60 * kMsParSeconde;
inline constexpr int32_t kMsParHeure = 60 * kMsParMinute;
inline constexpr int32_t kMsParJour = 24 * kMsParHeure;

struct STDateHeureISO;

/// A broken-down time, with the milliseconds that `std::tm` has no room for.
struct STTempsDecompose : std::tm {
    int32_t millisecondes = 0;
};

/// A calendar date, each of whose fields is 0 while it is not set, and the milliseconds since midnight.
/// Operations that answer a number answer 0, or the result code of an invalid date (110) or time (111).
struct STDateHeure {
    /// YYYYMMDD.
    static constexpr size_t kChiffresDate = 8;
    /// YYYYMMDDHHMMSSmmm.
    static constexpr size_t kNombreChiffres = 17;

    uint8_t jour = 0;
    uint8_t mois = 0;
    uint16_t annee = 0;
    uint32_t millisecondes = 0;

    /// Nothing is checked.
    static constexpr STDateHeure De(int32_t annee, int32_t mois, int32_t jour, int32_t heure = 0, int32_t minute = 0,
                                    int32_t seconde = 0, int32_t milliseconde = 0) {
        return {static_cast<uint8_t>(jour), static_cast<uint8_t>(mois), static_cast<uint16_t>(annee),
                static_cast<uint32_t>(heure * kMsParHeure + minute * kMsParMinute + seconde * kMsParSeconde +
                                      milliseconde)};
    }
    /// From the two words of the stored form.
    static constexpr STDateHeure DepuisMots(uint32_t date, uint32_t millisecondes) {
        return {static_cast<uint8_t>(date), static_cast<uint8_t>(date >> 8), static_cast<uint16_t>(date >> 16),
                millisecondes};
    }
    /// Fields that are out of range are treated as the setters treat them.
    static STDateHeure DepuisSystemTime(const STHeureSysteme& heure);
    /// In local time.
    static STDateHeure Maintenant();
    static STDateHeure MaintenantUTC();

    /// Year x 65536 + month x 256 + day, which orders dates.
    constexpr uint32_t nMotDate() const { return uint32_t{annee} << 16 | uint32_t{mois} << 8 | jour; }
    constexpr int32_t nHeure() const { return static_cast<int32_t>(millisecondes / kMsParHeure); }
    constexpr int32_t nMinute() const { return static_cast<int32_t>(millisecondes / kMsParMinute % 60); }
    constexpr int32_t nSeconde() const { return static_cast<int32_t>(millisecondes / kMsParSeconde % 60); }
    constexpr int32_t nMilliseconde() const { return static_cast<int32_t>(millisecondes % kMsParSeconde); }
    constexpr bool bEstVide() const { return nMotDate() == 0 && millisecondes == 0; }
    bool bDateValide() const;

    bool operator==(const STDateHeure&) const = default;
    constexpr std::strong_ordering operator<=>(const STDateHeure& autre) const {
        return nMotDate() != autre.nMotDate() ? nMotDate() <=> autre.nMotDate() : millisecondes <=> autre.millisecondes;
    }

    // A time that is out of range is refused, and changes nothing.
    bool bSetHeure(int32_t heure);
    bool bSetMinute(int32_t minute);
    bool bSetSeconde(int32_t seconde);
    bool bSetMilliseconde(int32_t milliseconde);

    // A part of the date is stored even when it is refused, as the largest value of its field when it does not fit
    // there: cut to its low bits, a refused value could read as an accepted one. Once all three are set, the day is
    // cut to its month.
    bool bSetAnnee(int32_t valeur);
    bool bSetMois(int32_t valeur);
    bool bSetJour(int32_t valeur);

    /// False, and no change, when the year is not 1 to 9999 before and after. The day is cut to its month.
    bool bAjouteAnnees(int32_t n);
    /// The month moves even when the year is not set, which answers false; a year that the carry would take out of
    /// range leaves the date as it was.
    bool bAjouteMois(int32_t n);
    /// A date that is not set stays so. False, and no change, when the date is invalid before or after.
    bool bAjouteJours(int64_t n);
    /// The time of day always moves; whole days go through `bAjouteJours`.
    bool bAjouteMillisecondes(int64_t n);
    /// This less `autre`.
    int32_t nDifference(const STDateHeure& autre, int64_t& ecartMs) const;

    /// As `bNumeroJour`; 0 for an invalid date.
    int32_t nNumeroJour() const;
    /// 0 is Sunday.
    int32_t nJourSemaine() const;
    /// The ISO 8601 week, with the year that it belongs to and the weekday (1 is Monday).
    int32_t SemaineISO(int32_t& anneeISO, int32_t& semaine, int32_t& jourSemaine) const;
    int32_t SemaineISO() const;
    /// Dates before 15 October 1582 are read in the Julian calendar.
    int32_t nJourJulien() const;

    /// The 17 digits.
    std::u16string VersTexte() const;
    /// The same, save that a field wider than its place (a year of five digits, a time of a hundred hours or more)
    /// keeps all its digits: a message names the date that it was given, not another that the digits cut would name.
    std::u16string VersTexteComplet() const;
    /// The same with a terminator.
    void FormateChiffres(std::span<char16_t, kNombreChiffres + 1> tampon) const;
    /// YYYYMMDD, which a time may follow.
    int32_t nDepuisTexteDate(std::string_view texte);
    int32_t nDepuisTexteDate(std::u16string_view texte);
    /// HH, HHMM or HHMMSS, the last with up to three digits of a second.
    int32_t nDepuisTexteHeure(std::string_view texte);
    int32_t nDepuisTexteHeure(std::u16string_view texte);

    /// Gives UTC. It never fails: what is missing reads as 0, so ask `bDateValide` of the result.
    static int32_t nDepuisISO8601(STDateHeureISO& sortie, std::u16string_view texte);
    static int32_t nVersISO8601(const STDateHeureISO& date, std::u16string& sortie);

    /// From UTC to local time, and back, by the system's present rules. False, and no change, for an invalid date or
    /// one before 1601.
    bool bVersHeureLocale();
    bool bVersHeureUTC();

    STHeureSysteme VersSystemTime() const;
    /// A day or a month that is not set becomes the first. The weekday and the day of the year are -1.
    STTempsDecompose VersStructTm() const;

private:
    bool bSetPartieHeure(int32_t valeur, int32_t actuelle, int32_t limite, int32_t unite);
    void BorneJour();
};
static_assert(sizeof(STDateHeure) == 8 && offsetof(STDateHeure, annee) == 2 &&
              offsetof(STDateHeure, millisecondes) == 4);

struct STDateHeureISO {
    STDateHeure date;
    /// UTC less local time: negative in a zone that is ahead of UTC.
    int32_t biaisHeures = 0, biaisMinutes = 0;
    bool dateSeule = false;
};

/// Carries the fields that overflow as local time does, and fills the weekday and the day of the year.
STTempsDecompose NormaliseStructTm(const STTempsDecompose& temps);

/// The value of the `n` digits at a position. Digits that the text is too short for count as zeros with `bComplete`;
/// without it they make the answer 0.
int32_t nSubstringEnEntier(std::u16string_view texte, size_t position, size_t n, bool bComplete = false);
int32_t nSubstringAEnEntier(std::string_view texte, size_t position, size_t n, bool bComplete = false);

/// Fills `chiffres` with the last digits of a value, zeros in front.
void EcritChiffres(std::span<char16_t> chiffres, uint32_t valeur);

}  // namespace zo
