// document/tables/table_commands.h: adding and removing the rows and columns of a table, undoably.
//
// Each operation takes the write lock and records one command, which moves the selection and the live ranges with the
// cells. It answers false when nothing changed. Positions count rows, and the cells of each row, from 0.
#pragma once

#include <cstddef>

namespace zo {

class CElementW_tbl;
class IDocument;

/// At the end, modelled on the last row; in a table without rows, with a cell for each column.
bool bAjouteLigne(IDocument& histoire, CElementW_tbl& tableau);
/// Modelled on the row before, or on the first; refused past the place right after the last row, which has none
/// before it. A table without rows gets one row wherever the place is.
bool bInsereLigne(IDocument& histoire, CElementW_tbl& tableau, size_t position);
bool bInsereLigneCopie(IDocument& histoire, CElementW_tbl& tableau, size_t modele, size_t position);
bool bSupprimeLigne(IDocument& histoire, CElementW_tbl& tableau, size_t position);

bool bAjouteColonne(IDocument& histoire, CElementW_tbl& tableau);
bool bInsereColonne(IDocument& histoire, CElementW_tbl& tableau, size_t position);
bool bInsereColonneCopie(IDocument& histoire, CElementW_tbl& tableau, size_t modele, size_t position);
bool bSupprimeColonne(IDocument& histoire, CElementW_tbl& tableau, size_t position);

}  // namespace zo
