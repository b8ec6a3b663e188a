// pivot/result/result.h: a computation laid out for one definition: two axes and the cells where they cross.
#pragma once

#include <unordered_map>

#include "pivot/result/axis.h"

namespace zo {

/// It holds copies of all that it shows, so it may outlive its model and its computation.
class CParcoursTCD final : public CObjetRefCompte<IParcoursTCD> {
public:
    struct STDemande {
        const CCalculTCD& calcul;
        CDefinitionTCD& definition;
        STLimitesTCD limites;
        uint32_t options;
        const IFiltreDatesTCD* filtreDates;
    };

    /// Reaching a limit raises its error; the result is still given, except while all the members of a level are added.
    static Ref<CParcoursTCD> pclCree(const STDemande& demande, CXError& erreur);
    CParcoursTCD(const STDemande& demande, const Mesures& actives);

    uint32_t nNbColonnes() const override { return m_colonnes.nNbPositions(); }
    uint32_t nNbLignes() const override { return m_lignes.nNbPositions(); }
    void CopieColonne(uint32_t colonne, std::span<CValeurVM> cellules) const override;
    IAxeTCD& pclAxeLignes() override { return m_lignes; }
    IAxeTCD& pclAxeColonnes() override { return m_colonnes; }

private:
    /// A value for each of the definition's measures, the inactive ones included: a derived one may stand on them.
    using Cellule = std::vector<std::optional<CValeurVM>>;

    static uint64_t nCleCellule(uint32_t ligne, uint32_t colonne) { return uint64_t{ligne} << 32 | colonne; }

    /// False when it stops at a limit.
    bool bPlaceDetail(const STDemande& demande, CXError& erreur);
    void PlaceTotaux(const STDemande& demande, bool bTronque);
    void Place(const STDemande& demande, uint32_t ligne, uint32_t colonne, const CFeuilleTCD& feuille);
    void AjoutePositions(const STDemande& demande, CAxeTCD& axe, const CClesAxeTCD::Cles& cles);
    bool bCompleteAxes(const STDemande& demande, CXError& erreur);
    bool bSousLesLimites(STLimitesTCD limites, CXError& erreur) const;
    void CalculeVariations();
    void CalculeVariations(Cellule& cellule, const Cellule& precedente) const;

    const Mesures m_mesures;
    std::vector<size_t> m_actives;  ///< Their places in `m_mesures`.
    CAxeTCD m_lignes, m_colonnes;
    std::unordered_map<uint64_t, Cellule> m_cellules;
};

}  // namespace zo
