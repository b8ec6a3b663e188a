// bindings/functions/planning_arguments.cpp: from a control to its planning models.
#include "bindings/functions/planning_arguments.h"

#include "planning/model/guarded_model.h"

namespace zo::liaison {

std::optional<Planning> Planning::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    // The control holds a guard of its model; a function works on the model itself, and its call is guarded whole.
    const auto modele = pclGetObjetParametre<IModelePlanning>(appel, *controle);
    if (!modele) return std::nullopt;
    // The new Ref keeps the unguarded model alive on its own, once the local reference to the
    // guard is released on return.
    return Planning{Ref(pModelePropre(modele.get())), controle};
}

std::optional<PlanningRessources> PlanningRessources::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    const auto ressources =
        nGetValeurObjetParametre<IModelePlanning>(appel, *controle, &IModelePlanning::pclGetRessources);
    if (!ressources) return std::nullopt;
    const Ref propres(pRessourcesPropres(ressources.get()));
    // The model is taken from the resources and not from the control again, so the base part and
    // the resources describe the same planning. The inner braces fill that base.
    return PlanningRessources{{propres->pclGetModelePlanning(), controle}, propres};
}

std::optional<Timeline> Timeline::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    // The parameter is checked as an object first; a failure here ends the resolution before any
    // resources are requested.
    if (!bVerifieObjetParametre(appel, *controle)) return std::nullopt;
    const auto planning = PlanningRessources::Resout(appel, controle);
    if (!planning) return std::nullopt;
    return Timeline{*planning};
}

std::optional<Gantt> Gantt::Resout(const STAppelFonction& appel, IParametreVM* controle) {
    const auto gantt = pclGetObjetParametreType<IModeleGantt>(appel, *controle);
    if (!gantt) return std::nullopt;
    // The guard is removed before anything is read from the chart, so the model and its resources
    // are both reached through the chart's own object.
    const Ref propre(pGanttPropre(gantt.get()));
    const Ref<IModelePlanning> modele = propre->pclGetModelePlanning();
    return Gantt{{{modele, controle}, modele->pclGetRessources()}, propre};
}

}  // namespace zo::liaison
