// module/module_component.h: the module's call object, through which global functions are called and report errors.
#pragma once

#include "abi/vm_call.h"
#include "platform/thread_id.h"
#include "runtime/errors/error.h"
#include "runtime/text/host_string.h"

namespace zo {

class CComposantModule final : public IComposantModule {
public:
    uint32_t vnGetVersion() const override { return 8; }
    uint32_t vnGetSousVersion() const override { return 2; }
    uint32_t vnGetFamille() const override;
    uint32_t vnDetruit() override;
    CXError* vpclGetErreur() override { return &m_erreur; }
    /// The first use of the host's embedded engine.
    bool vbInitialise() override;
    bool vbSetParametre(uint32_t genre, uint32_t valeur) override;
    const STEnregistrementAppel* vpInstalleAppel(const STEnregistrementAppel* appel) override;
    void* vpGetVariable(const STEnregistrementAppel& requete) override;
    bool vbExecuteRequete(const STEnregistrementAppel& requete) override;

    /// The component that `vm` has for this module, or null.
    static CComposantModule* pclDe(IVMHote& vm);

    const STEnregistrementAppel* pAppelCourant() const { return m_pAppel; }
    uint32_t nThreadProprietaire() const { return m_nThreadProprietaire; }
    /// The thread that installed the current call.
    uint32_t nThreadAppelant() const { return m_nThreadAppelant; }
    /// The module's one variable.
    CXString& sTexte() { return m_sTexte; }
    /// What the proxy keeps for this VM.
    Ref<IObjetRefCompte>& ObjetFamille() { return m_objetFamille; }

private:
    const STEnregistrementAppel* m_pAppel = nullptr;
    CXError m_erreur;
    uint32_t m_nThreadProprietaire = nThreadCourant();
    uint32_t m_nThreadAppelant = 0;
    CXString m_sTexte;
    Ref<IObjetRefCompte> m_objetFamille;
};

/// Replaces the error of the call that `composant` is serving.
template <class... Args>
void SignaleErreur(IComposantModule& composant, EErreur code, const Args&... inserts) {
    composant.vpclGetErreur()->SetErreur(code, inserts...);
}

}  // namespace zo
