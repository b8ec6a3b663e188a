// document/layout/flow/tables/cell_grid.h: the cells of a table in their places, with the borders that each draws.
#pragma once

#include <vector>

#include "document/layout/boxes/border_box.h"
#include "ooxml/tree/node.h"

namespace zo {

struct STCelluleMiseEnPage {
    ICelluleDocument* element = nullptr;
    uint32_t position = 0;
    size_t ligne = 0, colonne = 0;
    size_t nLignes = 1, nColonnes = 1;
    /// The cell that shows in its place: itself, or the one above that it is merged into.
    size_t ancre = 0;
    bool bCouverte = false;
    STBorduresModele bordures = {};
    bool bHautPartage = false;  ///< The cell above draws that edge, when the two are on one page.
};

struct STLigneGrille {
    ILigneDocument* element = nullptr;
    uint32_t position = 0;
    size_t premiere = 0, fin = 0;  ///< Its cells.
};

struct STGrilleCellules {
    /// `position` is the table's.
    STGrilleCellules(const ITableauDocument& tableau, uint32_t position);

    std::vector<STLigneGrille> lignes;
    std::vector<STCelluleMiseEnPage> cellules;
};

}  // namespace zo
