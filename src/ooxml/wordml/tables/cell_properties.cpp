// ooxml/wordml/tables/cell_properties.cpp: the table of `w:tcPr`.
#include "ooxml/wordml/tables/cell_properties.h"

#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/tables/width_forms.h"

namespace zo {
namespace {

constexpr STEnfant kEnfantsTcPr[] = {
    Emplacement<&CElementW_tcPr::styleConditionnel>("w:cnfStyle"),
    Propriete<&CElementW_tcPr::largeur>("w:tcW", kAttributsLargeur),
    Valeur<&CElementW_tcPr::colonnes>("w:gridSpan"),
    Valeur<&CElementW_tcPr::fusionHorizontale, kFusions>("w:hMerge").SansValeur("continue"),
    Valeur<&CElementW_tcPr::fusionVerticale, kFusions>("w:vMerge").SansValeur("continue"),
    Emplacement<&CElementW_tcPr::bordures, ETypeElement::W_tcBorders>("w:tcBorders"),
    Emplacement<&CElementW_tcPr::trame>("w:shd"),
    Valeur<&CElementW_tcPr::sansRetour>("w:noWrap"),
    Emplacement<&CElementW_tcPr::marges, ETypeElement::W_tcMar>("w:tcMar"),
    Valeur<&CElementW_tcPr::direction, kDirectionsTexte>("w:textDirection"),
    Valeur<&CElementW_tcPr::texteAjuste>("w:tcFitText"),
    Valeur<&CElementW_tcPr::alignementVertical, kAlignementsVerticaux>("w:vAlign"),
    Valeur<&CElementW_tcPr::marqueCachee>("w:hideMark"),
};

}  // namespace

const STSchema CElementW_tcPr::kSchema{.enfants = kEnfantsTcPr};

}  // namespace zo
