// diagram/editor/arrangement.h: the language's grouping, ungrouping and stacking of elements, each one undo step.
#pragma once

#include <cstdint>

namespace zo {

class CDiagForme;
class CDiagramme;
class CDiagSelection;

/// Replaces the selected elements by one group. False without an editor, or with fewer than two.
bool GroupeElements(CDiagramme& diagramme);
/// Replaces `element`, or else the first selected element, by its children. False without an editor, or when that is
/// no group of this diagram.
bool bDegroupe(CDiagramme& diagramme, CDiagForme* element = nullptr);

/// Moves the selected elements to the stacking index `cible`, from 0. Nothing happens when the lowest of them is there
/// already, or when none may change its order.
void ChangeOrdre(CDiagSelection& selection, int32_t cible);

}  // namespace zo
