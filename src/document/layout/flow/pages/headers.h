// document/layout/flow/pages/headers.h: the header and the footer of a page, and the room that they leave its body.
#pragma once

#include "document/layout/flow/flow_context.h"

namespace zo {

class ISectionDocument;

/// Fills the two parts, widens the page's bands to hold them, and places the body between. Without a section the page
/// has neither.
void EntetesPiedsPage(CContexteFlux& contexte, STPageMiseEnPage& page, const ISectionDocument* section);

/// The page, for a frame that starts `y` pixels below its top edge.
STReperesPage ReperesDe(const CBoitePage& page, double y);

}  // namespace zo
