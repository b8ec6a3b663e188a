// document/stories/interval_tree.h: intervals that an edit finds and shifts in logarithmic time.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace zo {

/// A treap ordered by the intervals' lower ends, whose nodes belong to its users. A shift is noted at the top of the
/// subtree that it concerns, and handed down only when that is entered.
class CArbreIntervalles {
public:
    struct STBornes {
        int64_t min = 0;
        int64_t max = 0;  ///< Included.
    };

    class CNoeud {
    public:
        /// Valid in the tree and out of it.
        STBornes Bornes() const;

    private:
        friend class CArbreIntervalles;

        void Decale(int64_t delta);
        void Transmet();
        void TransmetDepuisLaRacine();
        void Recalcule();

        CNoeud* m_pParent = nullptr;
        CNoeud* m_pGauche = nullptr;
        CNoeud* m_pDroite = nullptr;
        STBornes m_bornes;
        int64_t m_nMaxSousArbre = 0;
        int64_t m_nDecalageEnfants = 0;
        uint32_t m_nPriorite = 0;
    };

    void Insere(CNoeud& noeud, STBornes bornes);
    void Retire(CNoeud& noeud);
    /// Gives bounds to a node that is in no tree.
    static void Place(CNoeud& noeud, STBornes bornes) { noeud.m_bornes = bornes; }

    /// Those that overlap or touch, in order.
    std::vector<CNoeud*> Cherche(STBornes bornes) const;
    /// Shifts those that start beyond a position. They must stay after all the others.
    void DecaleApres(int64_t position, int64_t delta);

private:
    static std::pair<CNoeud*, CNoeud*> Coupe(CNoeud* arbre, int64_t position);
    static CNoeud* pJoint(CNoeud* avant, CNoeud* apres);
    static void Collecte(CNoeud* arbre, int64_t decalage, STBornes bornes, std::vector<CNoeud*>& trouves);
    void SetRacine(CNoeud* racine);

    CNoeud* m_pRacine = nullptr;
    uint64_t m_nGraine = 1;
};

}  // namespace zo
