// tests/ical/reader_test.cpp: lines, components, properties and dates.
#include "tests/ical/calendars.h"

#include "planning/ical/date_value.h"

namespace zo::test {
namespace {

using namespace std::string_literals;

TEST(Reader, UndoesFoldsAndEscapesOnce) {
    const struct {
        std::string line;
        const char *title, *version = "2.0";
    } cases[] = {
        {"summary :a:b;c=\"d\",e\r\n", "a:b;c=\"d\",e"},
        {"SUMMARY:ab\r\n c\n\td\r\n\r\n  e\r\n", "abcd e"},
        // Some calendars write an empty line between a property's name and its folded rest.
        {"SUMMARY\r\n\r\n :Christmas Day\r\n", "Christmas Day"},
        {"SUMMARY\n\n\n ;LANGUAGE=en\n :Boxing Day\n", "Boxing Day"},
        {"SUMMARY:caf\xC3\r\n \xA9\n", "café"},
        {"SUMMARY:a\\nb\\Nc\\,d\\;e\\\"f\\\n", "a\r\nb\r\nc,d;e\"f"},
        {"SUMMARY:C:\\\\new\\\r\n \\\n", "C:\\new\\"},
        {"SUMMARY:C:\\temp\\2024\\: it\\'s\n", "C:\\temp\\2024: it's"},
        {"SUMMARY:2^3 ^n ^^\n", "2^3 ^n ^^"},
        {"SUMMARY:a\rb\0c\n"s, "a\rb"},
        {"SUMMARY;X=\"a:b;c\";Y=1,2:text\n", "text"},
        {"SUMMARY;X=\"a:b\\\"\\;\n", "b;", "1.0"},
        // Only a version of 1.0 exactly reads the rules of vCalendar.
        {"SUMMARY;X=\"a:b\\\"\\;\n", "", "0.9"},
        {"SUMMARY;X=\"a:b\\\"\\;\n", "", "1.01"},
        {"VERSION:1.0\nSUMMARY;X=\"a:b\":c\n", "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(sVersUTF8(eventOf(c.line, c.version)->pszGetTitre()), c.title) << c.line;
}

TEST(Reader, FindsTheEventsOfCalendars) {
    const auto event = [](const std::string& title) { return "BEGIN:VEVENT\nSUMMARY:" + title + "\nEND:VEVENT\n"; };
    const auto calendar = [](const std::string& lines) { return "BEGIN:VCALENDAR\n" + lines + "END:VCALENDAR\n"; };
    const struct {
        std::string text, titles;
    } cases[] = {
        {"", ""},
        {event("a") + calendar(event("b")) + event("c") + calendar(event("d")), "[b][d]"},
        {"\xEF\xBB\xBF" + calendar(event("a")), "[a]"},
        {"\r\n" + calendar(event("a") + "\n\r\nno colon\n:no name\n" + event("b")), "[a][b]"},
        {calendar("BEGIN:VEVENT\nBEGIN:VALARM\nBEGIN:valarm\nEND:VALARM\nSUMMARY:x\nEND:VALARM\nEND:VEVENT\n"), "[]"},
        {calendar("begin: vevent \nBEGIN:VALARM\nEND:VALARM\nSUMMARY:a\nEND:VEVENT\nSUMMARY:x\n"), "[a]"},
        {calendar("BEGIN:X-OLD\n" + event("x") + "END:X-OLD\nEND:VEVENT\n" + event("a")), "[a]"},
        // A component passed over ends at the END of its name with accents and case left out, either way round.
        {calendar("BEGIN:VEVENT\nBEGIN:X-\xC9\nSUMMARY:x\nEND:x-e\nSUMMARY:a\nEND:VEVENT\n"), "[a]"},
        {calendar("BEGIN:VEVENT\nBEGIN:X-E\nSUMMARY:x\nEND:x-\xE9\nSUMMARY:a\nEND:VEVENT\n"), "[a]"},
        // So does it on the stack of open components: the calendar is the innermost again, and its version counts.
        {calendar("BEGIN:X-\xC9\nEND:x-e\nVERSION:1.0\nBEGIN:VEVENT\nSUMMARY;X=\"a:b\nEND:VEVENT\n"), "[b]"},
        {calendar("BEGIN:X-E\nEND:x-\xE9\nVERSION:1.0\nBEGIN:VEVENT\nSUMMARY;X=\"a:b\nEND:VEVENT\n"), "[b]"},
        {calendar("BEGIN:VEVENT\nSUMMARY;X=\"a:b\nEND:VEVENT\n"), "[]"},
        {calendar("BEGIN:X-E\nEND:x-\xC6\n" + event("a")), ""},
        {calendar("BEGIN:VEVENT\nSUMMARY:a\nBEGIN:VALARM\nSUMMARY:x\nEND:VEVENT\n" + event("b")), "[a][b]"},
        {calendar("BEGIN:VEVENT\nSUMMARY:a\nBEGIN:VALARM\nSUMMARY:x\n" + event("b")), "[a][b]"},
        {calendar("BEGIN:VEVENT\nSUMMARY:a\nBEGIN:VALARM\n") + calendar(event("b")), "[a][b]"},
        {calendar("BEGIN:VTIMEZONE\n") + calendar(event("b")), "[b]"},
        {calendar("BEGIN:VEVENT\nSUMMARY:a\n") + "SUMMARY:x\n" + calendar(event("b")), "[a][b]"},
        {calendar("END:\nBEGIN:VTODO\nEND:VTODO\nBEGIN:\n" + event("a")), "[a]"},
        {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:cut sho", "[cut sho]"},
        // A line ends at a zero byte.
        {calendar("BEGIN:VEVENT\0x\nSUMMARY:a\0b\nEND:VEVENT\0\n"s), "[a]"},
    };
    for (const auto& c : cases) {
        std::string titles;
        for (const auto& found : import(c.text)) titles += '[' + sVersUTF8(found->pszGetTitre()) + ']';
        EXPECT_EQ(titles, c.titles) << c.text;
    }
}

// An event whose END line never comes, as the text is cut short or another event opens, is read as the lines that it
// got say: its whole days end on their last day, and its RRULE repeats it.
TEST(Reader, FinishesAnEventWhoseEndNeverComes) {
    const std::string lines = "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20240302\nDTEND:20240303\nRRULE:FREQ=DAILY\n";
    for (const std::string& text : {lines, lines + "BEGIN:VEVENT\nSUMMARY:next\nEND:VEVENT\n"}) {
        const auto event = import(text).at(0);
        EXPECT_EQ(event->GetFin(), STDateHeure::De(2024, 3, 2, 23, 59, 59)) << text;
        EXPECT_TRUE(event->bGetRepetee()) << text;
    }
}

TEST(Reader, KeepsPeopleAsNameTabAddress) {
    const auto event = eventOf(
        "ATTENDEE;ROLE=CHAIR;cn=\"Doe, Zoé\":mailto:zoe@a.org\nATTENDEE:MAILTO:bob@a.org\n"
        "ATTENDEE;CN=first;CN=a,^'b^' ^^ 2^3:urn:x\nATTENDEE;CN=1+1=2:urn:y\nORGANIZER:old\n"
        "ORGANIZER;CN=Ann: mailto:ann@a.org\n");
    EXPECT_EQ(sVersUTF8(event->pszGetParticipants()),
              "Doe, Zoé\tzoe@a.org\r\nbob@a.org\r\n\"b\" ^ 2^3\turn:x\r\n1+1=2\turn:y");
    EXPECT_EQ(sVersUTF8(event->pszGetOrganisateur()), "Ann\tann@a.org");
    EXPECT_EQ(sVersUTF8(eventOf("ORGANIZER; CN = \"a,^n\" :x\n", "1.0")->pszGetOrganisateur()), "\"a,^n\"\tx");
}

// A break or a tab in a name would otherwise end the entry or the name, and make two people of one.
TEST(Reader, KeepsEachPersonOnOneEntry) {
    const auto event = eventOf(
        "ATTENDEE;CN=Ann^nLee:mailto:ann@example.com\nATTENDEE;CN=\"Bob\\nKay\":mailto:bob@example.com\n"
        "ATTENDEE;CN=\"Tab\tbed\":mailto:t@a.org\\nx\nATTENDEE;CN=Cy\r^nRo:mailto:c\r\\nd\n"
        "ORGANIZER;CN=Zoe^n^nAnn\r:z@a.org\r\\n\n");
    EXPECT_EQ(sVersUTF8(event->pszGetParticipants()),
              "Ann\nLee\tann@example.com\r\nBob\nKay\tbob@example.com\r\n"
              "Tab bed\tt@a.org\nx\r\nCy\n\nRo\tc\n\nd");
    EXPECT_EQ(sVersUTF8(event->pszGetOrganisateur()), "Zoe\n\nAnn\n\tz@a.org\n\n");
    EXPECT_THAT(exported(event), testing::HasSubstr("ATTENDEE;CN=Ann^nLee:mailto:ann@example.com\r\n"
                                                    "ATTENDEE;CN=Bob^nKay:mailto:bob@example.com\r\n"
                                                    "ATTENDEE;CN=Tab bed:mailto:t@a.org\\nx\r\n"
                                                    "ATTENDEE;CN=Cy^n^nRo:mailto:c\\n\\nd\r\n"
                                                    "ORGANIZER;CN=Zoe^n^nAnn^n:mailto:z@a.org\\n\\n\r\n"));
}

// A time in UTC is the local time of the same moment; one of another zone is taken as it is written.
TEST(Reader, TakesDatesInTheLocalTimeOfAppointments) {
    const CFuseauFixe zone({.biais = -60});
    const auto at = [](auto... parts) { return STDateHeure::De(parts...); };
    const struct {
        const char* lines;
        STDateHeure start, end;
        bool allDay;
    } cases[] = {
        {"DTSTART;TZID=Asia/Tokyo:20240305T093015\nDTEND:20240306T000000Z\n", at(2024, 3, 5, 9, 30, 15),
         at(2024, 3, 6, 1), false},
        {"DTSTART:20231231T233000z\nDTEND:99991231T233000Z\n", at(2024, 1, 1, 0, 30), at(9999, 12, 31, 23, 30), false},
        // Its letters are read in either case, as those of a duration are: a lower-case "t" starts the time of day too.
        {"DTSTART:20240305t093015\nDTEND:20240305t100000z\n", at(2024, 3, 5, 9, 30, 15), at(2024, 3, 5, 11), false},
        {"DTEND:20240301\nDTSTART;VALUE=DATE:20240228\n", at(2024, 2, 28), at(2024, 2, 29, 23, 59, 59), true},
        {"DTSTART:20240102\nDTEND:20240102\n", at(2024, 1, 2), at(2024, 1, 2), true},
        {"DTSTART:20240102\nDTEND:20240103T120000\n", at(2024, 1, 2), at(2024, 1, 3, 12), true},
        {"DTSTART:20230229T2530\nDTEND:20241305TZ\n", at(2023, 2, 0, 0, 30), at(2024, 0, 5), false},
        {"DTSTART:soon\n", {}, {}, true},
    };
    for (const auto& c : cases) {
        const auto event = eventOf(c.lines);
        EXPECT_EQ(event->GetDebut(), c.start) << c.lines;
        EXPECT_EQ(event->GetFin(), c.end) << c.lines;
        EXPECT_EQ(event->bGetJourneeEntiere(), c.allDay) << c.lines;
    }
}

// Without DTEND, the end is the start and the DURATION; days move the date, hours the time.
TEST(Reader, EndsAnEventAfterItsDuration) {
    const CFuseauFixe zone({.biais = -60});
    const auto at = [](auto... parts) { return STDateHeure::De(parts...); };
    const struct {
        const char* lines;
        STDateHeure end;
    } cases[] = {
        {"DTSTART:20240305T090000\nDURATION:PT1H30M\n", at(2024, 3, 5, 10, 30)},
        {"DURATION: +p2dt3h4m5s \nDTSTART:20240305T090000\n", at(2024, 3, 7, 12, 4, 5)},
        {"DTSTART:20240305T233000Z\nDURATION:PT3600S\n", at(2024, 3, 6, 1, 30)},
        {"DTSTART;VALUE=DATE:20240105\nDURATION:P1W\n", at(2024, 1, 11, 23, 59, 59)},
        {"DTSTART;VALUE=DATE:20240105\nDURATION:P1D\n", at(2024, 1, 5, 23, 59, 59)},
        {"DTSTART:20240305T090000\nDTEND:20240305T100000\nDURATION:PT5H\n", at(2024, 3, 5, 10)},
        {"DURATION:PT5H\nDTEND:20240305T100000\nDTSTART:20240305T090000\n", at(2024, 3, 5, 10)},
        {"DTSTART:99991231T230000\nDURATION:PT2H\n", at(9999, 12, 31, 23, 59, 59)},
        {"DTSTART:99991230T100000\nDURATION:P3DT2H\n", at(9999, 12, 31, 12)},
        {"DTSTART;VALUE=DATE:99991230\nDURATION:P5D\n", at(9999, 12, 31, 23, 59, 59)},
        {"DURATION:PT5H\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(eventOf(c.lines)->GetFin(), c.end) << c.lines;

    for (const char* refused : {"-PT1H", "P", "PT", "1D", "P1H", "PT1D", "P1D2", "P1X", "P1234567890D", "P1.5D"})
        EXPECT_FALSE(LitDureeICS(refused)) << refused;
}

// A start in UTC lasts its DURATION in UTC and ends at the local time of that moment, as its DTEND would: on the days
// the clocks change, the local time moves by an hour more or less. A start of local time counts on its own clock.
TEST(Reader, EndsAUTCStartsDurationAcrossAChangeOfTheClocks) {
    const CFuseauFixe zone({.biais = -60, .versStandard = {10, 0, 5, 3}, .versEte = {3, 0, 5, 2}, .biaisEte = -60});
    const auto at = [](auto... parts) { return STDateHeure::De(parts...); };
    const struct {
        const char* lines;
        STDateHeure end;
    } cases[] = {
        {"DTSTART:20240331T003000Z\nDURATION:PT2H\n", at(2024, 3, 31, 4, 30)},
        {"DTSTART:20240331T003000Z\nDTEND:20240331T023000Z\n", at(2024, 3, 31, 4, 30)},
        {"DTSTART:20241027T003000Z\nDURATION:PT2H\n", at(2024, 10, 27, 3, 30)},
        {"DTSTART:20240330T013000Z\nDURATION:P1D\n", at(2024, 3, 31, 3, 30)},
        {"DTSTART:20240331T013000Z\nDTSTART:20240331T013000\nDURATION:PT2H\n", at(2024, 3, 31, 3, 30)},
    };
    for (const auto& c : cases) EXPECT_EQ(eventOf(c.lines)->GetFin(), c.end) << c.lines;
}

// No event lasts longer than the calendar: a duration past it is refused, however its parts add up to it, and one
// that fits is read to the millisecond.
TEST(Reader, RefusesADurationLongerThanTheCalendar) {
    const auto repeated = [](std::string_view part, int times) {
        std::string text = "P";
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    const int64_t days = kJoursCalendrierICS;
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {"P" + std::to_string(days) + "D", true},
        {"P" + std::to_string(days + 1) + "D", false},
        {"P" + std::to_string(days) + "DT1S", false},
        {"PT" + std::to_string(days * 24) + "H", true},
        {"PT" + std::to_string(days * 24 + 1) + "H", false},
        {"P" + std::to_string(days - 1) + "DT23H59M60S", true},
        {repeated("999999999W", 12), false},
        {"PT" + repeated("999999999H", 3000).substr(1), false},
        {repeated("500000D", 8), false},
        {repeated("500000D", 7), true},
    };
    for (const auto& c : cases) {
        const auto duration = LitDureeICS(c.text);
        EXPECT_EQ(duration.has_value(), c.read) << c.text.substr(0, 40);
        if (duration) {
            EXPECT_LE(duration->jours * kMsParJour + duration->millisecondes, days * kMsParJour);
        }
    }
    // The event is then read as if it had no DURATION.
    EXPECT_EQ(eventOf("DTSTART:20240305T090000\nDURATION:" + repeated("999999999W", 12) + "\n")->GetFin(),
              STDateHeure());
}

// A calendar's priority is 0, for none, or 1 to 9: any other number would be written back as a line that no reader
// takes, and is read as none.
TEST(Reader, TakesAPriorityOutsideTheCalendarsAsNone) {
    const struct {
        const char* value;
        int32_t priority;
    } cases[] = {{"0", 0}, {"1", 1}, {"+9", 9}, {"10", 0}, {"42", 0}, {"-1", 0}, {"-2147483648", 0}};
    for (const auto& c : cases) {
        const auto event = eventOf(std::string("PRIORITY:") + c.value + "\n");
        EXPECT_EQ(event->nGetPriorite(), c.priority) << c.value;
        EXPECT_THAT(exported(event), testing::HasSubstr("PRIORITY:" + std::to_string(c.priority) + "\r\n")) << c.value;
    }
}

}  // namespace
}  // namespace zo::test
