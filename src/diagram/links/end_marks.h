// diagram/links/end_marks.h: the outlines of the arrows, circles, squares and diamonds that finish a link.
#pragma once

#include "graphics/geometry/path.h"

namespace zo {

class CDiagExtremite;

/// The end's mark, in the coordinates of its link's parent; empty for a style that has none.
CPath MarqueExtremite(const CDiagExtremite& extremite);

}  // namespace zo
