// document/tables/cell_grid.h: finds the cell at a row and a column of a table's grid.
#pragma once

#include "ooxml/wordml/tables/table.h"

namespace zo {

struct STCelluleGrille {
    CElementW_tc* cellule = nullptr;
    bool bCouverte = false;  ///< The place lies inside a merged cell, but not at its first row and column.
};

/// Without a cell when the table has none there. The caller holds the lock.
STCelluleGrille ChercheCelluleGrille(const CElementW_tbl& tableau, int64_t ligne, int64_t colonne);

}  // namespace zo
