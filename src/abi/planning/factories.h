// abi/planning/factories.h: where the scheduler, resource planning and Gantt controls get their models and objects.
#pragma once

#include "abi/constant_slots.h"
#include "abi/ref.h"

namespace zo {

class IElementVM;
class IEvenement;
class IModelePlanning;
class IPlanningRessources;
class IRepetition;
class IRessource;
class IVMHote;

/// The operations that take a VM have it create an object of the language, and give its model interface in `modele`
/// unless that is null. They answer nothing without a VM, or when the host does not know the type.
class IFabriqueModelePlanning : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 3)
    virtual Ref<IModelePlanning> piCreeModele() = 0;                                                          // 3
    virtual Ref<IElementVM> piCreeObjetRendezVous(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) = 0;  // 4
    virtual Ref<IEvenement> piCreeRendezVous() = 0;                                                           // 5
    virtual Ref<IRepetition> piCreeRepetition() = 0;                                                          // 6
    virtual Ref<IElementVM> piCreeObjetEvenementTimeline(IVMHote* vm, Ref<IEvenement>* modele,
                                                         void* contexte) = 0;                                 // 7
    virtual Ref<IEvenement> piCreeEvenementTimeline() = 0;                                                    // 8
    virtual Ref<IElementVM> piCreeObjetTacheGantt(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) = 0;  // 9

protected:
    ~IFabriqueModelePlanning() = default;
};

/// What the factory of a model with resources adds.
class IFabriqueRessources : public IObjetRefCompte {
public:
    ZO_CONSTANTES(2, 1, 1)
    virtual Ref<IFabriqueModelePlanning> piFabriqueModele() = 0;  // 3
    virtual Ref<IElementVM> piCreeObjetPlanningRessources(IVMHote* vm, Ref<IPlanningRessources>* modele,
                                                          void* contexte) = 0;  // 4
    virtual Ref<IPlanningRessources> piCreePlanningRessources() = 0;            // 5
    virtual Ref<IRessource> piCreeRessource() = 0;                              // 6

protected:
    ~IFabriqueRessources() = default;
};

}  // namespace zo
