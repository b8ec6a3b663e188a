// pivot/result/result.cpp: the passes that fill it: detail, added positions, totals, variations.
#include "pivot/result/result.h"

#include <algorithm>

#include "pivot/result/combination_walk.h"

namespace zo {

Ref<CParcoursTCD> CParcoursTCD::pclCree(const STDemande& demande, CXError& erreur) {
    Mesures actives = demande.definition.GetMesures();
    std::erase_if(actives, [](const auto& mesure) { return mesure->nGetOption() == 0; });
    if (actives.empty()) {
        erreur.SetErreur(EErreur::AucuneMesure);
        return nullptr;
    }

    auto resultat = Cree<CParcoursTCD>(demande, actives);
    const bool bEntier = resultat->bPlaceDetail(demande, erreur);
    if (bEntier && !(demande.options & kEntetesSeuls) && !resultat->bCompleteAxes(demande, erreur)) return nullptr;
    resultat->PlaceTotaux(demande, !bEntier);
    resultat->m_lignes.Fige();
    resultat->m_colonnes.Fige();
    if (demande.options & kVariations) resultat->CalculeVariations();
    return resultat;
}

CParcoursTCD::CParcoursTCD(const STDemande& demande, const Mesures& actives)
    : m_mesures(demande.definition.GetMesures()),
      m_lignes(EGenreAxe::Lignes, demande.definition, demande.calcul, actives, demande.options & kMesuresEnLignes),
      m_colonnes(EGenreAxe::Colonnes, demande.definition, demande.calcul, actives,
                 !(demande.options & kMesuresEnLignes)) {
    for (size_t i = 0; i < m_mesures.size(); ++i) {
        if (m_mesures[i]->nGetOption() != 0) m_actives.push_back(i);
    }
}

bool CParcoursTCD::bSousLesLimites(STLimitesTCD limites, CXError& erreur) const {
    const auto bSous = [&](const CAxeTCD& axe, int64_t limite, EErreur code) {
        if (limite <= 0 || std::cmp_less(axe.nTaille(), limite)) return true;
        erreur.SetErreur(code, limite);
        return false;
    };
    return bSous(m_lignes, limites.lignes, EErreur::TropDeLignes) &&
           bSous(m_colonnes, limites.colonnes, EErreur::TropDeColonnes);
}

void CParcoursTCD::Place(const STDemande& demande, uint32_t ligne, uint32_t colonne, const CFeuilleTCD& feuille) {
    if (demande.options & kEntetesSeuls) return;
    const auto [place, bNouvelle] = m_cellules.try_emplace(nCleCellule(ligne, colonne));
    for (size_t i = 0; bNouvelle && i < m_mesures.size(); ++i)
        place->second.push_back(demande.calcul.ValeurFinale(feuille, m_mesures, i));
}

bool CParcoursTCD::bPlaceDetail(const STDemande& demande, CXError& erreur) {
    bool bEntier = true;
    CParcoursCombinaisonsTCD(demande.calcul.Arbre(), demande.definition, 0)
        .Parcourt([&](const STCombinaisonTCD& cellule) {
            Place(demande, m_lignes.cles.nInsere(m_lignes.cles.Extrait(cellule.membres)),
                  m_colonnes.cles.nInsere(m_colonnes.cles.Extrait(cellule.membres)), cellule.feuille);
            return bEntier = bSousLesLimites(demande.limites, erreur);
        });
    return bEntier;
}

void CParcoursTCD::PlaceTotaux(const STDemande& demande, bool bTronque) {
    // A truncated result gets its totals, but no more keys.
    const auto nNumero = [&](CClesAxeTCD& cles, const CleMembres& membres) -> std::optional<uint32_t> {
        const CTableauValeursVM cle = cles.Extrait(membres);
        return bTronque && !cle.bEstTotal() ? cles.nCherche(cle) : cles.nInsere(cle);
    };
    const auto place = [&](const STCombinaisonTCD& total) {
        const auto ligne = nNumero(m_lignes.cles, total.membres), colonne = nNumero(m_colonnes.cles, total.membres);
        if (ligne && colonne) Place(demande, *ligne, *colonne, total.feuille);
        return true;
    };
    const uint32_t sansLignes = demande.options & kLigneTotal ? IDefinitionTCD::kSansLignes : 0;
    const uint32_t sansColonnes = demande.options & kColonneTotal ? IDefinitionTCD::kSansColonnes : 0;
    for (const uint32_t sans : {sansLignes, sansColonnes, sansLignes && sansColonnes ? sansLignes | sansColonnes : 0}) {
        if (sans) CParcoursCombinaisonsTCD(demande.calcul.Arbre(), demande.definition, sans).Parcourt(place);
    }
}

// Each new position gets one cell of initial values, against the first position of the other axis.
void CParcoursTCD::AjoutePositions(const STDemande& demande, CAxeTCD& axe, const CClesAxeTCD::Cles& cles) {
    const CFeuilleTCD initiale = demande.calcul.Arbre().Accumulateurs().FeuilleInitiale();
    for (const CTableauValeursVM& cle : cles) {
        if (axe.cles.nCherche(cle)) continue;
        const uint32_t numero = axe.cles.nInsere(cle);
        Place(demande, &axe == &m_lignes ? numero : m_lignes.cles.nPremier(),
              &axe == &m_colonnes ? numero : m_colonnes.cles.nPremier(), initiale);
    }
}

bool CParcoursTCD::bCompleteAxes(const STDemande& demande, CXError& erreur) {
    if (m_colonnes.nTaille() == 0) return true;
    for (CAxeTCD* axe : {&m_colonnes, &m_lignes}) {
        if (demande.filtreDates) AjoutePositions(demande, *axe, axe->cles.ClesDuFiltre(*demande.filtreDates));
    }
    for (CAxeTCD* axe : {&m_colonnes, &m_lignes}) {
        for (size_t niveau = 0; niveau < axe->cles.Champs().size(); ++niveau) {
            if (axe->cles.Champs()[niveau]->nGetOptionNiveau() == 0) continue;
            AjoutePositions(demande, *axe, axe->cles.ClesDeTousLesMembres(niveau));
            if (!bSousLesLimites(demande.limites, erreur)) return false;
        }
    }
    return true;
}

void CParcoursTCD::CalculeVariations() {
    const bool bEnLignes = std::ranges::any_of(m_lignes.cles.Champs(), &CChampTCD::bEstDate);
    const CAxeTCD& axeDates = bEnLignes ? m_lignes : m_colonnes;
    std::vector<uint32_t> periodes = axeDates.Numeros();
    std::erase(periodes, CClesAxeTCD::kTotal);  // It is no period, and has none before it.
    if (periodes.empty()) return;
    if (!axeDates.cles.Champs().front()->nGetOrdre()) std::ranges::reverse(periodes);

    for (const uint32_t autre : (bEnLignes ? m_colonnes : m_lignes).Numeros()) {
        const Cellule* precedente = nullptr;
        for (const uint32_t periode : periodes) {
            const auto trouvee = m_cellules.find(bEnLignes ? nCleCellule(periode, autre) : nCleCellule(autre, periode));
            Cellule* cellule = trouvee == m_cellules.end() ? nullptr : &trouvee->second;
            if (cellule && precedente) CalculeVariations(*cellule, *precedente);
            precedente = cellule;
        }
    }
}

void CParcoursTCD::CalculeVariations(Cellule& cellule, const Cellule& precedente) const {
    for (size_t i = 0; i < m_mesures.size(); ++i) {
        const CMesureDeriveeTCD* derivee = m_mesures[i]->pclCommeDerivee();
        const size_t base =
            derivee ? std::ranges::find(m_mesures, derivee->base) - m_mesures.begin() : m_mesures.size();
        if (base < m_mesures.size() && cellule[base] && precedente[base])
            cellule[i] = derivee->Variation(*cellule[base], *precedente[base]);
    }
}

void CParcoursTCD::CopieColonne(uint32_t colonne, std::span<CValeurVM> cellules) const {
    std::ranges::fill(cellules, CValeurVM::Absente());
    if (colonne >= nNbColonnes()) return;
    for (uint32_t ligne = 0; ligne < std::min<size_t>(cellules.size(), nNbLignes()); ++ligne) {
        const auto cellule = m_cellules.find(nCleCellule(m_lignes.nNumero(ligne), m_colonnes.nNumero(colonne)));
        if (cellule == m_cellules.end()) continue;
        const auto& valeur = cellule->second[m_actives[m_lignes.nMesure(ligne) + m_colonnes.nMesure(colonne)]];
        if (valeur) cellules[ligne] = *valeur;
    }
}

}  // namespace zo
