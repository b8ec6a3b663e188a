// bindings/functions/planning_arguments.cpp: from a control to its planning models.
#include "bindings/functions/planning_arguments.h"

namespace zo::liaison {

std::optional<Planning> Planning::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    auto modele = pclGetObjetParametre<IModelePlanning>(appel, *controle);
    if (!modele) return std::nullopt;
    return Planning{std::move(modele), controle};
}

std::optional<PlanningRessources> PlanningRessources::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    const auto ressources =
        nGetValeurObjetParametre<IModelePlanning>(appel, *controle, &IModelePlanning::pclGetRessources);
    if (!ressources) return std::nullopt;
    return PlanningRessources{{ressources->pclGetModelePlanning(), controle}, ressources};
}

std::optional<Timeline> Timeline::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    if (!bVerifieObjetParametre(appel, *controle)) return std::nullopt;
    const auto planning = PlanningRessources::Resout(appel, controle);
    if (!planning) return std::nullopt;
    return Timeline{*planning};
}

std::optional<Gantt> Gantt::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    const auto gantt = pclGetObjetParametreType<IModeleGantt>(appel, *controle);
    if (!gantt) return std::nullopt;
    const Ref<IModelePlanning> modele = gantt->pclGetModelePlanning();
    return Gantt{{{modele, controle}, modele->pclGetRessources()}, gantt};
}

}  // namespace zo::liaison
