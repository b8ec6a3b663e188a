// tests/system/scheduler_test.cpp: the functions of the scheduler control, and those that any control may be given.
#include "tests/system/scheduler.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::scheduler;
using testing::ElementsAre;

// Calls the scheduler's functions by their numbers, as a program in the language does, and checks
// their answers, the control's model and what the control shows. The fixture's `call` puts the
// control before the other arguments, and most tests write with one function and read back with
// another, mainly through the list. An error comes back inside the answer: `errorCode` reads it,
// and `despiteError` gives what the function answers all the same, such as -1 for an add. The last
// tests go past the fixture, with a button that has no model and a variable that records where it
// is placed.
class Scheduler : public ControlTest<PlanningControl> {
protected:
    std::string titles(const Value::List& range = {}) { return joined(call(kList, range), appointment::kTitle); }

    /// An hour on Monday the 4th, and every week after.
    void addWeekly() {
        const Value meeting = library().create(ETypeModele::RendezVous);
        meeting.set(appointment::kTitle, "W").check();
        meeting.set(appointment::kStart, march(4, 9)).check();
        meeting.set(appointment::kEnd, march(4, 10)).check();
        meeting.set(appointment::kRepeats, true).check();
        // Frequency 1 is weekly: the export below writes it as WEEKLY. The rule is given no end,
        // so its occurrences run on through 2049.
        meeting.get(appointment::kRepetition).set(repetition::kFrequency, 1).check();
        call(kAdd, {meeting}).check();
    }
};

TEST_F(Scheduler, AddsAppointments) {
    // The answer is the position of the new appointment counted from 1, whereas `at` counts from
    // 0.
    EXPECT_EQ(call(kAdd, {"A", march(4, 23, 30)}).integer(), 1);
    EXPECT_EQ(call(kAdd, {"B", march(5, 9), march(5, 12), "Work"}).integer(), 2);
    const Value list = call(kList);
    // Without an end, an appointment lasts an hour, here past midnight into the next day.
    EXPECT_EQ(dayAndTime(list.at(0).get(appointment::kEnd)), "05 00:30");
    EXPECT_EQ(list.at(1).get(appointment::kCategories).utf8(), "Work");

    const Value reversed = call(kAdd, {"C", march(5, 9), march(5, 8)});
    EXPECT_EQ(reversed.errorCode(), 700006u);
    EXPECT_EQ(reversed.despiteError().integer(), -1);
    // A date that no calendar has, as start or end, adds nothing.
    for (const Value::List& outside : {Value::List{"D", "00000101093000000"},
                                       {"D", march(5, 9), CValeurVM::DateHeure(STDateHeure::De(2024, 4, 31, 9))}}) {
        const Value refused = call(kAdd, outside);
        EXPECT_EQ(refused.errorCode(), 700001u) << outside.size();
        EXPECT_EQ(refused.despiteError().integer(), -1);
    }
    // Nor does a start whose hour would end past the calendar: the appointment is not made one of no length.
    const Value last = call(kAdd, {"E", CValeurVM::DateHeure(STDateHeure::De(9999, 12, 31, 23, 30))});
    EXPECT_EQ(last.errorCode(), 700001u);
    EXPECT_EQ(last.despiteError().integer(), -1);
    // The four refused calls have left only A and B.
    EXPECT_EQ(call(kList).size(), 2u);

    list.at(0).set(appointment::kTitle, "Z").check();
    EXPECT_EQ(call(kAdd, {list.at(0)}).integer(), 3);
    list.at(0).set(appointment::kTitle, "Y").check();
    EXPECT_EQ(titles(), "YBZ") << "a listed object shares its record, an added one is copied";
}

// An event object of no length does not start after its end: it is added.
TEST_F(Scheduler, AddsAnEventObjectOfNoLength) {
    const Value meeting = library().create(ETypeModele::RendezVous);
    meeting.set(appointment::kTitle, "M").check();
    meeting.set(appointment::kStart, march(5, 9)).check();
    meeting.set(appointment::kEnd, march(5, 9)).check();
    EXPECT_EQ(call(kAdd, {meeting}).integer(), 1);
    EXPECT_EQ(call(kList).size(), 1u);
}

