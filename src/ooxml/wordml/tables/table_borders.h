// ooxml/wordml/tables/table_borders.h: the borders of a table or of a cell.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/wordml/properties/border.h"

namespace zo {

constexpr bool bEstCoteExterieur(ECoteBordure cote) {
    return cote >= ECoteBordure::Haut && cote <= ECoteBordure::Droite;
}

/// `w:tblBorders` or `w:tcBorders`. A border keeps the name that it was read under.
class CBorduresTableau final : public CElementDecrit<CBorduresTableau, ETypeElement::Variable, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    using CElementDecrit::CElementDecrit;

    /// Only a cell has diagonals: a table's are dropped, as readers take no such child of `w:tblBorders`.
    void vAjouteEnfant(ElementPossede enfant) override;

    CEnfant<CElementW_Bordure> haut, debut, gauche, bas, fin, droite;
    CEnfant<CElementW_Bordure> interieurHorizontal, interieurVertical, diagonaleDescendante, diagonaleMontante;

    /// "start" and "end" serve as left and right where those are missing. Null for a side without a border.
    CElementW_Bordure* pclGetBordure(ECoteBordure cote) const;
    /// Takes from `seconde` each side that this one lacks, and the alternate contents that it keeps.
    void PrendManquantes(CBorduresTableau& seconde);
};

}  // namespace zo
