// document/context/ruler.h: describes the page and the paragraph at the selection, for the host's ruler.
#pragma once

#include "document/context/context_interfaces.h"
#include "document/layout_interface.h"

namespace zo {

/// A copy, which later edits leave as it is. The caller holds the story's lock.
Ref<IDescriptionRegle> pclDecritRegle(IDocument& histoire, STEtendue selection, EModeVue mode);

}  // namespace zo
