// tests/ical/calendars.h: short calendars in and out.
#pragma once

#include <gmock/gmock.h>

#include "planning/ical/reader.h"
#include "planning/ical/writer.h"
#include "platform/time_zone.h"

namespace zo::test {

using Events = std::vector<Ref<CRendezVous>>;

inline Events import(std::string_view text) {
    Events events;
    bImporteICalendar(text, events);
    return events;
}

/// The event that has these lines, each of which ends with a line break.
inline Ref<CRendezVous> eventOf(const std::string& lines, const std::string& version = "2.0") {
    return import("BEGIN:VCALENDAR\nVERSION:" + version + "\nBEGIN:VEVENT\n" + lines + "END:VEVENT\nEND:VCALENDAR")
        .at(0);
}

inline std::string exported(const Ref<CRendezVous>& event) {
    return std::string(EcritCalendrierICS(std::array{event}).Vue());
}

}  // namespace zo::test
