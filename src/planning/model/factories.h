// planning/model/factories.h: the factories of the planning models, and of the objects that their controls handle.
#pragma once

#include "abi/planning/factories.h"

namespace zo {

// The piCreeObjet operations pass these to piCreeObjetLangage, where the descriptor is all that
// tells one kind of event from another; the texts must therefore stay exactly as they are.
inline constexpr char16_t kDescripteurRendezVous[] = u"+:070:0:MODEL:RendezVous";
inline constexpr char16_t kDescripteurPlanningRessources[] = u"+:070:2:MODEL:PlanningRessources";
inline constexpr char16_t kDescripteurEvenementTimeline[] = u"+:070:4:MODEL:EvénementTimeline";
inline constexpr char16_t kDescripteurTacheGantt[] = u"+:070:9:MODEL:TâcheGantt";

// The piCreeObjet operations make language objects and need the VM; the others make the inner
// object alone.
class CFabriqueModelePlanning : public CObjetRefCompte<IFabriqueModelePlanning> {
public:
    Ref<IModelePlanning> piCreeModele() override;
    Ref<IElementVM> piCreeObjetRendezVous(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) override;
    Ref<IEvenement> piCreeRendezVous() override;
    Ref<IRepetition> piCreeRepetition() override;
    Ref<IElementVM> piCreeObjetEvenementTimeline(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) override;
    Ref<IEvenement> piCreeEvenementTimeline() override;
    Ref<IElementVM> piCreeObjetTacheGantt(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) override;
};

// Adds the resources to the plain factory. Only the model differs among the inherited operations;
// events and repetitions are made as in the base.
class CFabriqueModelePlanningRessources : public CAvecInterfaces<CFabriqueModelePlanning, IFabriqueRessources> {
public:
    Ref<IModelePlanning> piCreeModele() override;

    // One object serves both interfaces, so this reference keeps the whole factory alive.
    Ref<IFabriqueModelePlanning> piFabriqueModele() override { return Ref<IFabriqueModelePlanning>(this); }
    Ref<IElementVM> piCreeObjetPlanningRessources(IVMHote* vm, Ref<IPlanningRessources>* modele,
                                                  void* contexte) override;
    Ref<IPlanningRessources> piCreePlanningRessources() override;
    Ref<IRessource> piCreeRessource() override;
};

}  // namespace zo
