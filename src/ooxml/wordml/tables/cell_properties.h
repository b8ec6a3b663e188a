// ooxml/wordml/tables/cell_properties.h: the properties of a table cell.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/values/codes.h"
#include "ooxml/wordml/properties/conditional_style.h"
#include "ooxml/wordml/properties/shading.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

class CElementW_tcPr final : public CElementDecrit<CElementW_tcPr, ETypeElement::W_tcPr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_cnfStyle> styleConditionnel;
    std::optional<STLargeur> largeur;
    std::optional<int32_t> colonnes;
    EFusion fusionHorizontale = EFusion::Aucune;
    /// The cell's length and the table's conditional formats depend on it.
    EFusion fusionVerticale = EFusion::Aucune;
    CEnfant<CBorduresTableau> bordures;
    CEnfant<CElementW_shd> trame;
    std::optional<bool> sansRetour;
    CEnfant<CMargesCellule> marges;
    EDirectionTexte direction = EDirectionTexte::Aucune;
    std::optional<bool> texteAjuste;
    EAlignementVertical alignementVertical = EAlignementVertical::Aucun;
    std::optional<bool> marqueCachee;

    CElementW_Bordure* pclGetBordure(ECoteBordure cote) const {
        return bordures ? bordures->pclGetBordure(cote) : nullptr;
    }
    /// Replaces the border of the same side.
    void AjouteBordure(std::unique_ptr<CElementW_Bordure> bordure) {
        Assure(bordures, ETypeElement::W_tcBorders).vAjouteEnfant(std::move(bordure));
    }
    /// Takes from `seconde` each property that this one leaves out, the attributes that it lacks, and the children that
    /// no field holds.
    void PrendManquantes(CElementW_tcPr& seconde);
    /// A second w:tcBorders or w:tcMar, which a valid file never has, gives the first the sides that it lacks.
    void vAjouteEnfant(ElementPossede enfant) override;
};

}  // namespace zo
