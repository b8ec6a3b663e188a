// runtime/geometry/millimetres.h: the language speaks in millimetres, and the model in micrometres.
#pragma once

#include <cmath>
#include <cstdint>

#include "runtime/rounding.h"

namespace zo {

inline constexpr double kMicronsParMillimetre = 1000;

constexpr double dEnMillimetres(double microns) {
    return microns / kMicronsParMillimetre;
}
inline int32_t nMicronsArrondis(double millimetres) {
    return nTronque<int32_t>(std::floor(millimetres * kMicronsParMillimetre + 0.5));
}
inline int32_t nMicronsTronques(double millimetres) {
    return nTronqueConversion<int32_t>(millimetres * kMicronsParMillimetre);
}

}  // namespace zo
