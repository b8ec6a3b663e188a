// tests/gantt/calendar_test.cpp: the working calendar of a Gantt model.
#include "tests/gantt/chart.h"

namespace zo::test {
namespace {

using enum EUniteDuree;

// Checks the working-time arithmetic of a Gantt model: where a task of a given duration ends, how
// long a span lasts and when work can next begin. The constructor gives the resources different
// hours and absences, mostly around Monday 4 March 2024, and the tests pick a resource by its
// index. Table-driven cases go through endOf and nextWork, which turn the calendar's output
// parameters into return values, while other tests call the model directly. GoogleTest builds a
// fresh fixture for each test, so opened weekends or cleared absences do not reach the next one.
class GanttCalendar : public Chart {
protected:
    // Enumerators double as resource indexes, so their order matters. Some expectations carry the
    // bare number: the Never context compares with 0, which is kPlain, and an expected event ends
    // in 1, which is kLunches. kAwayMondayEvening also serves as the last index, in the
    // constructor's loop and in the check of a resource that does not exist.
    enum {
        kPlain,
        kLunches,
        kOffTuesday,
        kLeavesMonday,
        kAwayTuesdayMorning,
        kLunchesLeavesMonday,
        kToMidnight,
        kBackWednesdayNoon,
        kAwayMondayEvening,
    };

    GanttCalendar() {
        // Appending from kResources on makes each new index equal its enumerator, provided the
        // base fixture has already added the rows below. The hours and absences that follow
        // address resources by index, so they must come after this loop.
        for (int i = kResources; i <= kAwayMondayEvening; ++i)
            model->nAjouteRessourceTexte(sFormate(u"%d", i), kALaFin);
        model->bSetPlageHoraireTravail(u"08", u"18");
        // The break leaves nine hours a day: ten hours from Monday 8:00 leave one for Tuesday and
        // end at 9:00.
        model->bSetHorairesRessourceGantt(kLunches, u"08", u"12", u"13", u"18");
        // Equal bounds at midnight take out the whole day, so the next work after Monday 19:00 is
        // on Wednesday at 8:00.
        model->AjouteAbsenceRessource(kOffTuesday, march(5), march(5));
        // The end, midnight of the same day, lies before the start, yet the absence lasts for the
        // rest of that day: eight hours from Monday 8:00 use six by 14:00 and end on Tuesday at
        // 10:00.
        model->AjouteAbsenceRessource(kLeavesMonday, march(4, 14), march(4));
        // Twelve hours from Monday 8:00 leave two for Tuesday, and 8:00 plus two falls inside this
        // absence. The expected end counts both from 11:00 and is 13:00; the hour from 8:00 to
        // 9:00 is not credited.
        model->AjouteAbsenceRessource(kAwayTuesdayMorning, march(5, 9), march(5, 11));
        model->bSetHorairesRessourceGantt(kLunchesLeavesMonday, u"08", u"12", u"13", u"18");
        // Starts inside the lunch break, so Monday's work stops at 12:00: six hours from 8:00
        // leave two and end on Tuesday at 10:00.
        model->AjouteAbsenceRessource(kLunchesLeavesMonday, march(4, 12, 30), march(4));
        // A day that stops at 23:59 counts as reaching midnight: three hours from 22:00 use two on
        // Monday and end on Tuesday at 9:00, not 9:01.
        model->bSetHorairesRessourceGantt(kToMidnight, u"08", u"2359", {}, {});
        model->AjouteAbsenceRessource(kBackWednesdayNoon, march(4, 14), march(6, 12));
        // Ends exactly at closing time, so a search from 9:00 on the 13th goes on to 8:00 on the
        // 14th.
        model->AjouteAbsenceRessource(kBackWednesdayNoon, march(11, 14), march(13, 18));
        model->AjouteAbsenceRessource(kAwayMondayEvening, march(4, 14), march(4, 19));
    }

