// abi/proxy.h: the object from which the platform's controls get the factories of their models.
#pragma once

#include <cstdint>

#include "abi/constant_slots.h"

namespace zo {

class CXString;
class IFabriqueDocument;
class IFabriqueEditeurDiagramme;
class IFabriqueElementsTCD;
class IFabriqueJetons;
class IFabriqueModelePlanning;
class IFabriqueRessources;
class IIconesModule;
class IObjetModuleFamille;
class IObjetPartagePNT;
class IVMHote;

/// Every object comes with a reference for the caller. Null means that the module does not offer it.
class IProxyModule {
public:
    ZO_CONSTANTES(0, 1, 6)
    ZO_CONSTANTES(1, 1, 1)
    virtual uint32_t vnGetFamille() const = 0;  // 2
    ZO_CONSTANTES(3, 3, 0)
    virtual void vLibere() = 0;                                                      // 6
    virtual IFabriqueModelePlanning* piFabriquePlanning() { return nullptr; }        // 7
    virtual IFabriqueRessources* piFabriquePlanningRessources() { return nullptr; }  // 8
    virtual IFabriqueElementsTCD* piFabriqueTCD() { return nullptr; }                // 9
    virtual IFabriqueRessources* piFabriqueGantt() { return nullptr; }               // 10
    /// The shared object of the drawing component.
    virtual IObjetPartagePNT* piObjetDessinPartage() = 0;                // 11
    virtual IFabriqueDocument* piFabriqueDocument() { return nullptr; }  // 12
    /// The one that belongs to the VM's call object.
    virtual IObjetModuleFamille* piObjetFamille(IVMHote&) { return nullptr; }  // 13
    /// Moves the module's text variable into `texte`; false when the VM has no call object for the module.
    virtual bool bPrendTexteModule(IVMHote& vm, CXString& texte) = 0;                    // 14
    virtual IFabriqueJetons* piFabriqueJetons() { return nullptr; }                      // 15
    virtual IIconesModule* piIcones() { return nullptr; }                                // 16
    virtual IFabriqueEditeurDiagramme* piFabriqueEditeurDiagramme() { return nullptr; }  // 17

protected:
    ~IProxyModule() = default;
};

}  // namespace zo
