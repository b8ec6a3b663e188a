// ooxml/wordml/tables/conditional_formats.cpp: the pass that places rows and cells. Every band is one row or column.
#include "ooxml/wordml/tables/conditional_formats.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// The table's own look; these values are those of a table without one.
struct STAspect {
    bool bPremiereLigne = true;
    bool bDerniereLigne = false;
    bool bPremiereColonne = true;
    bool bDerniereColonne = false;
    bool bBandesDeLignes = true;
    bool bBandesDeColonnes = false;
};

STAspect AspectDe(const CElementW_tbl& tableau) {
    const CElementW_tblLook* aspect = tableau.proprietes ? tableau.proprietes->aspect.get() : nullptr;
    if (!aspect) return {};
    return {
        .bPremiereLigne = aspect->premiereLigne == true,
        .bDerniereLigne = aspect->derniereLigne == true,
        .bPremiereColonne = aspect->premiereColonne == true,
        .bDerniereColonne = aspect->derniereColonne == true,
        .bBandesDeLignes = aspect->sansBandesHorizontales != true,
        .bBandesDeColonnes = aspect->sansBandesVerticales != true,
    };
}

// The rows that wrappers and content controls hold are the table's, in their order.

std::vector<CElementW_tc*> CellulesDe(const CElementW_tr& ligne) {
    return ElementsAvecEnveloppes<CElementW_tc>(ligne);
}

/// The row that an element is, or the last that it holds.
CElementW_tr* pclDerniereDe(CElementOOXML& element) {
    if (auto* ligne = element.pclEn<CElementW_tr>()) return ligne;
    if (!bEstEnveloppe(element)) return nullptr;
    const auto& conteneur = *element.pclEn<CConteneurOOXML>();
    for (size_t indice = conteneur.nGetNombreEnfants(); indice-- > 0;) {
        if (CElementW_tr* ligne = pclDerniereDe(conteneur.Enfant(indice))) return ligne;
    }
    return nullptr;
}

/// The nearest row before the child at `indice` of the table or of a content control in it.
CElementW_tr* pclLigneAvant(const CElementW_tbl& tableau, const CConteneurOOXML& conteneur, size_t indice) {
    while (indice-- > 0) {
        if (CElementW_tr* ligne = pclDerniereDe(conteneur.Enfant(indice))) return ligne;
    }
    const CElementOOXML* parent = &conteneur == &tableau ? nullptr : conteneur.pclGetParent();
    const auto* dehors = parent ? parent->pclEn<CConteneurOOXML>() : nullptr;
    return dehors ? pclLigneAvant(tableau, *dehors, dehors->nIndiceElementTableau(&conteneur)) : nullptr;
}

CElementW_tr* pclLigneAvant(const CElementW_tbl& tableau, const CElementW_tr& ligne) {
    const auto* conteneur = ligne.pclGetParent() ? ligne.pclGetParent()->pclEn<CConteneurOOXML>() : nullptr;
    return conteneur ? pclLigneAvant(tableau, *conteneur, conteneur->nIndiceElementTableau(&ligne)) : nullptr;
}

CElementW_tr* pclDerniereLigne(const CElementW_tbl& tableau) {
    return pclLigneAvant(tableau, tableau, tableau.nGetNombreEnfants());
}

/// The place of a row or a cell, for a pass to write, noted first when its undo is to give it back.
template <class Element>
auto& PlaceDe(Element& element, CPlacesAnterieures* anterieures) {
    if (anterieures) anterieures->Note(element);
    return element.place;
}

bool bProlongeUneFusion(const CElementW_tr& ligne) {
    return std::ranges::any_of(CellulesDe(ligne), &CElementW_tc::bProlongeUneFusion);
}

void PlaceCellules(const CElementW_tr& ligne, const STAspect& aspect, CPlacesAnterieures* anterieures) {
    const std::vector<CElementW_tc*> cellules = CellulesDe(ligne);
    bool bEnTete = true;
    bool bImpaire = true;
    // Merges are followed by the grid's columns, which start past those that the row leaves empty; the first column's
    // format is the row's first cell's.
    const auto avant = static_cast<int64_t>(ligne.nGetColonnesAvant());
    int64_t colonne = avant;
    for (CElementW_tc* cellule : cellules) {
        STPlaceCellule& place = PlaceDe(*cellule, anterieures) = {.bDeTete = bEnTete, .colonne = colonne};
        bEnTete = aspect.bPremiereColonne && colonne == avant;
        if (bEnTete) {
            place.drapeaux = kPremiereColonne;
        } else if (aspect.bBandesDeColonnes) {
            place.drapeaux = std::exchange(bImpaire, !bImpaire) ? kColonneImpaire : kColonnePaire;
        }
        colonne += cellule->nGetFusionHorizontale();
    }
    if (cellules.empty()) return;
    STPlaceCellule& derniere = cellules.back()->place;  // Noted above.
    derniere.bDerniere = true;
    if (aspect.bDerniereColonne) derniere.drapeaux |= kDerniereColonne;
}

