// planning/gantt/gantt_factory.h: where the Gantt control gets its model.
#pragma once

#include "module/boundary.h"
#include "planning/gantt/gantt_model.h"
#include "planning/model/factories.h"
#include "planning/model/guarded_model.h"

namespace zo {

class CFabriqueModeleGantt final : public CFabriqueModelePlanningRessources {
public:
    Ref<IModelePlanning> piCreeModele() override { return pclGardeModelePlanning(CreeOuRien<CModeleGantt>()); }
};

}  // namespace zo
