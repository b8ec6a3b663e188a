// runtime/time/local_time.h: between UTC and local time, by the rules of a time zone.
#pragma once

#include <cstdint>

#include "platform/clock.h"
#include "platform/time_zone.h"

namespace zo {

enum class EPeriodeFuseau { Invalide = -1, SansHeureEte = 0, Standard = 1, Ete = 2 };
enum class EReferenceHeure { UTC, Locale };

/// -1, 0 or 1 as a local time lies before, at or after the transition of its year.
int32_t nCompareDateTransition(const STHeureSysteme& date, const STTransition& transition);

/// The period in force at a time. The local hour that comes twice is taken as summer time, as is the one that is
/// skipped.
EPeriodeFuseau nPeriodeFuseauHoraire(const STFuseauHoraire& fuseau, TempsFichier temps, EReferenceHeure reference);

// In the system's zone. False when the time or the zone's rules are invalid.
bool bUTCVersLocal(const STHeureSysteme& utc, STHeureSysteme& local);
bool bLocalVersUTC(const STHeureSysteme& local, STHeureSysteme& utc);

}  // namespace zo
