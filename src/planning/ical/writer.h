// planning/ical/writer.h: writes appointments as an iCalendar text.
#pragma once

#include <span>

#include "planning/events/event.h"

namespace zo {

/// One VCALENDAR in UTF-8, with a VEVENT for each appointment. CR LF stands between its lines, but not after the last.
CXStringA EcritCalendrierICS(std::span<const Ref<CRendezVous>> evenements);

}  // namespace zo
