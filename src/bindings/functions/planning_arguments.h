// bindings/functions/planning_arguments.h: the scheduler controls as parameters of global functions.
//
// Each type is one way of resolving the control; a control of another sort raises 700009 and cancels the call.
#pragma once

#include <optional>

#include "abi/planning/gantt.h"
#include "abi/planning/resources.h"
#include "bindings/frame/function_call.h"

namespace zo::liaison {

/// Any control that has a planning model.
struct Planning {
    Ref<IModelePlanning> modele;
    const IParametreVM* controle;

    static std::optional<Planning> Resout(const STAppelFonction& appel, IParametreVM* controle);
};

/// One whose model has resources.
struct PlanningRessources : Planning {
    Ref<IRessourcesPlanning> ressources;

    static std::optional<PlanningRessources> Resout(const STAppelFonction& appel, IParametreVM* controle);
};

struct Timeline : PlanningRessources {
    static std::optional<Timeline> Resout(const STAppelFonction& appel, IParametreVM* controle);
};

struct Gantt : PlanningRessources {
    Ref<IModeleGantt> gantt;

    static std::optional<Gantt> Resout(const STAppelFonction& appel, IParametreVM* controle);
};

/// What the functions that add something answer in place of its position.
inline constexpr int32_t kEchecAjout = -1;

/// Lets the call go on after a wrong control, for a function whose answer to failure is not zero.
template <class Controle>
struct Eventuel {
    std::optional<Controle> resolu;

    static std::optional<Eventuel> Resout(const STAppelFonction& appel, IParametreVM* controle) {
        return Eventuel{Controle::Resout(appel, controle)};
    }
};

}  // namespace zo::liaison
