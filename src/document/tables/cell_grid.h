// document/tables/cell_grid.h: the rows of a story's tables, and the cell at each place of their grids.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "document/story.h"
#include "ooxml/wordml/tables/table.h"

namespace zo {

struct STCelluleGrille {
    CElementW_tc* cellule = nullptr;
    bool bCouverte = false;  ///< The place lies inside a merged cell, but not at its first row and column.
};

/// A row is worked out when it is first asked for, and kept until the document changes: looking up cells one after
/// the other then costs a search in their row, and an edit costs the next look-up no more than a walk of its row did.
/// Shared by all who ask; the caller holds the story's lock.
class CIndexGrilles {
public:
    explicit CIndexGrilles(const IDocument& histoire);
    ~CIndexGrilles();

    /// Null past the last.
    CElementW_tr* pclGetLigne(const CElementW_tbl& tableau, size_t rang);
    /// Without a cell when the table has none there.
    STCelluleGrille Cellule(const CElementW_tbl& tableau, int64_t ligne, int64_t colonne);

private:
    /// Columns from `debut` to `fin` of a row, which a cell covers; the first of its columns is `debutCellule`, in the
    /// first of its rows unless `bPlusHaut`.
    struct STPlage {
        int64_t debut, fin;
        CElementW_tc* cellule;
        int64_t debutCellule;
        bool bPlusHaut;
    };
    struct STGrille;

    void OublieSiPerime();
    STGrille& GrilleDe(const CElementW_tbl& tableau);
    const std::vector<STPlage>& PlagesDe(STGrille& grille, size_t rang);

    const IDocument& m_histoire;
    std::mutex m_section;
    uint64_t m_nGeneration = 0;
    std::unordered_map<const CElementW_tbl*, std::unique_ptr<STGrille>> m_grilles;
};

CIndexGrilles& IndexGrillesDe(IDocument& histoire);

}  // namespace zo
