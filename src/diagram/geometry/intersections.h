// diagram/geometry/intersections.h: where a segment crosses an outline. Closed formulas only: links ask at every move.
#pragma once

#include <array>

#include "graphics/geometry/path.h"

namespace zo {

class CDiagForme;
class CDiagGroupe;

enum class EIntersection { Aucune = 0, Point = 1, Colineaires = 2 };

/// a, b, c, d of a·t³ + b·t² + c·t + d.
using TCubique = std::array<double, 4>;
/// Stands for a root that is missing.
inline constexpr double kSansRacine = -1.0;

/// The segment `a`–`b` against `p`–`q`. The point lies half a unit further from zero, on each axis, than the exact one.
EIntersection nIntersectionSegments(CPointF a, CPointF b, CPointF p, CPointF q, CPointF& point);

/// The real roots within [0, 1], and those that rounding puts just beyond an end as that end, in ascending order, then
/// `kSansRacine`.
std::array<double, 3> RacinesCubiquesUnite(const TCubique& cubique);
/// One coordinate of a Bézier curve, from that coordinate of its four points.
TCubique CoefficientsBezier(double p0, double p1, double p2, double p3);

/// With the ellipse inscribed in `boite`.
CTableauPointF IntersectionEllipseSegment(const CRectF& boite, CPointF p, CPointF q);
CTableauPointF IntersectionBezierSegment(std::span<const CPointF, 4> courbe, CPointF p, CPointF q);
/// Command after command. The edge that closes a polygon is not tested.
CTableauPointF IntersectionPathSegment(const CPath& chemin, CPointF p, CPointF q);
/// With the sides of `boite`, cut to whole units and turned about its centre. A corner may be answered twice.
CTableauPointF IntersectionBoiteSegment(const CRectF& boite, double degres, CPointF p, CPointF q);
/// With the element's box, in the frame of its `GetRectangleDans`.
CTableauPointF IntersectionContourSegment(const CDiagForme& element, CPointF p, CPointF q,
                                          const CDiagGroupe* groupe = nullptr);

}  // namespace zo
