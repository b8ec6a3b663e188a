// planning/gantt/scheduling.h: the pass that orders the tasks of a Gantt model and moves them as their links demand.
#pragma once

#include <optional>

#include "planning/gantt/link_walker.h"

namespace zo {

/// The tasks in waves: each comes after all its predecessors, and those of one wave go by start, then title. Their
/// starts and earliest ends are written. Nothing, with 700047 raised and no task touched, when the links form a cycle.
std::optional<CTableauRendezVous> Ordonnance(const CParcoursLiens& parcours, const ICalendrierTravail& calendrier,
                                             CXError* erreur);

}  // namespace zo
