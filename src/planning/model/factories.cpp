// planning/model/factories.cpp: what each operation of the planning factories makes.
#include "planning/model/factories.h"

#include "module/boundary.h"
#include "module/object_creation.h"
#include "planning/events/event.h"
#include "planning/events/repetition.h"
#include "planning/model/guarded_model.h"
#include "planning/model/resource_model.h"
#include "planning/resources/resource.h"
#include "planning/resources/resource_list.h"

namespace zo {
namespace {

/// The host calls these: an object that memory runs out for is nothing, and the host is told.
Ref<IElementVM> piCreeEvenement(const char16_t* descripteur, IVMHote* vm, Ref<IEvenement>* modele, void* contexte) {
    // Two results come out of one creation: the language object as the return value and, for a
    // caller that passes `modele`, the event inside it. A null `modele` means that the caller does
    // not want the event.
    return SansException([&] {
        Ref<IElementVM> objet = piCreeObjetLangage(vm, descripteur, contexte);
        // Written only once an object exists; otherwise the caller's reference keeps what it held.
        if (objet && modele) *modele = Ref(objet->vpiGetBase()->vpiEvenement());
        return objet;
    });
}

}  // namespace

// The model never leaves bare: the caller gets its guard. When memory runs out for the model, the
// guard function receives nothing and answers nothing.
Ref<IModelePlanning> CFabriqueModelePlanning::piCreeModele() {
    return pclGardeModelePlanning(CreeOuRien<CModelePlanning>());
}

Ref<IElementVM> CFabriqueModelePlanning::piCreeObjetRendezVous(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) {
    return piCreeEvenement(kDescripteurRendezVous, vm, modele, contexte);
}

// Unlike piCreeObjetRendezVous, this needs no VM and makes the event alone, without going through
// a descriptor.
Ref<IEvenement> CFabriqueModelePlanning::piCreeRendezVous() {
    return CreeOuRien<CRendezVous>();
}

Ref<IRepetition> CFabriqueModelePlanning::piCreeRepetition() {
    return CreeOuRien<CRepetition>();
}

Ref<IElementVM> CFabriqueModelePlanning::piCreeObjetEvenementTimeline(IVMHote* vm, Ref<IEvenement>* modele,
                                                                      void* contexte) {
    return piCreeEvenement(kDescripteurEvenementTimeline, vm, modele, contexte);
}

Ref<IEvenement> CFabriqueModelePlanning::piCreeEvenementTimeline() {
    return CreeOuRien<CEvenementTimeline>();
}

Ref<IElementVM> CFabriqueModelePlanning::piCreeObjetTacheGantt(IVMHote* vm, Ref<IEvenement>* modele, void* contexte) {
    return piCreeEvenement(kDescripteurTacheGantt, vm, modele, contexte);
}

// The guard is chosen by the model's dynamic type, so the same call as in the base class yields
// one that also has the resources face.
Ref<IModelePlanning> CFabriqueModelePlanningRessources::piCreeModele() {
    return pclGardeModelePlanning(CreeOuRien<CModelePlanningRessources>());
}

Ref<IElementVM> CFabriqueModelePlanningRessources::piCreeObjetPlanningRessources(IVMHote* vm,
                                                                                 Ref<IPlanningRessources>* modele,
                                                                                 void* contexte) {
    return SansException([&] {
        Ref<IElementVM> objet = piCreeObjetLangage(vm, kDescripteurPlanningRessources, contexte);
        // Same rule as in piCreeEvenement, but the inner object is the resource list, taken from
        // another accessor of the base.
        if (objet && modele) *modele = Ref(objet->vpiGetBase()->vpiPlanningRessources());
        return objet;
    });
}

Ref<IPlanningRessources> CFabriqueModelePlanningRessources::piCreePlanningRessources() {
    return CreeOuRien<CPlanningRessources>();
}

Ref<IRessource> CFabriqueModelePlanningRessources::piCreeRessource() {
    return CreeOuRien<CRessource>();
}

}  // namespace zo
