// graphics/painting/framed_rectangle.cpp: draws rectangles with the border and fill of an item.
#include "graphics/painting/framed_rectangle.h"

#include "graphics/geometry/path.h"
#include "platform/mul_div.h"

namespace zo {
namespace {

/// An outline covers the pixels of its right and bottom edges, so it stays inside a rectangle one pixel smaller.
CRectF RectangleContour(const CRectF& rectangle) {
    // Rounding comes before the subtraction: a width of 20.5 becomes 21, then 20.
    const CRectF arrondi = EnReels(ArrondiRectangle(rectangle));
    return {arrondi.x, arrondi.y, arrondi.largeur - 1, arrondi.hauteur - 1};
}

}  // namespace

uint8_t nOpaciteDepuisPourcent(uint32_t pourcent) {
    // The cap comes before the cast, so 250 counts as 100 and a huge unsigned value cannot turn
    // negative.
    return static_cast<uint8_t>(MulDiv(static_cast<int32_t>(std::min(pourcent, 100u)), kOpaque, 100));
}

CStylo StyloDepuisCadre(const STDescCadre& cadre, bool absolu) {
    if (!cadre.bABord()) return CStylo::Plein(kCouleurAucune, 0, 0);

    // A width of 2 at scale 1.5 gives a pen of 3, or of 2 when the drawing is absolute.
    CStylo stylo = CStylo::Plein(cadre.couleurBord, cadre.epaisseurBord * (absolu ? 1.0 : cadre.echelle),
                                 nOpaciteDepuisPourcent(cadre.opacite));
    const EStyleTrait style{cadre.styleBord};
    // Only these two styles are passed on; any other stored number keeps the solid pen made above.
    if (style == EStyleTrait::Tirets || style == EStyleTrait::Points) stylo.style = style;
    stylo.visible = 1;
    return stylo;
}

CBrosse BrosseDepuisCadre(const STDescCadre& cadre) {
    return CBrosse(cadre.couleurFond, nOpaciteDepuisPourcent(cadre.opacite));
}

void DessineRectangleCadre(const STDescCadre& cadre, IPeintre& peintre, const CRectF& rectangle, bool absolu) {
    // The outline is already whole, so this second rounding changes no value; it gives the integer
    // rectangle from which the edges are taken.
    const CXRect contour = EnBords(ArrondiRectangle(RectangleContour(rectangle)));
    CStylo stylo = StyloDepuisCadre(cadre, absolu);
    // The test sees the width after scaling: 0.5 at scale 2 also counts as 1.
    if (stylo.epaisseur == 1 && !absolu) stylo.visible = 0;

    if (cadre.bAFond()) {
        // The fill call receives the pen too, so the border needs no second call. With neither
        // fill nor border, nothing is drawn.
        peintre.vRemplitRectangle(BrosseDepuisCadre(cadre), &stylo, contour);
    } else if (cadre.bABord()) {
        peintre.vDessineRectangle(stylo, contour);
    }
}

void DessineRectangleArrondiCadre(const STDescCadre& cadre, IPeintre& peintre, const CRectF& rectangle,
                                  double diametre) {
    const CStylo stylo = StyloDepuisCadre(cadre, true);
    if (cadre.bAFond()) {
        peintre.vRemplitRectangleArrondi(BrosseDepuisCadre(cadre), &stylo, RectangleContour(rectangle), diametre);
    } else {
        // Reached without a border too; the pen from `StyloDepuisCadre` then draws nothing.
        peintre.vDessineRectangleArrondi(stylo, RectangleContour(rectangle), diametre);
    }
}

}  // namespace zo
