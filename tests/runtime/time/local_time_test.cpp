// tests/runtime/time/local_time_test.cpp: time zones and the clock.
#include "runtime/time/local_time.h"

#include <gtest/gtest.h>
#include <time.h>

#include "platform/last_error.h"
#include "runtime/time/date_time.h"
#include "tests/support/system_zone.h"

namespace zo {
namespace {

using test::SystemZone;

// Compares local time with the system's zone database through a year, then checks transitions,
// refusals and the current time under fixed zones and clocks, which are set up as locals of the
// scope that needs them. The conversions work in place and return false on refusal. In this zone
// the biases are minutes to add to local time to reach UTC, -60 in winter and -60 more in summer;
// each transition gives month, weekday, week and hour, with 0 for Sunday and 5 for the last week.
constexpr STFuseauHoraire kParis{.biais = -60, .versStandard = {10, 0, 5, 3}, .versEte = {3, 0, 5, 2}, .biaisEte = -60};

TEST(LocalTime, AgreesWithTheZoneDatabaseThroughAYear) {
    constexpr time_t kStartOf2025 = 1735689600, kHalfHour = 1800;
    // The clock stands in July 2024 while the dates are in 2025: the conversion must go by the
    // date it is given, not by the present.
    const CHorlogeFixee clock({2024, 7, 0, 1});
    for (const char* name : {"Europe/Paris", "Europe/Dublin", "America/New_York", "Australia/Sydney",
                             "Australia/Lord_Howe", "Pacific/Chatham", "Asia/Kolkata"}) {
        const SystemZone zone(name);
        STDateHeure utc = STDateHeure::De(2025, 1, 1);
        // The C time and the date advance together by half an hour, fine enough to meet
        // transitions and offsets that are not on the hour.
        for (time_t t = kStartOf2025; utc.annee == 2025; t += kHalfHour, utc.bAjouteMillisecondes(kHalfHour * 1000)) {
            tm e;
            localtime_r(&t, &e);
            STDateHeure local = utc;
            ASSERT_TRUE(local.bVersHeureLocale());
            ASSERT_TRUE(local == STDateHeure::De(e.tm_year + 1900, e.tm_mon + 1, e.tm_mday, e.tm_hour, e.tm_min))
                << name << " at " << t;
        }
    }
}

TEST(LocalTime, ComparesADateWithATransition) {
    // The weekday decides how the third field is read: 0 to 6 makes it a week of the month, while
    // 7 makes it a day of the month, here the 10th.
    constexpr STTransition kLastSundayOfFebruaryAt2{2, 0, 5, 2, 0}, kThe10thOfMarchAt1And30{3, 7, 10, 1, 30};
    const auto at = [](uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second = 0) {
        return STHeureSysteme{
            .annee = 2024, .mois = month, .jour = day, .heure = hour, .minute = minute, .seconde = second};
    };
    const struct {
        STHeureSysteme date;
        STTransition transition;
        int32_t order;
    } cases[] = {
        // The fifth Sunday of February 2024 is not in it, so the last is the 25th.
        {at(2, 25, 2, 0), kLastSundayOfFebruaryAt2, 0},
        {at(2, 25, 1, 59, 59), kLastSundayOfFebruaryAt2, -1},
        // The seconds of the date count against a transition that has none.
        {at(2, 25, 2, 0, 1), kLastSundayOfFebruaryAt2, 1},
        {at(1, 31, 23, 0), kLastSundayOfFebruaryAt2, -1},
        {at(3, 10, 1, 30), kThe10thOfMarchAt1And30, 0},
        {at(3, 9, 23, 59), kThe10thOfMarchAt1And30, -1},
        {at(3, 11, 0, 0), kThe10thOfMarchAt1And30, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nCompareDateTransition(c.date, c.transition), c.order)
            << c.date.mois << "-" << c.date.jour << " " << c.date.heure << ":" << c.date.minute << ":"
            << c.date.seconde;
    }
}

TEST(LocalTime, GoesBackToUtcAroundTheTransitions) {
    const CFuseauFixe zone(kParis);
    const struct {
        // All at half past. On 31 March, 1:30 is still winter time and 3:30 is summer time, two
        // hours ahead. On 27 October 2:30 happens twice and is taken as summer time, giving 0:30.
        int month, day, localHour, utcHour;
    } cases[] = {{3, 31, 1, 0}, {3, 31, 3, 1}, {10, 27, 2, 0}, {10, 27, 3, 2}};
    for (const auto& c : cases) {
        STDateHeure date = STDateHeure::De(2024, c.month, c.day, c.localHour, 30);
        ASSERT_TRUE(date.bVersHeureUTC());
        EXPECT_EQ(date.nHeure(), c.utcHour) << c.month << " " << c.localHour;
    }
}

TEST(LocalTime, RefusesBadDatesAndBadRules) {
    EXPECT_FALSE(STDateHeure().bVersHeureLocale());
    // A year as early as 1600 is refused even though the date itself is valid.
    EXPECT_FALSE(STDateHeure::De(1600, 6, 1).bVersHeureUTC());
    {
        const CFuseauFixe paris(kParis);
        const STDateHeure last = STDateHeure::De(9999, 12, 31, 23, 30);
        STDateHeure date = last;
        EXPECT_FALSE(date.bVersHeureLocale());
        // One hour more would pass the end of 9999, so the date is left as it was; an hour
        // earlier, 22:30 still fits and becomes 23:30.
        EXPECT_EQ(date, last);
        date = STDateHeure::De(9999, 12, 31, 22, 30);
        EXPECT_TRUE(date.bVersHeureLocale());
        EXPECT_EQ(date, last);
    }
    // A zone with summer time needs both transitions, each in a week from 1 to 5.
    const STFuseauHoraire badRules[] = {
        {.versEte = {3, 0, 5, 2}},
        {.versStandard = {0, 0, 5, 3}, .versEte = {3, 0, 5, 2}},
        {.versStandard = {10, 0, 6, 3}, .versEte = {3, 0, 5, 2}},
        {.versStandard = {10, 0, 5, 3}, .versEte = {3, 0, 0, 2}},
    };
    for (const auto& rules : badRules) {
        const CFuseauFixe zone(rules);
        // Cleared in each round, so that the code read below comes from this conversion and not
        // from the round before.
        SetDerniereErreur(0);
        EXPECT_FALSE(STDateHeure::De(2024, 6, 1).bVersHeureLocale());
        EXPECT_EQ(nDerniereErreur(), kErreurParametreInvalide);
    }
}

TEST(LocalTime, NowFollowsTheClock) {
    // Read before the clock is fixed, so this one is the real time.
    EXPECT_GE(STDateHeure::MaintenantUTC().annee, 2024);
    const CFuseauFixe zone(kParis);
    // The fixed time is UTC. Paris is two hours ahead in June, so 22:59:59.999 is 00:59:59.999 on
    // 1 July, and 2 ms more give 01:00:00.001.
    CHorlogeFixee clock({2024, 6, 0, 30, 22, 59, 59, 999});
    const uint64_t ticks = nCompteurMillisecondes();
    clock.Avance(2);
    EXPECT_EQ(STDateHeure::Maintenant().VersTexte(), u"20240701010000001");
    // The millisecond counter follows the fixed clock too, so exactly 2 have passed however long
    // the test took.
    EXPECT_EQ(nCompteurMillisecondes() - ticks, 2u);
}

}  // namespace
}  // namespace zo
