// bench/bindings/scheduler_bench.cpp: listing and deleting the appointments of a scheduler through the global
// functions.
#include <deque>
#include <stdexcept>
#include <vector>

#include "abi/planning/factories.h"
#include "abi/planning/model.h"
#include "bench/support/bench.h"
#include "host/vm/client/library.h"
#include "host/vm/client/planning_ids.h"
#include "host/vm/control.h"
#include "runtime/time/date_time.h"

namespace zo::bench {
namespace {

using namespace host;
using namespace host::ids;

/// A scheduler without a window: the argument of the functions, over a model of the library's.
struct Scheduler {
    const Library& library;
    mutable ControlArgument control{u"Scheduler"};

    explicit Scheduler(const Library& loaded) : library(loaded) {
        control.planning = Ref<IFabriqueModelePlanning>::Adopte(library.proxy()->piFabriquePlanning())->piCreeModele();
    }
    Value call(uint32_t function, Value::List arguments = {}) const {
        arguments.insert(arguments.begin(), control);
        return library.call(function, arguments).check();
    }
};

Value date(int year, int month, int day, int hour = 0) {
    return CValeurVM::DateHeure(STDateHeure::De(year, month, day, hour));
}

/// Every appointment listed, then the whole list deleted in one call, which finds each by its record. Each of the
/// `repeats` schedulers is deleted in the same timing.
double deletingAnArray(int32_t count, int repeats) {
    const Library library;
    std::deque<Scheduler> schedulers;
    std::vector<Value> listed;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        const Scheduler& scheduler = schedulers.emplace_back(library);
        for (int32_t i = 0; i < count; ++i) scheduler.call(scheduler::kAdd, {"A", date(2024, 1 + i % 12, 1 + i % 28)});
        listed.push_back(scheduler.call(scheduler::kList));
    }
    const double time = seconds(
        [&] {
            for (int repeat = 0; repeat < repeats; ++repeat)
                schedulers[repeat].call(scheduler::kDelete, {listed[repeat]});
        },
        1);
    for (const Scheduler& scheduler : schedulers)
        if (scheduler.call(scheduler::kList).size() != 0) throw std::logic_error("the array was not deleted");
    return time;
}

const Benchmark kDeleting("an array of 20,000 appointments deleted / 2,000", 15.0,
                          inTurns(deletingAnArray, 20'000, 2'000));

constexpr int kLastYear = 2050;
constexpr int kDaysInAYear = 365;

/// A daily appointment listed from its start on, which runs until the limit of an open range: about `days` of them.
double listingAnOpenRange(int32_t days, int repeats) {
    const Library library;
    const Scheduler scheduler(library);
    const int year = kLastYear - days / kDaysInAYear;
    const Value daily = library.create(ETypeModele::RendezVous);
    daily.set(appointment::kTitle, "D").check();
    daily.set(appointment::kStart, date(year, 1, 1, 9)).check();
    daily.set(appointment::kEnd, date(year, 1, 1, 10)).check();
    daily.set(appointment::kRepeats, true).check();
    scheduler.call(scheduler::kAdd, {daily});
    // Until the first of January 2050: one a day.
    if (scheduler.call(scheduler::kList, {date(year, 1, 1)}).size() < static_cast<size_t>(days))
        throw std::logic_error("the range was not expanded");
    return seconds(
        [&] {
            for (int repeat = 0; repeat < repeats; ++repeat) keep(scheduler.call(scheduler::kList, {date(year, 1, 1)}));
        },
        1);
}

const Benchmark kOpenRange("occurrences of an open range, 7,300 against 730", 15.0,
                           inTurns(listingAnOpenRange, 7'300, 730));

}  // namespace
}  // namespace zo::bench
