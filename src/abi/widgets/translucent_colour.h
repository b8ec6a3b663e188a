// abi/widgets/translucent_colour.h: a colour with its opacity, as the widgets and their controls exchange it.
#pragma once

#include "abi/drawing_values.h"

namespace zo {

struct STCouleurTranslucide {
    uint32_t couleur;
    uint8_t opacite = ICouleurVM::kOpaque;

    static STCouleurTranslucide De(const ICouleurVM& objet) { return {objet.vnGetCouleur(), objet.vnGetOpacite()}; }
    bool operator==(const STCouleurTranslucide&) const = default;
};

}  // namespace zo
