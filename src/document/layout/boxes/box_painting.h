// document/layout/boxes/box_painting.h: the few strokes and colour rules that all boxes draw with.
#pragma once

#include "abi/geometry.h"
#include "document/layout/boxes/shading.h"

namespace zo {

class IPeintre;

/// Not automatic, none or unset.
constexpr bool bVraieCouleur(CCouleur couleur) {
    return couleur <= kCouleurBlanche;
}
constexpr CCouleur CouleurOuBlanc(CCouleur couleur) {
    return bVraieCouleur(couleur) ? couleur : kCouleurBlanche;
}
constexpr CCouleur CouleurOuNoir(CCouleur couleur) {
    return couleur == kCouleurAutomatique ? kCouleurNoire : couleur;
}

/// The whole pixel at or before a coordinate, within bounds that leave room for sums.
int32_t nPixelInferieur(double coordonnee);
/// The whole pixels that a rectangle touches.
CRectangle2D RectangleCouvrant(const CRectF& rectangle);

/// Nothing unless the colour is a real one.
void RemplitRectangle(IPeintre& peintre, const CRectF& rectangle, CCouleur couleur, uint8_t opacite);
/// The pattern is always opaque.
void RemplitTrame(IPeintre& peintre, const CRectF& rectangle, const STBrossesTrame& trame, uint8_t opaciteFond);

}  // namespace zo