void PlaceLigne(CElementW_tr& ligne, const CElementW_tr* precedente, const STAspect& aspect,
                CPlacesAnterieures* anterieures) {
    STEtatBandes etat = precedente ? precedente->place.suite : STEtatBandes();
    PlaceDe(ligne, anterieures) = {.bDeTete = etat.bEnTete};
    etat.bEnTete = etat.bEnTete && (ligne.bEnTeteRepetee() || (!precedente && aspect.bPremiereLigne));
    if (etat.bEnTete) {
        ligne.place.drapeaux = kPremiereLigne;
    } else if (aspect.bBandesDeLignes) {
        ligne.place.drapeaux = std::exchange(etat.bImpaire, !etat.bImpaire) ? kLigneImpaire : kLignePaire;
    }
    ligne.place.suite = etat;
    PlaceCellules(ligne, aspect, anterieures);
}

/// `ouvertes` holds, by column, the cell whose merge the row may continue. It writes only places that the same pass
/// has written before, and so has noted. A merge goes on only through rows that
/// continue it at its column: a row that leaves that column empty, or whose cell there starts further left, ends it.
void SuitFusions(const CElementW_tr& ligne, std::unordered_map<int64_t, CElementW_tc*>& ouvertes) {
    std::unordered_map<int64_t, CElementW_tc*> suivantes;
    for (CElementW_tc* cellule : CellulesDe(ligne)) {
        const int64_t colonne = cellule->place.colonne;
        if (cellule->eGetFusionVerticale() == EFusion::Debut) {
            suivantes[colonne] = cellule;
        } else if (const auto tete = ouvertes.find(colonne); cellule->bProlongeUneFusion() && tete != ouvertes.end()) {
            ++tete->second->place.nLignes;
            suivantes.insert(*tete);
        } else if (cellule->bProlongeUneFusion()) {
            cellule->place.bFusionSansTete = true;
        }
    }
    ouvertes = std::move(suivantes);
}

/// Says whether a row is the last, to it and to the cells that end in it.
void MarqueDerniereLigne(const CElementW_tbl& tableau, CElementW_tr* derniere, bool bDerniere,
                         CPlacesAnterieures* anterieures) {
    if (!derniere) return;
    STPlaceLigne& place = PlaceDe(*derniere, anterieures);
    place.bDerniere = bDerniere;
    place.drapeaux &= ~kDerniereLigne;
    if (bDerniere && AspectDe(tableau).bDerniereLigne) place.drapeaux |= kDerniereLigne;

    std::unordered_set<int64_t> colonnes;
    for (const CElementW_tr* ligne = derniere; ligne; ligne = pclLigneAvant(tableau, *ligne)) {
        std::unordered_set<int64_t> auDessus;
        for (CElementW_tc* cellule : CellulesDe(*ligne)) {
            if (ligne != derniere && !colonnes.contains(cellule->place.colonne)) continue;
            // One that goes on with no merge is a cell of its own, which the cell above does not reach through.
            if (cellule->bProlongeUneFusion() && !cellule->bFusionSansTete()) {
                auDessus.insert(cellule->place.colonne);
            } else {
                PlaceDe(*cellule, anterieures).bAtteintDerniereLigne = bDerniere;
            }
        }
        if (auDessus.empty()) return;
        colonnes = std::move(auDessus);
    }
}

}  // namespace

void CPlacesAnterieures::Note(CElementW_tr& ligne) {
    m_lignes.emplace_back(&ligne, ligne.place);
}

void CPlacesAnterieures::Note(CElementW_tc& cellule) {
    m_cellules.emplace_back(&cellule, cellule.place);
}

// The first note of each place holds what it had before the pass, and is given back last.
void CPlacesAnterieures::Restaure() noexcept {
    for (auto note = m_lignes.rbegin(); note != m_lignes.rend(); ++note) note->first->place = note->second;
    for (auto note = m_cellules.rbegin(); note != m_cellules.rend(); ++note) note->first->place = note->second;
    m_lignes.clear();
    m_cellules.clear();
}

void CalculeFormatsConditionnelsTableau(CElementW_tbl& tableau, CPlacesAnterieures* anterieures) {
    const STAspect aspect = AspectDe(tableau);
    std::unordered_map<int64_t, CElementW_tc*> fusionsOuvertes;
    CElementW_tr* precedente = nullptr;
    for (CElementW_tr* ligne : ElementsAvecEnveloppes<CElementW_tr>(tableau)) {
        PlaceLigne(*ligne, precedente, aspect, anterieures);
        SuitFusions(*ligne, fusionsOuvertes);
        precedente = ligne;
    }
    MarqueDerniereLigne(tableau, precedente, true, anterieures);
}

void MetAJourFormatsApresInsertion(CElementW_tbl& tableau, CElementW_tr& ligne, CPlacesAnterieures* anterieures) {
    if (&ligne != pclDerniereLigne(tableau) || bProlongeUneFusion(ligne)) {
        return CalculeFormatsConditionnelsTableau(tableau, anterieures);
    }
    CElementW_tr* precedente = pclLigneAvant(tableau, ligne);
    MarqueDerniereLigne(tableau, precedente, false, anterieures);
    PlaceLigne(ligne, precedente, AspectDe(tableau), anterieures);
    MarqueDerniereLigne(tableau, &ligne, true, anterieures);
}

void MetAJourFormatsApresRetrait(CElementW_tbl& tableau, const CElementW_tr& ligne, CPlacesAnterieures* anterieures) {
    if (!ligne.bDerniereLigne() || bProlongeUneFusion(ligne)) {
        return CalculeFormatsConditionnelsTableau(tableau, anterieures);
    }
    MarqueDerniereLigne(tableau, pclDerniereLigne(tableau), true, anterieures);
}

}  // namespace zo
