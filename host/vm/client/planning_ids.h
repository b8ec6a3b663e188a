// host/vm/client/planning_ids.h: names for the ids of the scheduler functions, by the control that they are meant for.
#pragma once

#include <cstdint>

#include "host/vm/client/event_ids.h"

namespace zo::host::ids {

namespace scheduler {
enum : uint32_t {
    kAdd = 1,
    kSetHours = 4,
    kDate = 5,
    kClear = 6,
    kSetView = 7,
    kList = 8,
    kDelete = 9,
    kView = 10,
    kColourPeriod = 23,
    kExport = 50,
    kSetWorkingHours = 59,
    kPlace = 71,
    kWorkedDay = 86,
    kSetDaySetting = 91,
    kResetDaySetting = 93,
};
}  // namespace scheduler

namespace planning {
enum : uint32_t {
    kAdd = 11,
    kAddResource = 12,
    kSetScale = 13,
    kHours = 14,
    kList = 15,
    kDelete = 17,
    kDeleteResource = 18,
    kClear = 19,
    kDate = 20,
    kScale = 21,
    kColourPeriod = 22,
    kSetResourceHours = 55,
    kSetWorkingHours = 56,
    kWorkedDay = 87,
};
}  // namespace planning

namespace timeline {
enum : uint32_t { kSetScale = 24, kAdd = 25, kList = 26, kDelete = 27, kClear = 28, kAddTrack = 29, kDeleteTrack = 30 };
}  // namespace timeline

namespace gantt {
enum : uint32_t {
    kSchedule = 31,
    kDeleteTask = 32,
    kClear = 33,
    kTask = 34,
    kSetScale = 35,
    kSetWorkingDay = 36,
    kSetDate = 37,
    kTasks = 38,
    kAddLink = 39,
    kLinks = 40,
    kDeleteLink = 41,
    kSetHours = 42,
    kAddTask = 43,
    kAddAbsence = 44,
    kSetResourceHours = 45,
};
}  // namespace gantt

}  // namespace zo::host::ids
