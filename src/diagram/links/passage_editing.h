// diagram/links/passage_editing.h: what the editor asks of a route to insert, pick and snap passage points.
#pragma once

#include <cstdint>

#include "abi/geometry.h"

namespace zo {

class CDiagLien;

inline constexpr int32_t kSansPointDePassage = -1;

/// One end of a segment of a route.
struct STBoutSegment {
    CPointF position;
    int32_t index = kSansPointDePassage;  ///< Of the passage point that lies there.
};

enum class EMagnetisme : uint32_t {
    Aucun = 0,
    Superflu = 1,  ///< The route passes there without the point, which may be dropped.
    Coude = 2,     ///< The point is near an L that joins its neighbours.
};

/// Makes a passage point and answers the index at which it belongs along the route. Nothing is recorded, and the link
/// is not computed again with the new point.
uint32_t nInserePointDePassage(CDiagLien& lien, CPointF position);

/// The first segment of the route near `point`; an attached end counts as its anchor point. False, with `a` and `b`
/// untouched, when there is none.
bool bGetSegmentSousPoint(const CDiagLien& lien, CPointF point, STBoutSegment& a, STBoutSegment& b);

/// Whether the passage point at `index` should snap, and where to.
EMagnetisme nTesteMagnetismePointDePassage(const CDiagLien& lien, int32_t index, CPointF& cible);

}  // namespace zo
