// document/objects/tables/table_object.h: docTableau, and its collections of rows, columns and cells.
#pragma once

#include "abi/vm_collections.h"
#include "document/objects/document_object.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {

/// `pclCreeAttache<CDocTableauVM>(histoire, contexte.tableau)`.
class CDocTableauVM final
    : public CObjetDocument<CDocTableauVM, ETypeModele::DocTableau, Poignee<CElementW_tbl>, IModeleVM> {
public:
    /// Null once the table has left its story. The caller holds the lock.
    CElementW_tbl* pclGetTableau() const;

    // The collections keep nothing of the table, so they always show it as it is.

    Ref<ICollectionVM> piGetLignes() const;
    Ref<ICollectionVM> piGetColonnes() const;
    /// Subscripted by a row and a column of the grid, from 0.
    Ref<IAccesVM> piGetCellules() const;

    /// Has no reset: it stays bound to its table.
    void vReinitialise(const STAppel&) override {}
};

}  // namespace zo
