// document/editing/cell_position.cpp: a walk that stops at the paragraph, and notes the cell on its way.
#include "document/editing/cell_position.h"

#include <algorithm>

#include "document/visitors/base_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

// Walks the story in order and stops at the first paragraph that ends after the target. Tables and
// cells that enclose it are met before it, so their records are ready when it is found.
class CVisiteurPositionCellule final : public CVisiteurDocument {
public:
    explicit CVisiteurPositionCellule(uint32_t position) : m_nCible(position) {}

    std::optional<STPositionParagraphe> trouve;

private:
    STEtendue Ici(const CElementOOXML& element) const { return STEtendue::De(nGetPosition(), element.nGetLongueur()); }

    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override {
        // An end is exclusive: with paragraphs at 10 to 15 and 15 to 20, position 14 gives the
        // first and 15 the second.
        if (Ici(paragraphe).fin <= m_nCible) return EVisite::Continue;
        trouve = {&paragraphe, Ici(paragraphe), m_cellule};
        return EVisite::Arrete;
    }

    EVisite vDebutTableau(ITableauDocument& tableau) override {
        // A nested table that also ends after the target replaces the outer one's span, before its
        // own cells copy it.
        if (Ici(tableau).fin > m_nCible) m_etendueTableau = Ici(tableau);
        return CVisiteurDocument::vDebutTableau(tableau);
    }

    EVisite vDebutCellule(ICelluleDocument& cellule) override {
        const STSuiviTableau* suivi = pclGetSuiviTableau();
        if (suivi && Ici(cellule).fin > m_nCible) Situe(*suivi, cellule);
        return CVisiteurDocument::vDebutCellule(cellule);
    }

    void Situe(const STSuiviTableau& suivi, ICelluleDocument& cellule) {
        // Starts again from the defaults, so nothing of an outer cell stays, and `voisine` is null
        // unless set below.
        STPositionCellule& place = m_cellule.emplace();
        place.tableau = suivi.tableau;
        place.ligne = suivi.ligne;
        place.cellule = &cellule;
        place.indiceLigne = static_cast<size_t>(suivi.indiceLigne);
        place.etendueTableau = m_etendueTableau;
        place.etendueCellule = Ici(cellule);
        // Its column and its neighbour count the cells that wrappers hold, as the grid does.
        place.colonne = suivi.ligne->nGetColonnesAvant();
        const std::vector<CElementW_tc*> cellules = ElementsAvecEnveloppes<CElementW_tc>(*suivi.ligne);
        const auto ici = std::ranges::find(cellules, &cellule);
        // After one column left empty and cells spanning 2 and 1, the column is 1 + 2 + 1 = 4.
        for (auto avant = cellules.begin(); avant != ici; ++avant) place.colonne += (*avant)->nGetFusionHorizontale();
        // The first test keeps `std::next` from stepping past the end when the cell is not in the
        // list.
        if (ici != cellules.end() && std::next(ici) != cellules.end()) place.voisine = *std::next(ici);
    }

    const uint32_t m_nCible;
    STEtendue m_etendueTableau;
    std::optional<STPositionCellule> m_cellule;
};

}  // namespace

std::optional<STPositionParagraphe> ChercheParagraphe(const CRacineHistoire& racine, uint32_t position) {
    CVisiteurPositionCellule visiteur(position);
    visiteur.nParcourtDepuis(racine, position);
    return visiteur.trouve;
}

}  // namespace zo
