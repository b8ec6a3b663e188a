// diagram/editor/mouse/context_menu.h: the commands that the context menu offers.
#pragma once

#include "abi/diagram/listener.h"
#include "diagram/editor/mouse/hit_test.h"

namespace zo {

class CDiagSelection;

/// The commands for what was hit that some selected element permits; nothing when none is left.
Ref<IMenuDiagramme> piCreeMenuContextuel(const STResultatTestEditeur& touche, const CDiagSelection& selection);

}  // namespace zo
