// document/layout/flow/lengths.h: the layout's pixels, from and to the model's micrometres.
#pragma once

#include "ooxml/values/units.h"

namespace zo {

/// Two lengths that differ by less are the same.
inline constexpr double kToleranceMiseEnPage = 1e-6;
/// The height of a frame that its content never overflows.
inline constexpr double kHauteurIllimitee = INT32_MAX;

constexpr double dEnPixels(double microns) {
    return microns * kPixelsParMicron;
}

inline int32_t nEnMicrons(double pixels) {
    return nTronqueConversion<int32_t>(pixels / kPixelsParMicron);
}

constexpr bool bDepasse(double valeur, double limite) {
    return valeur > limite + kToleranceMiseEnPage;
}

}  // namespace zo
