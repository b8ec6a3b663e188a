// tests/planning_model/grid_test.cpp: the hours, views, pages, steps, periods and saved settings of a scheduler.
#include "abi/planning/gantt.h"
#include "runtime/errors/messages.h"
#include "tests/planning_model/fixture.h"

namespace zo::test {
namespace {

// Unsigned like the words of the saved settings, so its multiples fit in their lists without a
// narrowing conversion.
constexpr uint32_t kHour = kMsParHeure;

TEST_F(Planning, StartsAsAWorkingWeekFromToday) {
    // Starts with some text, to show that reading an empty option replaces what the caller had.
    CXString optionText(u"stale");
    model.GetTexteOption(optionText);
    EXPECT_EQ(model.nGetVersionInterface(), 18u);
    // Today is Wednesday the 13th. The week goes back to Monday the 11th and its five days end on
    // Friday the 15th.
    EXPECT_EQ(displayed(), "03-11 07:00 to 03-15 20:00");
    EXPECT_EQ(text(model.pGetPremierJourMois()), "03-01 00:00");
    EXPECT_THAT(
        (std::vector<int64_t>{int64_t(model.nGetMode()), model.nGetNbJours(), model.nGetPremierJourSemaine(),
                              model.pGetDebutHorairesTravail().nHeure(), model.pGetFinHorairesTravail().nHeure(),
                              model.nGetPasTemps(kPas1), model.nGetPasTemps(kPas2), model.nGetOption1(),
                              model.nGetOption2(), model.nGetOption3(), model.nGetOption4(), model.nGetOption5(),
                              model.bGetHorairesActifs(), model.nGetNbRendezVous(), model.bAJoursChomes()}),
        ElementsAre(1, 5, 1, 8, 18, 30, 30, 1, 0, 1, 0, 0, 1, 0, 0));
    EXPECT_EQ(optionText.Vue(), u"");
    EXPECT_EQ(model.pclGetRessources(), nullptr);
    EXPECT_EQ(model.pclGetInterfaceGantt(), nullptr);

    // Options 1, 2 and 3 start again otherwise than a new model has them, and silently.
    EXPECT_TRUE(model.bReinitialiseOptions());
    EXPECT_THAT((std::vector{model.nGetOption1(), model.nGetOption2(), model.nGetOption3()}), ElementsAre(0, 1, 1));
    EXPECT_THAT(heard.take(), IsEmpty());
}

TEST_F(Planning, AnEmptyHourRangeIsRefusedAndLeavesOneHour) {
    // Unlike refused working hours, this call answers false and still changes the range. A start
    // in the last hour of the day leaves no room for an hour after it, so it becomes 22:00 and the
    // end 23:00.
    EXPECT_FALSE(model.bSetPlageHoraire(u"2330", u"1000"));
    EXPECT_EQ(displayed(), "03-11 22:00 to 03-15 23:00");
    // The end cannot be read, but the start can and is taken; the end stays at the 23:00 left by
    // the call before.
    EXPECT_FALSE(model.bSetPlageHoraire(u"06", u"123"));
    EXPECT_EQ(displayed(), "03-11 06:00 to 03-15 23:00");
    // A start in the hour of 22 stays; an end equal to the start is none after it.
    EXPECT_FALSE(model.bSetPlageHoraire(u"2230", u"1000"));
    EXPECT_EQ(displayed(), "03-11 22:30 to 03-15 23:30");
    // Equal bounds count as empty, so the end becomes one hour after the start.
    EXPECT_FALSE(model.bSetPlageHoraire(u"10", u"10"));
    EXPECT_EQ(displayed(), "03-11 10:00 to 03-15 11:00");
    EXPECT_TRUE(model.bSetPlageHoraire(u"09", u"17"));
    // An empty bound keeps its value. The last number of the notice shows it: 3 when both bounds
    // were given, 2 for the end alone. The refused calls above told nobody, although they moved
    // the range.
    EXPECT_TRUE(model.bSetPlageHoraire({}, u"1830"));
    EXPECT_THAT(heard.take(), ElementsAre("PlageHoraireModifiee 000000000900 000000001700 3",
                                          "PlageHoraireModifiee 000000000900 000000001830 2"));
}

// A time is two, four, six or eight digits, padded with zeros, or nine whose last three are milliseconds; eight end in
// hundredths.
TEST_F(Planning, ATimeTextHasAnEvenLengthOrNineDigits) {
    const struct {
        std::u16string_view text;
        int64_t milliseconds;  // -1: refused
    } cases[] = {
        {u"9", -1},
        {u"123", -1},
        {u"12345", -1},
        {u"1230451", -1},
        {u"1230456789", -1},
        {u"2460", -1},
        {u"", -1},
        {u"12", 12 * kHour},
        {u"1230", 12 * kHour + 30 * 60'000},
        {u"12304599", 12 * kHour + 30 * 60'000 + 45'990},
        {u"123045678", 12 * kHour + 30 * 60'000 + 45'678},
    };
    for (const auto& c : cases) {
        const std::string what = sVersUTF8(c.text);
        EXPECT_EQ(model.bHeureValide(c.text), c.milliseconds >= 0) << what;
        // Puts the range back to 01:00 to 02:00 before each case, so a refused text must leave
        // 02:00 and cannot pass thanks to the case before it.
        model.bSetPlageHoraire(u"01", u"02");
        const bool set = model.bSetPlageHoraire({}, c.text);
        EXPECT_EQ(set, c.milliseconds >= 0) << what;
        // Eight digits 12304599 give 45 seconds and 99 hundredths, or 45,990 ms past 12:30. Nine
        // digits 123045678 give 45,678 ms.
        EXPECT_EQ(int64_t(model.pGetFinPlageHoraire().millisecondes), set ? c.milliseconds : 2 * kHour) << what;
    }
}

TEST_F(Planning, RefusedWorkingHoursChangeNothing) {
    // An absent bound keeps its value, so 19:00 is checked against the end already in place,
    // 18:00, and refused.
    EXPECT_FALSE(model.bSetPlageHoraireTravail(u"19", {}));
    EXPECT_FALSE(model.bSetPlageHoraireTravail(u"09", u"2460"));
    // The afternoon would start at the very moment the morning ends, which leaves no break.
    EXPECT_FALSE(model.bSetHorairesTravail(u"09", u"12", u"12", u"17", kTousLesJours));
    for (const int weekday : {-2, 7}) EXPECT_FALSE(model.bSetHorairesTravail(u"09", u"12", {}, {}, weekday));
    EXPECT_THAT(heard.take(), IsEmpty());
    // A default day is still worth 10 hours, from 08:00 to 18:00; any bound taken from the refused
    // calls would change that.
    EXPECT_EQ(model.dJoursVersHeures(1, -1), 10);
}

TEST_F(Planning, WorkingTimeLeavesOutTheBreak) {
    ASSERT_TRUE(model.bSetHorairesTravail(u"08", u"12", u"13", u"2359", kTousLesJours));
    // The notice gives only the outer bounds of the day, not the break.
    EXPECT_THAT(heard.take(), ElementsAre("HorairesTravailModifies 000000000800 000000002359 3"));
    const struct {
        // A moment that starts work may be an opening time but not a closing one, and a moment
        // that ends work is the reverse. So 12:00 can end a task but not start one, and 13:00 the
        // other way round.
        int hour;
        bool starting, ending;
    } cases[] = {{7, false, false}, {8, true, false}, {12, false, true}, {13, true, false}, {14, true, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.bEstHeureTravail(march(4, c.hour), -1), c.starting) << c.hour;
        EXPECT_EQ(model.bEstMomentTravail(march(4, c.hour), ETestTravail::Fin, -1), c.ending) << c.hour;
    }
    // The availability test accepts a moment in the middle of the night, outside both ranges.
    EXPECT_TRUE(model.bEstMomentTravail(march(4, 3), ETestTravail::Disponibilite, -1));
    // Four hours in the morning and eleven from 13:00 to 23:59, which counts as midnight, make a
    // day of 15 hours, so 30 hours are two days.
    EXPECT_EQ(model.dHeuresVersJours(30, -1), 2);

    // This call describes the day as a single range, so the break goes and 12:30 is worked again.
    ASSERT_TRUE(model.bSetPlageHoraireTravail(u"09", {}));
    EXPECT_TRUE(model.bEstHeureTravail(march(4, 12, 30), -1));
    // With the hours switched off, every moment tested counts as working time, here 03:00.
    model.SetHorairesActifs(false);
    EXPECT_TRUE(model.bEstHeureTravail(march(4, 3), -1));
}

TEST_F(Planning, EachModeHasItsPeriodAndItsPages) {
    // A month shows six whole weeks, 42 days: from 26 February to 7 April. From Friday the 15th
    // the next day page is Monday the 18th in a five-day week and Saturday the 16th in a seven-day
    // one. A run of three days pages by three. An unknown mode shows one day and has no other
    // page.
    const struct {
        EVuePlanning mode;
        int days;
        STDateHeure reference;
        const char *period, *pages;
    } cases[] = {
        {EVuePlanning::Jour, 5, march(15, 9), "03-15 07:00 to 03-15 20:00", "03-14 00:00 / 03-18 00:00"},
        {EVuePlanning::Jour, 7, march(15, 9), "03-15 07:00 to 03-15 20:00", "03-14 00:00 / 03-16 00:00"},
        {EVuePlanning::Semaine, 5, march(17), "03-11 07:00 to 03-15 20:00", "03-04 00:00 / 03-18 00:00"},
        {EVuePlanning::SuiteDeJours, 3, march(13), "03-13 07:00 to 03-15 20:00", "03-10 00:00 / 03-16 00:00"},
        {EVuePlanning::Mois, 5, march(1), "02-26 00:00 to 04-07 00:00", "02-01 00:00 / 04-01 00:00"},
        // April starts on a Monday, and its grid a week earlier.
        {EVuePlanning::Mois, 5, STDateHeure::De(2024, 4, 3), "03-25 00:00 to 05-05 00:00", "03-01 00:00 / 05-01 00:00"},
        {EVuePlanning::Annee, 5, march(1), "02-26 07:00 to 2025-02-26 20:00", "2023-03-01 00:00 / 2025-03-01 00:00"},
        {EVuePlanning{9}, 5, march(13), "03-11 07:00 to 03-11 20:00", "03-11 00:00 / 03-11 00:00"},
    };
    for (const auto& c : cases) {
        // The mode comes first, because the reference date is aligned according to the mode in
        // force when it is set: to the Monday of a week, or to the start of a month's grid.
        model.SetModeEtNbJours(c.mode, c.days);
        model.SetDateReference(c.reference, 0);
        EXPECT_EQ(displayed(), c.period);
        EXPECT_EQ(pages(), c.pages) << c.period;
    }
}

// The period of another mode than the model's starts from the model's own first displayed date.
TEST_F(Planning, ThePeriodOfAModeStartsFromTheDisplayedDate) {
    const struct {
        EVuePlanning mode;
        int days;
        const char* period;
    } cases[] = {
        {EVuePlanning::Jour, 5, "03-13 07:00 to 03-13 20:00"},
        {EVuePlanning::Semaine, 5, "03-11 07:00 to 03-15 20:00"},
        {EVuePlanning::Mois, 5, "03-13 00:00 to 04-23 00:00"},
        {EVuePlanning::Annee, 5, "03-13 07:00 to 2025-03-13 20:00"},
        {EVuePlanning::SuiteDeJours, 3, "03-13 07:00 to 03-15 20:00"},
    };
    // The day view takes the reference date as it is, so the first displayed date is Wednesday the
    // 13th and not a Monday.
    model.SetMode(EVuePlanning::Jour);
    model.SetDateReference(march(13), 0);
    for (const auto& c : cases) {
        STDateHeurePlanning start, end;
        // The mode and number of days asked about are arguments. A week still goes back to its
        // Monday, but a month starts at the 13th itself and runs 41 days further, to 23 April.
        model.CalculePeriodeAffichee(start, end, c.mode, c.days);
        EXPECT_EQ(text(start, end), c.period) << int(c.mode);
    }
    // The calculation leaves the model in its own mode.
    EXPECT_EQ(displayed(), "03-13 07:00 to 03-13 20:00");
}

TEST_F(Planning, APeriodAtTheEndOfTheCalendarRunsToItsLastDay) {
    // 31 December 9999 is a Friday. The week of the 27th would need two more days, the month grid
    // nine more and the year nearly two months more. Each stops at that Friday and keeps the usual
    // closing time of its mode.
    const struct {
        EVuePlanning mode;
        int days;
        STDateHeure reference;
        const char* period;
    } cases[] = {
        {EVuePlanning::SuiteDeJours, 3, STDateHeure::De(9999, 12, 30), "9999-12-30 07:00 to 9999-12-31 20:00"},
        {EVuePlanning::Semaine, 7, STDateHeure::De(9999, 12, 30), "9999-12-27 07:00 to 9999-12-31 20:00"},
        {EVuePlanning::Mois, 5, STDateHeure::De(9999, 12, 1), "9999-11-29 00:00 to 9999-12-31 00:00"},
        {EVuePlanning::Annee, 5, STDateHeure::De(9999, 3, 1), "9999-02-22 07:00 to 9999-12-31 20:00"},
    };
    for (const auto& c : cases) {
        model.SetModeEtNbJours(c.mode, c.days);
        model.SetDateReference(c.reference, 0);
        EXPECT_EQ(displayed(), c.period);
    }
}

TEST_F(Planning, TellsOfAViewOnlyWhenItChanges) {
    // The first two calls change nothing: the mode is already the week, and -1 days leaves the
    // number as it is.
    model.SetMode(EVuePlanning::Semaine);
    model.SetModeEtNbJours(EVuePlanning::Semaine, -1);
    model.SetNbJours(7);
    model.SetPremierJourSemaine(0);
    EXPECT_TRUE(model.SetDateReference(march(13), 5));
    // The week now starts on Sunday the 10th, so this date falls on the first day already
    // displayed and the answer is false.
    EXPECT_FALSE(model.SetDateReference(march(10), 5));
    model.SetMode(EVuePlanning::Annee);
    model.AllerAujourdhui();
    // The view notice gives the old mode and days, then the new ones. Going to today in the year
    // view tells of the month's first day, 1 January, but not of a new reference date.
    EXPECT_THAT(heard.take(), ElementsAre("VueModifiee 1 5 1 7", "PremierJourSemaineModifie 1 0",
                                          "PremierJourMoisModifie 202403010000", "DateReferenceModifiee 5",
                                          "VueModifiee 1 7 3 7", "PremierJourMoisModifie 202401010000"));
}

// Today is shown from the Monday of its week, of its month's first day or of 1 January, even in a week that starts on
// Sunday. Sunday 15 June 2025: its month and its year start on a Sunday and on a Wednesday; 2024 is written without
// its year.
TEST_F(Planning, TodayStartsOnAMondayWhateverTheFirstDayOfTheWeek) {
    // Made after the fixture's clock, it gives the time in its place until the test ends.
    const CHorlogeFixee sunday{{.annee = 2025, .mois = 6, .jour = 15, .heure = 12}};
    model.SetPremierJourSemaine(0);
    const struct {
        EVuePlanning mode;
        const char *reference, *month;
    } cases[] = {
        {EVuePlanning::Jour, "2025-06-09 00:00", "2025-06-01 00:00"},
        {EVuePlanning::Semaine, "2025-06-09 00:00", "2025-06-01 00:00"},
        {EVuePlanning::Mois, "2025-05-26 00:00", "2025-06-01 00:00"},
        {EVuePlanning::Annee, "12-30 00:00", "2025-01-01 00:00"},
        {EVuePlanning::SuiteDeJours, "2025-06-09 00:00", "2025-06-01 00:00"},
    };
    for (const auto& c : cases) {
        model.SetMode(c.mode);
        // The Monday depends on the mode in force: 9 June for the week of the 15th, 26 May for the
        // week that holds 1 June, and 30 December 2024 for the one that holds 1 January 2025.
        model.AllerAujourdhui();
        EXPECT_EQ(text(model.pGetPremierJourMois()), c.month) << int(c.mode);
        // The day view shows the reference date itself.
        model.SetMode(EVuePlanning::Jour);
        STDateHeurePlanning reference;
        model.GetPremierJourAffiche(reference);
        EXPECT_EQ(text(reference), c.reference) << int(c.mode);
    }
    // Going to today moves the reference without the notice that SetDateReference sends.
    EXPECT_THAT(heard.take(), testing::Not(testing::Contains(testing::StartsWith("DateReferenceModifiee"))));
}

TEST_F(Planning, PagingSkipsWhatIsNotWorked) {
    // The 18th is given twice, and six calls make five notices: marking a day already marked tells
    // nothing. The hour plays no part, as a mark is for the whole day.
    for (const int day : {18, 18, 19, 20, 21, 22}) model.SetJourTravaille(march(day, 10), false);
    EXPECT_EQ(heard.take().size(), 5u);
    model.SetDateReference(march(11), 0);
    STDateHeurePlanning start, end;
    // The next week, 18 to 22 March, has no worked day left, so the page goes on to the 25th.
    // Going back from there skips the same week and returns to the 11th.
    model.GetPeriodeSuivante(start, end);
    EXPECT_EQ(text(start, end), "03-25 00:00 to 03-29 13:00");
    model.DecalePeriodePrecedente(start, end);
    EXPECT_EQ(text(start, end), "03-11 00:00 to 03-15 13:00");

    // One worked day is enough for the week of the 18th to be a page again.
    model.SetJourTravaille(march(20), true);
    EXPECT_EQ(pages(), "03-04 00:00 / 03-18 00:00");
    model.SetNbJours(0);
    EXPECT_EQ(pages(), "03-04 00:00 / 03-25 00:00");
    model.SetMode(EVuePlanning::Jour);
    model.SetDateReference(march(15), 0);
    // From Friday the 15th, the weekend is passed over, then the 18th and 19th, which are still
    // not worked. The 20th, worked again, stops the search.
    EXPECT_EQ(pages(), "03-14 00:00 / 03-20 00:00");
}

TEST_F(Planning, PagingEndsWhereTheCalendarDoes) {
    for (const STDateHeurePlanning stuck : {STDateHeure{}, STDateHeure::De(9999, 12, 31)}) {
        // The date itself is marked as not worked, so paging must look for another. At the end of
        // the calendar none follows, and the search has to give up rather than go round on the
        // same day.
        model.SetJourTravaille(stuck, false);
        for (const EVuePlanning mode : {EVuePlanning::Jour, EVuePlanning::Semaine, EVuePlanning::SuiteDeJours}) {
            model.SetMode(mode);
            STDateHeurePlanning date = stuck;
            model.PageSuivante(date);
            // When there is no page to go to, the caller's date stays exactly as it was.
            EXPECT_EQ(date, stuck);
        }
    }
}

// A period paged to the calendar's last day ends there: at the time of day it would have had, or at the last second
// when that would not be after its start.
TEST_F(Planning, APeriodPagedToTheEndOfTheCalendarIsNotEmpty) {
    // One day per page, so each period below should move by one day.
    model.SetModeEtNbJours(EVuePlanning::SuiteDeJours, 1);
    const struct {
        STDateHeure start, end;
        const char* paged;
    } cases[] = {
        {STDateHeure::De(9999, 12, 29, 7), STDateHeure::De(9999, 12, 30, 20), "9999-12-30 07:00 to 9999-12-31 20:00"},
        {STDateHeure::De(9999, 12, 30, 7), STDateHeure::De(9999, 12, 31, 6), "9999-12-31 07:00 to 9999-12-31 23:59"},
        {STDateHeure::De(9999, 12, 28, 7), STDateHeure::De(9999, 12, 29, 6), "9999-12-29 07:00 to 9999-12-30 06:00"},
    };
    for (const auto& c : cases) {
        // Copies, as the call moves both bounds in place.
        STDateHeurePlanning start = c.start, end = c.end;
        model.DecalePeriodeSuivante(start, end);
        // In the second case the end would be 1 January at 06:00. Held to 31 December it would
        // still be 06:00, before the start at 07:00, so it becomes 23:59. The third period fits
        // and moves by exactly one day.
        EXPECT_EQ(text(start, end), c.paged);
    }
    model.SetModeEtNbJours(EVuePlanning::SuiteDeJours, 2);
    model.SetDateReference(STDateHeure::De(9999, 12, 29), 0);
    STDateHeurePlanning start, end;
    // The page after 29 and 30 December starts on the 31st and lacks its second day, so its end
    // falls back to the 31st and keeps the time 13:00.
    model.GetPeriodeSuivante(start, end);
    EXPECT_EQ(text(start, end), "9999-12-31 00:00 to 9999-12-31 13:00");
}

TEST_F(Planning, StepsAreLoweredToWhatTheGridCanDraw) {
    // The step kept is the nearest allowed one that is not above what was asked: 45 becomes 30 and
    // 150 becomes 120. It is held between one minute and a day, 1440 minutes, so zero and negative
    // values give 1.
    for (const auto& [asked, kept] : {std::pair{45, 30}, {7, 6}, {150, 120}, {5000, 1440}, {0, 1}, {-4, 1}}) {
        model.SetPasTemps(asked, kPas1);
        EXPECT_THAT(heard.take(), ElementsAre("PasModifies " + std::to_string(kept) + " 30"));
    }
    model.SetPasTemps(60, kPas2);
    // With no flag the second step answers, here 60 minutes. With both flags the first wins, which
    // the loop left at one minute. A flag that names no step gives 0.
    EXPECT_EQ(cell(0).millisecondes, kHour);
    EXPECT_EQ(cell(kPas1 | kPas2).millisecondes, 60'000u);
    EXPECT_EQ(cell(4).millisecondes, 0u);
    model.SetMode(EVuePlanning::Mois);
    // In the month view a cell is a whole day, whatever the steps are.
    EXPECT_EQ(cell(kPas1).millisecondes, 24 * kHour);
}

TEST_F(Planning, APeriodIsKnownByItsCategoryAndItsStart) {
    // A period that ends where it starts is invalid.
    EXPECT_FALSE(model.bDefinitPeriode(u"20240304", u"20240304", u"a", 1, &error));
    EXPECT_EQ(error.eGetCode(), EErreur::PeriodeInvalide);
    // The transparent colour means removal, and here there is no such period yet, so the call
    // fails.
    EXPECT_FALSE(model.bDefinitPeriode(u"20240304", u"20240306", u"a", kCouleurTransparente, nullptr));
    // Without periods there is no finder, so callers must be ready for null.
    EXPECT_EQ(model.pclRecherchePeriodes(), nullptr);

    model.bDefinitPeriode(u"20240304", u"20240306", u"a", 1, nullptr);
    // Same start, and a category that differs only in case: this changes the existing period
    // instead of adding one. Its colour becomes 2, but its end stays at the 6th, as the lookup on
    // the 7th below shows.
    model.bDefinitPeriode(u"20240304", u"20240309", u"A", 2, nullptr);
    // The finder is taken before the removal and goes on answering from what the model held at
    // this moment.
    const auto finder = model.pclRecherchePeriodes();
    // This negative colour removes the period as well. The end given is not that of the period,
    // which does not matter since only the category and the start identify it.
    EXPECT_TRUE(model.bDefinitPeriode(u"20240304", u"20240305", u"a", CCouleur(-3), nullptr));
    EXPECT_EQ(model.pclRecherchePeriodes(), nullptr);
    // One refresh for each of the three calls that changed something, and none for the refused
    // ones.
    EXPECT_THAT(heard.take(), ElementsAre("Rafraichit", "Rafraichit", "Rafraichit"));

    // No row is chosen yet, and a row without a category does not see a period that belongs to
    // one.
    EXPECT_EQ(finder->nValeur(u"202403051000"), kCouleurTransparente);
    finder->SelectionneCategorie({});
    EXPECT_EQ(finder->nValeur(u"202403051000"), kCouleurTransparente);
    finder->SelectionneCategorie(u"a");
    EXPECT_EQ(finder->nValeur(u"202403051000"), 2u);
    EXPECT_EQ(finder->nValeur(u"202403071000"), kCouleurTransparente);
}

// A category ignores case and keeps its accents: "Élise" is a category of its own beside "Elise".
TEST_F(Planning, APeriodsCategoryIgnoresCaseAlone) {
    model.bDefinitPeriode(u"20240304", u"20240306", u"Elise", 1, nullptr);
    model.bDefinitPeriode(u"20240304", u"20240306", u"\u00C9lise", 2, nullptr);
    // Same start and, case aside, the same category as the first period, so it gives that one the
    // colour 3. The accented one is not touched.
    model.bDefinitPeriode(u"20240304", u"20240306", u"ELISE", 3, nullptr);
    const auto finder = model.pclRecherchePeriodes();
    const struct {
        const char* what;
        std::u16string_view category;
        int32_t value;
    } cases[] = {{"elise", u"elise", 3},
                 {"\u00E9lise", u"\u00E9lise", 2},
                 {"\u00C9LISE", u"\u00C9LISE", 2},
                 {"Elise", u"Elise", 3}};
    for (const auto& c : cases) {
        finder->SelectionneCategorie(c.category);
        EXPECT_EQ(finder->nValeur(u"202403051000"), CCouleur(c.value)) << c.what;
    }
    // Only the unaccented category loses its period. The finder is asked for again, since the one
    // above still holds the state from before.
    EXPECT_TRUE(model.bDefinitPeriode(u"20240304", u"20240305", u"elise", kCouleurTransparente, nullptr));
    const auto after = model.pclRecherchePeriodes();
    after->SelectionneCategorie(u"\u00C9lise");
    EXPECT_EQ(after->nValeur(u"202403051000"), 2u) << "the removal of another category";
    after->SelectionneCategorie(u"Elise");
    EXPECT_EQ(after->nValeur(u"202403051000"), kCouleurTransparente);
}

// A period holds both of its bounds: a cell at the very instant that it starts or ends, written as the grid writes it,
// is coloured by it, in a row of its category as in a row without one.
TEST_F(Planning, ACellAtAPeriodsBoundIsCoveredByIt) {
    // Produces the text the finder expects from a date and time, so the bounds and the cells are
    // written alike.
    const auto at = [](int day, int hour) { return march(day, hour).VersTexte(); };
    model.bDefinitPeriode(at(5, 9), at(5, 11), u"a", 1, nullptr);
    // Without a category, a period colours every row, with or without a category of its own.
    model.bDefinitPeriode(at(6, 9), at(6, 11), {}, 2, nullptr);
    const auto finder = model.pclRecherchePeriodes();
    for (const std::u16string_view row : {u"a", u""}) {
        finder->SelectionneCategorie(row);
        // Signed, so that the transparent colour can be written as -1 in the expected list.
        std::vector<int32_t> colours;
        for (const auto& cell : {at(5, 8), at(5, 9), at(5, 11), at(5, 12), at(6, 9), at(6, 11), at(6, 12)})
            colours.push_back(finder->nValeur(cell));
        // On the 5th, 09:00 and 11:00 are coloured and 08:00 and 12:00 are not, in row a alone. On
        // the 6th both bounds carry the other period in both rows.
        EXPECT_THAT(colours, ElementsAre(-1, row.empty() ? -1 : 1, row.empty() ? -1 : 1, -1, 2, 2, -1))
            << sVersUTF8(row);
    }
}

// The grid asks for the cells of each day in the order of their times, and starts again at the next day or row.
TEST_F(Planning, APeriodOfEveryDayColoursEachCellThatItCovers) {
    // Eight zeros in place of the date make a period that returns every day at these hours.
    model.bDefinitPeriode(u"00000000070000", u"00000000120000", {}, 1, nullptr);
    model.bDefinitPeriode(u"00000000080000", u"00000000130000", {}, 2, nullptr);
    model.bDefinitPeriode(u"00000000190000", u"00000000200000", {}, 3, nullptr);
    const auto finder = model.pclRecherchePeriodes();
    finder->SelectionneCategorie({});
    std::vector<int32_t> colours;
    // The time of day goes back between the second and third moments, and again before the last. A
    // finder that only moved forward through its periods would miss the morning of the next day.
    for (const auto& moment : {march(4, 7, 30), march(4, 12, 30), march(5, 7, 30), march(5, 19, 30), march(6, 10)})
        colours.push_back(finder->nValeur(moment.VersTexte()));
    // 12:30 lies only in the second period. At 10:00 the first and second overlap, and the one
    // that starts earlier gives the colour.
    EXPECT_THAT(colours, ElementsAre(1, 2, 1, 3, 1));
}

TEST_F(ResourcePlanning, ACellTakesItsCategoryThenAnyThenTheHourThenItsResource) {
    model.nAjouteRessourceTexte(u"a", kALaFin);
    model.pclGetRessource(model.nAjouteRessourceTexte(u"b", kALaFin))->valeur1 = 9;
    EXPECT_EQ(model.pclRecherchePeriodes(), nullptr);
    // Once the host has sent this signal, the values of the resources count as colours, so there
    // is a finder even with no period at all.
    model.SignaleHote(kSignalValeur1);
    EXPECT_NE(model.pclRecherchePeriodes(), nullptr);

    // The later period is added first, so the lookup cannot rely on the order in which the periods
    // were defined.
    model.bDefinitPeriode(u"20240308", u"20240309", u"b", 2, nullptr);
    model.bDefinitPeriode(u"20240305", u"20240306", u"b", 1, nullptr);
    model.bDefinitPeriode(u"20240305", u"20240307", {}, 3, nullptr);
    model.bDefinitPeriode(u"00000000070000", u"00000000080000", {}, 4, nullptr);
    model.bDefinitPeriode(u"00000000190000", u"00000000200000", {}, 5, nullptr);
    const auto finder = model.pclRecherchePeriodes();
    const auto row = [&](std::u16string_view name) {
        finder->SelectionneCategorie(name);
        std::vector<int32_t> colours;
        // The moments cover an hour in each daily period, a plain hour, days with dated periods at
        // an hour that a daily one covers too, and a day with no period.
        for (const auto& moment :
             {march(3, 19), march(4, 7), march(4, 9), march(5, 7), march(6, 7), march(8, 9), march(10, 9)}) {
            colours.push_back(finder->nValeur(moment.VersTexte()));
        }
        return colours;
    };
    // On the 5th at 07:00 the dated period without a category gives 3, ahead of the daily 4. Where
    // nothing applies, the answer is -1, as this resource was given no value.
    EXPECT_THAT(row(u"a"), ElementsAre(5, 4, -1, 3, 3, -1, -1));
    // On the 5th its own period, 1, comes before the general 3. On the 6th its own ended at
    // midnight, so 3 shows. Where no period applies, the value 9 of the resource fills in.
    EXPECT_THAT(row(u"b"), ElementsAre(5, 4, 9, 1, 3, 2, 9));
    // A row without a category keeps the resource of the one before.
    EXPECT_THAT(row({}), ElementsAre(5, 4, 9, 3, 3, 9, 9));
}

// The grid may have a row whose category names no resource, or none at all, before the first resource's. A category
// names a resource by its exact text: "A" is not "a".
TEST_F(ResourcePlanning, ARowAfterOneWithoutAResourceFindsTheFirstResource) {
    model.pclGetRessource(model.nAjouteRessourceTexte(u"a", kALaFin))->valeur1 = 7;
    model.pclGetRessource(model.nAjouteRessourceTexte(u"b", kALaFin))->valeur1 = 9;
    model.SignaleHote(kSignalValeur1);
    for (const std::u16string_view before : {u"", u"x", u"A"}) {
        // A new finder each time, so the row tried first really is its first and leaves nothing to
        // the next case.
        const auto finder = model.pclRecherchePeriodes();
        finder->SelectionneCategorie(before);
        // After a row that matched nothing, the search must still look at the first resource;
        // starting from the second would miss it.
        finder->SelectionneCategorie(u"a");
        EXPECT_EQ(finder->nValeur(u"202403050900"), 7u) << sVersUTF8(before);
        // Then the following resource must be found too, in its turn.
        finder->SelectionneCategorie(u"b");
        EXPECT_EQ(finder->nValeur(u"202403050900"), 9u) << sVersUTF8(before);
    }
}

TEST_F(Planning, SavesItsSettingsInAFixedForm) {
    model.bSetHorairesTravail(u"09", u"12", u"13", u"17", kTousLesJours);
    model.SetModeEtNbJours(EVuePlanning::SuiteDeJours, 3);
    model.SetPasTemps(15, kPas1);
    model.SetPremierJourSemaine(6);
    model.SetOption1(11), model.SetOption2(12), model.SetOption3(13), model.SetOption4(14), model.SetOption5(15);
    // The accents check that the text is written and read back with no loss.
    model.SetTexteOption(u"été");
    model.SetHorairesActifs(false);
    CXBuffer saved;
    ASSERT_TRUE(model.bSauveParametres(saved));

    CFluxMemoire stream(saved.Vue());
    // In order: three words of header, the number of bytes from here on, the block version 7, then
    // dates and times in pairs. The working hours keep only 09:00 and 17:00, without the break.
    // After the mode, the days and the displayed hours come the second step, 30, then the first,
    // 15, and option 1.
    for (const uint32_t word : {12u, 7u, 1u, uint32_t(saved.size() - 12), 7u, 0u, 9 * kHour, 0u, 17 * kHour, 4u, 3u, 0u,
                                7 * kHour, 0u, 20 * kHour, 30u, 15u, 11u}) {
        EXPECT_EQ(stream.nLitEntier(), word);
    }
    EXPECT_EQ(stream.sLitChaine(), u"été");
    // After the text: option 3, the first day of the week, options 4, 5 and 2, and the switch for
    // the working hours. Nothing may follow. A field moved here would break the reading of
    // settings already saved.
    for (const uint32_t word : {13, 6, 14, 15, 12, 0}) EXPECT_EQ(stream.nLitEntier(), word);
    EXPECT_EQ(stream.nReste(), 0u);

    CModelePlanning other;
    CXBuffer again;
    ASSERT_TRUE(other.bChargeParametres(saved, nullptr));
    other.bSauveParametres(again);
    // Loading and saving again must give the same bytes, so no saved field is lost or changed on
    // the way.
    EXPECT_EQ(again, saved);
}

// The option text is kept as it was given, a NUL and what follows it too, and given back whole.
TEST_F(Planning, KeepsTheOptionTextWhole) {
    using namespace std::string_view_literals;
    // The sv suffix gives the view the full length of the literal. Made from a plain pointer, the
    // view would stop at the first NUL and the test would prove nothing.
    for (const std::u16string_view given : {u"été"sv, u"été\0 and what follows"sv, u"\0"sv, u""sv}) {
        model.SetTexteOption(given);
        CXString text;
        model.GetTexteOption(text);
        EXPECT_EQ(text.Vue(), given) << given.size();
    }
}

// The saved form ends a text at its first NUL, so an option text that holds one would read back as another: the save
// refuses it and leaves the bytes as they were.
TEST_F(Planning, RefusesToSaveAnOptionTextThatItsFormWouldCut) {
    using namespace std::string_view_literals;
    CXBuffer saved;
    model.SetTexteOption(u"kept");
    ASSERT_TRUE(model.bSauveParametres(saved));
    // A copy, because the same buffer is handed to the saves that must fail.
    const CXBuffer before = saved;
    for (const std::u16string_view given : {u"été\0 and what follows"sv, u"\0"sv}) {
        // The model itself accepts the text; it is the save that refuses. One text has a NUL in
        // the middle, the other is nothing but a NUL.
        model.SetTexteOption(given);
        EXPECT_FALSE(model.bSauveParametres(saved)) << given.size();
        EXPECT_EQ(saved, before);
    }
}

TEST_F(Planning, AnOlderBlockLeavesWhatItLacksAsItWas) {
    // Every field that came with a later version gets a value other than that of a new model, so
    // what was read can be told from what was left alone.
    CModelePlanning saving;
    saving.SetOption1(11), saving.SetOption2(12), saving.SetOption3(13), saving.SetOption4(14), saving.SetOption5(15);
    saving.SetTexteOption(u"x");
    saving.SetPremierJourSemaine(6);
    saving.SetHorairesActifs(false);
    CXBuffer saved;
    saving.bSauveParametres(saved);
    std::vector<uint8_t> bytes(saved.begin(), saved.end());

    // option 1, option text, option 3, first day, options 4, 5, 2, working-hours switch
    const char* const expected[] = {"1  1 1 0 0 0 1",      "11 x 13 1 0 0 0 1",   "11 x 13 6 0 0 0 1",
                                    "11 x 13 6 14 0 0 1",  "11 x 13 6 14 15 0 1", "11 x 13 6 14 15 12 1",
                                    "11 x 13 6 14 15 12 0"};
    // Three header words and the length come before it, four bytes each, so the version starts at
    // byte 16.
    constexpr size_t kBlockVersion = 16;
    for (uint32_t version = 1; version <= 7; ++version) {
        // Only the version changes and the rest of the block stays, so the reader must stop at the
        // fields this version has and step over the remaining bytes. One byte is enough for
        // versions up to 7.
        bytes[kBlockVersion] = static_cast<uint8_t>(version);
        // A new model for each version, or values read from an earlier pass would hide a field
        // that was not read.
        CModelePlanning loaded;
        ASSERT_TRUE(loaded.bChargeParametres(bytes, nullptr)) << version;
        CXString optionText;
        loaded.GetTexteOption(optionText);
        const std::string read =
            std::to_string(loaded.nGetOption1()) + " " + sVersUTF8(optionText.Vue()) + " " +
            std::to_string(loaded.nGetOption3()) + " " + std::to_string(loaded.nGetPremierJourSemaine()) + " " +
            std::to_string(loaded.nGetOption4()) + " " + std::to_string(loaded.nGetOption5()) + " " +
            std::to_string(loaded.nGetOption2()) + " " + std::to_string(loaded.bGetReglageHorairesActifs());
        EXPECT_EQ(read, expected[version - 1]) << version;
    }
}

// A first day of the week is a weekday, from 0 (Sunday) to 6: a file that holds another leaves the model's own, as a
// file too old to hold one does.
TEST_F(Planning, ASavedFirstDayOfTheWeekOutsideTheWeekIsNotRead) {
    // A pattern unlikely to occur elsewhere in the saved bytes, used to find the field that comes
    // just after it.
    constexpr uint32_t kOption3 = 0x5A5A5A5A;
    CModelePlanning saving;
    saving.SetOption3(kOption3);
    CXBuffer saved;
    saving.bSauveParametres(saved);
    std::vector<uint8_t> bytes(saved.begin(), saved.end());
    // Option 3, then the first day of a new model, Monday: the two stand next to each other in the
    // saved form.
    const uint32_t option3AndFirstDay[] = {kOption3, 1};
    const auto* marker = reinterpret_cast<const uint8_t*>(option3AndFirstDay);
    const auto found = std::search(bytes.begin(), bytes.end(), marker, marker + sizeof option3AndFirstDay);
    ASSERT_NE(found, bytes.end());
    // Four bytes past the match skip option 3 and land on the day.
    const size_t firstDay = static_cast<size_t>(found - bytes.begin()) + 4;
    for (const int32_t day : {7, 9, -1, INT32_MIN, 0, 6}) {
        // Copied byte by byte, since a text of any length stands before this field and it need not
        // be aligned.
        std::memcpy(&bytes[firstDay], &day, sizeof day);
        CModelePlanning loaded;
        // Not 1, the value of a new model, so the check can tell a day that was kept from one that
        // was reset.
        loaded.SetPremierJourSemaine(3);
        ASSERT_TRUE(loaded.bChargeParametres(bytes, nullptr)) << day;
        EXPECT_EQ(loaded.nGetPremierJourSemaine(), day == 0 || day == 6 ? day : 3) << day;
        // An impossible day does not make the load fail, and the field before it is still taken.
        EXPECT_EQ(loaded.nGetOption3(), kOption3) << day;
    }
}

TEST_F(Planning, ReadsTheFirstVersionAndMendsWhatCannotBeUsed) {
    model.SetOption1(8);
    // The working hours run from 18:00 back to 09:00 and are left out, so 8 stays. Zero days
    // become one, which is why the period ends on the 11th, and the zero second step becomes 1.
    // The final 99 is option 1, which version 1 does not have, so 8 stays.
    ASSERT_TRUE(model.bChargeParametres(
        settings(1, {0, 18 * kHour, 0, 9 * kHour, 1, 0, 0, 6 * kHour, 0, 21 * kHour, 0, 10, 99}), &error));
    EXPECT_EQ(displayed(), "03-11 06:00 to 03-11 21:00");
    EXPECT_EQ(model.pGetDebutHorairesTravail().nHeure(), 8);
    EXPECT_EQ(model.nGetPasTemps(kPas1), 10);
    EXPECT_EQ(model.nGetPasTemps(kPas2), 1);
    EXPECT_EQ(model.nGetOption1(), 8u);
}

TEST_F(Planning, OnlyTheTimesOfSavedHoursMatter) {
    const uint32_t day = march(4).nMotDate();
    // Puts a date on the bounds and dates the end a day after the start. A comparison of whole
    // moments would then find any pair of times in order.
    const auto load = [&](uint32_t start, uint32_t end) {
        return model.bChargeParametres(
            settings(1, {day, start, day + 1, end, 1, 5, day, 6 * kHour, 0, UINT32_MAX, 30, 30}), &error);
    };
    // 18:00 to 09:00 the next day is in order by date but not by time. It is not used, and the day
    // keeps its 10 hours.
    ASSERT_TRUE(load(18 * kHour, 9 * kHour));
    EXPECT_EQ(model.dJoursVersHeures(1, kSansRessource), 10);
    // The end of the displayed hours, far beyond 24 hours, is held at the last minute of the day.
    EXPECT_EQ(displayed(), "03-11 06:00 to 03-15 23:59");
    // The loaded start and end carry different dates, which must not upset a range set afterwards.
    EXPECT_TRUE(model.bSetPlageHoraire(u"09", u"17"));

    // 40 hours is more than a day holds, so the end becomes 23:59. It keeps the date it was loaded
    // with, the 5th.
    ASSERT_TRUE(load(9 * kHour, 40 * kHour));
    EXPECT_EQ(text(model.pGetFinHorairesTravail()), "03-05 23:59");
    // Still refused by the time alone, although the stored end bears a later date than the stored
    // start.
    EXPECT_FALSE(model.bSetPlageHoraireTravail(u"17", u"10"));
    // Hours set as texts after such a load work as usual, and so does moving the start alone.
    ASSERT_TRUE(model.bSetHorairesTravail(u"09", u"12", u"13", u"17", kTousLesJours));
    EXPECT_TRUE(model.bSetPlageHoraireTravail(u"10", {}));
}

TEST_F(Planning, RefusedSettingsChangeNothing) {
    CModelePlanning other;
    // Differs from the model in its mode, so any part of the settings that got through would show
    // in the last check.
    other.SetMode(EVuePlanning::Mois);
    CXBuffer saved;
    other.bSauveParametres(saved);
    // Every shorter length is tried, from nothing to one byte short of the whole, so the cut falls
    // in each field in turn. All must give the same error.
    for (size_t size = 0; size < saved.size(); ++size) {
        CXError refusal;
        EXPECT_FALSE(model.bChargeParametres(saved.Vue().first(size), &refusal)) << size;
        EXPECT_EQ(refusal.eGetCode(), EErreur::ParametresPlanningIllisibles);
    }
    std::vector<uint8_t> future(saved.begin(), saved.end());
    // The second and third words of the header go from 7 and 1 to 9 and 8. The block is whole, so
    // the refusal comes from these versions and not from missing bytes.
    future[4] = 9, future[8] = 8;
    EXPECT_FALSE(model.bChargeParametres(future, &error));
    CXError expected;
    // The message gives the two versions found, 9 and 8, then the 7 and 1 that this model writes,
    // and says that the data is too recent.
    expected.SetErreur(EErreur::ParametresPlanningIllisibles, 9, 8, 7, 1,
                       sFormateMessage(EMessage::DonneesTropRecentes));
    EXPECT_EQ(error.sGetMessage(), expected.sGetMessage());
    EXPECT_EQ(model.nGetMode(), EVuePlanning::Semaine);
}

}  // namespace
}  // namespace zo::test
