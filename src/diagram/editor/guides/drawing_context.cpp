// diagram/editor/guides/drawing_context.cpp: the guides on the editor's view.
#include "diagram/editor/guides/drawing_context.h"

#include <cmath>

#include "diagram/editor/view.h"
#include "platform/mul_div.h"
#include "runtime/rounding.h"

namespace zo {

// Maps guide geometry out of the frame of the dragged element's siblings: `m_repere` places it in
// the diagram, then the view turns it into screen coordinates or repaints it.
CXPoint CContexteDessinGuides::vPointVersEcran(int32_t x, int32_t y) const {
    return m_vue.PointDiagrammeVersEcran(m_repere.directe.Transforme({double(x), double(y)}));
}

CXRect CContexteDessinGuides::vRectangleVersEcran(const CXRect& rectangle) const {
    return m_vue.RectangleDiagrammeVersEcran(DansLeDiagramme(rectangle));
}

// Rounds up and keeps `pixels` when the quotient is no larger or not finite: 4 pixels give 8 units
// at a scale of 0.5, but stay 4 at a scale of 2.
uint32_t CContexteDessinGuides::vnLongueurDiagramme(uint32_t pixels) const {
    const double unites = std::ceil(pixels / m_vue.dGetEchelle());
    return std::isfinite(unites) && unites > pixels ? static_cast<uint32_t>(std::min<double>(unites, INT32_MAX))
                                                    : pixels;
}

void CContexteDessinGuides::vInvalideRectangle(const CXRect& rectangle) const {
    m_vue.InvalideRectangle(DansLeDiagramme(rectangle));
}

uint8_t CContexteDessinGuides::vnAppliqueOpacite(uint8_t alpha) const {
    return static_cast<uint8_t>(MulDiv(alpha, vnGetOpacite(), kOpaque));
}

}  // namespace zo
