// ooxml/wordml/tables/cell_properties.cpp: the table of `w:tcPr`.
#include "ooxml/wordml/tables/cell_properties.h"

#include "ooxml/values/vocabularies.h"
#include "ooxml/wordml/tables/property_merge.h"
#include "ooxml/wordml/tables/width_forms.h"

namespace zo {
namespace {

// Ties the fields of a cell's properties to their XML elements, and merges repeated properties so
// that the first given wins. A repeated border or margin set is merged as it arrives, in
// `vAjouteEnfant`; a whole second `w:tcPr` is merged by `PrendManquantes`, which the cell calls
// when it already has one. A `w:hMerge` or `w:vMerge` without a value reads as "continue".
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

void CElementW_tcPr::vAjouteEnfant(ElementPossede enfant) {
    if (!bPrendCotesSecondeSerie(*this, *enfant, ETypeElement::W_tcBorders, ETypeElement::W_tcMar))
        CElementDecrit::vAjouteEnfant(std::move(enfant));
}

void CElementW_tcPr::PrendManquantes(CElementW_tcPr& seconde) {
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    // Borders and margins are merged side by side before the fields are taken whole. If the first
    // set has only a top border and the second a top and a left, the first keeps its top and gains
    // the left; `prend(bordures, ...)` below matters only when the first has no borders at all.
    PrendCotesBorduresEtMarges(*this, seconde);
    prend(styleConditionnel, seconde.styleConditionnel);
    prend(largeur, seconde.largeur);
    prend(colonnes, seconde.colonnes);
    prend(fusionHorizontale, seconde.fusionHorizontale);
    prend(fusionVerticale, seconde.fusionVerticale);
    prend(bordures, seconde.bordures);
    prend(trame, seconde.trame);
    prend(sansRetour, seconde.sansRetour);
    prend(marges, seconde.marges);
    prend(direction, seconde.direction);
    prend(texteAjuste, seconde.texteAjuste);
    prend(alignementVertical, seconde.alignementVertical);
    prend(marqueCachee, seconde.marqueCachee);
    // Covers only attributes and children that no field holds, so a new field needs its own
    // `prend` line above.
    PrendResteManquant(*this, seconde);
}

}  // namespace zo
