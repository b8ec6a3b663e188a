// planning/model/guarded_model.h: the planning models as the host is given them, whose operations never let an
// exception reach the host.
#pragma once

#include "abi/planning/gantt.h"
#include "abi/planning/resources.h"

namespace zo {

class CModelePlanning;

/// Passes each operation on to `modele` through `SansException`: memory that runs out becomes the error of an operation
/// that takes one, and otherwise the code that the host is told, with the answer false, zero or nothing. The model's
/// other faces (its resources, its Gantt chart), and what it hands out, are guarded in the same way. The library's own
/// callers keep the model itself, which `pGetObjet` answers. Nothing for nothing.
Ref<IModelePlanning> pclGardeModelePlanning(Ref<CModelePlanning> modele);

// What the library keeps of a face that the host hands it, guarded or not: the model's own. Nothing for nothing.
IModelePlanning* pModelePropre(IModelePlanning* modele);
IRessourcesPlanning* pRessourcesPropres(IRessourcesPlanning* ressources);
IModeleGantt* pGanttPropre(IModeleGantt* gantt);

}  // namespace zo