TEST_F(Scheduler, ListsARangeOrWhatTheUserPointsAt) {
    addWeekly();
    call(kAdd, {"A", march(12, 15)}).check();
    EXPECT_EQ(titles({march(12), march(12)}), "A") << "an end at midnight includes its day";
    // The weekly meeting falls on the 11th and the 18th, and A on the 12th. The list goes
    // appointment by appointment, not by date, which would give "WAW".
    EXPECT_EQ(titles({march(10), march(18)}), "WWA");
    // With a start alone, the list runs to 2050: the Mondays left are 6, 13, 20 and 27 December
    // 2049.
    EXPECT_EQ(call(kList, {CValeurVM::DateHeure(STDateHeure::De(2049, 12, 1))}).size(), 4u) << "until 2050";

    // A number in place of a date chooses what the user points at: 0 the selected appointment, 1
    // the one under the mouse, which is none until `hover`.
    control.select(1);
    EXPECT_EQ(titles({0}), "A");
    EXPECT_EQ(titles({1}), "");
    control.hover(0);
    EXPECT_EQ(titles({1}), "W");
    EXPECT_EQ(call(kList, {2}).errorCode(), 700001u);

    call(kDate, {"20240313"}).check();
    // The week shown is the one that holds the 13th, so the meeting's bar is its occurrence of the
    // 11th, not its first day.
    EXPECT_THAT(control.visibleBars(),
                ElementsAre(Bar{u"W", STDateHeure::De(2024, 3, 11, 9), STDateHeure::De(2024, 3, 11, 10)},
                            Bar{u"A", STDateHeure::De(2024, 3, 12, 15), STDateHeure::De(2024, 3, 12, 16)}));
}

TEST_F(Scheduler, AnOccurrenceOutlivesItsSource) {
    addWeekly();
    const Value occurrence = call(kList, {march(11), march(11)}).at(0);
    call(kClear).check();
    EXPECT_EQ(dayAndTime(occurrence.get(appointment::kStart)), "11 09:00");
    EXPECT_TRUE(call(kDelete, {occurrence}).ok());
}

TEST_F(Scheduler, DeletesInEachWay) {
    for (int i = 0; i < 7; ++i) call(kAdd, {std::string(1, static_cast<char>('A' + i)), march(4 + i, 9)}).check();
    // Positions count from 1 here, so 0 names no appointment and 1 is A.
    EXPECT_EQ(call(kDelete, {0}).errorCode(), 700005u);
    call(kDelete, {1}).check();
    control.select(0);
    call(kDelete).check();
    // Nothing is selected any more after the first of these two calls removed B, so the second
    // succeeds and removes nothing.
    call(kDelete).check();
    EXPECT_EQ(titles(), "CDEFG");

    const Value twin = library().create(ETypeModele::RendezVous);
    // Row 4 of CDEFG is G. The twin is an object of its own that only copies G, and that is enough
    // to designate it. The array then takes D and E, of the 7th and 8th, which leaves C and F.
    twin.assign(call(kList).at(4)).check();
    call(kDelete, {twin}).check();
    call(kDelete, {call(kList, {march(7), march(8)})}).check();
    EXPECT_EQ(titles(), "CF");
}

TEST_F(Scheduler, ChangesItsView) {
    // View 1 with five days reads back as view 2, whose own length is five. View 5 brings 9 days
    // down to 7, and shows one day when no number is given.
    const struct {
        Value::List arguments;
        int32_t read, days;
    } cases[] = {{{1}, 1, 7}, {{1, 5}, 2, 5}, {{5, 9}, 5, 7}, {{2}, 2, 5}, {{5}, 5, 1}, {{0}, 0, 1}, {{3}, 3, 1}};
    for (const auto& c : cases) {
        call(kSetView, c.arguments).check();
        EXPECT_EQ(std::pair(call(kView).integer(), control.model().nGetNbJours()), std::pair(c.read, c.days));
    }
    // View 1 refuses 8 days or 1 day, where view 5 would adjust the number. The view stays at 3,
    // the last one taken above.
    for (const Value::List& refused : {Value::List{1, 8}, {1, 1}, {4}})
        EXPECT_EQ(call(kSetView, refused).errorCode(), 700001u);
    EXPECT_EQ(call(kView).integer(), 3);
}

