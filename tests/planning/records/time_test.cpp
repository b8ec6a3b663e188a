// tests/planning/records/time_test.cpp: the schedulers' dates, and working hours.
#include "planning/time/working_hours.h"
#include "tests/planning/records/moments.h"

namespace zo::test {
namespace {

// Each case starts from 5 March 2024 at 01:01, so a refused text shows up as an unchanged 0101
// rather than as a zero time. The table also sets two readers against each other: the first pads
// or cuts odd lengths, the second takes only complete forms.
TEST(PlanningTime, ReadsTimesAndLeavesTheRestAlone) {
    const struct {
        std::u16string_view text;
        const char* time;  // null when refused
        // Seven digits such as 0830451 read as 08:30:45.100, and a tenth digit is dropped, but
        // neither length may bound a range.
        bool bound;        // whether it may also bound an hour range
    } cases[] = {
        {u"08", "0800", true},
        {u"0830", "0830", true},
        {u"0830451", "083045100", false},
        {u"08304512", "083045120", true},
        {u"083045123", "083045123", true},
        {u"0830451239", "083045123", false},
        {u"", nullptr, false},
        {u"083", nullptr, false},
        {u"2400", nullptr, false},
        {u"0860", nullptr, false},
        {u"08h0", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sVersUTF8(c.text));
        STDateHeurePlanning value = moment("20240305 0101"), bound;
        // The return value and the stored time must agree: a false answer goes with an untouched
        // value.
        EXPECT_EQ(value.bHeureDepuisChaine(c.text), c.time != nullptr);
        EXPECT_EQ(digits(value), std::string("20240305 ") + (c.time ? c.time : "0101"));
        EXPECT_EQ(bound.bHeureDepuisChaineCompletee(c.text), c.bound);
    }

    STDateHeurePlanning value = moment("20240305 0101");
    // The digits of a day that no calendar has, the year 0 among them, are refused whole.
    for (const auto* text : {u"20240230", u"00000101", u"000001011030"}) {
        EXPECT_FALSE(value.bDateDepuisChaineAAAAMMJJ(text)) << sVersUTF8(text);
        EXPECT_EQ(digits(value), "20240305 0101") << sVersUTF8(text);
        STDateHeurePlanning read = value;
        // A refused date answers 110 and leaves the whole value as it was, even for 000001011030,
        // whose last four digits would be a valid time.
        EXPECT_EQ(read.nDateHeureDepuisChaine(text), 110) << sVersUTF8(text);
        EXPECT_TRUE(read.bMemeDate(value)) << sVersUTF8(text);
    }
    // Only the first eight digits count and the text after them is ignored. The time 01:01 set
    // earlier stays, since this call writes the date alone; 29 February exists because 2024 is a
    // leap year.
    EXPECT_TRUE(value.bDateDepuisChaineAAAAMMJJ(u"20240229 and more"));
    EXPECT_EQ(value.sGetDateAAAAMMJJ() + value.sGetHeureHHMM(), u"202402290101");
    // The integer made from a text must equal the one a value gives for the same day, since the
    // two may be compared.
    EXPECT_EQ(value.nMotDate(), nDateChaineVersEntier(u"20240229"));
    // Seven digits: 10:20:30, then a 5 that counts as tenths, hence 500 milliseconds.
    value.HeureDepuisChaine(u"1020305");
    EXPECT_EQ(digits(value), "20240229 102030500");
    // Digits that name no time of day or no day of the calendar are not taken.
    for (const auto* text : {u"997500", u"0875", u"080060", u"24"}) {
        value.HeureDepuisChaine(text);
        EXPECT_EQ(digits(value), "20240229 102030500") << sVersUTF8(text);
    }
    // Month 13, 30 February, day 0 and year 0 all give 0, which therefore stands for no date.
    for (const auto* text : {u"20241301", u"20240230", u"20240100", u"00000101"})
        EXPECT_EQ(nDateChaineVersEntier(text), 0u) << sVersUTF8(text);
    // The two codes tell which half failed: 110 for a date that is too short, 111 for a good date
    // followed by hour 25.
    EXPECT_EQ(value.nDateHeureDepuisChaine(u"2024"), 110);
    EXPECT_EQ(value.nDateHeureDepuisChaine(u"2024030525"), 111);
}

TEST(PlanningTime, DecimalHoursComeBackToTheSameMinute) {
    // Every minute of the day goes through a floating-point number and back. Twenty minutes is
    // 0.333... hours, so a conversion that merely truncated could land a millisecond short; the
    // comparison is exact.
    for (int32_t minute = 0; minute < 24 * 60; ++minute) {
        STDateHeurePlanning value = STDateHeure::De(2024, 3, 5, 0, minute);
        value.SetHeuresDecimales(value.dHeuresDecimales());
        ASSERT_EQ(value.millisecondes, uint32_t(minute * kMsParMinute));
    }
    STDateHeurePlanning value = moment("20240305");
    // 24 hours would be the next day's midnight. The value is held at the last second of its own
    // day instead, so the date does not move.
    value.SetHeuresDecimales(24);
    EXPECT_EQ(digits(value), "20240305 235959");
}

TEST(PlanningTime, TheEndOfADayAndMidnightTurnIntoEachOther) {
    STDateHeurePlanning value = moment("20240301");
    EXPECT_TRUE(value.bReculeMinuit());
    // The second call finds 23:59:59, which is not midnight, and so does nothing; calling twice
    // cannot lose a day.
    EXPECT_FALSE(value.bReculeMinuit());
    EXPECT_EQ(digits(value), "20240229 235959");
    EXPECT_TRUE(value.bAvanceFinJournee());
    EXPECT_EQ(digits(value), "20240301 0000");

    value = moment("20241231 2359");
    // 23:59:00 is not the last second, so the strict form refuses it. The minute form accepts it
    // and carries through the day, month and year.
    EXPECT_FALSE(value.bAvanceFinJournee());
    EXPECT_TRUE(value.bAvanceFinJourneeMinute());
    EXPECT_EQ(digits(value), "20250101 0000");

    // The first date has no day before it and the last second has no day after it. All three calls
    // must answer false, which also means that the || chain runs each of them.
    for (const char* last : {"00010101", "99991231 235959"}) {
        value = moment(last);
        EXPECT_FALSE(value.bReculeMinuit() || value.bAvanceFinJournee() || value.bAvanceFinJourneeMinute()) << last;
        EXPECT_EQ(value, moment(last)) << "nothing lies beyond";
    }
}

TEST(WorkingHours, RefusedHoursChangeNothing) {
    STHorairesJour day;
    ASSERT_TRUE(day.bSetHorairesJour(u"0800", u"1200", u"1300", u"1800"));
    // The afternoon must start after the morning ends, an afternoon needs both of its bounds, and
    // a range cannot run backwards. The next three calls break one rule each, and the first valid
    // hours must survive them all.
    EXPECT_FALSE(day.bSetHorairesJour(u"0900", u"1200", u"1200", u"1700"));
    EXPECT_FALSE(day.bSetHorairesJour(u"0900", u"1200", u"1400", u""));
    EXPECT_FALSE(day.bSetHorairesJour(u"19", u"09"));
    EXPECT_EQ(day.debut.nHeure(), 8);
    EXPECT_EQ(day.FinTravail().nHeure(), 18);

    // Two texts replace the first range only, so 13:00 to 18:00 remains and still gives the end of
    // work. With a morning that runs to 20:00, the later end wins.
    ASSERT_TRUE(day.bSetHorairesJour(u"09", u"11"));
    EXPECT_EQ(day.FinTravail().nHeure(), 18) << "the afternoon stays";
    ASSERT_TRUE(day.bSetHorairesJour(u"09", u"20"));
    EXPECT_EQ(day.FinTravail().nHeure(), 20) << "unless the morning covers it";

    // Hours given as values are one range, which must not end where it starts.
    STHorairesJour split;
    ASSERT_TRUE(split.bSetHorairesJour(u"0800", u"1200", u"1300", u"1800"));
    EXPECT_FALSE(split.bSetHorairesJourValeurs(moment("20240304 10"), moment("20240304 10")));
    EXPECT_EQ(std::tuple(split.debut.nHeure(), split.FinTravail().nHeure()), std::tuple(8, 18));
    // Unlike the two-text form, values replace both ranges: the end is 16, not the 18 of the
    // former afternoon.
    ASSERT_TRUE(split.bSetHorairesJourValeurs(moment("20240304 10"), moment("20240304 16")));
    EXPECT_EQ(std::tuple(split.debut.nHeure(), split.FinTravail().nHeure()), std::tuple(10, 16));
}

TEST(WorkingHours, AWeekdayFallsBackOnTheDefault) {
    CHorairesTravail table;
    const auto monday = moment("20240304"), tuesday = moment("20240305");
    // With no hours set anywhere, not even the default, there is nothing to point to and the
    // answer is null.
    EXPECT_EQ(table.pclHorairesPourDate(monday), nullptr);
    table.pclGetHorairesJourSemaine(kTousLesJours)->bSetHorairesJour(u"08", u"18");
    table.pclGetHorairesJourSemaine(1)->bSetHorairesJour(u"10", u"12");
    // These hours run backwards and are refused, so Tuesday has none of its own and the lookup
    // returns the default entry itself, as the address comparison shows.
    table.pclGetHorairesJourSemaine(2)->bSetHorairesJour(u"12", u"10");
    EXPECT_EQ(table.pclHorairesPourDate(monday)->debut.nHeure(), 10);
    EXPECT_EQ(table.pclHorairesPourDate(tuesday), &table.defaut);
    // Weekdays run from 0 to 6, with kTousLesJours for the default; other numbers give null.
    EXPECT_EQ(table.pclGetHorairesJourSemaine(7), nullptr);
    EXPECT_EQ(table.pclGetHorairesJourSemaine(-2), nullptr);
}

TEST(WorkingHours, OnlyWorkedTimeRemainsOfADuration) {
    STHorairesJour plain, split, always;
    plain.bSetHorairesJour(u"08", u"18");
    split.bSetHorairesJour(u"08", u"12", u"13", u"18");
    always.bSetHorairesJour(u"00", u"2359");
    // From 08:00 to 10:00 the next day is 26 hours, less the 14 between 18:00 and 08:00, which
    // leaves 12. The split day is worth 9 hours, so three of them make 27. Hours of 00:00 to 23:59
    // count as a whole day: two days give 48 hours with no minute lost.
    const struct {
        const STHorairesJour& day;
        const char *from, *to;
        int64_t hours;
    } cases[] = {
        {plain, "20240304 08", "20240305 10", 12},  {plain, "20240304 06", "20240304 20", 10},
        {plain, "20240304 19", "20240304 20", 0},   {split, "20240304 08", "20240306 18", 27},
        {split, "20240304 14", "20240304 16", 2},   {split, "20240304 07", "20240304 1230", 4},
        {always, "20240304 07", "20240306 07", 48},
    };
    for (const auto& c : cases) {
        // The duration goes in as plain elapsed time and is reduced in place, so it must be
        // computed from the same two moments as the call.
        int64_t duration = DifferenceDateHeure(moment(c.to), moment(c.from)).millisecondes;
        c.day.DeduitHorsTravail(moment(c.from), moment(c.to), duration);
        EXPECT_EQ(duration, c.hours * kMsParHeure) << c.from << " to " << c.to;
    }
}

TEST(WorkingHours, AMomentOutsideMovesToTheNextStart) {
    // These bounds are dated 2000 while the moments are in 2024 or later: only their times of day
    // matter.
    const auto start = moment("20000101 08"), end = moment("20000101 18");
    for (const auto& [before, after] : {std::pair{"20240304 07", "20240304 0800"},
                                        {"20240304 1759", "20240304 1759"},
                                        {"20240304 18", "20240305 0800"},
                                        {"99991231 18", "99991231 1800"}}) {
        STDateHeurePlanning value = moment(before);
        // The end is outside the hours, so 18:00 moves to 08:00 the next day while 17:59 stays. On
        // the last day of the calendar there is no next day and the moment is left alone.
        RamenePlageTravail(start, end, value);
        EXPECT_EQ(digits(value), after);
    }
    // Tested as an end, a moment may equal the closing time but not the opening one.
    EXPECT_TRUE(bHeureDansPlage(end, start, end, EBornePlage::Fin));
    EXPECT_FALSE(bHeureDansPlage(start, start, end, EBornePlage::Fin));
    // 23:59 stands for midnight here: 18:00 to 23:59 counts 6 hours, not 5 hours 59.
    EXPECT_EQ(dHeuresEntre(end, moment("20000101 2359")), 6);
}

}  // namespace
}  // namespace zo::test
