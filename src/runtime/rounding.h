// runtime/rounding.h: from real coordinates and intensities to whole ones.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "abi/geometry.h"

namespace zo {

/// Cuts the fraction off. What 32 bits cannot hold gives the nearest that they can, and NaN gives 0.
inline int32_t nEntierBorne(double x) {
    return std::isnan(x) ? 0 : static_cast<int32_t>(std::clamp<double>(x, INT32_MIN, INT32_MAX));
}

/// The nearest whole number; exactly one half rounds down.
inline uint32_t nArrondiNonSigne(double x) {
    const double plancher = std::floor(x);
    return static_cast<uint32_t>(static_cast<int64_t>(plancher) + (x - plancher > 0.5 ? 1 : 0));
}

/// The smallest whole rectangle that covers `r`.
inline CRectangle2D RectangleEnglobantEntier(const CRectF& r) {
    const double x = std::floor(r.x), y = std::floor(r.y);
    return {nEntierBorne(x), nEntierBorne(y), nEntierBorne(std::ceil(r.dDroite()) - x),
            nEntierBorne(std::ceil(r.dBas()) - y)};
}

}  // namespace zo
