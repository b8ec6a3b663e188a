// planning/resources/resource_list.h: PlanningRessources, the language's view of a model's resources.
#pragma once

#include <optional>

#include "abi/planning/resource_objects.h"
#include "module/language_object.h"

namespace zo {

class CPlanningRessources final
    : public CObjetLangage<CPlanningRessources, ETypeModele::PlanningRessources, IPlanningRessources> {
public:
    CPlanningRessources();
    ~CPlanningRessources() override;

    /// A view through which the language walks and edits the list that this object holds now; giving the object
    /// another list later does not change the view.
    Ref<ICollectionNommeeVM> piGetEnumeration() const;

    /// Shares the other's list.
    void vCopieDepuis(const CPlanningRessources& source, const STAppel&) override;
    void vReinitialise(const STAppel&) override { ViderListe(); }
    IPlanningRessources* vpiPlanningRessources() override { return this; }

    void SetListeRessources(IRessourcesPlanning* liste) override;
    void ViderListe() override { bViderRessources(); }
    bool bMemeListe(const IPlanningRessources& autre) const override;
    int32_t nGetNbRessourcesListe() const override;
    Ref<IRessource> pclGetRessourceValeur(const CValeurVM& ligne, CXError& erreur) const override;
    Ref<IRessource> pclGetRessourceIndice(int32_t indice) const override;
    int32_t nInsereCopieRessource(const IRessource& ressource, int32_t position) override;
    bool bSupprimeRessource(const CValeurVM& ligne, CXError& erreur) override;
    bool bViderRessources() override;
    bool bEchangeRessources(const CValeurVM& a, const CValeurVM& b, CXError& erreur) override;
    bool bDeplaceRessource(const CValeurVM& depuis, const CValeurVM& vers, CXError& erreur) override;

private:
    std::optional<int32_t> nLigneDesignee(const CValeurVM& ligne, CXError& erreur) const;
    Ref<IRessource> pclRessourceA(int32_t indice) const;

    Ref<IRessourcesPlanning> m_liste;
};

}  // namespace zo
