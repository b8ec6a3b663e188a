// pivot/fields/hierarchy.h: the levels of one definition text, which several fields share.
#pragma once

#include <vector>

#include "pivot/fields/date_grouping.h"
#include "pivot/guarded_fields.h"

namespace zo {

class CChampTCD;

/// How a description's source reaches that of the description before it.
struct STLiaisonTCD {
    std::u16string_view source, cle;
    std::u16string_view sourcePrecedente, rubriqueLiaison;
    ETypeRubrique type;
};

/// Level 0 is a description, and a grouping follows its description or another grouping of it. Fields point at levels,
/// not at indexes, so they need no renumbering when a grouping comes or goes.
class CHierarchieTCD final : public CObjetRefCompte<IHierarchieTCD> {
public:
    /// Replaces the levels. Those before a path that fails stay.
    bool bDefinitTexte(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur);
    const std::u16string& sGetTexte() const { return m_sTexte; }

    /// Null past the last.
    CNiveauTCD* pclNiveau(size_t indice) const { return indice < m_niveaux.size() ? m_niveaux[indice].get() : nullptr; }
    size_t nIndice(const CNiveauTCD& niveau) const;
    CRegroupementDateTCD& InsereRegroupement(CDescriptionChampTCD& description, size_t position, ENiveauDate niveau);
    /// A field over a new grouping. When there is no memory for the field, the grouping goes again.
    Ref<CChampTCD> pclCreeChampRegroupement(CDescriptionChampTCD& description, size_t position, ENiveauDate niveau);
    void SupprimeNiveau(CRegroupementDateTCD& regroupement);

    /// Another database lets go of the items that the former described: they would read where its cursor stands, and
    /// one that compares its values itself would never be looked for again.
    void SetAcces(IAccesDonneesHote* acces);
    bool bValideNiveau(size_t indice, IContexteHote* hote, EModeValidation mode, CXError& erreur);

    /// Nothing for the first description, and for a grouping.
    std::optional<STLiaisonTCD> bGetLiaison(size_t indice) const;
    /// Whether a record of that level's source may lack its record in the previous one.
    bool bLiaisonExterne(size_t indice) const;
    /// The way from the facts up to a source, which tells two uses of one table apart.
    std::u16string ConstruitChemin(std::u16string_view sourceArret) const;

    /// The value of a level's description for the current fact, through the links from level 0.
    bool bCalculeValeur(CNiveauTCD& niveau, CValeurVM& valeur) const;
    /// In ascending order.
    int32_t nCompareValeurs(CNiveauTCD& niveau, const CValeurVM& a, const CValeurVM& b) const;

    ETypeRubrique nGetTypeDernier() const;
    /// Null when there is none.
    CDescriptionChampTCD* pclDescriptionSuivante(const CDescriptionChampTCD& description) const;

    void Sauve(CFluxMemoire& flux) const;
    bool bCharge(CFluxMemoire& flux);
    /// Gives a hierarchy that was stored before weeks existed its week level.
    void MiseAJourVersion();

    bool bDefinit(std::u16string_view texte, IAccesDonneesHote* acces, CXError& erreur) override;
    uint32_t nGetNbNiveaux() const override { return m_niveaux.size(); }
    Ref<IChampTCD> pclCreeChamp(uint32_t indice) override;
    bool bEstPrefixeDe(IHierarchieTCD& autre) const override;
    CHierarchieTCD& pGetObjet() override { return *this; }
    Ref<IHierarchieTCD> pClone() const override;
    Ref<IChampTCD> pclCreeChampNiveauDate(ENiveauDate niveau) override;

    /// What the host is given of it (`pclGardeHierarchie`).
    CHierarchieGardeTCD& Garde() { return m_garde; }

private:
    static constexpr uint32_t kVersion = 2;

    /// Makes the levels of the text, which has none yet.
    bool bAnalyseTexte(CXError& erreur);
    bool bValideDescription(CDescriptionChampTCD& description, IContexteHote* hote, EModeValidation mode,
                            CXError& erreur);

    std::u16string m_sTexte;
    std::vector<std::unique_ptr<CNiveauTCD>> m_niveaux;
    IAccesDonneesHote* m_piAcces = nullptr;
    uint32_t m_nVersionLue = kVersion;
    CHierarchieGardeTCD m_garde{*this};
};

/// Dates first, then the deeper, then by text. A missing hierarchy comes last.
int32_t nCompareHierarchies(const CHierarchieTCD* a, const CHierarchieTCD* b);

bool bNiveauxEgaux(const CNiveauTCD& a, const CNiveauTCD& b);

}  // namespace zo
