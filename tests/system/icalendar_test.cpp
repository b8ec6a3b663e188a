// tests/system/icalendar_test.cpp: the iCalendar functions, on appointments and on controls, and `zohost ical`.
#include "host/controls/planning_control.h"
#include "host/vm/client/planning_ids.h"
#include "runtime/text/encoding.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/system.h"

namespace zo::host {
namespace {

using namespace ids::function;
using testing::HasSubstr;

const std::string kNoEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR";
// Written exactly as an export writes it, with its order of properties, its CRLF line ends and the
// PRIORITY:0 that is written even for no priority. Tests can therefore compare whole texts. 4
// March 2024 is a Monday, so the start agrees with the rule.
const std::string kWeekly =
    "BEGIN:VEVENT\r\nDTSTART:20240304T090000\r\nDTEND:20240304T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
    "SUMMARY:Café\r\nPRIORITY:0\r\nEND:VEVENT\r\n";
// An appointment on Wednesday 6 March, without a rule, to stand beside the weekly one.
const std::string kOnce =
    "BEGIN:VEVENT\r\nDTSTART:20240306T180000\r\nDTEND:20240306T190000\r\nPRIORITY:1\r\nEND:VEVENT\r\n";

// No line break follows the last line, as in what an export returns. With no events the result
// equals kNoEvent.
std::string calendar(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR";
}

std::string textOf(uint32_t function, const Value::List& arguments) {
    // The text is copied out, because the value returned by the call is a temporary.
    return std::string(EnTexte(library().call(function, arguments).bytes()));
}

/// The day and hour of each start, with a star for a rule.
std::string startsOf(uint32_t function, const Value::List& arguments) {
    // Kept in a variable since the lines cut from it below are views into it.
    const std::string text = textOf(function, arguments);
    std::string starts;
    for (const std::string_view line : DecoupeChamps(text, "\r\n")) {
        // "DTSTART:" takes 8 characters and the year and month 6 more, so 5 characters from
        // position 14 give "04T09" for 20240304T090000. A start written as a day alone has
        // "DTSTART;" and is passed over.
        if (line.starts_with("DTSTART:")) starts += sConcatene({starts.empty() ? "" : " ", line.substr(14, 5)});
        // The star joins the start added last, which relies on RRULE coming after DTSTART within
        // an event.
        if (line.starts_with("RRULE:")) starts += '*';
    }
    return starts;
}

Value march(int day) {
    return CValeurVM::DateHeure(STDateHeure::De(2024, 3, day));
}

TEST(ICalendar, TextBecomesAppointmentsAndBack) {
    const Value events = library().call(kFromICalendar, {Value::buffer(EnOctets(calendar(kWeekly + kOnce)))});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(textOf(kToICalendar, {events}), calendar(kWeekly + kOnce));
    EXPECT_EQ(textOf(kToICalendar, {events.at(1)}), calendar(kOnce));
    // An empty text is no error: it gives no appointments, which are written as a calendar without
    // events. An array holding something other than appointments, tried next, gives an empty text
    // instead.
    EXPECT_EQ(textOf(kToICalendar, {library().call(kFromICalendar, {""})}), kNoEvent);
    EXPECT_EQ(textOf(kToICalendar, {Value::array({library().create(ETypeModele::EvenementTimeline)})}), "");
}

TEST(ICalendar, AControlExportsRulesOrOccurrences) {
    PlanningControl control(*library().proxy());
    const Value planning = control.argument();
    library().call(kImportICalendarForResource, {planning, "Room", calendar(kWeekly)}).check();
    library().call(kImportICalendar, {planning, calendar(kOnce)}).check();

    // With both dates given, a rule is replaced by its occurrences in the period. They come out
    // appointment by appointment, so the 11th stands before the 6th.
    EXPECT_EQ(startsOf(kExportICalendar, {planning, march(4), march(17)}), "04T09 11T09 06T18");
    // The last day counts in full: march(25) is midnight, yet the occurrence at 09:00 that day is
    // included.
    EXPECT_EQ(startsOf(kExportICalendar, {planning, march(12), march(25)}), "18T09 25T09");
    EXPECT_EQ(startsOf(kExportICalendar, {planning, march(5), march(6)}), "06T18");
    // With a first day alone the rule is kept as a rule, with its original start on the 4th, since
    // it still repeats after the 7th. The single appointment of the 6th is over and left out.
    EXPECT_EQ(startsOf(kExportICalendar, {planning, march(7)}), "04T09*");
    EXPECT_EQ(textOf(kExportICalendar, {planning}), calendar(kWeekly + kOnce));
    // The resource was imported as "Room": its name is matched without regard to case. A name that
    // no appointment has gives a calendar without events, not an error.
    EXPECT_EQ(startsOf(kExportICalendarOfResource, {planning, "room"}), "04T09*");
    EXPECT_EQ(startsOf(kExportICalendarOfResource, {planning, "room", march(5), march(11)}), "11T09");
    EXPECT_EQ(textOf(kExportICalendarOfResource, {planning, "Hall", march(1)}), kNoEvent);
}

// Occurrences share their appointment's UID; each is told apart by its start, the first one too, and an appointment
// that does not repeat is not told apart at all.
TEST(ICalendar, EachExportedOccurrenceHasItsOwnRecurrenceId) {
    PlanningControl control(*library().proxy());
    const Value planning = control.argument();
    // The UID is inserted ahead of the rule, so that both occurrences come from an appointment
    // that has one.
    library().call(kImportICalendar, {planning, calendar(sRemplaceTout(kWeekly, "RRULE", "UID:w\r\nRRULE"))}).check();
    library().call(kImportICalendar, {planning, calendar(kOnce)}).check();
    const std::string text = textOf(kExportICalendar, {planning, march(4), march(17)});
    std::string ids;
    for (const std::string_view line : DecoupeChamps(text, "\r\n")) {
        // The END lines are kept to show where each event stops: the last one stands alone because
        // the single appointment has neither property.
        if (line.starts_with("RECURRENCE-ID") || line.starts_with("UID") || line == "END:VEVENT")
            ids += sConcatene({line, " "});
    }
    EXPECT_EQ(ids,
              "RECURRENCE-ID:20240304T090000 UID:w END:VEVENT RECURRENCE-ID:20240311T090000 UID:w END:VEVENT "
              "END:VEVENT ");
}

TEST(ICalendar, AFirstOccurrenceIsExportedWhereItIsShown) {
    PlanningControl control(*library().proxy());
    // The rule now asks for Wednesdays while the start stays on Monday the 4th. The first
    // occurrence is therefore the 6th, and the export must say so instead of repeating the written
    // start.
    library().call(kImportICalendar, {control.argument(), calendar(sRemplaceTout(kWeekly, "=MO", "=WE"))}).check();
    EXPECT_EQ(startsOf(kExportICalendar, {control.argument(), march(5), march(13)}), "06T09 13T09");
}

TEST(ICalendar, AnEventWithoutAnEndIsListedOnItsDay) {
    PlanningControl control(*library().proxy());
    const Value planning = control.argument();
    // The lines end with a bare line feed here, which the reading accepts as well. The start is a
    // day without an hour, and nothing gives an end.
    library().call(kImportICalendar, {planning, calendar("BEGIN:VEVENT\nDTSTART:20240305\nEND:VEVENT\n")}).check();
    // The days on both sides are asked too: an event with no end must not spill into the 6th or be
    // found on the 4th.
    for (const int day : {4, 5, 6})
        EXPECT_EQ(library().call(ids::scheduler::kList, {planning, march(day), march(day)}).size(), day == 5 ? 1u : 0u);
}

TEST(ICalendar, AWrongControlIsReported) {
    // A control that is not a planning is reported by an error code from both directions, import
    // and export.
    ControlArgument button(u"Button");
    EXPECT_EQ(library().call(kImportICalendar, {button, calendar(kOnce)}).errorCode(), 700009u);
    EXPECT_EQ(library().call(kExportICalendar, {button}).errorCode(), 700009u);
}

TEST(ICalendar, TheCommandRewritesAFileOrLeavesItsTargetAlone) {
    const test::TemporaryFolder folder;
    const std::string in = folder / "in.ics", out = folder / "out.ics";
    // The input differs from what is written back: it has a property that is not kept, an empty
    // line between the events and a line feed at the end.
    test::writeFile(in, calendar("PRODID:x\n" + kWeekly + "\n" + kOnce) + "\n");
    EXPECT_EQ(zohost({"ical", in, out}).status, 0);

    // Both failing runs name the file that the first run wrote. It is read after them, so the last
    // check shows at once that the first run wrote the right text and that the others left it
    // alone.
    const Outcome refused = zohost({"ical", folder / "absent.ics", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("absent.ics"));
    // With one file name instead of two the status is 2, apart from the 1 of an input that cannot
    // be read.
    EXPECT_EQ(zohost({"ical", out}).status, 2);
    EXPECT_EQ(test::readFile(out), calendar(kWeekly + kOnce));
}

TEST(ICalendar, TheCommandKeepsOnePersonWhoseNameHoldsABreak) {
    const test::TemporaryFolder folder;
    const std::string in = folder / "in.ics", out = folder / "out.ics";
    // The break is written in two ways, ^n and a backslash with n inside quotes. Both come out as
    // ^n, and neither may split the attendee into two.
    test::writeFile(in, calendar("BEGIN:VEVENT\r\nATTENDEE;CN=Ann^nLee:mailto:ann@example.com\r\n"
                                 "ATTENDEE;CN=\"Bob\\nKay\":mailto:bob@example.com\r\nEND:VEVENT\r\n"));
    ASSERT_EQ(zohost({"ical", in, out}).status, 0);
    EXPECT_EQ(test::readFile(out),
              calendar("BEGIN:VEVENT\r\nPRIORITY:0\r\nATTENDEE;CN=Ann^nLee:mailto:ann@example.com\r\n"
                       "ATTENDEE;CN=Bob^nKay:mailto:bob@example.com\r\nEND:VEVENT\r\n"));
}

// Each category and each address comes out as it went in: a category ending with a backslash stays apart from the
// next, and an address keeps the scheme it was read with.
TEST(ICalendar, TheCommandWritesBackTheCategoriesAndAddressesThatItReads) {
    const test::TemporaryFolder folder;
    const std::string in = folder / "in.ics", out = folder / "out.ics";
    const std::string event =
        "BEGIN:VEVENT\r\nCATEGORIES:C:\\\\dir\\\\,Smith\\, J,Work\r\nPRIORITY:0\r\nATTENDEE:mailto:root\r\n"
        "ATTENDEE:urn:uuid:42\r\nATTENDEE:tel:+1-555-0100\r\nATTENDEE;CN=Ann ^'Q^':http://a.org/ann\r\n"
        "ATTENDEE;CN=\"Lee, B\\1\":mailto:lee@a.org\r\nORGANIZER;CN=Zed:mailto:zed\r\nEND:VEVENT\r\n";
    test::writeFile(in, calendar(event));
    ASSERT_EQ(zohost({"ical", in, out}).status, 0);
    EXPECT_EQ(test::readFile(out), calendar(event));
}

// A UTC time comes out in the local time of the appointments, and a TZID time as the time of day of its zone; a
// DURATION comes out as the end it gives, and a day alone as a date.
TEST(ICalendar, TheCommandKeepsTheMomentsAndTheDaysOfEvents) {
    const test::TemporaryFolder folder;
    const std::string in = folder / "in.ics", out = folder / "out.ics";
    // The first event lasts two days from the 5th, so its end is written as the 7th, the day after
    // the last one. In the second, 09:00 UTC becomes 10:00 local time, while 17:00 in its zone
    // stays 17:00.
    test::writeFile(in, calendar("BEGIN:VEVENT\nDTSTAMP:20231201T080000Z\nDTSTART;VALUE=DATE:20240105\nDURATION:P2D\n"
                                 "END:VEVENT\nBEGIN:VEVENT\nDTSTART:20240105T090000Z\n"
                                 "DTEND;TZID=Asia/Kolkata:20240105T170000\nEND:VEVENT\n"));
    // One hour ahead of UTC, with no summer time.
    const Outcome done = test::runProgram({"/usr/bin/env", "TZ=<+01>-1", Library::beside("zohost"), "ical", in, out});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(test::readFile(out),
              calendar("BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240105\r\nDTEND;VALUE=DATE:20240107\r\nPRIORITY:0\r\n"
                       "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:20240105T100000\r\nDTEND:20240105T170000\r\n"
                       "PRIORITY:0\r\nEND:VEVENT\r\n"));
}

}  // namespace
}  // namespace zo::host
