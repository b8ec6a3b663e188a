// planning/gantt/scheduling.h: the pass that orders the tasks of a Gantt model and moves them as their links demand.
#pragma once

#include "planning/gantt/link_walker.h"
#include "planning/model/appointment_list.h"

namespace zo {

/// Puts the tasks in waves into `ordonnees`: each comes after all its predecessors, and those of one wave go by start,
/// then title. Their starts and earliest ends are written once `ordonnees` is whole, and the model takes it without
/// memory, so that a pass that runs out of it touches no task. False, with 700047 raised and no task touched, when the
/// links form a cycle.
bool bOrdonnance(const CParcoursLiens& parcours, const ICalendrierTravail& calendrier, CXError* erreur,
                 CListeRendezVous::Enregistrements& ordonnees);

}  // namespace zo
