// document/layout/drawing/hit_test.h: finds what lies under a point of a page.
#pragma once

#include "document/layout/drawing/hit_result.h"

namespace zo {

class CBoitePage;

/// The point may find a paragraph mark or a line break, and pass it.
inline constexpr uint32_t kTestAvecMarques = 1;

/// Without a page, a result in no zone.
Ref<IResultatTestPosition> piTestePosition(CBoitePage* page, CPointF point, uint32_t drapeaux);

}  // namespace zo
