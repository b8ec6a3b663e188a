// planning/ical/reader.h: makes appointments of the events of an iCalendar text.
#pragma once

#include <string_view>
#include <vector>

#include "planning/events/event.h"

namespace zo {

/// Appends a free-standing appointment for each VEVENT of each VCALENDAR of a UTF-8 text, and answers whether there was
/// any. Nothing is refused: lines and components that mean nothing here are passed over.
bool bImporteICalendar(std::string_view texte, std::vector<Ref<CRendezVous>>& evenements);

}  // namespace zo
