// module/module_component.cpp: the operations of the call object.
#include "module/module_component.h"

#include "abi/model_types.h"
#include "abi/vm_host.h"
#include "module/embedding.h"
#include "module/session.h"

namespace zo {

// Serves the calls of one VM: `vpInstalleAppel` puts a call record in place, and errors gather in
// `m_erreur`, which decides what `vbExecuteRequete` answers. The calls that carry a record also
// note the calling thread.
uint32_t CComposantModule::vnGetFamille() const {
    return kFamilleModele;
}

uint32_t CComposantModule::vnDetruit() {
    // Requires an object made with `new`, which nobody may touch after this call.
    delete this;
    return 0;
}

bool CComposantModule::vbInitialise() {
    return Embarquement().bPremierUsage(ExportsDe(pclSession() ? pclSession()->pModuleHote() : nullptr));
}

bool CComposantModule::vbSetParametre(uint32_t genre, uint32_t valeur) {
    if (genre != kParametreThread) return false;
    m_nThreadProprietaire = valeur;
    return true;
}

const STEnregistrementAppel* CComposantModule::vpInstalleAppel(const STEnregistrementAppel* appel) {
    m_nThreadAppelant = nThreadCourant();
    // The former record goes back to the caller, who can install it again after a nested call.
    return std::exchange(m_pAppel, appel);
}

void* CComposantModule::vpGetVariable(const STEnregistrementAppel& requete) {
    m_nThreadAppelant = nThreadCourant();
    return requete.indice == 0 ? &m_sTexte : nullptr;
}

bool CComposantModule::vbExecuteRequete(const STEnregistrementAppel&) {
    // The module defines no request of its own.
    m_nThreadAppelant = nThreadCourant();
    return !m_erreur.bEnErreur();
}

CComposantModule* CComposantModule::pclDe(IVMHote& vm) {
    // The cast is unchecked and relies on the family code; null stays null.
    return static_cast<CComposantModule*>(vm.vpiGetComposantModule(kFamilleModele));
}

}  // namespace zo
