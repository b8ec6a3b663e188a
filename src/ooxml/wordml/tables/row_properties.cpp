// ooxml/wordml/tables/row_properties.cpp: the table of `w:trPr`.
#include "ooxml/wordml/tables/row_properties.h"

#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/tables/property_merge.h"
#include "ooxml/wordml/tables/width_forms.h"

namespace zo {
namespace {

constexpr STAttribut kAttributsHauteur[] = {
    Attribut<&STHauteurLigne::twips, kTwips>("w:val"),
    Attribut<&STHauteurLigne::regle, kReglesHauteur>("w:hRule"),
};

// A field added here needs its line in `PrendManquantes` too, or the value that a second set gives
// it is lost.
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

void CElementW_trPr::PrendManquantes(CElementW_trPr& seconde) {
    // Values are moved or copied and child elements change owner, so `seconde` is not to be used
    // as a full set afterwards.
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    prend(styleConditionnel, seconde.styleConditionnel);
    prend(idDivision, seconde.idDivision);
    // Presence decides, not the value: a first set that says 0 keeps it against a second that says
    // 2.
    prend(colonnesAvant, seconde.colonnesAvant);
    prend(colonnesApres, seconde.colonnesApres);
    // Counts and widths are taken one by one, so a row may end with the count of one set and the
    // width of the other.
    prend(largeurAvant, seconde.largeurAvant);
    prend(largeurApres, seconde.largeurApres);
    prend(insecable, seconde.insecable);
    // Taken whole: a first height that gives only a rule stays without twips, even if the second
    // has them.
    prend(hauteur, seconde.hauteur);
    prend(enTete, seconde.enTete);
    prend(espacementCellules, seconde.espacementCellules);
    prend(justification, seconde.justification);
    prend(cachee, seconde.cachee);
    // The two marks may come from different sets; when the table accepts its rows' revisions,
    // their dates then decide whether the row goes.
    prend(insertion, seconde.insertion);
    prend(suppression, seconde.suppression);
    // The fields above are not among what this moves, which is why each needs its own line.
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
