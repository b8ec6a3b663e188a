// ooxml/wordml/properties/conditional_style.h: w:cnfStyle, the parts of a table style that applied to a paragraph, a
// row or a cell when the file was written.
#pragma once

#include <optional>
#include <string>

#include "ooxml/tree/element.h"

namespace zo {

class CElementW_cnfStyle final : public CElementDecrit<CElementW_cnfStyle, ETypeElement::W_cnfStyle> {
public:
    static const STSchema kSchema;

    std::string chiffres;  ///< The same twelve flags as binary digits, which is all that older files have.
    std::optional<bool> premiereLigne, derniereLigne, premiereColonne, derniereColonne;
    std::optional<bool> colonneImpaire, colonnePaire, ligneImpaire, lignePaire;
    std::optional<bool> hautGauche, hautDroite, basGauche, basDroite;
};

}  // namespace zo
