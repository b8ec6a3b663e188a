// graphics/painting/framed_rectangle.h: turns the border and fill of a drawn item into a pen and a brush.
#pragma once

#include "abi/painting/painter.h"

namespace zo {

struct STDescCadre {
    CCouleur couleurBord = kCouleurTransparente;
    double epaisseurBord = 0;
    double echelle = 1.0;    ///< Applies to the width, unless the drawing is absolute.
    uint32_t styleBord = 0;  ///< 1 dashes, 2 dots; any other is solid.
    uint32_t opacite = 100;  ///< Percent, of border and fill alike.
    CCouleur couleurFond = kCouleurTransparente;

    bool bABord() const { return epaisseurBord != 0 && couleurBord != kCouleurTransparente; }
    bool bAFond() const { return couleurFond != kCouleurTransparente; }
};

/// From percent to the painter's 0 to 255.
uint8_t nOpaciteDepuisPourcent(uint32_t pourcent);

/// Without a border, a pen that draws nothing.
CStylo StyloDepuisCadre(const STDescCadre& cadre, bool absolu);
CBrosse BrosseDepuisCadre(const STDescCadre& cadre);

void DessineRectangleCadre(const STDescCadre& cadre, IPeintre& peintre, const CRectF& rectangle, bool absolu);
/// Its border is never scaled.
void DessineRectangleArrondiCadre(const STDescCadre& cadre, IPeintre& peintre, const CRectF& rectangle,
                                  double diametre);

}  // namespace zo
