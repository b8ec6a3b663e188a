// document/tables/cell_grid.cpp: following the spans of a row, and a vertical merge up to its first cell.
#include "document/tables/cell_grid.h"

namespace zo {
namespace {

STCelluleGrille CelluleDeLaLigne(const CElementW_tr& ligne, int64_t colonne) {
    for (CElementW_tc* cellule : ligne.Cellules()) {
        if (colonne < cellule->nGetFusionHorizontale()) return {cellule, colonne > 0};
        colonne -= cellule->nGetFusionHorizontale();
    }
    return {};
}

}  // namespace

STCelluleGrille ChercheCelluleGrille(const CElementW_tbl& tableau, int64_t ligne, int64_t colonne) {
    if (colonne < 0) return {};
    for (int64_t rang = ligne; rang >= 0; --rang) {
        const CElementW_tr* courante = tableau.pclGetLigne(static_cast<size_t>(rang));
        const auto [cellule, bCouverte] = courante ? CelluleDeLaLigne(*courante, colonne) : STCelluleGrille();
        if (!cellule || !cellule->bProlongeUneFusion()) return {cellule, bCouverte || rang != ligne};
    }
    return {};
}

}  // namespace zo
