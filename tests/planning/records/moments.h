// tests/planning/records/moments.h: dates and times, written as their digits.
#pragma once

#include <gtest/gtest.h>

#include "planning/time/planning_date_time.h"
#include "runtime/text/encoding.h"

namespace zo::test {

/// From "20240305", "20240305 1430", "20240305 143059" and so on.
inline STDateHeurePlanning moment(std::string text) {
    std::erase(text, ' ');
    STDateHeurePlanning result;
    EXPECT_EQ(result.nDateHeureDepuisChaine(sDepuisUTF8(text)), 0) << text;
    return result;
}

/// As "20240305 1430", then the seconds and milliseconds that are not 0.
inline std::string digits(const STDateHeure& date) {
    std::string text = sVersUTF8(date.VersTexte()).insert(8, " ");
    if (date.nMilliseconde() == 0) text.resize(date.nSeconde() == 0 ? 13 : 15);
    return text;
}

}  // namespace zo::test
