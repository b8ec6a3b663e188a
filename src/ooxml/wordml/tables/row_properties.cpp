// ooxml/wordml/tables/row_properties.cpp: the table of `w:trPr`.
#include "ooxml/wordml/tables/row_properties.h"

#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/tables/width_forms.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsHauteur[] = {
    Attribut<&STHauteurLigne::twips, kTwips>("w:val"),
    Attribut<&STHauteurLigne::regle, kReglesHauteur>("w:hRule"),
};

constexpr STEnfant kEnfantsTrPr[] = {
    Emplacement<&CElementW_trPr::styleConditionnel>("w:cnfStyle"),
    Valeur<&CElementW_trPr::idDivision, kRenvoi>("w:divId"),
    Valeur<&CElementW_trPr::colonnesAvant>("w:gridBefore"),
    Valeur<&CElementW_trPr::colonnesApres>("w:gridAfter"),
    Propriete<&CElementW_trPr::largeurAvant>("w:wBefore", kAttributsLargeur),
    Propriete<&CElementW_trPr::largeurApres>("w:wAfter", kAttributsLargeur),
    Valeur<&CElementW_trPr::insecable>("w:cantSplit"),
    Propriete<&CElementW_trPr::hauteur>("w:trHeight", kAttributsHauteur),
    Valeur<&CElementW_trPr::enTete>("w:tblHeader"),
    Propriete<&CElementW_trPr::espacementCellules>("w:tblCellSpacing", kAttributsLargeur),
    Valeur<&CElementW_trPr::justification, kJustifications>("w:jc"),
    Valeur<&CElementW_trPr::cachee>("w:hidden"),
    Emplacement<&CElementW_trPr::insertion>("w:ins"),
    Emplacement<&CElementW_trPr::suppression>("w:del"),
};

}  // namespace

const STSchema CElementW_trPr::kSchema{.enfants = kEnfantsTrPr};

}  // namespace zo
