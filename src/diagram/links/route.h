// diagram/links/route.h: the line that a link follows between its ends. It is never stored, always computed afresh.
#pragma once

#include <span>

#include "diagram/model/elements/element.h"
#include "graphics/geometry/arc.h"

namespace zo {

class CDiagExtremite;

/// How near a point must be to a route to be on it.
inline constexpr double kToleranceTrace = 25;

struct STOptionsTrace {
    bool bBasesFleches = false;  ///< Stops inside the arrowheads, whose tips the line would blunt.
    bool bDroit = false;         ///< No corners: only the ends and the passage points.
};

/// The route, in the coordinates of the link's parent. A passage point comes twice: it ends a segment and starts one.
CTableauPointF RecalculeTraceLien(const CDiagLien& lien, STOptionsTrace options = {});
/// The route in percent of the link's box.
CTableauPointF ParcourtTrace(const CDiagLien& lien, STOptionsTrace options = {});
/// The route that the link would take through other passage points.
CTableauPointF TraceParPassages(const CDiagLien& lien, std::span<const CPointF> passages, STOptionsTrace options = {});

/// The segment of the route at an end, from `a` inwards to `b`; false when the route is a mere point. With
/// `bSauteInterieur`, the first segment that leaves the element to which the end is attached.
bool bGetSegmentExtremite(const CDiagExtremite& extremite, CPointF& a, CPointF& b, bool bSauteInterieur);
/// Where the line stops: a quarter of an arrow's size short of its tip, or on the end itself for other marks.
CPointF GetPointBaseFleche(const CDiagExtremite& extremite);

/// Whether moving one end by `decalage` would join the ends by a single level or upright segment.
bool bTraceDroitApresDeplacement(const CDiagLien& lien, CPointF decalage, EBoutLien bout);

}  // namespace zo
