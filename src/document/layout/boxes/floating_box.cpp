// document/layout/boxes/floating_box.cpp: draws a rule.
#include "document/layout/boxes/floating_box.h"

#include "document/layout/boxes/box_painting.h"

namespace zo {

// Fills the box's own rectangle in solid black, taking nothing but the opacity from the drawing
// parameters.
void CBoiteFilet::vDessine(IPeintre& peintre, const STParamDessin& parametres) const {
    RemplitRectangle(peintre, rectangle, kCouleurNoire, parametres.opacite);
}

}  // namespace zo
