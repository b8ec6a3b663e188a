// pivot/result/result.h: a computation laid out for one definition: two axes and the cells where they cross.
#pragma once

#include <unordered_set>

#include "pivot/result/axis.h"
#include "pivot/result/value_blocks.h"

namespace zo {

class CParcoursCombinaisonsTCD;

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
    using Cellule = CBlocsValeursTCD::Groupe;

    /// The place of each row key among the rows, by its number; `kHorsAxe` for a key that no position shows.
    static constexpr uint32_t kHorsAxe = UINT32_MAX;
    std::vector<uint32_t> PlacesDesLignes() const;
    /// Empty when that cell has no value. `places` are those of the rows; the columns are indexed.
    Cellule CelluleDe(const std::vector<uint32_t>& places, uint32_t ligne, uint32_t colonne);
    /// The cells of each column's key in the order of the rows, once the axes have their order. Where two cells have
    /// the same keys, the first placed is the one kept.
    void IndexeColonnes() const;

    /// The walk over the tree's combinations, told the axes' tables by the numbers of members.
    CParcoursCombinaisonsTCD Parcours(const STDemande& demande, uint32_t sans) const;
    /// False when it stops at a limit.
    bool bPlaceDetail(const STDemande& demande, CXError& erreur);
    void PlaceTotaux(const STDemande& demande, bool bTronque);
    void Place(const STDemande& demande, uint32_t ligne, uint32_t colonne, const CFeuilleTCD& feuille,
               bool bRepliee = false);
    void AjoutePositions(const STDemande& demande, CAxeTCD& axe, const CClesAxeTCD::Cles& cles);
    bool bCompleteAxes(const STDemande& demande, CXError& erreur);
    bool bSousLesLimites(STLimitesTCD limites, CXError& erreur) const;
    void CalculeVariations();
    void CalculeVariations(Cellule cellule, Cellule precedente) const;

    const Mesures m_mesures;
    std::vector<size_t> m_actives;  ///< Their places in `m_mesures`.
    CAxeTCD m_lignes, m_colonnes;
    /// The numbers of the keys of each cell's row and column, and its values, one after the other, as they were placed.
    std::vector<std::pair<uint32_t, uint32_t>> m_numeros;
    CBlocsValeursTCD m_valeurs;
    /// The keys of the cells placed for collapsed members, each of which comes many times: it is placed once.
    std::unordered_set<uint64_t> m_replies;
    /// For each column's key, from `m_debuts[numero]`, its cells in the order of the rows, with their row's place.
    mutable std::vector<uint32_t> m_debuts;
    mutable std::vector<std::pair<uint32_t, uint32_t>> m_parColonne;
};

}  // namespace zo
