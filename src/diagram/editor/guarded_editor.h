// diagram/editor/guarded_editor.h: the diagram editor and the diagram as the host is given them, whose operations
// never let an exception reach the host.
#pragma once

#include "abi/diagram/editor.h"

namespace zo {

class CDiagramme;
class CEditeurDiagramme;

/// Passes each operation on to `editeur` through `SansException`: memory that runs out becomes the error of an
/// operation that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing.
/// Nothing for nothing.
Ref<IEditeurDiagramme> pclGardeEditeurDiagramme(Ref<CEditeurDiagramme> editeur);
/// The same for a diagram without an editor, and for its printing face.
Ref<IModeleDiagramme> pclGardeDiagramme(Ref<CDiagramme> diagramme);

/// The editor itself of an object that the host hands back, guarded or not; nothing when it is no diagram editor.
CEditeurDiagramme* pEditeurPropre(IObjetRefCompte* editeur);

}  // namespace zo
