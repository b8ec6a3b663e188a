// tests/system/scheduler.h: dates and lists as the tests of the scheduler functions write them.
#pragma once

#include "host/controls/planning_control.h"
#include "host/vm/client/planning_ids.h"
#include "tests/system/system.h"

namespace zo::host {

/// In 2024, when the 1st and the 8th are Fridays.
inline Value march(int day, int hour = 0, int minute = 0) {
    return CValeurVM::DateHeure(STDateHeure::De(2024, 3, day, hour, minute));
}

/// A date-time as the host may hand it, field by field, though no calendar has it.
inline Value withoutACalendar(uint16_t year, uint8_t month, uint8_t day, uint32_t milliseconds = 0) {
    const STDateHeure date{.jour = day, .mois = month, .annee = year, .millisecondes = milliseconds};
    std::array<uint8_t, sizeof date> bytes{};
    std::memcpy(bytes.data(), &date, sizeof date);
    return CValeurVM::DepuisNatif(ETypeVM::DateHeure, bytes);
}

/// "DD HH:MM".
inline std::string dayAndTime(const Value& value) {
    const STDateHeure date = value.scalar().EnDateHeure().value();
    return sFormate("%02d %02d:%02d", date.jour, date.nHeure(), date.nMinute());
}

/// One text member of each object of an array, end to end.
inline std::string joined(const Value& array, uint32_t member) {
    std::string texts;
    for (const Value& item : array.items()) texts += item.get(member).utf8();
    return texts;
}

/// Calls the functions on one control.
template <class Control>
class ControlTest : public testing::Test {
protected:
    Value call(uint32_t function, Value::List arguments = {}) {
        arguments.insert(arguments.begin(), control.argument());
        return library().call(function, arguments);
    }

    Control control{*library().proxy()};
};

}  // namespace zo::host
