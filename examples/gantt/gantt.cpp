// examples/gantt/gantt.cpp: plans a boat's refit as a program of the language would, and prints the schedule.
//
// usage: gantt
#include <iostream>

#include "host/controls/planning_control.h"
#include "host/vm/client/library.h"
#include "host/vm/client/planning_ids.h"

namespace zo::host {
namespace {

using namespace ids;

// The numbers follow the order in which describe() adds the two resources, Shipwright before
// Mechanic, so a change to one has to be made to the other.
constexpr int32_t kShipwright = 1, kMechanic = 2;

// The unit is the property that receives the length, so each row fills either the hours or the
// days. The rows run from the last job to the first: nothing but kLinks gives the order of work.
constexpr struct {
    const char* name;
    int32_t crew;
    uint32_t unit;
    int32_t length;
} kTasks[] = {
    {"Launch", kShipwright, task::kHours, 2},  {"Paint", kShipwright, task::kDays, 2},
    {"Engine", kMechanic, task::kHours, 20},   {"Hull", kShipwright, task::kDays, 3},
    {"Haul out", kShipwright, task::kDays, 1},
};

// Each pair holds a task and the one that follows it, by the names that kTasks gives as
// identifiers. Launch waits for two tasks, Paint and Engine.
constexpr std::pair<const char*, const char*> kLinks[] = {
    {"Haul out", "Hull"}, {"Haul out", "Engine"}, {"Hull", "Paint"}, {"Paint", "Launch"}, {"Engine", "Launch"},
};

void describe(const Library& library, const Value& chart) {
    for (const char* crew : {"Shipwright", "Mechanic"}) library.call(planning::kAddResource, {chart, crew}).check();
    // Two spans of four hours make a day of eight, so the 20 hours of Engine take two and a half
    // of the mechanic's days.
    library.call(gantt::kSetResourceHours, {chart, kMechanic, "0800", "1200", "1300", "1700"}).check();
    library.call(gantt::kAddAbsence, {chart, kMechanic, "20240305", "20240305"}).check();

    for (const auto& row : kTasks) {
        const Value item = library.create(ETypeModele::TacheGantt);
        item.set(task::kUid, row.name).check();
        item.set(task::kTitle, row.name).check();
        item.set(task::kResource, row.crew).check();
        // Every task is given the same start; it is the scheduling in plan() that spreads them
        // out.
        item.set(task::kStart, CValeurVM::DateHeure(STDateHeure::De(2024, 3, 1, 8))).check();
        item.set(row.unit, row.length).check();
        library.call(gantt::kAddTask, {chart, item}).check();
    }
    // The links name tasks by identifier, so they come once all the tasks are in the chart.
    for (const auto& [first, next] : kLinks) library.call(gantt::kAddLink, {chart, first, next}).check();
}

std::string moment(const Value& value) {
    const STDateHeure date = value.scalar().EnDateHeure().value();
    return sFormate("%04d-%02d-%02d %02d:%02d", date.annee, date.mois, date.jour, date.nHeure(), date.nMinute());
}

void plan() {
    const Library library;
    // The control is built on the library's proxy, so the library is declared first and destroyed
    // last.
    GanttControl control(*library.proxy());
    const Value chart = control.argument();
    describe(library, chart);
    library.call(gantt::kSchedule, {chart}).check();
    for (const Value& item : library.call(gantt::kTasks, {chart}).items()) {
        std::cout << moment(item.get(task::kStart)) << "  " << moment(item.get(task::kEnd)) << "  "
                  << item.get(task::kTitle).utf8() << '\n';
    }
}

}  // namespace
}  // namespace zo::host

// Reaching the end of main returns 0, and an exception from plan() ends in the handler with 1.
int main() try { zo::host::plan(); } catch (const std::exception& error) {
    std::cerr << "gantt: " << error.what() << '\n';
    return 1;
}
