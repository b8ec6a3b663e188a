// tests/ical/rrule_test.cpp: the pattern that an RRULE gives, and the RRULE that a rule gives.
#include "planning/events/repetition.h"
#include "planning/ical/rrule_conversion.h"
#include "runtime/errors/error.h"
#include "tests/ical/calendars.h"

namespace zo::test {
namespace {

/// A Tuesday.
const std::string kStart = "DTSTART:20240709T100000\n";

/// "minutes|hours|days of the month|months|weekdays", with "&" when a day must match both ways.
std::string patternOf(const Ref<CRendezVous>& event) {
    if (!event->bGetRepetee()) return "none";
    const CRegleRepetition& r = event->Enregistrement().Regle();
    return sVersUTF8(sConcatene({r.minutes, u"|", r.heures, u"|", r.joursMois, u"|", r.mois, u"|", r.joursSemaine,
                                 r.unJourSuffit ? u"" : u"&"}));
}

std::string rruleOf(const Ref<CRendezVous>& event) {
    CRegleRRULE rrule;
    EcritRRULE(rrule, event->Enregistrement().Regle(), {event->GetDebut(), event->bGetJourneeEntiere()});
    return sVersUTF8(sRepetitionVersRRULE(rrule));
}

TEST(Rrule, BecomesAPatternThatSurvivesAnExport) {
    const CFuseauFixe utc({});
    const struct {
        std::string read, pattern, written;
    } cases[] = {
        {"FREQ=DAILY;INTERVAL=3;COUNT=10", "||||*", "FREQ=DAILY;COUNT=10"},
        {"FREQ=DAILY;COUNT=2;UNTIL=20241231T235959Z", "||||*", "FREQ=DAILY;UNTIL=20241231T235959"},
        {"FREQ=DAILY;BYDAY=MO, SU;BYHOUR=9,17;BYMINUTE=30", "30|9,17|||*,1,7",
         "FREQ=DAILY;BYDAY=MO,SU;BYMINUTE=30;BYHOUR=9,17"},
        {" freq =weekly;;X=1;WKST=SU", "||||2", "FREQ=WEEKLY;BYDAY=TU"},
        {"FREQ=WEEKLY;BYDAY=FR,MO\nRRULE:BYDAY=we;BYMONTH=6,7", "|||6,7|5,1,3",
         "FREQ=WEEKLY;BYDAY=FR,MO,WE;BYMONTH=6,7"},
        {"FREQ=MONTHLY;BYMONTHDAY=20", "||9||", "FREQ=MONTHLY;BYMONTHDAY=9"},
        {"FREQ=MONTHLY;INTERVAL=3;BYMONTH=2", "||9|*/3|", "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=9"},
        {"FREQ=MONTHLY;BYMONTH=2", "||9|2|", "FREQ=MONTHLY;BYMONTHDAY=9;BYMONTH=2"},
        {"FREQ=MONTHLY;BYDAY=2TU", "||9||2&", "FREQ=MONTHLY;BYDAY=2TU;BYMONTHDAY=9"},
        {"FREQ=MONTHLY;BYDAY=TH,FR", "||9||4", "FREQ=MONTHLY;BYDAY=TH"},
        {"FREQ=YEARLY;INTERVAL=1;BYMONTH=2", "||9|7|", "FREQ=YEARLY;BYMONTHDAY=9;BYMONTH=7"},
        {"FREQ=YEARLY;BYDAY=-1SA,SU", "||9|7|6,7", "FREQ=YEARLY;BYDAY=SA,SU;BYMONTH=7"},
        {"BYMINUTE=0;BYHOUR=*/2", "0|*/2|||", "BYMINUTE=0;BYHOUR=*/2"},
        // A rank asks for both days only where there are days of the month, as the writer ranks a pattern's weekdays.
        {"BYDAY=3MO;BYMONTHDAY=1-7", "||1-7||1&", "BYDAY=1MO;BYMONTHDAY=1-7"},
        {"BYDAY=1MO", "||||1", "FREQ=WEEKLY;BYDAY=MO"},
        // A count or an interval below 0 has no sign to be written with, and is none.
        {"FREQ=DAILY;COUNT=-3", "||||*", "FREQ=DAILY;COUNT=0"},
        {"FREQ=MONTHLY;INTERVAL=-2", "||9||", "FREQ=MONTHLY;BYMONTHDAY=9"},
        // One past what the rule holds is read as the largest that it holds, never wrapped round to a small one.
        {"FREQ=DAILY;COUNT=99999999999999999999", "||||*", "FREQ=DAILY;COUNT=2147483647"},
        {"FREQ=MONTHLY;INTERVAL=99999999999", "||9|*/2147483647|", "FREQ=MONTHLY;INTERVAL=2147483647;BYMONTHDAY=9"},
        {"FREQ=MONTHLY;BYDAY=99999999999TU", "||9||2&", "FREQ=MONTHLY;BYDAY=2TU;BYMONTHDAY=9"},
        // A weekday that is none, or an empty item, names no day: it is not a Sunday.
        {"FREQ=WEEKLY;BYDAY=MO,XX,", "||||1", "FREQ=WEEKLY;BYDAY=MO"},
        {"FREQ=WEEKLY;BYDAY=1", "||||2", "FREQ=WEEKLY;BYDAY=TU"},
        {"FREQ=MONTHLY;BYDAY=2XX", "||9||", "FREQ=MONTHLY;BYMONTHDAY=9"},
        // Keys, frequencies and weekdays leave out case and accents, character by character: the last two bytes of
        // "ꊪ" are not "SA".
        {"FREQ=MONTHLY;BYDAY=2t\xC3\x9A", "||9||2&", "FREQ=MONTHLY;BYDAY=2TU;BYMONTHDAY=9"},
        {"FREQ=MONTHLY;BYDAY=2\xEA\x8A\xAA,MO", "||9||1", "FREQ=MONTHLY;BYDAY=MO"},
        {"FR\xC3\x89Q=DA\xC3\x8DLY;COUNT=2", "||||*", "FREQ=DAILY;COUNT=2"},
        // A control character, which the writer leaves out, is read as left out.
        {"FREQ=DAILY;BYHOUR=9\x0C;BYMINUTE=\x7F"
         "0",
         "0|9|||*", "FREQ=DAILY;BYMINUTE=0;BYHOUR=9"},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(kStart + "RRULE:" + c.read + '\n');
        EXPECT_EQ(patternOf(event), c.pattern) << c.read;
        EXPECT_EQ(rruleOf(event), c.written) << c.read;
        EXPECT_EQ(patternOf(import(exported(event)).at(0)), c.pattern) << c.read;
    }
}

// The writer has no line for a day that does not exist, so the rule that it writes must not end on one.
TEST(Rrule, AnUntilThatIsNoDayIsLeftOut) {
    const CRegleRRULE none;
    for (const char* until : {"20240230", "20241340T100000", "00000000", "2024", ""}) {
        const auto counted = eventOf(kStart + "RRULE:FREQ=DAILY;COUNT=3;UNTIL=" + until + '\n');
        EXPECT_EQ(counted->Enregistrement().Regle().modeFin, EFinRepetition::ApresNombre) << until;
        EXPECT_EQ(rruleOf(counted), "FREQ=DAILY;COUNT=3") << until;
        const auto endless = eventOf(kStart + "RRULE:FREQ=DAILY;UNTIL=" + until + '\n');
        EXPECT_EQ(endless->Enregistrement().Regle().modeFin, none.fin) << until;
        STDateHeurePlanning next;
        EXPECT_TRUE(endless->Enregistrement().Regle().bChercheOccurrence(endless->GetDebut(),
                                                                         STDateHeure::De(2024, 7, 20), 0, next))
            << until;
    }
}

// A rule up to an until date that is no day repeats into no occurrence, as a count of 0 does; so it is written.
TEST(Rrule, ARuleUpToNoDayIsWrittenAsOneOfNoCount) {
    const auto event = eventOf(kStart + "RRULE:FREQ=DAILY\n");
    CRegleRepetition& rule = event->Enregistrement().Regle();
    rule.modeFin = EFinRepetition::JusquALaDate;
    rule.dateFin = {};
    const auto none = [](const Ref<CRendezVous>& e) {
        STDateHeurePlanning next;
        return !e->Enregistrement().Regle().bChercheOccurrence(e->GetDebut(), STDateHeure::De(2024, 7, 20), 0, next);
    };
    ASSERT_TRUE(none(event));
    EXPECT_EQ(rruleOf(event), "FREQ=DAILY;COUNT=0");
    EXPECT_TRUE(none(import(exported(event)).at(0)));
}

// An until moment past the calendar's last day is written as that day's last second: it is no day that does not exist,
// and the rule keeps its occurrences.
TEST(Rrule, AnUntilPastTheCalendarEndsOnItsLastSecond) {
    const auto event = eventOf(kStart + "RRULE:FREQ=DAILY\n");
    CRegleRepetition& rule = event->Enregistrement().Regle();
    rule.modeFin = EFinRepetition::JusquALaDate;
    rule.dateFin = STDateHeure::De(9999, 12, 31);
    rule.dateFin.millisecondes = kMsParJour;
    const auto occurs = [](const Ref<CRendezVous>& e) {
        STDateHeurePlanning next;
        return e->Enregistrement().Regle().bChercheOccurrence(e->GetDebut(), STDateHeure::De(2024, 7, 20), 0, next);
    };
    ASSERT_TRUE(occurs(event));
    EXPECT_EQ(rruleOf(event), "FREQ=DAILY;UNTIL=99991231T235959");
    EXPECT_TRUE(occurs(import(exported(event)).at(0)));
}

// The host sets a count through the rule's own face, which takes any number. One below 0 gives no occurrence, as a
// count of 0 does, and iCalendar has no sign for it: it is written as 0, never as a COUNT that other calendars refuse.
TEST(Rrule, ACountBelowZeroIsWrittenAsOneOfNoCount) {
    const auto event = eventOf(kStart + "RRULE:FREQ=DAILY;COUNT=5\n");
    CRepetition repetition{nullptr, event->Enregistrement()};
    repetition.SetNbOccurrences(-3);
    EXPECT_EQ(rruleOf(event), "FREQ=DAILY;COUNT=0");
    EXPECT_THAT(exported(event), testing::HasSubstr("RRULE:FREQ=DAILY;COUNT=0\r\n"));
    for (const auto& e : {event, import(exported(event)).at(0)}) {
        STDateHeurePlanning next;
        EXPECT_FALSE(
            e->Enregistrement().Regle().bChercheOccurrence(e->GetDebut(), STDateHeure::De(2024, 7, 20), 1, next));
    }
}

// As for the searches, an end date ends a rule only in its own mode.
TEST(Rrule, AnEndDateWithoutItsModeIsNotWritten) {
    const auto event = eventOf(kStart + "RRULE:FREQ=DAILY\n");
    event->Enregistrement().Regle().dateFin = STDateHeure::De(2024, 7, 20);
    EXPECT_EQ(rruleOf(event), "FREQ=DAILY");
}

TEST(Rrule, HoursAndMinutesNeedATimeAndGetNoFrequency) {
    const auto hourly = eventOf(kStart + "RRULE:FREQ=HOURLY;INTERVAL=2;BYHOUR=1\n");
    EXPECT_EQ(patternOf(hourly), "|*/2|||*");
    EXPECT_EQ(rruleOf(hourly), "BYDAY=MO,TU,WE,TH,FR,SA,SU;BYHOUR=*/2");
    EXPECT_EQ(patternOf(eventOf(kStart + "RRULE:FREQ=MINUTELY;INTERVAL=15\n")), "*/15|*|||*");
    // Not a step of some four billion minutes.
    EXPECT_EQ(patternOf(eventOf(kStart + "RRULE:FREQ=MINUTELY;INTERVAL=-15\n")), "*|*|||*");
    EXPECT_EQ(patternOf(eventOf("RRULE:FREQ=HOURLY\nDTSTART:20240709\n")), "none");
    EXPECT_EQ(patternOf(eventOf("RRULE:FREQ=MINUTELY\nDTSTART:20240709\n")), "none");
}

TEST(Rrule, WhatNoPatternCanSayDoesNotRepeat) {
    for (const char* rule :
         {"FREQ=WEEKLY;INTERVAL=2", "FREQ=YEARLY;INTERVAL=2", "FREQ=SECONDLY", "FREQ=DAILY;BYSECOND=1",
          "FREQ=YEARLY;BYYEARDAY=1", "FREQ=YEARLY;BYWEEKNO=1", "FREQ=MONTHLY;BYSETPOS=-1"}) {
        EXPECT_EQ(patternOf(eventOf(kStart + "RRULE:" + rule + '\n')), "none") << rule;
    }
}

TEST(Rrule, AWeeklyRuleRecursOnTheWeekdayOfItsOwnStart) {
    const Events events = import("BEGIN:VCALENDAR\nBEGIN:VEVENT\n" + kStart + "RRULE:BYDAY=MO;COUNT=1\nEND:VEVENT\n" +
                                 "BEGIN:VEVENT\nRRULE:FREQ=WEEKLY\nDTSTART:20240707T100000\nEND:VEVENT\n");
    EXPECT_EQ(rruleOf(events.at(1)), "FREQ=WEEKLY;BYDAY=SU");
    STDateHeurePlanning moment = events[1]->GetDebut();
    ASSERT_TRUE(events[1]->Enregistrement().Regle().bOccurrenceSuivante(moment));
    EXPECT_EQ(moment.DateHeure(), STDateHeure::De(2024, 7, 14, 10));
}

// Its UNTIL has the form of DTSTART: a date for a whole day, and a date with a time otherwise.
TEST(Rrule, AnEndDateTakesTheFormOfTheStart) {
    const struct {
        const char *lines, *until;
    } cases[] = {
        {"DTSTART;VALUE=DATE:20240709\nRRULE:FREQ=DAILY;UNTIL=20241231\n", ";UNTIL=20241231\r\n"},
        {"DTSTART;VALUE=DATE:20240709\nRRULE:FREQ=DAILY;UNTIL=20241231T120000\n", ";UNTIL=20241231T120000\r\n"},
        {"DTSTART:20240709T100000\nRRULE:FREQ=DAILY;UNTIL=20241231\n", ";UNTIL=20241231T000000\r\n"},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(c.lines);
        const std::string text = exported(event);
        EXPECT_THAT(text, testing::HasSubstr(c.until)) << c.lines;
        EXPECT_EQ(import(text).at(0)->Enregistrement().Regle().dateFin, event->Enregistrement().Regle().dateFin)
            << c.lines;
    }
}

// The language ends a repetition at the last second of its end day. For an event of whole days that is the day itself:
// it is written as a date, as its DTSTART is, and a date read for such an event ends as the language's does.
TEST(Rrule, AWholeDayEndDateOfTheLanguageIsWrittenAsADay) {
    const auto event = eventOf("DTSTART;VALUE=DATE:20240709\nDTEND;VALUE=DATE:20240710\nRRULE:FREQ=DAILY\n");
    CRepetition repetition{nullptr, event->Enregistrement()};
    repetition.SetModeFin(EFinRepetition::JusquALaDate);
    repetition.SetDateFin(u"20240711");
    const std::string text = exported(event);
    EXPECT_THAT(text, testing::HasSubstr("RRULE:FREQ=DAILY;UNTIL=20240711\r\n"));
    const auto back = import(text).at(0);
    EXPECT_EQ(back->Enregistrement().Regle().dateFin, event->Enregistrement().Regle().dateFin);
    for (const auto& e : {event, back}) {
        CEnregistrementRendezVous& record = e->Enregistrement();
        const STDateHeurePlanning end = STDateHeure::De(2025, 1, 1);
        const auto second = record.pclCreeOccurrence(nullptr, record.finNormalisee, end, 1);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->debut.DateHeure(), STDateHeure::De(2024, 7, 10));
        const auto third = record.pclCreeOccurrence(second.get(), second->finNormalisee, end, 2);
        ASSERT_TRUE(third);
        EXPECT_EQ(third->debut.DateHeure(), STDateHeure::De(2024, 7, 11));
        EXPECT_FALSE(record.pclCreeOccurrence(third.get(), third->finNormalisee, end, 3));
    }
}
TEST(Rrule, ARuleOfTheLanguageIsWrittenAsItStands) {
    using enum EGenreRepetition;
    const struct {
        EGenreRepetition kind;
        const char16_t *weekdays, *days;
        const char* written;
    } cases[] = {
        {Annuelle, u"", u"", "FREQ=YEARLY;COUNT=4"},
        {Hebdomadaire, u"1,5", u"", "FREQ=WEEKLY;COUNT=4;BYDAY=MO,FR"},
        {Motif, u"0,lundi-mercredi", u"", "COUNT=4;BYDAY=SU,MO,TU,WE"},
        {Motif, u"", u"1,15", "COUNT=4;BYMONTHDAY=1,15"},
        {Motif, u"1", u"20", "COUNT=4;BYDAY=MO;BYMONTHDAY=20"},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(kStart + "RRULE:COUNT=4\n");
        CRegleRepetition& rule = event->Enregistrement().Regle();
        rule.genre = c.kind;
        rule.joursSemaine = c.weekdays;
        rule.joursMois = c.days;
        EXPECT_EQ(rruleOf(event), c.written);
        rule.modeFin = EFinRepetition::Aucune;
        EXPECT_EQ(rruleOf(event), c.written) << "a count alone ends the repetition too";
        // A pattern is written without a frequency, and read back with the days that it has.
        if (c.kind == Motif) {
            EXPECT_EQ(import(exported(event)).at(0)->Enregistrement().Regle().joursMois, c.days) << c.written;
        }
    }
}

// The reader takes the day of a monthly or yearly rule from the start, so a pattern on another day is written without
// a frequency, and comes back with its own days.
TEST(Rrule, APatternComesBackWhateverDayItStarts) {
    const struct {
        const char16_t *days, *weekdays, *months;
        bool oneDayIsEnough;
    } cases[] = {
        {u"15", u"", u"", true},
        {u"15", u"", u"7", true},
        {u"9", u"", u"", true},
        {u"9", u"2", u"", false},
        {u"15", u"2", u"", true},
        {u"", u"2", u"", true},
        // Both the day of the month and the weekday, on a day that is not the start's, or with several weekdays.
        {u"1-7", u"1", u"", false},
        {u"13", u"5", u"", false},
        {u"9", u"1,5", u"7", false},
        {u"*/2", u"3", u"", false},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(kStart + "RRULE:COUNT=4\n");
        CRegleRepetition& rule = event->Enregistrement().Regle();
        rule.genre = EGenreRepetition::Motif;
        rule.joursMois = c.days;
        rule.joursSemaine = c.weekdays;
        rule.mois = c.months;
        rule.unJourSuffit = c.oneDayIsEnough;
        EXPECT_EQ(patternOf(import(exported(event)).at(0)), patternOf(event)) << rruleOf(event);
    }
    // The first Monday of each month: a rank says that both must match, where a pattern read without one takes either.
    const auto firstMonday = eventOf(kStart + "RRULE:COUNT=4\n");
    CRegleRepetition& rule = firstMonday->Enregistrement().Regle();
    rule.genre = EGenreRepetition::Motif;
    rule.joursMois = u"1-7";
    rule.joursSemaine = u"1";
    rule.unJourSuffit = false;
    EXPECT_EQ(rruleOf(firstMonday), "COUNT=4;BYDAY=1MO;BYMONTHDAY=1-7");
    rule.unJourSuffit = true;
    EXPECT_EQ(rruleOf(firstMonday), "COUNT=4;BYDAY=MO;BYMONTHDAY=1-7");
    // A start that is no date gives no DTSTART line, and so no day to read a monthly rule with.
    const auto undated = eventOf("DTSTART:00000001T100000\nRRULE:FREQ=MONTHLY\n");
    EXPECT_EQ(patternOf(undated), "||1||");
    EXPECT_EQ(patternOf(import(exported(undated)).at(0)), "||1||");
}

// A text that would add its own part to the RRULE line, or cut it, is no pattern: the language gets the error.
TEST(Rrule, APatternTextOfTheLanguageCannotAddAPart) {
    using Setter = bool (CRepetition::*)(const CXString&, CXError*);
    const auto event = eventOf(kStart + "RRULE:BYMINUTE=0;BYHOUR=9\n");
    CRepetition repetition{nullptr, event->Enregistrement()};
    const std::string written = rruleOf(event);
    for (const Setter set : {&CRepetition::SetMinutes, &CRepetition::SetHeures, &CRepetition::SetJoursMois,
                             &CRepetition::SetMois, &CRepetition::SetJoursSemaine}) {
        for (const char16_t* text : {u"1;FREQ=YEARLY", u"1=2", u"1\r\nRRULE:COUNT=1", u"1:2"}) {
            CXError error;
            EXPECT_FALSE((repetition.*set)(text, &error)) << sVersUTF8(text);
            EXPECT_EQ(error.eGetCode(), EErreur::MotifRepetitionInvalide);
            EXPECT_EQ(rruleOf(event), written);
        }
    }
}

}  // namespace
}  // namespace zo::test
