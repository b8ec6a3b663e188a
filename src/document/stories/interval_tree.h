// document/stories/interval_tree.h: intervals that an edit finds and shifts in logarithmic time.
#pragma once

#include <cstddef>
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
    /// How many overlap or touch.
    size_t nCompte(STBornes bornes) const;
    /// Shifts those that start beyond a position. They must stay after all the others.
    void DecaleApres(int64_t position, int64_t delta);
    /// Takes out those that overlap or touch `zone`, shifts by `delta` those that start beyond its upper end, and puts
    /// back each one taken out at the bounds that `nouvelles(noeud)` gives it, asked while it is still in place. Needs
    /// no memory: what is taken out waits, chained through its own links, until the others have moved.
    template <class Fonction>
    void Redistribue(STBornes zone, int64_t delta, Fonction&& nouvelles) {
        CNoeud* sortis = nullptr;
        while (CNoeud* noeud = pPremier(m_pRacine, 0, zone)) {
            const STBornes bornes = nouvelles(*noeud);
            Retire(*noeud);
            noeud->m_bornes = bornes;
            noeud->m_pDroite = std::exchange(sortis, noeud);
        }
        DecaleApres(zone.max, delta);
        while (CNoeud* noeud = sortis) {
            sortis = std::exchange(noeud->m_pDroite, nullptr);
            Insere(*noeud, noeud->m_bornes);
        }
    }

private:
    static std::pair<CNoeud*, CNoeud*> Coupe(CNoeud* arbre, int64_t position);
    static CNoeud* pJoint(CNoeud* avant, CNoeud* apres);
    /// Shows `visiteur` those that overlap or touch, in order, until it answers false; answers false if it did.
    template <class Visiteur>
    static bool bParcourt(CNoeud* arbre, int64_t decalage, STBornes bornes, Visiteur& visiteur);
    static CNoeud* pPremier(CNoeud* arbre, int64_t decalage, STBornes bornes);
    void SetRacine(CNoeud* racine);

    CNoeud* m_pRacine = nullptr;
    uint64_t m_nGraine = 1;
};

}  // namespace zo
