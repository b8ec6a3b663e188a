// tests/system/gantt_test.cpp: the functions of the Gantt control, and the example that uses them.
#include "host/vm/machine.h"
#include "tests/system/scheduler.h"

namespace zo::host {
namespace {

using namespace ids;
using namespace ids::gantt;
using testing::ElementsAre;

// Runs the Gantt functions on a control with one resource, which has number 1. A new task also
// starts with resource number 1, so the tasks built here follow that resource's hours and absences
// unless told otherwise. Tests build a free-standing task, hand it to the chart, then ask the
// chart for it again, because its hours and end depend on the chart's calendar.
class Gantt : public ControlTest<GanttControl> {
protected:
    Gantt() { call(planning::kAddResource, {"Ann"}).check(); }

    // The uid also serves as the title. The default start, 8 March at 08:00, is a Friday, so a
    // task of more than one day runs over a weekend.
    static Value newTask(const char* uid, const Value& start = march(8, 8), double days = 1) {
        const Value item = library().create(ETypeModele::TacheGantt);
        item.set(task::kUid, uid).check();
        item.set(task::kTitle, uid).check();
        item.set(task::kStart, start).check();
        item.set(task::kDays, days).check();
        return item;
    }
    std::string uids(const Value::List& filter = {}) { return joined(call(kTasks, filter), task::kUid); }
    // The task is fetched anew at each call, so the time reflects the calendar as it stands at
    // that moment.
    std::string timeOf(const char* uid, uint32_t bound) { return dayAndTime(call(kTask, {uid}).get(bound)); }
};

TEST_F(Gantt, SchedulesLinkedTasks) {
    // B goes in first and starts a week before A, so neither the order of addition nor the given
    // dates can produce the expected schedule: the link has to move B to the working day after A
    // ends.
    call(kAddTask, {newTask("B", march(1, 8))}).check();
    call(kAddTask, {newTask("A", march(8, 8), 2)}).check();
    call(kAddLink, {"A", "B"}).check();
    call(kSchedule).check();
    EXPECT_THAT(control.tasks(),
                ElementsAre(Bar{u"A", STDateHeure::De(2024, 3, 8, 8), STDateHeure::De(2024, 3, 11, 20)},
                            Bar{u"B", STDateHeure::De(2024, 3, 12, 8), STDateHeure::De(2024, 3, 12, 20)}));
    // Counted in plain days of 24 hours, A would end on the 10th at 08:00 and miss this filter. It
    // matches because its second working day is Monday the 11th.
    EXPECT_EQ(uids({march(11), march(11)}), "A") << "by the end that the calendar gives";

    // The second link closes a circle, which cannot be scheduled. The call fails, and both tasks
    // stay in the chart.
    call(kAddLink, {"B", "A"}).check();
    EXPECT_EQ(call(kSchedule).errorCode(), 700047u);
    EXPECT_EQ(uids(), "AB");
}

TEST_F(Gantt, CountsADayAsItsResourcesHours) {
    // The length is kept in days, and its hours depend on who works: 2.5 days are 60 hours
    // free-standing, 30 with a day of 12 hours, and 20 with 08-12 and 13-17.
    const Value item = newTask("A", march(4, 8), 2.5);
    EXPECT_EQ(item.get(task::kHours).real(), 60);
    call(kAddTask, {item}).check();
    EXPECT_EQ(call(kTask, {"A"}).get(task::kHours).real(), 30);
    call(kSetResourceHours, {1, "08", "12", "13", "17"}).check();
    EXPECT_EQ(call(kTask, {"A"}).get(task::kHours).real(), 20);

    // The second range has a start but no end, so the former 13-17 stays. With 09-12 that makes 7
    // hours a day, and 2.5 days give 17.5.
    call(kSetResourceHours, {1, "09", "12", "14"}).check();
    EXPECT_EQ(call(kTask, {"A"}).get(task::kHours).real(), 17.5) << "half a second range is ignored";
    EXPECT_EQ(call(kSetResourceHours, {1, "08", "25"}).errorCode(), 700007u);
    // The first list ends before it starts; in the second, the afternoon starts at 10, before the
    // morning ends at 12.
    for (const Value::List& outOfOrder : {Value::List{1, "12", "08"}, {1, "08", "12", "10", "17"}})
        EXPECT_EQ(call(kSetResourceHours, outOfOrder).errorCode(), 700001u) << outOfOrder.at(2).utf8();
    EXPECT_EQ(call(kTask, {"A"}).get(task::kHours).real(), 17.5) << "the hours that it had are kept";
}

TEST_F(Gantt, FollowsWorkingDaysAndAbsences) {
    call(kAddTask, {newTask("A", march(8, 8), 2)}).check();
    // The absence ends on the 12th at 18:00, before work stops at 20:00, and the 12th then counts
    // as a whole working day. The next absence lasts until 20:00 exactly, which pushes the task's
    // second day to the 13th.
    call(kAddAbsence, {1, "20240311", "202403121800"}).check();
    EXPECT_EQ(timeOf("A", task::kEnd), "12 20:00") << "back before the day's work is over";
    call(kAddAbsence, {1, "20240312", "202403122000"}).check();
    EXPECT_EQ(timeOf("A", task::kEnd), "13 20:00") << "back once it is over";
    // The two refusals differ: an end before the start gives 700107, and an hour of 99 gives
    // 700008.
    EXPECT_EQ(call(kAddAbsence, {1, "20240110", "20240105"}).errorCode(), 700107u);
    EXPECT_EQ(call(kAddAbsence, {1, "20240110", "2024011599"}).errorCode(), 700008u);
    // A number that names no resource of the chart changes nothing.
    for (const int resource : {0, 9, -1}) {
        EXPECT_EQ(call(kAddAbsence, {resource, "20240313", "20240315"}).errorCode(), 700001u) << resource;
        EXPECT_EQ(call(kSetResourceHours, {resource, "08", "12"}).errorCode(), 700001u) << resource;
    }
    EXPECT_EQ(timeOf("A", task::kEnd), "13 20:00");

    // Clearing the chart drops the absences too: the same task ends on the 11th again.
    call(kClear).check();
    call(kAddTask, {newTask("A", march(8, 8), 2)}).check();
    EXPECT_EQ(timeOf("A", task::kEnd), "11 20:00");
    // Day 7 is Sunday. Saturday stays free, so the two days of work are Friday the 8th and Sunday
    // the 10th.
    call(kSetWorkingDay, {7, true}).check();
    EXPECT_EQ(timeOf("A", task::kEnd), "10 20:00");
    for (const int day : {8, 0, -1}) EXPECT_EQ(call(kSetWorkingDay, {day, true}).errorCode(), 700001u) << day;
    EXPECT_EQ(timeOf("A", task::kEnd), "10 20:00") << "Sunday is still a working day";
}

TEST_F(Gantt, AddsAndDeletesTasks) {
    for (const char* uid : {"A", "B", "C"}) call(kAddTask, {newTask(uid)}).check();
    EXPECT_EQ(call(kAddTask, {newTask("A")}).errorCode(), 700052u);
    EXPECT_EQ(call(kAddTask, {library().create(ETypeModele::LienGantt)}).errorCode(), 700009u);

    const Value milestone = newTask("M", march(8));
    milestone.set(task::kMilestone, true).check();
    // Earlier warnings are dropped first, so that the list below holds what this addition causes.
    // The milestone is added despite its warning.
    machine().takeWarnings();
    call(kAddTask, {milestone}).check();
    EXPECT_THAT(machine().takeWarnings(), ElementsAre(700061u));

    call(kDeleteTask, {"A"}).check();
    // With A gone the chart holds B, C and M, and positions count from 0, so 1 selects C. Without
    // an argument the deletion acts on the selected task.
    control.select(1);
    call(kDeleteTask).check();
    EXPECT_EQ(uids(), "BM");
    for (const uint32_t function : {kTask, kDeleteTask}) EXPECT_EQ(call(function, {"A"}).errorCode(), 700050u);
}

TEST_F(Gantt, ListsChangesAndDeletesLinks) {
    const auto predecessors = [&](const Value::List& filter) {
        return joined(call(kLinks, filter), task_link::kPredecessor);
    };
    // None of the uids below belongs to a task of the chart: links can be added, listed and
    // deleted without one.
    const Value link = library().create(ETypeModele::LienGantt);
    link.set(task_link::kPredecessor, "C").check();
    link.set(task_link::kSuccessor, "Y").check();
    link.set(task_link::kKind, 2).check();
    call(kAddLink, {link}).check();
    call(kAddLink, {"A", "Z", 1}).check();
    call(kAddLink, {"B", "X"}).check();
    // Links are listed by successor, X, Y, Z, and not in the order of addition, which is why the
    // predecessors read B, C, A and the kinds 0, 2, 1.
    EXPECT_EQ(predecessors({}), "BCA");
    EXPECT_EQ(joined(call(kLinks), task_link::kKind), "021");

    // The listed links are the chart's own, so this changes the link from B to X itself. The
    // filter by successor then finds it under Z.
    call(kLinks).at(0).set(task_link::kSuccessor, "Z").check();
    EXPECT_EQ(predecessors({1, "Z"}), "AB");
    EXPECT_EQ(call(kLinks, {2}).errorCode(), 700001u);
    for (const uint32_t function : {kAddLink, kDeleteLink})
        EXPECT_EQ(call(function, {newTask("A")}).errorCode(), 700009u);

    // Deletion takes three forms: both ends, a link value, or a single uid. The last one removes
    // the link from B, which confirms that it is known by its new successor.
    call(kDeleteLink, {"A", "Z"}).check();
    call(kDeleteLink, {link}).check();
    EXPECT_EQ(predecessors({}), "B");
    call(kDeleteLink, {"Z"}).check();
    EXPECT_EQ(predecessors({}), "");
}

TEST_F(Gantt, HasTwoScales) {
    EXPECT_EQ(call(planning::kScale).integer(), 103);
    EXPECT_EQ(call(planning::kHours).utf8(), "0800\t2000");
    EXPECT_EQ(call(kSetScale, {100}).errorCode(), 700001u);
    // A count of 10 covers ten days with the first included: from the 13th at 06:00 to the 22nd at
    // 22:00.
    call(kSetScale, {104, 10}).check();
    call(kSetDate, {"20240313"}).check();
    call(kSetHours, {"06", "22"}).check();

    STDateHeurePlanning start, end;
    control.model().GetPeriodeAffichee(start, end);
    EXPECT_EQ(start.DateHeure(), STDateHeure::De(2024, 3, 13, 6));
    EXPECT_EQ(end.DateHeure(), STDateHeure::De(2024, 3, 22, 22));
}

// A date that the program gives a Gantt chart stays the day that it names in a scale of months, where a resource
// planning goes to the first of its month.
TEST_F(Gantt, KeepsTheDayOfAGivenDateInAScaleOfMonths) {
    control.resources().SetEchelle(EEchelle::Mois, STDateHeure::De(2024, 3, 1), 0);
    call(kSetDate, {"20240313"}).check();
    STDateHeurePlanning start;
    control.model().GetDebutPeriodeAffichee(start);
    // Adding 0 makes a plain value of each member, to be put in a pair.
    EXPECT_EQ(std::pair(start.mois + 0, start.jour + 0), std::pair(3, 13));

    // The contrast: the same scale and date, given to a resource planning. It goes through
    // library().call because the fixture's own call works on the Gantt control.
    ResourceControl planning(*library().proxy());
    planning.resources().SetEchelle(EEchelle::Mois, STDateHeure::De(2024, 3, 1), 0);
    library().call(planning::kDate, {planning.argument(), "20240313"}).check();
    planning.model().GetDebutPeriodeAffichee(start);
    EXPECT_EQ(std::pair(start.mois + 0, start.jour + 0), std::pair(3, 1));
}

TEST(GanttExample, PrintsTheSchedule) {
    const auto outcome = runProgram({Library::beside("bin/gantt")});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Paint starts on the 7th at 08:00, when Hull is over but Engine still has until 12:00. Launch
    // waits for Monday the 11th because Paint ends on Friday evening.
    EXPECT_EQ(outcome.out,
              "2024-03-01 08:00  2024-03-01 20:00  Haul out\n"
              "2024-03-04 08:00  2024-03-07 12:00  Engine\n"
              "2024-03-04 08:00  2024-03-06 20:00  Hull\n"
              "2024-03-07 08:00  2024-03-08 20:00  Paint\n"
              "2024-03-11 08:00  2024-03-11 10:00  Launch\n");
}

}  // namespace
}  // namespace zo::host
