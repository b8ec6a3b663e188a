// document/layout/boxes/overlay_item.cpp: draws an overlay, and makes a caret blink.
#include "document/layout/boxes/overlay_item.h"

#include "abi/painting/painter.h"
#include "document/layout/boxes/box_painting.h"
#include "document/layout/boxes/page_box.h"
#include "graphics/painting/generic_brush.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

namespace {

constexpr int64_t kTicsFondu = 10;
// Phases run from 0 to 20, and 10 and 11 both give the full fade, so the caret stays invisible for
// two ticks.
constexpr int64_t kTicsCycle = 2 * kTicsFondu + 1;
/// Where the host's count starts again.
constexpr int64_t kTicsTour = 255;

// The bounds of the path are widened to whole pixels; the rectangles of the region are joined as
// they are.
CRectF Limites(const STDescSurimpression& description) {
    CRectF limites;
    if (!description.forme.bEstVide()) limites = EnReels(RectangleCouvrant(description.forme.GetRectangleEnglobant()));
    for (const CRectF& rectangle : description.region.rectangles) limites = UnionRectangles(limites, rectangle);
    return limites;
}

}  // namespace

// The limits and the opacity are read from the member, not from the parameter, which has been
// moved from. This relies on m_description being declared before both.
CElementSurimpression::CElementSurimpression(const CBoitePage& page, STDescSurimpression description)
    : m_page(page),
      m_description(std::move(description)),
      m_limites(Limites(m_description)),
      m_nOpacite(m_description.opacite) {
    // Inscribed last, once all that Clignote uses is ready. The style never changes afterwards, so
    // the destructor withdraws exactly those that were inscribed.
    if (bClignote()) m_page.Ressources().horloge.Inscrit(*this);
}

CElementSurimpression::~CElementSurimpression() {
    if (bClignote()) m_page.Ressources().horloge.Retire(*this);
}

bool CElementSurimpression::bEstCurseur() const {
    return bClignote() || m_description.style == EStyleSurimpression::CurseurLibelle;
}

// The first tick received becomes the start of the cycle, at full opacity, so each caret starts
// out visible whatever the clock's count.
bool CElementSurimpression::Clignote(int32_t tic) {
    if (!m_nPremierTic) m_nPremierTic = tic;
    // A smaller tick means that the count has started again: from 250 to 4 is 4 - 250 + 255 = 9
    // ticks.
    const int64_t ecoule = int64_t{tic} - *m_nPremierTic + (tic < *m_nPremierTic ? kTicsTour : 0);
    // The second modulo keeps the phase within 0 to 20 even when the elapsed count is negative:
    // -35 gives -14, then 7.
    const int64_t phase = (ecoule % kTicsCycle + kTicsCycle) % kTicsCycle;
    const float fondu = static_cast<float>(phase > kTicsFondu ? kTicsCycle - phase : phase) / kTicsFondu;
    // The square keeps the caret dark for longer near the start: at phase 5 the fade is 0.5 and
    // the opacity still three quarters.
    const auto opacite = static_cast<uint8_t>((1 - fondu * fondu) * kOpaque);
    // The exchange stores the new value and yields the old one in a single step; equal values, as
    // at phases 10 and 11, ask for no repaint.
    return m_nOpacite.exchange(opacite) != opacite;
}

// A pixel more on each side: the pen of an outline reaches half its width beyond the path's bounds, and a caret or
// a rectangle at a fractional place touches the pixels around it.
CRectF CElementSurimpression::RectangleRedessin() const {
    return {m_limites.x - 1, m_limites.y - 1, m_limites.largeur + 2, m_limites.hauteur + 2};
}

void CElementSurimpression::Dessine(IPeintre& peintre) const {
    const CPath& forme = m_description.forme;
    if (m_description.style == EStyleSurimpression::Contour) {
        CStylo stylo = CStylo::Plein(m_description.couleur, 1.0, m_nOpacite);
        stylo.visible = 1;
        if (!forme.bEstVide()) peintre.vDessinePath(stylo, forme);
        return;
    }
    // A blinking caret is black whatever colour its description holds.
    const auto brosse =
        CBrosseGenerique::CBrosseGeneriqueCouleur(bClignote() ? kCouleurNoire : m_description.couleur, m_nOpacite);
    if (!forme.bEstVide()) peintre.vRemplitPath(brosse, forme);
    if (!m_description.region.rectangles.empty()) peintre.vRemplitRegion(brosse, m_description.region);
}

}  // namespace zo
