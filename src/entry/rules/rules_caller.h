// entry/rules/rules_caller.h: calls the platform's business-rules library, which is written in the language.
#pragma once

#include <cstdint>

#include "abi/business_rules.h"
#include "graphics/images/icon_atlas.h"
#include "module/embedding.h"

namespace zo {

class CReglesMetier final : public CObjetRefCompte<IReglesMetier> {
public:
    /// Both may be null.
    CReglesMetier(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration);

    /// Also true when the rules are off. A failure leaves the rules library's own text, if it has one, in `erreur`.
    bool bInitialise(CXError& erreur);

    bool vbGetChampsRegles(const char16_t* element, STChampsRegles& champs) override;
    void vAfficheRegle(const STAffichageRegle& regle) override;
    Ref<IImagePNT> vpiGetIcone(int32_t numero) override;
    std::vector<Ref<IObjetRefCompte>>& vtabObjetsPossedes() override { return m_tabObjetsPossedes; }
    Ref<IImagePNT> vpiGetIconeEchelle(int32_t numero, int32_t echelle) override;

private:
    enum class EEtat { Nouveau, Initialise, Inactif, Echec };

    bool bReglesActives();
    bool bOuvreBase();
    bool bOuvreEditeur();
    /// Whether questions may be asked now; rules that were off and have been turned on are initialised first.
    bool bPret();
    void LitDerniereErreur(CXError& erreur);
    bool bLitChamps(const char16_t* element, STChampsRegles& champs);

    /// Calls one of the library's requests with the last `nbArguments` that were pushed.
    void Demande(const char16_t* procedure, uint32_t nbArguments);
    bool bDemande(const char16_t* procedure, uint32_t nbArguments);

    const Ref<const CConfigurationRegles> m_configuration;
    CContexteExecutionHote m_contexte;
    CAtlasIcones m_atlas;
    std::vector<Ref<IObjetRefCompte>> m_tabObjetsPossedes;
    EEtat m_etat = EEtat::Nouveau;
};

}  // namespace zo
