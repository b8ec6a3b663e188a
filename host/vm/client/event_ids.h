// host/vm/client/event_ids.h: the members of the schedulers' types.
#pragma once

#include <cstdint>

namespace zo::host::ids {

/// RendezVous
namespace appointment {
// Only the first id is written; the others follow from the order, which ends with kReminders at
// 322. Even a name such as kUnusedText holds a place, and without it kCalendar would drop from 320
// to 319.
enum : uint32_t {
    kToICalendar = 300,
    kTitle,
    kColour,
    kStart,
    kEnd,
    kDescription,
    kOrganizer,
    kLocation,
    kAttendees,
    kCategories,
    kPriority,
    kComment,
    kImage,
    kRepetition,
    kRepeats,
    kUid,
    kText2,
    kResource,
    kAllDay,
    kUnusedText,
    kCalendar,
    kNumber2,
    kReminders,
};
}

/// Répétition
namespace repetition {
enum : uint32_t {
    kFrequency = 324,
    kEndMode,
    kEndDate,
    kCount,
    kHours,
    kWeekdays,
    kMonthDays,
    kEitherDay,
    kMinutes,
    kMonths,
};
}

/// PlanningRessources
namespace resource_list {
enum : uint32_t { kResources = 335 };
}

/// Ressource
namespace resource {
// kValue4 stands before kValue3 because the order gives the ids, 340 and 341; sorting the names
// would swap the two.
enum : uint32_t {
    kCaption = 337,
    kValue1,
    kValue2,
    kValue4,
    kValue3,
    kBold,
    kItalic,
    kUnderline,
    kStrike,
    kFontSize,
    kFontName,
    kFont,
};
}

/// EvénementTimeline
namespace timeline_event {
// The names resemble those of appointment, but not at a fixed distance: kTitle is 49 higher here,
// kCategories 47.
enum : uint32_t {
    kTitle = 350,
    kColour,
    kStart,
    kEnd,
    kDescription,
    kOrganizer,
    kCategories,
    kPriority,
    kComment,
    kImage,
    kRepetition,
    kRepeats,
    kUid,
    kText2,
    kResource,
};
}

/// Calendrier
namespace calendar {
enum : uint32_t { kText1 = 366, kNumber, kText2, kText3, kText4 };
}

/// Rappel
namespace reminder {
enum : uint32_t { kValue1 = 372, kValue2 };
}

/// TâcheGantt
namespace task {
// kEnd comes last, at 395, far from kStart at 384.
enum : uint32_t {
    kUid = 381,
    kTitle,
    kColour,
    kStart,
    kHours,
    kResource,
    kGanttNumber,
    kGanttText,
    kDays,
    kText2,
    kImage,
    kMilestone,
    kGanttFlag,
    kColour2,
    kEnd,
};
}

/// LienGantt
namespace task_link {
enum : uint32_t { kPredecessor = 397, kSuccessor, kKind };
}

}  // namespace zo::host::ids
