// document/context/cell_selection.h: the table cells of the selection, and the undoable changes of their settings.
#pragma once

#include "document/context/context_interfaces.h"
#include "document/story.h"
#include "document/visitors/position_records.h"

namespace zo {

/// It keeps to the cells that it found, for as long as they are in the story. The caller holds the story's lock.
Ref<ISelectionCellules> pclSelectionneCellules(IDocument& histoire, STEtendue selection);

}  // namespace zo
