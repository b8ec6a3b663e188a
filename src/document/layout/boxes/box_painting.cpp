// document/layout/boxes/box_painting.cpp: the few strokes that all boxes draw with.
#include "document/layout/boxes/box_painting.h"

#include <cmath>

#include "abi/painting/painter.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/generic_brush.h"

namespace zo {

// Rounds fractional rectangles outwards to whole pixels, and fills rectangles with plain colours
// through the painter.
int32_t nPixelInferieur(double coordonnee) {
    constexpr double kLimite = 1 << 29;
    // NaN is caught first, as converting it to an integer is undefined.
    return std::isnan(coordonnee) ? 0 : static_cast<int32_t>(std::clamp(std::floor(coordonnee), -kLimite, kLimite));
}

CRectangle2D RectangleCouvrant(const CRectF& rectangle) {
    const int32_t x = nPixelInferieur(rectangle.x);
    const int32_t y = nPixelInferieur(rectangle.y);
    // Negating around the floor rounds the far edges up: from 1.2 to 3.1 gives x = 1, an end of 4
    // and a width of 3.
    return {x, y, -nPixelInferieur(-rectangle.dDroite()) - x, -nPixelInferieur(-rectangle.dBas()) - y};
}

void RemplitRectangle(IPeintre& peintre, const CRectF& rectangle, CCouleur couleur, uint8_t opacite) {
    if (!bVraieCouleur(couleur)) return;
    CPath chemin;
    chemin.AjouteRectangleF(rectangle);
    peintre.vRemplitPath(CBrosseGenerique::CBrosseGeneriqueCouleur(couleur, opacite), chemin);
}

void RemplitTrame(IPeintre& peintre, const CRectF& rectangle, const STBrossesTrame& trame, uint8_t opaciteFond) {
    // The background goes first, or it would cover the pattern.
    RemplitRectangle(peintre, rectangle, trame.fond, opaciteFond);
    RemplitRectangle(peintre, rectangle, trame.motif, kOpaque);
}

}  // namespace zo