    /// A case of `CalculeFin`.
    struct Ending {
        const char* what;
        int resource;
        STDateHeurePlanning start;
        // Built from kHour and kDay whatever the unit, which decides what time uses it up. In
        // JoursOuvres a day is kDay, not ten working hours: 22 * kHour from Monday 10:00 end on
        // Tuesday at 8:00.
        int64_t duration;
        EUniteDuree unit;
        STDateHeurePlanning end;
    };

    STDateHeurePlanning endOf(const STDateHeurePlanning& start, int64_t duration, EUniteDuree unit, int resource = 0) {
        STDateHeurePlanning end;
        model->pclGetCalendrier().CalculeFin(start, duration, unit, resource, end);
        return end;
    }
    // Takes the moment by value because ProchainDebutTravail moves it in place; one already in
    // working time comes back unchanged.
    STDateHeurePlanning nextWork(STDateHeurePlanning moment, int resource) {
        model->pclGetCalendrier().ProchainDebutTravail(resource, moment);
        return moment;
    }
};

TEST_F(GanttCalendar, EndsATask) {
    // A whole number of days keeps the time of day, but a start at opening time ends at closing
    // time and a start at midnight ends at 23:59:59. Two days from Friday 8:00 thus end on Monday
    // at 18:00, not on Tuesday at 8:00.
    const Ending cases[] = {
        {"elapsed time", kPlain, march(8, 8), 30 * kHour, TempsEcoule, march(9, 14)},
        {"a full day's hours", kPlain, march(4, 8), 10 * kHour, HeuresOuvrees, march(4, 18)},
        {"over a night", kPlain, march(4, 8), 12 * kHour, HeuresOuvrees, march(5, 10)},
        {"thirds of an hour", kPlain, march(4, 17, 40), kHour * 2 / 3, HeuresOuvrees, march(5, 8, 20)},
        {"over a weekend", kPlain, march(8, 8), 12 * kHour, HeuresOuvrees, march(11, 10)},
        {"from a Saturday", kPlain, march(9, 15), 2 * kHour, HeuresOuvrees, march(11, 10)},
        {"over lunch", kLunches, march(4, 11), 2 * kHour, HeuresOuvrees, march(4, 14)},
        {"over lunch and a night", kLunches, march(4, 8), 10 * kHour, HeuresOuvrees, march(5, 9)},
        {"over a day off", kOffTuesday, march(4, 8), 12 * kHour, HeuresOuvrees, march(6, 10)},
        {"done before leaving", kLeavesMonday, march(4, 8), 4 * kHour, HeuresOuvrees, march(4, 12)},
        {"cut by leaving", kLeavesMonday, march(4, 8), 8 * kHour, HeuresOuvrees, march(5, 10)},
        {"cut by leaving, longer", kLeavesMonday, march(4, 8), 12 * kHour, HeuresOuvrees, march(5, 14)},
        {"ending in an absence", kAwayTuesdayMorning, march(4, 8), 12 * kHour, HeuresOuvrees, march(5, 13)},
        {"after lunch, gone since", kLunchesLeavesMonday, march(4, 8), 6 * kHour, HeuresOuvrees, march(5, 10)},
        {"after lunch, gone by the evening", kLunchesLeavesMonday, march(4, 8), 10 * kHour, HeuresOuvrees,
         march(5, 15)},
        {"work that stops at 23:59", kToMidnight, march(4, 22), 3 * kHour, HeuresOuvrees, march(5, 9)},
        {"a day's hours that reach an evening absence", kAwayMondayEvening, march(4, 8), 10 * kHour, HeuresOuvrees,
         march(5, 12)},
        {"resumed on the afternoon of a return", kBackWednesdayNoon, march(4, 9), 6 * kHour, HeuresOuvrees,
         march(6, 13)},
        {"days over a weekend", kPlain, march(8, 8), 2 * kDay, JoursOuvres, march(11, 18)},
        {"days over a day off", kOffTuesday, march(4, 8), 2 * kDay, JoursOuvres, march(6, 18)},
        {"a day from mid-morning", kPlain, march(4, 10), kDay, JoursOuvres, march(5, 10)},
        {"a day from midnight", kPlain, march(4), kDay, JoursOuvres, march(4, 23, 59, 59)},
        {"no day from midnight", kPlain, march(5), 0, JoursOuvres, march(5)},
        {"a fraction that ends at night", kPlain, march(4, 17), 5 * kDay / 2, JoursOuvres, march(6, 8)},
        {"a day and a half that ends at night", kPlain, march(4, 17), 3 * kDay / 2, JoursOuvres, march(6, 5)},
        {"less than a day, to the next start", kPlain, march(4, 10), 22 * kHour, JoursOuvres, march(5, 8)},
        {"a fraction from after the day's work", kPlain, march(4, 19), 3 * kDay / 2, JoursOuvres, march(6, 20)},
    };
    for (const auto& c : cases) EXPECT_EQ(endOf(c.start, c.duration, c.unit, c.resource), c.end) << c.what;

    // Comes after the table because it changes the model's scale. On this scale working hours run
    // on like elapsed time, past the 18:00 closing.
    model->SetEchelle(EEchelle::Secondes, march(4), 0);
    EXPECT_EQ(endOf(march(8, 8), 12 * kHour, HeuresOuvrees), march(8, 20)) << "a numeric axis";
}

TEST_F(GanttCalendar, StopsLookingAfterItsLimits) {
    // 2,001 days from a Monday hold 571 days of weekends.
    STDateHeurePlanning pushed = march(4, 10);
    // Weekends are skipped only within those 2,001 days: 285 full weeks hold 570 weekend days, and
    // the six days left add one Saturday. After that each calendar day counts as worked.
    pushed.bAjouteJours(3000 + 571);
    EXPECT_EQ(endOf(march(4, 10), 3000 * kDay, JoursOuvres), pushed);

    for (const int weekend : {0, 6}) model->SetJourOuvre(weekend, true, nullptr);
    // The nights are skipped only up to a limit too. Ten hours a day make 1,010 by the evening of
    // 12 June; the last 20 run unbroken from 8:00 on 13 June to 4:00 on the 14th, where skipping
    // that night as well would give 18:00.
    EXPECT_EQ(endOf(march(4, 8), 1030 * kHour, HeuresOuvrees).DateHeure(), STDateHeure::De(2024, 6, 14, 4));
}

// Closing time and the start of a break are not working moments, but the end of an absence can be:
// Friday 18:00 moves to Monday 8:00, while Wednesday 9:00 moves to the return at 12:00.
TEST_F(GanttCalendar, FindsTheNextWorkingMoment) {
    const struct {
        int resource;
        STDateHeurePlanning from, next;
    } cases[] = {
        {kPlain, march(4, 6), march(4, 8)},
        {kPlain, march(4, 9, 30), march(4, 9, 30)},
        {kPlain, march(8, 18), march(11, 8)},
        {kLunches, march(4, 12), march(4, 13)},
        {kOffTuesday, march(4, 19), march(6, 8)},
        {kLeavesMonday, march(4, 15), march(5, 8)},
        {kSansRessource, march(9, 9), march(11, 8)},
        {kBackWednesdayNoon, march(5, 10), march(6, 12)},
        {kBackWednesdayNoon, march(6, 9), march(6, 12)},
        {kBackWednesdayNoon, march(13, 9), march(14, 8)},
    };
    for (const auto& c : cases) EXPECT_EQ(nextWork(c.from, c.resource), c.next) << c.resource;
}

TEST_F(GanttCalendar, NeverGoesBackAtTheEndOfTheCalendar) {
    // The calendar's last days are a Thursday and a Friday. Work past the last night counts as done in time; an end
    // that would fall after the calendar is on its last day, in elapsed time or in days at the time of day it would
    // have had, or at the last second when that is not after the start; in days, that time is the one that the rules
    // of a working end give within the calendar. Hours that the calendar cannot hold end at its last second, not
    // before the last day's work that fewer hours would end at.
    const auto last = [](int day, int hour) -> STDateHeurePlanning { return STDateHeure::De(9999, 12, day, hour); };
    const STDateHeurePlanning lastSecond = STDateHeure::De(9999, 12, 31, 23, 59, 59);
    model->AjouteAbsenceRessource(kPlain, last(31, 14), last(31, 16));
    // Leaves no work after noon: twelve hours from 8:00 use four, and with no later day for the
    // other eight the end is the last second.
    model->AjouteAbsenceRessource(kOffTuesday, last(31, 12), STDateHeure::De(9999, 12, 31, 23, 59, 59));
    // A whole day off with no day after it to move to: twelve hours from Thursday 8:00 leave two,
    // which are still placed on this Friday and end at 10:00.
    model->AjouteAbsenceRessource(kLeavesMonday, last(31, 0), last(31, 0));
    EXPECT_EQ(nextWork(last(31, 15), kPlain), last(31, 16)) << "inside an absence on the last day";
    // With a lunch break, twelve hours from Friday 8:00 use nine by 18:00 and the other three run
    // on to 21:00. Fifteen and a half would leave six and a half, pass midnight and be cut to the
    // last second.
    const Ending cases[] = {
        {"elapsed time past the end", kPlain, last(30, 8), 5 * kDay, TempsEcoule, last(31, 8)},
        {"elapsed time past the end of the last day", kPlain, last(31, 8), kDay, TempsEcoule, lastSecond},
        {"days past the end", kPlain, last(30, 8), 5 * kDay, JoursOuvres, last(31, 18)},
        {"days past the end, as long as the calendar", kPlain, last(30, 8), 2 * kDay, JoursOuvres, last(31, 18)},
        {"a day from the last morning", kPlain, last(31, 8), kDay, JoursOuvres, last(31, 18)},
        {"days past the end at midnight", kPlain, last(30, 0), 5 * kDay, JoursOuvres, lastSecond},
        {"days past the end from mid-morning", kPlain, last(30, 10), 5 * kDay, JoursOuvres, last(31, 10)},
        {"hours past the last night", kLunches, last(31, 8), 12 * kHour, HeuresOuvrees, last(31, 21)},
        {"hours within the last day", kLunches, last(30, 8), 10 * kHour, HeuresOuvrees, last(31, 9)},
        {"hours past an absence that ends the calendar", kOffTuesday, last(31, 8), 12 * kHour, HeuresOuvrees,
         lastSecond},
        {"hours past the end after a night", kPlain, last(30, 8), 30 * kHour, HeuresOuvrees, lastSecond},
        {"hours past the end after a break", kLunches, last(31, 8), 15 * kHour + kHour / 2, HeuresOuvrees, lastSecond},
        {"more than a day's hours past the end", kPlain, last(31, 8), 26 * kHour, HeuresOuvrees, lastSecond},
        {"more than a day's hours past a break", kLunches, last(31, 8), 26 * kHour, HeuresOuvrees, lastSecond},
        {"days onto a last day off", kLeavesMonday, last(30, 8), kDay + kDay / 2, JoursOuvres, last(31, 20)},
        {"hours onto a last day off", kLeavesMonday, last(30, 8), 12 * kHour, HeuresOuvrees, last(31, 10)},
    };
    for (const auto& c : cases) EXPECT_EQ(endOf(c.start, c.duration, c.unit, c.resource), c.end) << c.what;
}

TEST_F(GanttCalendar, EndsADurationAtEitherEndOf64Bits) {
    // No end is computed with a sum that 64 bits overflow; each stays in the calendar, and a long task ends no sooner
    // than it starts.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min(), kMax = std::numeric_limits<int64_t>::max();
    const STDateHeurePlanning lastSecond = STDateHeure::De(9999, 12, 31, 23, 59, 59);
    for (const EUniteDuree unit : {TempsEcoule, HeuresOuvrees, JoursOuvres}) {
        // The extreme values lie within a day of the limits: kMax - kDay + 1 plus one more day
        // would pass kMax by one.
        for (const int64_t duration : {kMin, kMin + 1, kMin + kDay - 1, -kDay, kMax - kDay + 1, kMax - 1, kMax}) {
            for (const auto& start : {march(4, 10), STDateHeurePlanning(STDateHeure::De(1, 1, 1)), lastSecond}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(unit) << " " << duration);
                const STDateHeurePlanning end = endOf(start, duration, unit, kLunches);
                EXPECT_TRUE(end.bDateValide());
                if (duration > 0) {
                    EXPECT_GE(end, start);
                }
            }
        }
        // And back: the calendar's whole span, either way.
        const STDateHeurePlanning first = STDateHeure::De(1, 1, 1);
        for (const auto& [from, to] : {std::pair(first, lastSecond), std::pair(lastSecond, first)}) {
            int64_t duration = 0;
            model->pclGetCalendrier().CalculeDuree(from, to, unit, kLunches, duration);
            // Compares only the sign, so a span that wrapped round to the opposite sign would fail
            // here.
            EXPECT_EQ(duration > 0, from < to) << static_cast<int>(unit);
        }
    }
}

TEST_F(GanttCalendar, GivesUpOnAResourceThatTheControlNeverAllows) {
    // Refuses kPlain at any moment, so a search for its next working time has nothing to find.
    struct Never final : CObjetRefCompte<IContexteRessources> {
        bool bRessourceIndisponible(const STDateHeurePlanning&, int32_t resource) override { return resource == 0; }
    };
    model->SetContexteRessources(Cree<Never>().get());
    // Giving up leaves the moment as it was, although 9 March is a Saturday. The next check shows
    // that other resources still move on to Monday.
    EXPECT_EQ(nextWork(march(9, 9), kPlain), march(9, 9));
    EXPECT_EQ(nextWork(march(9, 9), kLunches), march(11, 8));
}

// Friday 8:00 to Monday 10:00 is 74 hours on the clock but 12 of work, ten on Friday and two on
// Monday. In days, closed days and days off drop out: Monday 8:00 to Thursday 8:00 without Tuesday
// is two.
TEST_F(GanttCalendar, MeasuresATask) {
    const struct {
        int resource;
        STDateHeurePlanning start, end;
        EUniteDuree unit;
        int64_t duration;
    } cases[] = {
        {kPlain, march(8, 8), march(11, 10), TempsEcoule, 74 * kHour},
        {kPlain, march(8, 8), march(11, 10), HeuresOuvrees, 12 * kHour},
        {kLunches, march(4, 9), march(4, 15), HeuresOuvrees, 5 * kHour},
        {kPlain, march(8, 8), march(12, 8), JoursOuvres, 2 * kDay},
        {kPlain, march(8), march(9), JoursOuvres, kDay},
        {kOffTuesday, march(4, 8), march(7, 8), JoursOuvres, 2 * kDay},
    };
    for (const auto& c : cases) {
        int64_t duration = 0;
        model->pclGetCalendrier().CalculeDuree(c.start, c.end, c.unit, c.resource, duration);
        // Prints the case's index as a difference of addresses, which needs c to be a reference
        // into the array and not a copy.
        EXPECT_EQ(duration, c.duration) << &c - cases;
    }
}

TEST_F(GanttCalendar, TellsTheControlEachResourcesHours) {
    STDateHeurePlanning from, to;
    // Captures by reference, so each call reads what the latest getter wrote.
    const auto hours = [&] { return std::pair(from.nHeure(), to.nHeure()); };
    for (const int noBreak : {kPlain, kToMidnight}) EXPECT_FALSE(model->bGetPauseRessource(noBreak, from, to));
    ASSERT_TRUE(model->bGetPauseRessource(kLunches, from, to));
    EXPECT_EQ(hours(), std::pair(12, 13));
    model->GetHorairesRessource(kLunches, from, to);
    EXPECT_EQ(hours(), std::pair(8, 18));
    model->GetHorairesRessourceJour(kLeavesMonday, march(4), from, to);
    EXPECT_EQ(hours(), std::pair(8, 14));
    // The last argument limits these hours to day 1, Monday. Tuesday keeps 8:00 to 23:59, whose
    // hour reads as 23.
    ASSERT_TRUE(model->bSetHorairesRessource(kToMidnight, u"10", u"16", {}, {}, 1));
    for (const auto& [day, expected] : {std::pair{4, std::pair(10, 16)}, {5, std::pair(8, 23)}}) {
        model->GetHorairesRessourceJour(kToMidnight, march(day), from, to);
        EXPECT_EQ(hours(), expected) << "a Monday's own hours, then every day's";
    }
    model->AjouteAbsenceRessource(kPlain, march(6), march(7, 11));
    // The absence began the day before and ends at 11:00 on this Thursday, so it cuts the start of
    // the day and leaves 11 to 18.
    model->GetHorairesRessourceJourAbsence(kPlain, march(7), from, to);
    EXPECT_EQ(hours(), std::pair(11, 18));

    EXPECT_TRUE(model->bRessourceAbsente(kLeavesMonday, march(4, 15)));
    EXPECT_FALSE(model->bRessourceAbsente(kLeavesMonday, march(4, 13)));
    model->VideAbsencesRessources();
    EXPECT_FALSE(model->bRessourceAbsente(kLeavesMonday, march(4, 15)));
}

TEST_F(GanttCalendar, RefusedHoursTakeTheResourcesOwnAwayAndTellTheControl) {
    // Discards whatever the set-up reported, so the next take holds only the events of the refused
    // call.
    listener.take();
    EXPECT_FALSE(model->bSetHorairesRessourceGantt(kLunches, u"18", u"08", {}, {}));
    EXPECT_THAT(listener.take(), testing::ElementsAre("HorairesRessourceGanttModifies 1"));
    STDateHeurePlanning from, to;
    // The lost break is what shows the change: the resource's own hours also ran from 8 to 18,
    // like the calendar's that it falls back on.
    EXPECT_FALSE(model->bGetPauseRessource(kLunches, from, to));
    model->GetHorairesRessource(kLunches, from, to);
    EXPECT_EQ(std::pair(from.nHeure(), to.nHeure()), std::pair(8, 18));

    // Nothing of its own was there to lose, or no such resource.
    EXPECT_FALSE(model->bSetHorairesRessourceGantt(kPlain, u"18", u"08", {}, {}));
    EXPECT_FALSE(model->bSetHorairesRessourceGantt(kAwayMondayEvening + 1, u"08", u"12", {}, {}));
    EXPECT_THAT(listener.take(), testing::IsEmpty());
}

TEST_F(GanttCalendar, KeepsOneWorkingDay) {
    for (int day = 1; day <= 4; ++day) model->SetJourOuvre(day, false, &error);
    // Numbers outside 0 to 6 are ignored without an error and read back as not working.
    for (const int noDay : {-1, 7}) {
        model->SetJourOuvre(noDay, true, &error);
        EXPECT_FALSE(model->bGetJourOuvre(noDay));
    }
    EXPECT_EQ(takeError(), 0u);
    // Friday is the last working day left, so closing it is refused with an error and it stays
    // open: the search from Monday lands on Friday 8 March.
    model->SetJourOuvre(5, false, &error);
    EXPECT_EQ(takeError(), 700062u);
    EXPECT_EQ(nextWork(march(4, 9), kPlain), march(8, 8));
}

}  // namespace
}  // namespace zo::test
