// diagram/geometry/segments.h: nearness between points and segments.
#pragma once

#include <cmath>

#include "abi/geometry.h"

namespace zo {

inline double dDistance(CPointF a, CPointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// Whether `p` lies within `tolerance` of the box of the segment `a`–`b`, and closer than that to its line. When it
/// does, `projection` receives the nearest point of that line.
inline bool bPointPresSegment(CPointF p, CPointF a, CPointF b, double tolerance, CPointF* projection = nullptr) {
    const auto bHors = [&](double v, double u, double w) {
        return v < std::min(u, w) - tolerance || v > std::max(u, w) + tolerance;
    };
    if (bHors(p.x, a.x, b.x) || bHors(p.y, a.y, b.y)) return false;

    const double dx = b.x - a.x, dy = b.y - a.y, longueur2 = dx * dx + dy * dy;
    const double t = longueur2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / longueur2;
    const CPointF proche{a.x + t * dx, a.y + t * dy};
    const bool bPres = dDistance(p, proche) < tolerance;
    if (bPres && projection) *projection = proche;
    return bPres;
}

}  // namespace zo
