// document/editing/cell_position.h: the paragraph, and the table cell, at a position.
#pragma once

#include <optional>

#include "document/visitors/position_records.h"
#include "document/visitors/story_root.h"

namespace zo {

/// Of the innermost table. It borrows its elements, and holds until the story changes.
struct STPositionCellule {
    ITableauDocument* tableau = nullptr;
    ILigneDocument* ligne = nullptr;
    ICelluleDocument* cellule = nullptr;
    ICelluleDocument* voisine = nullptr;  ///< The next of its row, or of a wrapper in it; null for the last.
    size_t indiceLigne = 0;
    size_t colonne = 0;  ///< Of the grid: what the row leaves empty, and the cells before it span.
    STEtendue etendueTableau;
    STEtendue etendueCellule;
};

struct STPositionParagraphe {
    IParagrapheDocument* paragraphe = nullptr;
    STEtendue etendue;  ///< From its label to after its mark.
    std::optional<STPositionCellule> cellule;
};

/// The caller holds the lock. Nothing past the end of the story.
std::optional<STPositionParagraphe> ChercheParagraphe(const CRacineHistoire& racine, uint32_t position);

/// Nothing outside a table.
inline std::optional<STPositionCellule> ChercheCellule(const CRacineHistoire& racine, uint32_t position) {
    const auto paragraphe = ChercheParagraphe(racine, position);
    return paragraphe ? paragraphe->cellule : std::nullopt;
}

}  // namespace zo
