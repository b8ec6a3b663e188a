// tests/interop/icalendar_test.cpp: calendars go to and from Python's icalendar.
#include <gmock/gmock.h>

#include "planning/ical/reader.h"
#include "planning/ical/writer.h"
#include "tests/support/programs.h"

namespace zo::test {
namespace {

/// With Debian's own Python, which is the one that sees Debian's modules.
Outcome python(const std::string& script, std::string_view argument = {}) {
    // The import comes before every script, so an empty script tells by its status whether the
    // module is there. The argument is sys.argv[1], and -X utf8 makes the output UTF-8 in any
    // locale.
    return runProgram(
        {"/usr/bin/python3", "-X", "utf8", "-c", "import icalendar, sys\n" + script, std::string(argument)});
}

TEST(ICalendar, GoesThroughTheLibraryFromPythonToPython) {
    if (python("").status != 0) GTEST_SKIP() << "icalendar is absent: install python3-icalendar";
    // Each value strains one rule of the format. The title's line break would start a UID property
    // if it were written unescaped, the name needs quotes for its semicolon and colon, and the
    // description's 100 characters of four bytes must be folded without cutting one. The bytes go
    // to the buffer, so that Python leaves the line ends alone.
    const Outcome written = python(R"(
from datetime import date, datetime
meeting, holiday, calendar = icalendar.Event(), icalendar.Event(), icalendar.Calendar()
meeting.add('dtstart', datetime(2024, 3, 5, 9)); meeting.add('dtend', datetime(2024, 3, 5, 10, 30))
meeting.add('rrule', {'freq': 'weekly', 'count': 3})
meeting.add('summary', 'a; b, 2^3 C:\\temp\nUID:x')
meeting.add('description', '😀' * 100)
meeting.add('attendee', 'mailto:z@a.org', {'CN': 'Doe; Zoé: Dr'})
holiday.add('dtstart', date(2024, 7, 14)); holiday.add('dtend', date(2024, 7, 15))
holiday.add('rrule', {'freq': 'yearly', 'until': date(2026, 7, 14)})
calendar.add_component(meeting); calendar.add_component(holiday)
sys.stdout.buffer.write(calendar.to_ical())
)");
    std::vector<Ref<CRendezVous>> events;
    ASSERT_TRUE(bImporteICalendar(written.out, events)) << written.err;
    EXPECT_EQ(sVersUTF8(events[0]->pszGetTitre()), "a; b, 2^3 C:\\temp\r\nUID:x");

    // Four dates are asked for where three are due, so that a lost COUNT or UNTIL would show as a
    // fourth. The weekly rule gives 5, 12 and 19 March; the yearly one includes its UNTIL day, 14
    // July 2026. Looking for 'uid' proves that the title's second line stayed text.
    const Outcome read = python(R"(
from dateutil.rrule import rrulestr
events = icalendar.Calendar.from_ical(sys.argv[1]).walk('VEVENT')
for e in events:
    dates = rrulestr(e['rrule'].to_ical().decode(), dtstart=e['dtstart'].dt)
    print(e.errors, e['dtstart'].params.get('VALUE'), e['dtend'].dt, e['rrule'].get('UNTIL', [None])[0],
          *[d.date() for d in dates[:4]])
e = events[0]
print(repr(str(e['summary'])), e['description'] == '😀' * 100, e['attendee'].params['CN'], e['attendee'], 'uid' in e)
)",
                                EcritCalendrierICS(events));
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out,
              "[] None 2024-03-05 10:30:00 None 2024-03-05 2024-03-12 2024-03-19\n"
              "[] DATE 2024-07-15 2026-07-14 2024-07-14 2025-07-14 2026-07-14\n"
              R"('a; b, 2^3 C:\\temp\nUID:x' True Doe; Zoé: Dr mailto:z@a.org False)"
              "\n");
}

/// Whole days that end on the calendar's last day, after which no DTEND can be written, last as long for Python.
TEST(ICalendar, GivesPythonTheDaysOfAnEventThatEndsOnTheLastDay) {
    if (python("").status != 0) GTEST_SKIP() << "icalendar is absent: install python3-icalendar";
    std::vector<Ref<CRendezVous>> events;
    // Three days from 29 December are the 29th, 30th and 31st. A DTEND names the day after the
    // last, here 1 January 10000, which four digits of year cannot hold.
    ASSERT_TRUE(
        bImporteICalendar("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:99991229\nDURATION:P3D\n"
                          "END:VEVENT\nEND:VCALENDAR\n",
                          events));
    const Outcome read = python(R"(
for e in icalendar.Calendar.from_ical(sys.argv[1]).walk('VEVENT'):
    print(e.errors, e['dtstart'].dt, e['duration'].dt.days, 'dtend' in e)
)",
                                EcritCalendrierICS(events));
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "[] 9999-12-29 3 False\n");
}

}  // namespace
}  // namespace zo::test
