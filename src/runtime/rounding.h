// runtime/rounding.h: from real coordinates and intensities to whole ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "abi/geometry.h"

namespace zo {

/// Cuts the fraction off. What 32 bits cannot hold gives the nearest that they can, and NaN gives 0.
inline int32_t nEntierBorne(double x) {
    return std::isnan(x) ? 0 : static_cast<int32_t>(std::clamp<double>(x, INT32_MIN, INT32_MAX));
}

/// Drops the fraction. A value that `T` cannot hold gives the nearest one that it can.
template <class T>
T nTronque(double valeur) {
    using Limites = std::numeric_limits<T>;
    if (valeur >= static_cast<double>(Limites::max())) return Limites::max();
    return valeur > static_cast<double>(Limites::min()) ? static_cast<T>(valeur) : Limites::min();
}

/// The same for a change of unit, where a whole number must not come back one short for want of a last binary digit.
template <class T>
T nTronqueConversion(double valeur) {
    return nTronque<T>(valeur + std::copysign(1e-6, valeur));
}

/// The nearest whole number; exactly one half rounds down. What 32 bits cannot hold gives the nearest that they can,
/// and NaN gives 0.
inline uint32_t nArrondiNonSigne(double x) {
    if (!(x > 0)) return 0;
    if (x >= static_cast<double>(UINT32_MAX)) return UINT32_MAX;
    const double plancher = std::floor(x);
    return static_cast<uint32_t>(plancher) + (x - plancher > 0.5 ? 1 : 0);
}

/// The smallest whole rectangle that covers `r`.
inline CRectangle2D RectangleEnglobantEntier(const CRectF& r) {
    const double x = std::floor(r.x), y = std::floor(r.y);
    return {nEntierBorne(x), nEntierBorne(y), nEntierBorne(std::ceil(r.dDroite()) - x),
            nEntierBorne(std::ceil(r.dBas()) - y)};
}

}  // namespace zo
