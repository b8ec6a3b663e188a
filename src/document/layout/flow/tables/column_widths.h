// document/layout/flow/tables/column_widths.h: fits the columns of a table to what its cells need, in pixels.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace zo {

struct STBesoinCellule {
    size_t ligne = 0;
    size_t colonne = 0;
    size_t nColonnes = 1;
    bool bCouverte = false;              ///< By a cell above.
    std::optional<double> imposee = {};  ///< The width that the document gives it.
    double preferee = 0;                 ///< The extent of its content.
    double minimale = 0;                 ///< What cannot be broken in its content.
    double marges = 0;
};

/// The width of each column. `cellules` are in the document's order; `grille` is the table's own, and may be short.
std::vector<double> AjusteLargeursColonnes(std::span<const STBesoinCellule> cellules, double disponible,
                                           std::span<const double> grille);

double dSomme(std::span<const double> largeurs);

}  // namespace zo
