// document/tables/table_operations.cpp: from a cell to the commands on its row, its column and its table.
#include "document/tables/table_operations.h"

#include <algorithm>

#include "document/editing/element_removal.h"
#include "document/locks.h"
#include "document/tables/table_commands.h"
#include "document/undo/undo_manager.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

/// The column edits from a cell count its column from its row's first cell, which is the grid's only when no row
/// leaves grid columns empty before its first cell: they would take or move a cell of another column.
bool bLigneDecalee(const CElementW_tbl& tableau) {
    return std::ranges::any_of(ElementsAvecEnveloppes<CElementW_tr>(tableau),
                               [](const CElementW_tr* ligne) { return ligne->nGetColonnesAvant() > 0; });
}

template <class T>
size_t nRang(const std::vector<T*>& elements, const T* element) {
    return static_cast<size_t>(std::ranges::find(elements, element) - elements.begin());
}

}  // namespace

struct COperationsTableauPlage::STCible {
    IDocument& histoire;
    CElementW_tbl& tableau;
    size_t ligne;
    size_t colonne;  ///< Where the cell starts, counted by the columns that the cells before it in its row span.
    size_t etendue;  ///< The columns that it spans.
};

COperationsTableauPlage::COperationsTableauPlage(IDocument& histoire, CElementW_tc& cellule)
    : m_histoire(&histoire), m_cellule(&cellule) {}

bool COperationsTableauPlage::bOpere(bool (*operation)(const STCible&)) const {
    const CVerrouEcritureDocument verrou(m_histoire.get());
    auto* ligne = m_histoire && m_cellule ? m_cellule->pclChercheAncetre<CElementW_tr>() : nullptr;
    auto* tableau = ligne ? ligne->pclChercheAncetre<CElementW_tbl>() : nullptr;
    if (!tableau) return false;
    // A row, or a cell, that a wrapper holds has no place among those that the edits count.
    const std::vector<CElementW_tr*> lignes = tableau->Lignes();
    const std::vector<CElementW_tc*> cellules = ligne->Cellules();
    const size_t rangLigne = nRang(lignes, ligne), rangCellule = nRang(cellules, m_cellule.get());
    if (rangLigne >= lignes.size() || rangCellule >= cellules.size()) return false;
    // A cell that spans columns before it moves this one past its rank.
    size_t colonne = 0;
    for (size_t i = 0; i < rangCellule; ++i) colonne += cellules[i]->nGetFusionHorizontale();
    return operation({*m_histoire, *tableau, rangLigne, colonne, m_cellule->nGetFusionHorizontale()});
}

bool COperationsTableauPlage::SupprimeLigne() {
    return bOpere([](const STCible& c) { return bSupprimeLigne(c.histoire, c.tableau, c.ligne); });
}

bool COperationsTableauPlage::InsereLigneAvant() {
    return bOpere([](const STCible& c) { return bInsereLigneCopie(c.histoire, c.tableau, c.ligne, c.ligne); });
}

bool COperationsTableauPlage::InsereLigneApres() {
    return bOpere([](const STCible& c) { return bInsereLigneCopie(c.histoire, c.tableau, c.ligne, c.ligne + 1); });
}

bool COperationsTableauPlage::SupprimeColonne() {
    return bOpere([](const STCible& c) {
        return !bLigneDecalee(c.tableau) && bSupprimeColonne(c.histoire, c.tableau, c.colonne);
    });
}

bool COperationsTableauPlage::InsereColonneAvant() {
    return bOpere([](const STCible& c) {
        return !bLigneDecalee(c.tableau) && bInsereColonneCopie(c.histoire, c.tableau, c.colonne, c.colonne);
    });
}

bool COperationsTableauPlage::InsereColonneApres() {
    return bOpere([](const STCible& c) {
        // Past the cell's last column, and modelled on it: one within it would widen the cell instead.
        return !bLigneDecalee(c.tableau) &&
               bInsereColonneCopie(c.histoire, c.tableau, c.colonne + c.etendue - 1, c.colonne + c.etendue);
    });
}

/// The table goes whole: a cell that a wrapper holds names it as well as any other.
bool COperationsTableauPlage::SupprimeTableau() {
    const CVerrouEcritureDocument verrou(m_histoire.get());
    auto* tableau = m_histoire && m_cellule ? m_cellule->pclChercheAncetre<CElementW_tbl>() : nullptr;
    return tableau && bEnregistre<CCommandeSupprimeElement>(*m_histoire, *tableau);
}

}  // namespace zo
