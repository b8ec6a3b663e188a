// entry/rules/family_object.h: the business-rules callers that the module keeps for one VM.
#pragma once

#include "entry/rules/rules_caller.h"

namespace zo {

// Keeps two independent rules callers, the current one and the editor's. A new current caller
// replaces the old, whereas an editor already kept stays. A caller whose initialisation fails is
// dropped, so either getter may answer null.
class CObjetModuleFamille final : public CObjetRefCompte<IObjetModuleFamille> {
public:
    bool vbInitialiseRegles(IFournisseurContexte* objetHote, const CConfigurationRegles* configuration,
                            CXError& erreur) override;
    Ref<IReglesMetier> vpiGetReglesCourantes() override { return m_courantes; }
    bool vbInitialiseEditeur(IFournisseurContexte* objetHote, CXError& erreur) override;
    Ref<IReglesMetier> vpiGetReglesEditeur() override { return m_editeur; }

private:
    Ref<CReglesMetier> m_courantes;
    Ref<CReglesMetier> m_editeur;
};

}  // namespace zo
