// planning/ical/rrule_conversion.h: between an RRULE and the recurrence rule of an appointment. Each can say things
// that the other cannot; docs/scheduler.md tells what is lost.
#pragma once

#include "planning/events/repetition.h"
#include "planning/ical/rrule.h"

namespace zo {

/// An inactive pattern for an event that starts at `debut`; null when no pattern can stand for `rrule`.
Ref<CRepetition> pclRRULEVersRepetition(const CRegleRRULE& rrule, const CDateICS& debut);

/// Replaces `rrule` by the rule of an event that starts at `debut`. A pattern gets a frequency when it is what a daily,
/// weekly, monthly or yearly RRULE gives, and is then read back as it is. The end date has a time unless the event
/// lasts whole days, as the start has.
void EcritRRULE(CRegleRRULE& rrule, const CRegleRepetition& regle, const CDateICS& debut);

}  // namespace zo