TEST_F(Scheduler, ShowsDatesAndHours) {
    call(kDate, {"202403131530"}).check();
    EXPECT_EQ(call(kDate).utf8(), "20240311");
    // A number asks for a date instead of setting one: 2 answers the Monday of the week shown, 5
    // the first of its month.
    EXPECT_EQ(call(kDate, {2}).utf8(), "20240311");
    EXPECT_EQ(call(kDate, {5}).utf8(), "20240301");
    EXPECT_EQ(call(kDate, {3}).errorCode(), 700001u);
    // The year 0 is none that a calendar has.
    for (const char* text : {"202403", "20240313x", "000001011530"})
        EXPECT_EQ(call(kDate, {text}).errorCode(), 700008u) << text;

    call(kSetHours, {"08", "1930"}).check();
    EXPECT_EQ(call(kSetHours, {"09", "2460"}).errorCode(), 700007u);
    // The refused call has changed neither hour, though its "09" was a valid start.
    EXPECT_EQ(call(planning::kHours).utf8(), "0800\t1930");
}

TEST_F(Scheduler, SetsWorkingHoursAndDaysOff) {
    const auto works = [&](int day, int hour) {
        return control.model().bEstHeureTravail(STDateHeure::De(2024, 3, day, hour), kSansRessource);
    };
    call(kSetWorkingHours, {"09", "12", "no end, so not read"}).check();
    // Day 7 is Sunday, here the 10th. Its two ranges replace the general 9 to 12 for that day, so
    // 9 o'clock is worked on Monday the 4th but not on the 10th, and 21 o'clock is worked on the
    // 10th.
    call(kSetWorkingHours, {"06", "07", "20", "22", 7}).check();
    EXPECT_THAT((std::array{works(4, 9), works(4, 14), works(10, 9), works(10, 21)}),
                ElementsAre(true, false, false, true));
    for (const int day : {8, -1}) EXPECT_EQ(call(kSetWorkingHours, {"09", "12", "", "", day}).errorCode(), 700001u);
    EXPECT_EQ(call(kSetWorkingHours, {"09", "12", "13", "9"}).errorCode(), 700007u);

    call(kWorkedDay, {"20240305", false}).check();
    // Without its second argument, the function reads the day instead of setting it.
    EXPECT_FALSE(call(kWorkedDay, {"20240305"}).boolean());
    EXPECT_TRUE(call(kWorkedDay, {"20240306"}).boolean());
    EXPECT_EQ(call(kWorkedDay, {"2024"}).errorCode(), 700008u);
}

TEST_F(Scheduler, ColoursPeriodsUntilItIsCleared) {
    call(kColourPeriod, {"202403050800", "202403051200", 0xFF}).check();
    EXPECT_EQ(call(kColourPeriod, {"20240306", "20240305", 0xFF}).errorCode(), 700014u);
    const auto finder = control.model().pclRecherchePeriodes();
    finder->SelectionneCategorie(u"");
    EXPECT_EQ(finder->nValeur(u"202403050900"), 0xFFu);
    call(kClear).check();
    // After a clear the model gives no finder at all, so a caller must test for null before it
    // asks for a colour.
    EXPECT_FALSE(control.model().pclRecherchePeriodes());
}

TEST_F(Scheduler, PassesTheDaySettingToItsControl) {
    // Only 7 is kept: 8 and 0 are ignored without an error, unlike a day out of range for the
    // working hours.
    for (const int day : {7, 8, 0}) call(kSetDaySetting, {day}).check();
    EXPECT_EQ(control.daySetting(), 7);
    call(kResetDaySetting).check();
    EXPECT_EQ(control.daySetting(), 2);
}

TEST_F(Scheduler, IsTheWrongControlForTheOthersFunctions) {
    const std::pair<uint32_t, Value::List> calls[] = {
        {planning::kScale, {}}, {planning::kWorkedDay, {"20240305"}}, {timeline::kList, {}}, {gantt::kSchedule, {}}};
    for (const auto& [function, arguments] : calls) EXPECT_EQ(call(function, arguments).errorCode(), 700009u);

    const Value refused = call(timeline::kAddTrack, {"Track"});
    EXPECT_EQ(refused.despiteError().integer(), -1);
    const std::string message = refused.error()->what();
    EXPECT_NE(message.find("Scheduler"), std::string::npos);
    EXPECT_EQ(message.find("Scheduler"), message.rfind("Scheduler")) << "said once";
}

