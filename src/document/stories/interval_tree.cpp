// document/stories/interval_tree.cpp: splitting and joining the treap.
#include "document/stories/interval_tree.h"

#include <algorithm>

namespace zo {

using CNoeud = CArbreIntervalles::CNoeud;

// Keeps intervals in a treap whose nodes hold bounds relative to the shifts still pending in their
// ancestors, so the true bounds are a node's own plus those shifts, summed up to the root.
// Inserting and shifting cut the tree at a position and join the pieces again, while removal joins
// the node's two children in its place. Restructuring hands pending shifts down first; searches
// carry them along instead and change nothing.
CArbreIntervalles::STBornes CNoeud::Bornes() const {
    int64_t decalage = 0;
    for (const CNoeud* ancetre = m_pParent; ancetre; ancetre = ancetre->m_pParent)
        decalage += ancetre->m_nDecalageEnfants;
    return {m_bornes.min + decalage, m_bornes.max + decalage};
}

// The node's own values take the shift at once, so what it keeps for its children never counts
// towards itself.
void CNoeud::Decale(int64_t delta) {
    m_bornes.min += delta;
    m_bornes.max += delta;
    m_nMaxSousArbre += delta;
    m_nDecalageEnfants += delta;
}

void CNoeud::Transmet() {
    for (CNoeud* enfant : {m_pGauche, m_pDroite}) {
        if (enfant) enfant->Decale(m_nDecalageEnfants);
    }
    m_nDecalageEnfants = 0;
}

void CNoeud::TransmetDepuisLaRacine() {
    // Root first: each parent's shift must reach this node before it passes its own total on.
    if (m_pParent) m_pParent->TransmetDepuisLaRacine();
    Transmet();
}

/// After its children have changed, with no shift pending.
void CNoeud::Recalcule() {
    m_nMaxSousArbre = m_bornes.max;
    for (CNoeud* enfant : {m_pGauche, m_pDroite}) {
        if (!enfant) continue;
        enfant->m_pParent = this;
        m_nMaxSousArbre = std::max(m_nMaxSousArbre, enfant->m_nMaxSousArbre);
    }
}

/// Those that start up to the position, and those that start beyond.
std::pair<CNoeud*, CNoeud*> CArbreIntervalles::Coupe(CNoeud* arbre, int64_t position) {
    if (!arbre) return {};
    arbre->Transmet();
    const bool bAvant = arbre->m_bornes.min <= position;
    // The side that may straddle the cut. With starts 3, 5 and 8 cut at 5, the first piece holds 3
    // and 5, the second 8.
    CNoeud*& partage = bAvant ? arbre->m_pDroite : arbre->m_pGauche;
    const auto [avant, apres] = Coupe(partage, position);
    partage = bAvant ? avant : apres;
    arbre->Recalcule();
    return bAvant ? std::pair(arbre, apres) : std::pair(avant, arbre);
}

CNoeud* CArbreIntervalles::pJoint(CNoeud* avant, CNoeud* apres) {
    if (!avant || !apres) return avant ? avant : apres;
    CNoeud* sommet = avant->m_nPriorite > apres->m_nPriorite ? avant : apres;
    // Before any grafting, or the pending shift would also move nodes that come from the other
    // tree.
    sommet->Transmet();
    if (sommet == avant) {
        avant->m_pDroite = pJoint(avant->m_pDroite, apres);
    } else {
        apres->m_pGauche = pJoint(avant, apres->m_pGauche);
    }
    sommet->Recalcule();
    return sommet;
}

void CArbreIntervalles::SetRacine(CNoeud* racine) {
    m_pRacine = racine;
    // A piece from a cut may still point to its former parent, and climbs stop only at null.
    if (racine) racine->m_pParent = nullptr;
}

void CArbreIntervalles::Insere(CNoeud& noeud, STBornes bornes) {
    // A linear congruential generator, of which only the upper half is any good.
    m_nGraine = m_nGraine * 6364136223846793005U + 1442695040888963407U;
    noeud.m_nPriorite = static_cast<uint32_t>(m_nGraine >> 32);
    noeud.m_bornes = bornes;
    noeud.Recalcule();
    const auto [avant, apres] = Coupe(m_pRacine, bornes.min);
    SetRacine(pJoint(pJoint(avant, &noeud), apres));
}

void CArbreIntervalles::Retire(CNoeud& noeud) {
    // Leaves the node with true bounds and nothing pending once out, and its ancestors fit for the
    // recalculation below.
    noeud.TransmetDepuisLaRacine();
    CNoeud* reste = pJoint(std::exchange(noeud.m_pGauche, nullptr), std::exchange(noeud.m_pDroite, nullptr));
    CNoeud* parent = std::exchange(noeud.m_pParent, nullptr);
    if (!parent) return SetRacine(reste);
    (parent->m_pGauche == &noeud ? parent->m_pGauche : parent->m_pDroite) = reste;
    // The first turn also gives the joined children their new parent.
    for (; parent; parent = parent->m_pParent) parent->Recalcule();
}

void CArbreIntervalles::DecaleApres(int64_t position, int64_t delta) {
    const auto [avant, apres] = Coupe(m_pRacine, position);
    // One addition at the top moves the whole piece.
    if (apres) apres->Decale(delta);
    SetRacine(pJoint(avant, apres));
}

template <class Visiteur>
bool CArbreIntervalles::bParcourt(CNoeud* arbre, int64_t decalage, STBornes bornes, Visiteur& visiteur) {
    // Nothing below reaches the zone. Bounds are inclusive: an interval ending at 5 meets a zone
    // starting at 5.
    if (!arbre || arbre->m_nMaxSousArbre + decalage < bornes.min) return true;
    const int64_t enfants = decalage + arbre->m_nDecalageEnfants;
    if (!bParcourt(arbre->m_pGauche, enfants, bornes, visiteur)) return false;
    // Everything to the right starts at least as late.
    if (arbre->m_bornes.min + decalage > bornes.max) return true;
    if (arbre->m_bornes.max + decalage >= bornes.min && !visiteur(arbre)) return false;
    return bParcourt(arbre->m_pDroite, enfants, bornes, visiteur);
}

std::vector<CNoeud*> CArbreIntervalles::Cherche(STBornes bornes) const {
    std::vector<CNoeud*> trouves;
    auto collecte = [&trouves](CNoeud* noeud) {
        trouves.push_back(noeud);
        return true;
    };
    bParcourt(m_pRacine, 0, bornes, collecte);
    return trouves;
}

// Asks for no memory, unlike the search.
size_t CArbreIntervalles::nCompte(STBornes bornes) const {
    size_t nombre = 0;
    auto compte = [&nombre](CNoeud*) {
        ++nombre;
        return true;
    };
    bParcourt(m_pRacine, 0, bornes, compte);
    return nombre;
}

CNoeud* CArbreIntervalles::pPremier(CNoeud* arbre, int64_t decalage, STBornes bornes) {
    CNoeud* premier = nullptr;
    auto retient = [&premier](CNoeud* noeud) {
        // Answering false ends the walk at the first hit; without one the result stays null.
        premier = noeud;
        return false;
    };
    bParcourt(arbre, decalage, bornes, retient);
    return premier;
}

}  // namespace zo
