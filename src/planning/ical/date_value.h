// planning/ical/date_value.h: the dates of iCalendar, YYYYMMDD or YYYYMMDDTHHMMSS. Time zones are ignored.
#pragma once

#include <string>
#include <string_view>

#include "runtime/time/date_time.h"

namespace zo {

struct CDateICS {
    STDateHeure date;
    bool journeeEntiere = false;  ///< The text has no time.
};

/// A part that is missing or out of range stays 0. Answers whether the date exists.
bool bAnalyseDateICS(CDateICS& valeur, std::string_view texte);

/// Empty for a date that does not exist. `bAjouteUnJour` turns the last of a run of whole days into the day after it.
std::u16string FormateDateICS(CDateICS valeur, bool bAjouteUnJour = false);

}  // namespace zo
