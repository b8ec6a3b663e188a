// pivot/result/result.cpp: the passes that fill it: detail, added positions, totals, variations.
#include "pivot/result/result.h"

#include <algorithm>
#include <numeric>

#include "pivot/result/combination_walk.h"
#include "platform/memory.h"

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
    // A result cut at a limit gets no added positions: it already holds as many as the limit allows, and adding a
    // level's members past it would fail the whole result, which would take from the control the part of the table
    // that the limit was set to show.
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
                 !(demande.options & kMesuresEnLignes)),
      m_valeurs(m_mesures.size()) {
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

// A cell whose keys another one already has is found out once the columns are indexed, in one pass over them, rather
// than by a look-up of every cell as it comes: a table of all of them missed the cache at nearly every look-up once
// the cells were a million. Only a collapsed member's total, which comes once for each piece of its detail, is looked
// up among those that came before it, so that it takes its room once.
void CParcoursTCD::Place(const STDemande& demande, uint32_t ligne, uint32_t colonne, const CFeuilleTCD& feuille,
                         bool bRepliee) {
    if (demande.options & kEntetesSeuls) return;
    if (bRepliee && !m_replies.insert(uint64_t{ligne} << 32 | colonne).second) return;
    m_numeros.emplace_back(ligne, colonne);
    for (size_t i = 0; i < m_mesures.size(); ++i) m_valeurs.Ajoute(demande.calcul.ValeurFinale(feuille, m_mesures, i));
}

CParcoursTCD::Cellule CParcoursTCD::CelluleDe(const std::vector<uint32_t>& places, uint32_t ligne, uint32_t colonne) {
    const uint32_t place = places[ligne];
    const auto debut = m_parColonne.begin() + m_debuts[colonne], fin = m_parColonne.begin() + m_debuts[colonne + 1];
    const auto trouvee = std::lower_bound(debut, fin, place,
                                          [](const auto& cellule, uint32_t valeur) { return cellule.first < valeur; });
    return place == kHorsAxe || trouvee == fin || trouvee->first != place ? Cellule() : m_valeurs[trouvee->second];
}

CParcoursCombinaisonsTCD CParcoursTCD::Parcours(const STDemande& demande, uint32_t sans) const {
    CParcoursCombinaisonsTCD parcours(demande.calcul.Arbre(), demande.definition, sans);
    for (size_t dimension = 0; dimension < demande.calcul.Arbre().GetDimensions().size(); ++dimension) {
        const auto* parMembre = m_lignes.cles.pClesParMembre(dimension);
        parcours.AnnonceTable(dimension, parMembre ? parMembre : m_colonnes.cles.pClesParMembre(dimension));
    }
    return parcours;
}

bool CParcoursTCD::bPlaceDetail(const STDemande& demande, CXError& erreur) {
    bool bEntier = true;
    Parcours(demande, 0).Parcourt([&](const STCombinaisonTCD& cellule) {
        Place(demande, m_lignes.cles.nInsere(cellule.membres, cellule.arbre),
              m_colonnes.cles.nInsere(cellule.membres, cellule.arbre), cellule.feuille, cellule.bRepliee);
        return bEntier = bSousLesLimites(demande.limites, erreur);
    });
    return bEntier;
}

void CParcoursTCD::PlaceTotaux(const STDemande& demande, bool bTronque) {
    // A truncated result gets its totals, but no more keys. The axis whose fields are left out takes the total: a
    // filter field over the same member may still name one there.
    const auto nNumero = [&](CClesAxeTCD& cles, const STCombinaisonTCD& total,
                             bool bSansAxe) -> std::optional<uint32_t> {
        if (bSansAxe) return cles.nInsere(CTableauValeursVM());
        return bTronque && !cles.bEstTotal(total.membres) ? cles.nCherche(total.membres, total.arbre)
                                                          : cles.nInsere(total.membres, total.arbre);
    };
    const uint32_t sansLignes = demande.options & kLigneTotal ? IDefinitionTCD::kSansLignes : 0;
    const uint32_t sansColonnes = demande.options & kColonneTotal ? IDefinitionTCD::kSansColonnes : 0;
    for (const uint32_t sans : {sansLignes, sansColonnes, sansLignes && sansColonnes ? sansLignes | sansColonnes : 0}) {
        if (!sans) continue;
        Parcours(demande, sans).Parcourt([&](const STCombinaisonTCD& total) {
            const auto ligne = nNumero(m_lignes.cles, total, sans & IDefinitionTCD::kSansLignes);
            const auto colonne = nNumero(m_colonnes.cles, total, sans & IDefinitionTCD::kSansColonnes);
            if (ligne && colonne) Place(demande, *ligne, *colonne, total.feuille, total.bRepliee);
            return true;
        });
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

    if (m_debuts.empty()) IndexeColonnes();
    const std::vector<uint32_t> places = PlacesDesLignes();
    for (const uint32_t autre : (bEnLignes ? m_colonnes : m_lignes).Numeros()) {
        Cellule precedente;
        for (const uint32_t periode : periodes) {
            const Cellule cellule = bEnLignes ? CelluleDe(places, periode, autre) : CelluleDe(places, autre, periode);
            if (!cellule.empty() && !precedente.empty()) CalculeVariations(cellule, precedente);
            precedente = cellule;
        }
    }
}

void CParcoursTCD::CalculeVariations(Cellule cellule, Cellule precedente) const {
    for (size_t i = 0; i < m_mesures.size(); ++i) {
        const CMesureDeriveeTCD* derivee = m_mesures[i]->pclCommeDerivee();
        const size_t base =
            derivee ? std::ranges::find(m_mesures, derivee->base) - m_mesures.begin() : m_mesures.size();
        if (base < m_mesures.size() && cellule[base] && precedente[base])
            cellule[i] = derivee->Variation(*cellule[base], *precedente[base]);
    }
}

std::vector<uint32_t> CParcoursTCD::PlacesDesLignes() const {
    std::vector<uint32_t> places(m_lignes.cles.nNombre() + 1, kHorsAxe);
    for (uint32_t place = 0; const uint32_t numero : m_lignes.Numeros()) places[numero] = place++;
    return places;
}

void CParcoursTCD::IndexeColonnes() const {
    // The cells sorted by the places of their rows, and then by column, which keeps them in that order: of two with
    // the same keys, the first placed comes first. A cell against a key that its axis does not show, which no position
    // reaches, is left out.
    const std::vector<uint32_t> placeLigne = PlacesDesLignes();
    std::vector<uint32_t> parLigne, debutLigne(placeLigne.size() + 1);
    for (const auto& [ligne, colonne] : m_numeros) {
        if (placeLigne[ligne] != kHorsAxe) ++debutLigne[placeLigne[ligne] + 1];
    }
    std::partial_sum(debutLigne.begin(), debutLigne.end(), debutLigne.begin());
    parLigne.resize(debutLigne.back());
    for (uint32_t cellule = 0; cellule < m_numeros.size(); ++cellule) {
        if (const uint32_t place = placeLigne[m_numeros[cellule].first]; place != kHorsAxe)
            parLigne[debutLigne[place]++] = cellule;
    }

    // Both are kept only once whole: a column is read from the index once `m_debuts` has anything.
    std::vector<uint32_t> debuts(m_colonnes.cles.nNombre() + 2, 0);
    for (const uint32_t cellule : parLigne) ++debuts[m_numeros[cellule].second + 1];
    std::partial_sum(debuts.begin(), debuts.end(), debuts.begin());
    std::vector<uint32_t> suivante(debuts.begin(), debuts.end() - 1);
    std::vector<std::pair<uint32_t, uint32_t>> parColonne(parLigne.size());
    for (const uint32_t cellule : parLigne) {
        const auto& [ligne, colonne] = m_numeros[cellule];
        parColonne[suivante[colonne]++] = {placeLigne[ligne], cellule};
    }
    // Of the cells of one column at one row, the first placed stays.
    size_t gardees = 0;
    for (size_t colonne = 0; colonne + 1 < debuts.size(); ++colonne) {
        const size_t debut = std::exchange(debuts[colonne], static_cast<uint32_t>(gardees));
        for (size_t i = debut; i < suivante[colonne]; ++i) {
            if (gardees == debuts[colonne] || parColonne[gardees - 1].first != parColonne[i].first)
                parColonne[gardees++] = parColonne[i];
        }
    }
    debuts.back() = gardees;
    parColonne.resize(gardees);
    m_parColonne = std::move(parColonne);
    m_debuts = std::move(debuts);
}

void CParcoursTCD::CopieColonne(uint32_t colonne, std::span<CValeurVM> cellules) const {
    // A buffer read column after column mostly holds absent values already, which need no copy.
    const CValeurVM absente = CValeurVM::Absente();
    for (CValeurVM& cellule : cellules) {
        if (!bMemeRepresentation(cellule, absente)) cellule = absente;
    }
    if (colonne >= nNbColonnes()) return;
    if (m_debuts.empty()) IndexeColonnes();
    const uint32_t numero = m_colonnes.nNumero(colonne);
    const size_t parLigne = m_lignes.nParCle();
    const size_t premiere = m_actives[m_colonnes.nMesure(colonne)];
    // The cells lie in the order in which they were placed, and a column takes them in the order of its rows, which
    // the buffer's places follow a few rows apart: once there are many, each read and each write of a cell is a first
    // one, and both are asked for a few cells ahead.
    constexpr uint32_t kAvance = 8;
    const uint32_t fin = m_debuts[numero + 1];
    for (uint32_t i = m_debuts[numero]; i < fin; ++i) {
        if (i + kAvance < fin) {
            const auto [placeAvant, celluleAvant] = m_parColonne[i + kAvance];
            AnnonceLecture(&m_valeurs.Valeur(celluleAvant, premiere));
            if (placeAvant * parLigne < cellules.size()) AnnonceLecture(&cellules[placeAvant * parLigne]);
        }
        const auto [place, cellule] = m_parColonne[i];
        for (size_t mesure = 0; mesure < parLigne; ++mesure) {
            const size_t ligne = place * parLigne + mesure;
            if (ligne >= cellules.size()) return;
            const auto& valeur = m_valeurs.Valeur(cellule, m_actives[mesure + m_colonnes.nMesure(colonne)]);
            if (valeur) CopieValeurVers(*valeur, cellules[ligne]);
        }
    }
}

}  // namespace zo
