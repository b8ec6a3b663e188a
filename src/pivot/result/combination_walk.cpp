// pivot/result/combination_walk.cpp: applies the fields' single members, collapsed members and hidden members.
#include "pivot/result/combination_walk.h"

#include <algorithm>
#include <utility>

#include "abi/host_allocator.h"
#include "platform/memory.h"

namespace zo {
namespace {

constexpr size_t kMembreAvant = 8, kTexteAvant = 4;

/// A walk reads the member of each link, which lies at random among all those of its level, and a new key copies the
/// member's text, which its host string holds elsewhere: both are asked for a few links ahead, the member first and
/// its text's block once the member is at hand, with its place in the visitor's table by the numbers of members.
void AnnonceMembres(std::span<const CLienTCD> liens, size_t i, const std::vector<uint32_t>* parMembre) {
    if (i + kMembreAvant < liens.size()) {
        if (const auto* membre = reinterpret_cast<const char*>(liens[i + kMembreAvant].membre)) {
            AnnonceLecture(membre);
            AnnonceLecture(membre + sizeof(STMembreTCD) - 1);
        }
    }
    if (i + kTexteAvant < liens.size()) {
        const STMembreTCD* membre = liens[i + kTexteAvant].membre;
        if (membre && parMembre && membre->numero < parMembre->size()) AnnonceLecture(&(*parMembre)[membre->numero]);
        // An 8-bit text is the address of its bytes, whose counted header precedes them.
        if (membre && membre->valeur.nMotType() == static_cast<uint16_t>(ETypeVM::ChaineA)) {
            if (const auto* octets = membre->valeur.Charge().Lit<const char*>())
                AnnonceLecture(octets - sizeof(STEnteteChaine));
        }
    }
}

}  // namespace

CParcoursCombinaisonsTCD::CParcoursCombinaisonsTCD(const CArbreCellulesTCD& arbre, const CDefinitionTCD& definition,
                                                   uint32_t sans)
    : m_arbre(arbre),
      m_membres(arbre.GetDimensions().size()),
      m_membresArbre(m_membres.size()),
      m_parMembre(m_membres.size()) {
    const std::pair<const Dimensions*, uint32_t> listes[] = {{&definition.Lignes(), IDefinitionTCD::kSansLignes},
                                                             {&definition.Colonnes(), IDefinitionTCD::kSansColonnes},
                                                             {&definition.Filtres(), IDefinitionTCD::kSansFiltres}};
    // Each dimension is the level of the first field that stands for it in a list that is not left out.
    const auto places = definition.DimensionsDesListes(arbre.GetDimensions());
    for (size_t dimension = 0; dimension < arbre.GetDimensions().size(); ++dimension) {
        STEntree& entree = m_entrees.emplace_back();
        size_t debut = 0;
        for (const auto& [liste, drapeau] : listes) {
            const auto premiere = places.begin() + std::exchange(debut, debut + liste->size());
            const auto place = std::find(premiere, premiere + liste->size(), dimension);
            if (sans & drapeau || place == premiere + liste->size()) continue;
            const size_t rang = place - premiere;
            const CChampTCD& champ = *(*liste)[rang];
            const bool bValeur = champ.bGetValeurEtat(nullptr);
            // A filter field that names no member lets them all through, as their total.
            const bool bFiltre = liste == &definition.Filtres();
            if (bValeur || !bFiltre) entree = {&champ, liste, rang, bValeur, !bFiltre};
            break;
        }
    }
}

void CParcoursCombinaisonsTCD::Parcourt(const Visiteur& visiteur) {
    if (m_arbre.pclRacine()) bDescend(*m_arbre.pclRacine(), 0, visiteur);
}

bool CParcoursCombinaisonsTCD::bDescend(const CNoeudTCD& noeud, size_t niveau, const Visiteur& visiteur) {
    const auto bSuit = [&](const CLienTCD& lien) {
        return lien.enfant ? bDescend(*lien.enfant, niveau + 1, visiteur) : bVisite(lien.feuille, visiteur);
    };
    const STEntree& entree = m_entrees[niveau];
    if (!entree.champ) return bSuit(*noeud.total);
    for (size_t i = 0; i < noeud.liens.size(); ++i) {
        AnnonceMembres(noeud.liens, i, m_parMembre[niveau]);
        const CLienTCD& lien = noeud.liens[i];
        if (entree.bValeur && !entree.champ->bValeursEgales(lien.membre->valeur, entree.champ->etat->valeur)) continue;
        m_membres[niveau] = &lien.membre->valeur;
        m_membresArbre[niveau] = lien.membre;
        if (!bSuit(lien)) return false;
    }
    return true;
}

bool CParcoursCombinaisonsTCD::bVisite(const CFeuilleTCD& feuille, const Visiteur& visiteur) {
    m_montres.assign(m_membres.begin(), m_membres.end());
    const bool bRemplacee = bReplie(m_montres);
    const CFeuilleTCD* montree = bRemplacee ? m_arbre.pclFeuille(m_montres) : &feuille;
    return !montree || bEstMasquee(m_montres) || visiteur({m_montres, *montree, m_membresArbre, bRemplacee});
}

bool CParcoursCombinaisonsTCD::bReplie(CleMembres& membres) const {
    bool bRemplacee = false;
    for (const STEntree& repliee : m_entrees) {
        if (!repliee.champ || repliee.bValeur || !repliee.champ->bMembreReplie(m_membres, m_arbre.GetDimensions()))
            continue;
        bRemplacee = true;
        for (size_t i = 0; i < m_entrees.size(); ++i) {
            const STEntree& entree = m_entrees[i];
            if (entree.liste == repliee.liste && entree.rang >= repliee.rang && !entree.bValeur) membres[i] = nullptr;
        }
    }
    return bRemplacee;
}

bool CParcoursCombinaisonsTCD::bEstMasquee(const CleMembres& membres) const {
    for (const STEntree& entree : m_entrees) {
        size_t trouvee = 0;
        if (!entree.bMasques || !entree.champ->bAEtatsAutres() ||
            !entree.champ->etat->masques.bCherche(membres, ComparateurMembres(m_arbre.GetDimensions()), &trouvee))
            continue;
        // A search skips the columns that are at their total, but a total is not the hidden member.
        const CTableauValeursCle& masquee = entree.champ->etat->masques[trouvee];
        bool bComplete = true;
        for (size_t i = 0; i < membres.size(); ++i) bComplete = bComplete && (membres[i] || !masquee[i]);
        if (bComplete) return true;
    }
    return false;
}

}  // namespace zo
