// tests/planning/records/recurrence_test.cpp: patterns, and the occurrences that rules give.
#include <gmock/gmock.h>

#include "planning/events/appointment_record.h"
#include "planning/events/repetition.h"
#include "runtime/errors/error.h"
#include "tests/planning/records/moments.h"

namespace zo::test {
namespace {

using enum EChampMotif;
using testing::ElementsAre;
using Dates = std::vector<std::string>;

TEST(PatternField, GivesItsValues) {
    const struct {
        EChampMotif field;
        std::u16string_view text;
        std::vector<int> bits;
    } cases[] = {
        {JoursSemaine, u"monday-FRIDAY", {1, 2, 3, 4, 5}},
        {JoursSemaine, u"7", {0, 7}},
        {JoursSemaine, u"samedi-Dimanche", {0, 6, 7}},
        {Mois, u"11-2", {0, 1, 10, 11}},
        {Mois, u"*/3", {2, 5, 8, 11}},
        {Mois, u"*", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {JoursSemaine, u"*/3", {0, 3, 6, 7}},
        {Mois, u"FÉVRIER,août\tdecember 0", {1, 7, 11}},
        {Heures, u"21-4/3", {0, 3, 21}},
        {Minutes, u"*/20,59", {0, 20, 40, 59}},
        {Minutes, u"1-5/99999999999999999999", {1}},
        {JoursMois, u"", {}},
    };
    for (const auto& c : cases) {
        STAnalyseMotif result;
        uint64_t mask = 0;
        // Minutes reach bit 59, so the 1 is widened before the shift.
        for (const int bit : c.bits) mask |= uint64_t{1} << bit;
        EXPECT_TRUE(bAnalyseChampMotif(c.field, c.text, result)) << sVersUTF8(c.text);
        EXPECT_EQ(result.masque, mask) << sVersUTF8(c.text);
    }
}

// The position is an index into the text, at the part that is wrong: 2 in "1,may", and in "5-" the
// length of the text, where the range's end should be. 4294967297 is 2^32 + 1, which would pass as
// day 1 if it wrapped in 32 bits; it must be refused as out of range, with the code that hour 24
// gets.
TEST(PatternField, PointsAtWhatIsWrong) {
    const struct {
        EChampMotif field;
        std::u16string_view text;
        uint32_t code;
        size_t position;
    } cases[] = {
        {JoursSemaine, u"mon", 1, 0}, {Heures, u"1,may", 1, 2},         {Heures, u"1-24", 2, 2},
        {Mois, u"*/7", 2, 2},         {Minutes, u"5/10", 3, 1},         {Minutes, u"5-", 3, 2},
        {Minutes, u"*/0", 14, 2},     {JoursMois, u"4294967297", 2, 0},
    };
    for (const auto& c : cases) {
        STAnalyseMotif result;
        EXPECT_FALSE(bAnalyseChampMotif(c.field, c.text, result)) << sVersUTF8(c.text);
        EXPECT_EQ(std::pair(uint32_t(result.erreur), result.position), std::pair(c.code, c.position))
            << sVersUTF8(c.text);
    }
}

// An appointment that repeats, reached in two ways: rule is the record's own rule, written
// directly, and repetition edits that same record through its setters. The record must stay the
// first member, as the other two are initialised from it.
struct Series {
    const Ref<CEnregistrementRendezVous> record = Cree<CEnregistrementRendezVous>();
    CRegleRepetition& rule = record->Regle();
    CRepetition repetition{nullptr, *record};

    explicit Series(const char* start, EGenreRepetition kind = EGenreRepetition::Quotidienne) {
        // Start and end are one moment, so the appointment has no length until a test sets fin.
        record->debut = record->fin = moment(start);
        rule.active = true;
        rule.genre = kind;
    }

    /// The starts of the first occurrences, the appointment's own included.
    Dates first(size_t count) const {
        Dates starts{digits(*record->pGetDebutNormalise())};
        Ref<CEnregistrementRendezVous> last;
        // Each occurrence is sought from the normalised end of the one before, the first from the
        // appointment's own. The number passed is the count of starts so far, so the first one
        // made is number 1. Null ends the list early, which is why tests ask for 9 to see where a
        // series stops.
        while (starts.size() < count) {
            const STDateHeurePlanning cursor = (last ? last : record)->finNormalisee;
            last = record->pclCreeOccurrence(last.get(), cursor, moment("99991231 2359"), int32_t(starts.size()));
            if (!last) break;
            starts.push_back(digits(*last->pGetDebutNormalise()));
        }
        return starts;
    }
};

TEST(Recurrence, FixedStepsKeepTheTimeAndCutTheDay) {
    using enum EGenreRepetition;
    EXPECT_THAT(Series("20240228 09").first(3), ElementsAre("20240228 0900", "20240229 0900", "20240301 0900"));
    EXPECT_THAT(Series("20241225 09", Hebdomadaire).first(2), ElementsAre("20241225 0900", "20250101 0900"));
    // The day is cut to the month's length, and the next step starts from the cut date: 31 January
    // gives 29 February, then 29 March rather than 31 March.
    EXPECT_THAT(Series("20240131 09", Mensuelle).first(3),
                ElementsAre("20240131 0900", "20240229 0900", "20240329 0900"));
    EXPECT_THAT(Series("20240229 09", Annuelle).first(2), ElementsAre("20240229 0900", "20250228 0900"));
    // The step after 30 December 9999 would leave the calendar, so two of the nine come back.
    EXPECT_THAT(Series("99991130 09", Mensuelle).first(9), ElementsAre("99991130 0900", "99991230 0900"));
    EXPECT_THAT(Series("20240101 09", EGenreRepetition{9}).first(9), ElementsAre("20240101 0900"));
}

// An occurrence whose length would take it past the calendar ends on its last day, not where it starts.
TEST(Recurrence, AnOccurrenceOnTheLastDayEndsThere) {
    // An end past the calendar keeps its time of day on 31 December if that is later than the
    // start. The second case lasts 34 hours and would end at 20:00 a day too late, so it ends at
    // 20:00 on the last day. In the first and third, 01:00 and 09:00 come before the start, so the
    // day's last second is taken.
    const struct {
        const char *start, *end, *occurrence, *endsAt;
    } cases[] = {
        {"99991230 23", "99991231 01", "99991231 2300", "99991231 235959"},
        {"99991230 10", "99991231 20", "99991231 1000", "99991231 2000"},
        {"99991230 10", "99991231 09", "99991231 1000", "99991231 235959"},
    };
    for (const auto& c : cases) {
        Series series(c.start);
        series.record->fin = moment(c.end);
        // The result is not needed: the call comes after fin has changed and before an occurrence
        // is derived from the record.
        series.record->pGetDebutNormalise();
        const auto next = series.record->pclCreeOccurrence(nullptr, series.record->debut, moment("99991231 2359"), 1);
        ASSERT_TRUE(next) << c.end;
        EXPECT_EQ(digits(next->debut), c.occurrence) << c.end;
        EXPECT_EQ(digits(next->fin), c.endsAt) << c.end;
    }
}

// The first start listed is the first moment that fits, from the appointment's start on: hour 8
// has passed at 14:30, so the third case begins on 6 March. With neither hours nor minutes the
// start's time is kept; hours alone mean minute 0, and minutes alone match nothing.
TEST(Recurrence, PatternsFindTheirMoments) {
    const struct {
        const char16_t *months, *days, *weekdays, *hours, *minutes;
        // True lets either kind of day suffice: 13 and 5 give Friday the 8th, Wednesday the 13th
        // and Friday the 15th. False asks for both, first met on Friday 13 September.
        bool eitherDay;
        Dates expected;  // from Tuesday 5 March 2024, 14:30
    } cases[] = {
        {u"*", u"1", u"", u"", u"", true, {"20240401 1430", "20240501 1430", "20240601 1430"}},
        {u"", u"", u"tuesday,friday", u"", u"", true, {"20240305 1430", "20240308 1430", "20240312 1430"}},
        {u"", u"", u"*", u"8", u"", true, {"20240306 0800", "20240307 0800", "20240308 0800"}},
        {u"", u"", u"2", u"14,23", u"10,30", true, {"20240305 1430", "20240305 2310", "20240305 2330"}},
        {u"", u"13", u"5", u"", u"", true, {"20240308 1430", "20240313 1430", "20240315 1430"}},
        {u"", u"13", u"5", u"", u"", false, {"20240913 1430", "20241213 1430", "20250613 1430"}},
        {u"2", u"29", u"", u"", u"", true, {"20280229 1430", "20320229 1430", "20360229 1430"}},
        // Impossible ones leave the appointment alone.
        {u"2", u"30", u"", u"", u"", true, {"20240305 1430"}},
        {u"", u"*", u"", u"", u"30", true, {"20240305 1430"}},
        {u"", u"0", u"1", u"", u"", false, {"20240305 1430"}},
    };
    for (const auto& c : cases) {
        Series series("20240305 1430", EGenreRepetition::Motif);
        CRegleRepetition& rule = series.rule;
        // The fields are written past the repetition's setters, so the pattern has to be compiled
        // by hand before occurrences are sought.
        std::tie(rule.mois, rule.joursMois, rule.joursSemaine, rule.heures, rule.minutes, rule.unJourSuffit) =
            std::tie(c.months, c.days, c.weekdays, c.hours, c.minutes, c.eitherDay);
        ASSERT_TRUE(rule.bCompileMotif(nullptr));
        EXPECT_EQ(series.first(3), c.expected);
        EXPECT_EQ(rule.motif->bEstPossible(), c.expected.size() > 1) << c.expected.front();
    }
}

// A pattern's occurrence that starts where the previous one ends is listed, as a daily one of a whole day is, and as
// the test of a period finds it; one that would overlap the previous one is not.
TEST(Recurrence, AnOccurrenceMayStartWhereThePreviousOneEnds) {
    // The length decides which hours are skipped: 08:00 to 09:30 rules out 09:00 and gives 10:00,
    // which ends at 11:30, then 12:00. An appointment of no length still moves on to 09:00 rather
    // than finding 08:00 again.
    const struct {
        const char* end;
        const char16_t* hours;
        Dates expected;
    } cases[] = {
        {"20240305 0900", u"*", {"20240305 0800", "20240305 0900", "20240305 1000"}},
        {"20240305 0800", u"*", {"20240305 0800", "20240305 0900", "20240305 1000"}},
        {"20240305 0930", u"*", {"20240305 0800", "20240305 1000", "20240305 1200"}},
        {"20240305 0900", u"8-9", {"20240305 0800", "20240305 0900", "20240306 0800"}},
        // Half a second over the hour: the next one on the hour would overlap, and none lies a fraction past it.
        {"20240305 090000500", u"*", {"20240305 0800", "20240305 1000", "20240305 1200"}},
    };
    for (const auto& c : cases) {
        Series series("20240305 0800", EGenreRepetition::Motif);
        series.record->fin = moment(c.end);
        series.rule.joursSemaine = u"*";
        series.rule.heures = c.hours;
        series.rule.minutes = u"0";
        ASSERT_TRUE(series.rule.bCompileMotif(nullptr));
        EXPECT_EQ(series.first(3), c.expected) << c.end << ' ' << sVersUTF8(c.hours);
    }
    Series hourly("20240305 0800", EGenreRepetition::Motif);
    hourly.record->fin = moment("20240305 0900");
    std::tie(hourly.rule.joursSemaine, hourly.rule.heures, hourly.rule.minutes) = std::tuple(u"*", u"*", u"0");
    ASSERT_TRUE(hourly.rule.bCompileMotif(nullptr));
    EXPECT_TRUE(hourly.record->bOccurrenceDansPeriode(moment("20240305 0900"), moment("20240305 0930")));
    hourly.repetition.SetNbOccurrences(2);
    EXPECT_THAT(hourly.first(9), ElementsAre("20240305 0800", "20240305 0900"));
}

TEST(Recurrence, EndsAfterItsCountOrOnItsLastDay) {
    Series counted("20240301 09");
    // A count ends the series without a call to SetModeFin, and includes the appointment: the 1st,
    // 2nd and 3rd of March.
    counted.repetition.SetNbOccurrences(3);
    EXPECT_EQ(counted.first(9).size(), 3u);
    EXPECT_TRUE(counted.record->bOccurrenceDansPeriode(moment("20240303"), moment("20240304")));
    EXPECT_FALSE(counted.record->bOccurrenceDansPeriode(moment("20240304"), moment("20250101")));
    // The second occurrence is at 09:00, just where this period ends, and a period does not
    // include its end.
    EXPECT_FALSE(counted.record->bOccurrenceDansPeriode(moment("20240302"), moment("20240302 09")));

    Series dated("20240301 09");
    dated.repetition.SetDateFin(u"20240304");
    // A text that is not a date leaves the earlier one in place. A date without a time stands for
    // the last second of its day, so an occurrence on that day still counts.
    dated.repetition.SetDateFin(u"soon");
    EXPECT_EQ(digits(dated.rule.dateFin), "20240304 235959");
    // A date ends the repetition only in its own mode, for the search of occurrences and the test of a period alike.
    EXPECT_EQ(dated.first(9).size(), 9u);
    EXPECT_TRUE(dated.record->bOccurrenceDansPeriode(moment("20240305"), moment("20250101")));
    dated.repetition.SetModeFin(EFinRepetition::JusquALaDate);
    EXPECT_EQ(dated.first(9).back(), "20240304 0900");
    EXPECT_TRUE(dated.record->bOccurrenceDansPeriode(moment("20240304"), moment("20240305")));
    EXPECT_FALSE(dated.record->bOccurrenceDansPeriode(moment("20240305"), moment("20250101")));
}

// The test of a period gives up after a bounded number of steps. The day 99,999 days after the
// start is still reached; one day further the answer is no, although the rule has no end and the
// period runs to 9999.
TEST(Recurrence, APeriodAHundredThousandStepsAwayHasNoOccurrence) {
    const Series series("20240301 09");
    STDateHeurePlanning day = moment("20240301");
    day.bAjouteJours(99'999);
    EXPECT_TRUE(series.record->bOccurrenceDansPeriode(day, moment("99990101")));
    day.bAjouteJours(1);
    EXPECT_FALSE(series.record->bOccurrenceDansPeriode(day, moment("99990101")));
}

TEST(Recurrence, ARefusedTextLeavesTheRuleWorking) {
    Series series("20240301 09", EGenreRepetition::Hebdomadaire);
    CXError error;
    // A refused text is not stored and leaves the kind alone, so the series stays weekly: 1 March,
    // then the 8th.
    EXPECT_FALSE(series.repetition.SetMinutes(u"5,x7", &error));
    EXPECT_EQ(error.eGetCode(), EErreur::MotifRepetitionInvalide);
    EXPECT_THAT(sVersUTF8(error.sGetMessage()), testing::HasSubstr("x7"));
    EXPECT_EQ(series.rule.minutes, u"");
    EXPECT_EQ(series.first(2).back(), "20240308 0900");

    // An accepted text turns the weekly rule into a pattern: the first start moves to Monday 4
    // March, and the next is the 11th. The refused 8 leaves that pattern working.
    EXPECT_TRUE(series.repetition.SetJoursSemaine(u"lundi", nullptr));
    EXPECT_FALSE(series.repetition.SetJoursSemaine(u"8", nullptr));
    EXPECT_EQ(series.first(2).back(), "20240311 0900");
}

// How days combine is a pattern's setting: changing it makes the rule a pattern again, compiled with it.
TEST(Recurrence, ChangingHowDaysCombineMakesAPattern) {
    Series series("20240305 1430", EGenreRepetition::Motif);
    ASSERT_TRUE(series.repetition.SetJoursMois(u"13", nullptr));
    ASSERT_TRUE(series.repetition.SetJoursSemaine(u"vendredi", nullptr));
    // The day texts outlive the change to a weekly rule, so SetModeJours can make a pattern of
    // them again.
    ASSERT_TRUE(series.repetition.SetFrequence(EGenreRepetition::Hebdomadaire, nullptr));
    series.repetition.SetModeJours(false);
    EXPECT_EQ(series.rule.genre, EGenreRepetition::Motif);
    EXPECT_THAT(series.first(2), ElementsAre("20240913 1430", "20241213 1430")) << "Fridays the 13th";
    series.repetition.SetFrequence(EGenreRepetition::Hebdomadaire, nullptr);
    series.repetition.SetModeJours(false);
    EXPECT_EQ(series.rule.genre, EGenreRepetition::Hebdomadaire) << "an unchanged setting changes nothing";
}

TEST(Recurrence, AResetRuleIsANewOne) {
    // Each setting checked below is first moved from its initial value, so one that the reset
    // missed would show.
    Series series("20240305 1430", EGenreRepetition::Hebdomadaire);
    ASSERT_TRUE(series.repetition.SetJoursSemaine(u"lundi", nullptr));
    series.repetition.SetModeFin(EFinRepetition::ApresNombre);
    series.repetition.SetNbOccurrences(3);
    series.repetition.SetModeJours(false);
    series.repetition.ReinitialiseRegle();
    EXPECT_EQ(series.rule.genre, EGenreRepetition::Quotidienne);
    EXPECT_EQ(series.rule.joursSemaine, u"");
    EXPECT_EQ(series.rule.modeFin, EFinRepetition::Aucune);
    EXPECT_EQ(series.rule.nbOccurrences, 0);
    EXPECT_TRUE(series.rule.unJourSuffit);
    EXPECT_FALSE(series.rule.motif);
}

TEST(Recurrence, AClearedTextLeavesThePattern) {
    Series series("20240305 1430", EGenreRepetition::Hebdomadaire);
    // An empty text does not make a pattern of a weekly rule: the step stays a week, from 5 to 12
    // March.
    EXPECT_TRUE(series.repetition.SetMinutes(u"", nullptr));
    EXPECT_FALSE(series.rule.motif);
    EXPECT_EQ(series.first(2).back(), "20240312 1430");

    series.repetition.SetJoursSemaine(u"*", nullptr);
    series.repetition.SetHeures(u"8", nullptr);
    EXPECT_THAT(series.first(2), ElementsAre("20240306 0800", "20240307 0800"));
    // The weekdays still make a pattern without the hours, and the start's own 14:30 returns, so 5
    // March fits again.
    EXPECT_TRUE(series.repetition.SetHeures(u"", nullptr));
    EXPECT_THAT(series.first(2), ElementsAre("20240305 1430", "20240306 1430"));
}

}  // namespace
}  // namespace zo::test
