// planning/gantt/gantt_factory.h: where the Gantt control gets its model.
#pragma once

#include "module/boundary.h"
#include "planning/gantt/gantt_model.h"
#include "planning/model/factories.h"

namespace zo {

class CFabriqueModeleGantt final : public CFabriqueModelePlanningRessources {
public:
    Ref<IModelePlanning> piCreeModele() override { return CreeOuRien<CModeleGantt>(); }
};

}  // namespace zo
