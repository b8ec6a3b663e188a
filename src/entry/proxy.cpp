// entry/proxy.cpp: the proxy's operations.
#include "entry/proxy.h"

#include "abi/model_types.h"
#include "entry/document_factory.h"
#include "graphics/images/icon_atlas.h"
#include "graphics/painting/painter_access.h"
#include "module/module_component.h"
#include "pivot/model.h"
#include "planning/gantt/gantt_factory.h"
#include "planning/model/factories.h"
#include "widgets/token_collection.h"

namespace zo {

uint32_t CProxyModule::vnGetFamille() const {
    return kFamilleModele;
}

IFabriqueModelePlanning* CProxyModule::piFabriquePlanning() {
    return Cree<CFabriqueModelePlanning>().pCede();
}

IFabriqueRessources* CProxyModule::piFabriquePlanningRessources() {
    return Cree<CFabriqueModelePlanningRessources>().pCede();
}

IFabriqueElementsTCD* CProxyModule::piFabriqueTCD() {
    return Cree<CFabriqueElementsTCD>().pCede();
}

IFabriqueRessources* CProxyModule::piFabriqueGantt() {
    return Cree<CFabriqueModeleGantt>().pCede();
}

IObjetPartagePNT* CProxyModule::piObjetDessinPartage() {
    return piGetObjetPartageMainPnt().pCede();
}

IFabriqueDocument* CProxyModule::piFabriqueDocument() {
    return Cree<CFabriqueDocument>().pCede();
}

IIconesModule* CProxyModule::piIcones() {
    return Cree<CIconesModule>().pCede();
}

IFabriqueJetons* CProxyModule::piFabriqueJetons() {
    return Cree<CFabriqueJetons>().pCede();
}

bool CProxyModule::bPrendTexteModule(IVMHote& vm, CXString& texte) {
    CComposantModule* composant = CComposantModule::pclDe(vm);
    if (composant) texte = std::exchange(composant->sTexte(), {});
    return composant != nullptr;
}

}  // namespace zo
