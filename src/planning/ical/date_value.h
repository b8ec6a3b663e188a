// planning/ical/date_value.h: the dates of iCalendar, YYYYMMDD or YYYYMMDDTHHMMSS, and their durations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/time/calendar.h"
#include "runtime/time/date_time.h"

namespace zo {

struct CDateICS {
    STDateHeure date;
    bool journeeEntiere = false;  ///< The text has no time.
};

/// A part that is missing or out of range stays 0. Answers whether the date exists. A time in UTC, which ends with
/// "Z", is kept as the local time of the same moment: appointments hold local times, and a time taken as written would
/// move the event by the zone's offset. `utc`, when given, receives that moment as it is written, and is emptied for
/// any other text.
bool bAnalyseDateICS(CDateICS& valeur, std::string_view texte, STDateHeure* utc = nullptr);

/// A DURATION value, "P1W", "P2DT3H", "PT90M" and so on. Days are counted apart from the time, since a day is not
/// always 24 hours of local time.
struct STDureeICS {
    int64_t jours = 0, millisecondes = 0;

    /// False when the date could not move that far.
    bool bAjouteA(STDateHeure& date) const {
        return date.bAjouteJours(jours) && date.bAjouteMillisecondes(millisecondes);
    }
};

/// More days than the calendar has: no appointment lasts longer, and no sum of them can overflow.
inline constexpr int64_t kJoursCalendrierICS = int64_t{kAnneeMax} * 366;

/// Nothing for a text that is not a duration, for a negative one, as an event does not end before it starts, or for one
/// longer than the calendar, which no event can last, however many parts it adds up.
std::optional<STDureeICS> LitDureeICS(std::string_view texte);

/// Empty for a date that does not exist. `bAjouteUnJour` turns the last of a run of whole days into the day after it.
std::u16string FormateDateICS(CDateICS valeur, bool bAjouteUnJour = false);

}  // namespace zo
