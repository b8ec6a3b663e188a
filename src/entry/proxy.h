// entry/proxy.h: the module's proxy, which knows the factory of every model.
#pragma once

#include "abi/proxy.h"

namespace zo {

/// A model's factory joins by one override, which answers `CreeOuRien<CFabrique...>().pCede()`.
class CProxyModule final : public IProxyModule {
public:
    uint32_t vnGetFamille() const override;
    void vLibere() override { delete this; }
    IFabriqueModelePlanning* piFabriquePlanning() override;
    IFabriqueRessources* piFabriquePlanningRessources() override;
    IFabriqueElementsTCD* piFabriqueTCD() override;
    IFabriqueRessources* piFabriqueGantt() override;
    IObjetPartagePNT* piObjetDessinPartage() override;
    IFabriqueDocument* piFabriqueDocument() override;
    IIconesModule* piIcones() override;
    IObjetModuleFamille* piObjetFamille(IVMHote& vm) override;
    bool bPrendTexteModule(IVMHote& vm, CXString& texte) override;
    IFabriqueJetons* piFabriqueJetons() override;
    IFabriqueEditeurDiagramme* piFabriqueEditeurDiagramme() override;
};

}  // namespace zo
