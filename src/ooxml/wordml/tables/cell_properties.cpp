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

namespace {

// Takes `autre` from `source` into `champ` of `cible` while `champ` is left out: empty, or the code for none.
template <class T>
void PrendSiAbsent(CElementOOXML& cible, T& champ, CElementOOXML& source, T& autre) {
    if constexpr (std::is_base_of_v<CEmplacement, T>) {
        if (!champ && autre) cible.pclPlace(champ, source.pclPlace(autre, nullptr));
    } else if constexpr (std::is_enum_v<T>) {
        if (champ == T{}) champ = autre;
    } else if (!champ) {
        champ = std::move(autre);
    }
}

}  // namespace

void CElementW_tcPr::PrendManquantes(CElementW_tcPr& seconde) {
    const auto prend = [&](auto& champ, auto& autre) { PrendSiAbsent(*this, champ, seconde, autre); };
    // Borders and margins are set side by side: where both sets have them, each side that the first lacks is taken.
    if (bordures && seconde.bordures) {
        CBorduresTableau &a = *bordures, &b = *seconde.bordures;
        for (auto cote : {&CBorduresTableau::haut, &CBorduresTableau::debut, &CBorduresTableau::gauche,
                          &CBorduresTableau::bas, &CBorduresTableau::fin, &CBorduresTableau::droite,
                          &CBorduresTableau::interieurHorizontal, &CBorduresTableau::interieurVertical,
                          &CBorduresTableau::diagonaleDescendante, &CBorduresTableau::diagonaleMontante})
            PrendSiAbsent(a, a.*cote, b, b.*cote);
    }
    if (marges && seconde.marges) {
        CMargesCellule &a = *marges, &b = *seconde.marges;
        for (auto cote : {&CMargesCellule::haut, &CMargesCellule::debut, &CMargesCellule::gauche, &CMargesCellule::bas,
                          &CMargesCellule::fin, &CMargesCellule::droite})
            PrendSiAbsent(a, a.*cote, b, b.*cote);
    }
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
    for (ElementPossede& reste : seconde.RetireElements()) vAjouteEnfant(std::move(reste));
}

}  // namespace zo
