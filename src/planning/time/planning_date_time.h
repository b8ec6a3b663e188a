// planning/time/planning_date_time.h: the date and time of the schedulers, fine enough for an axis in microseconds.
#pragma once

#include "runtime/time/date_time.h"

namespace zo {

/// 23:59:59.000: where a whole day ends.
inline constexpr uint32_t kHeureFinJournee = kMsParJour - kMsParSeconde;
/// 23:59:00.000: from here on a time stands for the end of its day.
inline constexpr uint32_t kDerniereMinute = kMsParJour - kMsParMinute;
inline constexpr int32_t kNsParMs = 1'000'000;
inline constexpr int32_t kNsParMicroseconde = 1'000;

/// The date arithmetic is that of `STDateHeure`, and leaves the nanoseconds alone.
struct STDateHeurePlanning : STDateHeure {
    uint32_t nanosecondes = 0;  ///< Within the millisecond.

    constexpr STDateHeurePlanning() = default;
    constexpr STDateHeurePlanning(const STDateHeure& dateHeure, uint32_t ns = 0)
        : STDateHeure(dateHeure), nanosecondes(ns) {}

    /// Without the nanoseconds.
    constexpr const STDateHeure& DateHeure() const { return *this; }
    constexpr bool bEstVide() const { return STDateHeure::bEstVide() && nanosecondes == 0; }
    constexpr bool bMemeDate(const STDateHeure& autre) const { return nMotDate() == autre.nMotDate(); }

    bool operator==(const STDateHeurePlanning&) const = default;
    constexpr std::strong_ordering operator<=>(const STDateHeurePlanning& autre) const {
        const auto ordre = DateHeure() <=> autre.DateHeure();
        return ordre != 0 ? ordre : nanosecondes <=> autre.nanosecondes;
    }

    /// The same date at another time of day, with no nanoseconds.
    constexpr STDateHeurePlanning AvecHeure(uint32_t heureMs) const { return DepuisMots(nMotDate(), heureMs); }
    /// The same date at the time of `heure`, nanoseconds included.
    constexpr STDateHeurePlanning AvecHeureDe(const STDateHeurePlanning& heure) const {
        return {DepuisMots(nMotDate(), heure.millisecondes), heure.nanosecondes};
    }

    /// The time of day in hours; milliseconds are ignored.
    double dHeuresDecimales() const;
    /// To the second; 24 becomes 23:59:59.
    void SetHeuresDecimales(double heures);
    void SetHeureMillisecondes(int32_t ms);
    void SetHeureMicrosecondes(int64_t microsecondes);

    /// Midnight becomes 23:59:59 of the day before. These three answer whether they moved the value, which they do not
    /// past the first or the last day of the calendar.
    bool bReculeMinuit();
    /// The last second of a day becomes the next midnight.
    bool bAvanceFinJournee();
    /// The same for the last minute.
    bool bAvanceFinJourneeMinute();

    /// As `bAjouteJours` and `bAjouteAnnees`, except that a valid date that would leave the calendar stops at its first
    /// or its last day, so that the end of a period there is not its start.
    void AjouteJoursDansCalendrier(int64_t jours);
    void AjouteAnneesDansCalendrier(int32_t annees);
    /// The same for a length of time: a valid date that it would take past the calendar stops on its last day, at the
    /// time of day that it would have had, or at that day's last second when this time is not later.
    void AjouteMillisecondesDansCalendrier(int64_t millisecondes);

    /// 0 for a date that is empty or invalid.
    int32_t nNumeroJourValeur() const;

    std::u16string sGetDateAAAAMMJJ() const;
    std::u16string sGetHeureHHMM() const;
    /// YYYYMMDD, which a time may follow. Answers 0, 110 for a bad date or 111 for a bad time.
    int32_t nDateHeureDepuisChaine(std::u16string_view texte);
    /// Reads the first eight characters, a day from 1 January of the year 1 to the end of 9999. A refusal changes
    /// nothing.
    bool bDateDepuisChaineAAAAMMJJ(std::u16string_view texte);
    /// HH, HHMM or HHMMSS, the last with up to three digits of a second. A refusal changes nothing.
    bool bHeureDepuisChaine(std::u16string_view texte);
    /// The same for a bound of an hour range, which has 2, 4, 6, 8 or 9 characters.
    bool bHeureDepuisChaineCompletee(std::u16string_view texte);
    /// HHMMSS and a fraction of a second, with no check of the text's form; hours past 23, or minutes or seconds past
    /// 59, change nothing.
    void HeureDepuisChaine(std::u16string_view texte);
};

struct STEcartDateHeure {
    int64_t millisecondes = 0;
    int32_t nanosecondes = 0;  ///< Of either sign.
};

/// `a` less `b`.
STEcartDateHeure DifferenceDateHeure(const STDateHeurePlanning& a, const STDateHeurePlanning& b);

/// The date word of YYYYMMDD, with no check of the text's form; 0 for a day that the calendar does not have.
uint32_t nDateChaineVersEntier(std::u16string_view texte);

struct STIntervalleDateHeure {
    STDateHeurePlanning debut, fin;
};

/// Both ends are included.
constexpr bool bDansIntervalleDateHeure(const STIntervalleDateHeure& intervalle, const STDateHeurePlanning& moment) {
    return intervalle.debut <= moment && moment <= intervalle.fin;
}

}  // namespace zo
