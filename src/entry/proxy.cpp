// entry/proxy.cpp: the proxy's operations.
#include "entry/proxy.h"

#include "abi/model_types.h"
#include "diagram/editor/factory.h"
#include "entry/document_factory.h"
#include "entry/rules/family_object.h"
#include "graphics/images/icon_atlas.h"
#include "graphics/painting/painter_access.h"
#include "module/boundary.h"
#include "module/module_component.h"
#include "pivot/model.h"
#include "planning/gantt/gantt_factory.h"
#include "planning/model/factories.h"
#include "widgets/token_collection.h"

namespace zo {

// Gives the host the module's factories and shared objects as raw pointers, whose reference
// `pCede` hands over to the caller. Most are made anew at each call. The family object and the
// module's text instead belong to the component found from the VM, and without one the answer is
// null or false.
uint32_t CProxyModule::vnGetFamille() const {
    return kFamilleModele;
}

IFabriqueModelePlanning* CProxyModule::piFabriquePlanning() {
    return CreeOuRien<CFabriqueModelePlanning>().pCede();
}

IFabriqueRessources* CProxyModule::piFabriquePlanningRessources() {
    return CreeOuRien<CFabriqueModelePlanningRessources>().pCede();
}

IFabriqueElementsTCD* CProxyModule::piFabriqueTCD() {
    return CreeOuRien<CFabriqueElementsTCD>().pCede();
}

IFabriqueRessources* CProxyModule::piFabriqueGantt() {
    return CreeOuRien<CFabriqueModeleGantt>().pCede();
}

IObjetPartagePNT* CProxyModule::piObjetDessinPartage() {
    return SansException(piGetObjetPartageMainPnt).pCede();
}

IFabriqueDocument* CProxyModule::piFabriqueDocument() {
    return CreeOuRien<CFabriqueDocument>().pCede();
}

IIconesModule* CProxyModule::piIcones() {
    return CreeOuRien<CIconesModule>().pCede();
}

IFabriqueJetons* CProxyModule::piFabriqueJetons() {
    return CreeOuRien<CFabriqueJetons>().pCede();
}

IObjetModuleFamille* CProxyModule::piObjetFamille(IVMHote& vm) {
    CComposantModule* composant = CComposantModule::pclDe(vm);
    if (!composant) return nullptr;
    // A reference to the component's own slot, so the object made below is kept for later calls.
    // If making it fails, the slot stays null and the next call tries again.
    Ref<IObjetRefCompte>& objet = composant->ObjetFamille();
    if (!objet) objet = CreeOuRien<CObjetModuleFamille>();
    return RefVers<IObjetModuleFamille>(objet).pCede();
}

IFabriqueEditeurDiagramme* CProxyModule::piFabriqueEditeurDiagramme() {
    return CreeOuRien<CFabriqueEditeurDiagramme>().pCede();
}

bool CProxyModule::bPrendTexteModule(IVMHote& vm, CXString& texte) {
    CComposantModule* composant = CComposantModule::pclDe(vm);
    // The text is taken, not copied: a second call gets an empty one and still answers true.
    // Without a component, `texte` is left untouched.
    if (composant) texte = std::exchange(composant->sTexte(), {});
    return composant != nullptr;
}

}  // namespace zo
