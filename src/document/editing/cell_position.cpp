// document/editing/cell_position.cpp: a walk that stops at the paragraph, and notes the cell on its way.
#include "document/editing/cell_position.h"

#include "document/visitors/base_visitor.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {
namespace {

class CVisiteurPositionCellule final : public CVisiteurDocument {
public:
    explicit CVisiteurPositionCellule(uint32_t position) : m_nCible(position) {}

    std::optional<STPositionParagraphe> trouve;

private:
    STEtendue Ici(const CElementOOXML& element) const { return STEtendue::De(nGetPosition(), element.nGetLongueur()); }

    EVisite vDebutParagraphe(IParagrapheDocument& paragraphe) override {
        if (Ici(paragraphe).fin <= m_nCible) return EVisite::Continue;
        trouve = {&paragraphe, Ici(paragraphe), m_cellule};
        return EVisite::Arrete;
    }

    EVisite vDebutTableau(ITableauDocument& tableau) override {
        if (Ici(tableau).fin > m_nCible) m_etendueTableau = Ici(tableau);
        return CVisiteurDocument::vDebutTableau(tableau);
    }

    EVisite vDebutCellule(ICelluleDocument& cellule) override {
        const STSuiviTableau* suivi = pclGetSuiviTableau();
        if (suivi && Ici(cellule).fin > m_nCible) Situe(*suivi, cellule);
        return CVisiteurDocument::vDebutCellule(cellule);
    }

    void Situe(const STSuiviTableau& suivi, ICelluleDocument& cellule) {
        STPositionCellule& place = m_cellule.emplace();
        place.tableau = suivi.tableau;
        place.ligne = suivi.ligne;
        place.cellule = &cellule;
        place.indiceLigne = static_cast<size_t>(suivi.indiceLigne);
        place.etendueTableau = m_etendueTableau;
        place.etendueCellule = Ici(cellule);
        // Its column counts the cells that wrappers hold before it, as the grid does; its index, only the row's own.
        place.colonne = suivi.ligne->nGetColonnesAvant();
        for (const ICelluleDocument* avant : ElementsAvecEnveloppes<CElementW_tc>(*suivi.ligne)) {
            if (avant == &cellule) break;
            place.colonne += avant->nGetFusionHorizontale();
        }
        for (const ICelluleDocument* avant : suivi.ligne->Cellules()) {
            if (avant == &cellule) break;
            ++place.indiceCellule;
        }
        place.voisine = suivi.ligne->pclGetCellule(place.indiceCellule + 1);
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
