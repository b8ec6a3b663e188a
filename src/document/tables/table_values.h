// document/tables/table_values.h: the height of a row and the width of a column, read and undoably written.
#pragma once

#include <optional>

#include "ooxml/wordml/tables/table.h"

namespace zo {

class IDocument;

/// A value that each cell of a column has: its width in micrometres, the same in per cent, or its `ETypeLargeur`.
enum class EValeurColonne : uint32_t { Largeur = 0, Pourcentage = 1, TypeLargeur = 2 };

/// What the cell of that rank has in every row that is long enough; nothing when they differ, or there is none. The
/// caller holds the lock.
std::optional<double> ValeurCommuneColonne(const CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur);

// These take the write lock and record one command. They answer false when the value is already there, or is invalid.

/// Writes into each cell of the column, and a width into the grid too. A percentage cannot be written.
bool bEcritValeurColonne(IDocument& histoire, CElementW_tbl& tableau, size_t colonne, EValeurColonne valeur,
                         int32_t nouvelle);
/// In micrometres.
bool bEcritHauteurLigne(IDocument& histoire, CElementW_tr& ligne, int32_t hauteur);
bool bEcritRegleHauteurLigne(IDocument& histoire, CElementW_tr& ligne, int32_t regle);

}  // namespace zo
