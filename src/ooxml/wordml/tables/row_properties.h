// ooxml/wordml/tables/row_properties.h: the properties of a table row.
#pragma once

#include "ooxml/tree/container.h"
#include "ooxml/values/codes.h"
#include "ooxml/wordml/properties/conditional_style.h"
#include "ooxml/wordml/properties/revision_marks.h"
#include "ooxml/wordml/tables/widths.h"

namespace zo {

struct STHauteurLigne {
    std::optional<CLongueur<uint32_t>> twips;
    ERegleHauteur regle = ERegleHauteur::Aucune;
};

class CElementW_trPr final : public CElementDecrit<CElementW_trPr, ETypeElement::W_trPr, CConteneurOOXML> {
public:
    static const STSchema kSchema;

    CEnfant<CElementW_cnfStyle> styleConditionnel;
    CRenvoi idDivision;  ///< Of the division of a web page that holds it.
    std::optional<int32_t> colonnesAvant;
    std::optional<int32_t> colonnesApres;
    std::optional<STLargeur> largeurAvant;
    std::optional<STLargeur> largeurApres;
    std::optional<bool> insecable;
    std::optional<STHauteurLigne> hauteur;
    std::optional<bool> enTete;
    std::optional<STLargeur> espacementCellules;
    std::optional<EJustification> justification;
    std::optional<bool> cachee;
    CEnfant<CElementW_insMarque> insertion;
    CEnfant<CElementW_delMarque> suppression;

    /// Takes from `seconde` each property that this one leaves out, the attributes that it lacks, and the children that
    /// no field holds.
    void PrendManquantes(CElementW_trPr& seconde);
};

}  // namespace zo
