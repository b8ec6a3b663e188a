// pivot/result/combination_walk.h: visits the combinations of members that a definition shows, in the tree's order.
#pragma once

#include <functional>

#include "pivot/computation/cell_tree.h"
#include "pivot/definition/definition.h"

namespace zo {

struct STCombinaisonTCD {
    const CleMembres& membres;  ///< One for each dimension of the tree.
    const CFeuilleTCD& feuille;
    /// The tree's members that the walk went through, one for each dimension, or null; a member of `membres` that is
    /// one of them lies in it.
    std::span<const STMembreTCD* const> arbre;
    /// A collapsed member's total, which comes once for each piece of its detail.
    bool bRepliee = false;
};

/// A dimension that is in none of the lists stays at its total. The total of a collapsed member comes once for each
/// piece of its detail.
class CParcoursCombinaisonsTCD {
public:
    /// Answers whether to go on.
    using Visiteur = std::function<bool(const STCombinaisonTCD&)>;

    /// `sans` names the definition's lists to leave out, as for a clone.
    CParcoursCombinaisonsTCD(const CArbreCellulesTCD& arbre, const CDefinitionTCD& definition, uint32_t sans);

    void Parcourt(const Visiteur& visiteur);
    /// A table by the numbers of a dimension's members (`STMembreTCD::numero`) that the visitor reads for each of
    /// them: the walk asks for the place of a link's member a few links ahead. It may grow while the walk goes on.
    void AnnonceTable(size_t dimension, const std::vector<uint32_t>* parMembre) { m_parMembre[dimension] = parMembre; }

private:
    struct STEntree {
        const CChampTCD* champ = nullptr;  ///< The definition's; null for a dimension that takes no part.
        const Dimensions* liste = nullptr;
        size_t rang = 0;
        bool bValeur = false;  ///< Only one member passes.
        /// On an axis, where its hidden members are left out; a filter field hides nothing.
        bool bMasques = false;
    };

    bool bDescend(const CNoeudTCD& noeud, size_t niveau, const Visiteur& visiteur);
    bool bVisite(const CFeuilleTCD& feuille, const Visiteur& visiteur);
    /// Empties the members below a collapsed one; false when there is none.
    bool bReplie(CleMembres& membres) const;
    bool bEstMasquee(const CleMembres& membres) const;

    const CArbreCellulesTCD& m_arbre;
    std::vector<STEntree> m_entrees;
    CleMembres m_membres;
    std::vector<const STMembreTCD*> m_membresArbre;
    CleMembres m_montres;  ///< Those of the visited combination, with the collapsed ones emptied.
    std::vector<const std::vector<uint32_t>*> m_parMembre;  ///< For each dimension, or null.
};

}  // namespace zo
