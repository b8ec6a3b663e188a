// document/layout/flow/pages/headers.h: the header and the footer of a page, and the room that they leave its body.
#pragma once

#include "document/layout/flow/flow_context.h"

namespace zo {

class ISectionDocument;

/// Fills the two parts, widens the page's bands to hold them, and places the body between. Without a section, or when
/// they are not shown, the page has neither; it still notes what its section answers for it.
void EntetesPiedsPage(CContexteFlux& contexte, STPageMiseEnPage& page, const ISectionDocument* section, bool bMontres);

/// The page, for a frame that starts `y` pixels below its top edge.
STReperesPage ReperesDe(const CBoitePage& page, double y);

}  // namespace zo