TEST(WrongControl, IsReportedOnceByEachWayOfResolvingIt) {
    /// Holds no model; each report asks it for its description.
    struct Button final : IParametreVM {
        mutable int described = 0;

        const char16_t* vpszDescription() const override { return ++described, u"Button"; }
        Ref<IObjetRefCompte> vpiGetModelePlanning() override { return nullptr; }
        Ref<IObjetRefCompte> vpiGetModeleTimeline() override { return nullptr; }
        Ref<IObjetRefCompte> vpiGetModeleGantt() override { return nullptr; }
        Ref<IObjetRefCompte> vpiGetControle() override { return nullptr; }
        Ref<IObjetRefCompte> vpiGetEditeurDiagramme() override { return nullptr; }
    };
    const std::pair<uint32_t, Value::List> calls[] = {
        {kAdd, {"A", march(4, 9)}},
        {planning::kAddResource, {"Ann"}},
        {planning::kSetWorkingHours, {"08", "12"}},
        {planning::kSetResourceHours, {"Ann", "08", "12"}},
        {planning::kWorkedDay, {"20240305"}},
        {timeline::kAdd, {"Sound", "A", 10}},
        {timeline::kDeleteTrack, {"Sound"}},
        {gantt::kAddLink, {"A", "B"}},
        {kSetDaySetting, {3}},
        {function::kImportICalendar, {"BEGIN:VCALENDAR\r\nEND:VCALENDAR"}},
        {kExport, {}},
    };
    for (const auto& [function, arguments] : calls) {
        // A new button for each call starts the count at 0. A count of 2 would mean that the error
        // was built twice on the way to the caller.
        Button button;
        Value::List withButton = arguments;
        withButton.insert(withButton.begin(), button);
        EXPECT_EQ(library().call(function, withButton).errorCode(), 700009u) << function;
        EXPECT_EQ(button.described, 1) << function;
    }
}

TEST_F(Scheduler, ExportsARuleOrItsOccurrences) {
    addWeekly();
    const auto seenByPython = [](const Value& calendar) {
        const char* script =
            "import icalendar, sys\n"
            "for e in icalendar.Calendar.from_ical(sys.argv[1]).walk('VEVENT'):\n"
            "    print(e['DTSTART'].dt.day, e['RRULE']['FREQ'] if 'RRULE' in e else None)";
        return runProgram({"/usr/bin/python3", "-c", script, calendar.utf8()}).out;
    };
    EXPECT_EQ(seenByPython(call(kExport)), "4 ['WEEKLY']\n");
    // The range turns the rule into plain events: those of the 4th and 11th fall in it, that of
    // the 18th does not.
    EXPECT_EQ(seenByPython(call(kExport, {march(4), march(17)})), "4 None\n11 None\n");
}

TEST(Placing, KeepsWhatIsNotGiven) {
    struct Variable final : CObjetRefCompte<IVariableVM> {
        std::vector<int32_t> received;

        uint32_t vnGetGenre() const override { return 0; }
        Position vGetPosition(int32_t a, int32_t b) override { return {a, b, 3, 4, 5, 6}; }
        void vSetPosition(const Position& position, int32_t b, int32_t a) override {
            received.assign(position.begin(), position.end());
            received.insert(received.end(), {b, a});
        }
        bool vbChargeDocument(const CValeurVM&, const char16_t*, uint32_t, CXError&) override { return false; }
    } variable;
    library().call(kPlace, {variable, 10}).check();
    // The variable echoes the two coordinates it is asked with, so a missing second one shows as
    // -1. The values 3 to 6 come back untouched, and the last two entries are the trailing
    // arguments, second coordinate first.
    EXPECT_THAT(variable.received, ElementsAre(10, -1, 3, 4, 5, 6, -1, 10));
    library().call(kPlace, {variable, 10, 20, 30}).check();
    // The third number, 30, takes the fifth place, and the sixth becomes -1 instead of keeping its
    // 6.
    EXPECT_THAT(variable.received, ElementsAre(10, 20, 3, 4, 30, -1, 20, 10));
}

}  // namespace
}  // namespace zo::host
