// document/objects/tables/cell_object.h: docCellule, one place of a table's grid.
#pragma once

#include "document/objects/document_object.h"
#include "document/visitors/position_records.h"
#include "ooxml/wordml/tables/cell.h"

namespace zo {

struct STPlaceCelluleVM {
    Poignee<CElementW_tc> cellule;
    int64_t ligne = -1;  ///< As it was asked for, from 0, like the column.
    int64_t colonne = -1;
    bool bCouverte = false;        ///< The place lies inside a merged cell, but not at its first row and column.
    Ref<IElementVM> miseEnPage{};  ///< Kept once made, since its borders and background act through it.
};

/// `pclCreeAttache<CDocCelluleVM>(histoire, STPlaceCelluleVM{c.cellule, c.indiceLigne, c.indiceCellule})`.
class CDocCelluleVM final : public CObjetDocument<CDocCelluleVM, ETypeModele::DocCellule, STPlaceCelluleVM, IModeleVM> {
public:
    /// Null once the cell has left its story. The caller holds the lock.
    CElementW_tc* pclGetCellule() const;

    /// From 1; 0 when unbound.
    int64_t nGetLigne() const { return Cible().ligne + 1; }
    int64_t nGetColonne() const { return Cible().colonne + 1; }
    bool bEstCouverte() const { return Cible().bCouverte; }
    /// The columns and the rows that the cell spans; 0 for a covered place.
    uint32_t nGetFusionHorizontale() const { return nFusion(&CElementW_tc::nGetFusionHorizontale); }
    uint32_t nGetFusionVerticale() const { return nFusion(&CElementW_tc::nGetFusionVerticale); }

    /// A docFragment over the cell's text, with its last paragraph mark.
    Ref<IElementVM> piGetContenu() const;
    /// A docMiseEnPage.
    Ref<IElementVM> piGetMiseEnPage();

private:
    uint32_t nFusion(uint32_t (CElementW_tc::*fusion)() const) const;
};

/// The docCellule of a context; an unbound one, with an error, outside any cell.
Ref<IElementVM> pclCreeDocCelluleVM(IDocument* histoire, const STContextePosition& contexte, CXError& erreur);

}  // namespace zo
