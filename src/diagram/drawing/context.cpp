// diagram/drawing/context.cpp: the clip and the rich-text context of one drawing.
#include "diagram/drawing/context.h"

#include "graphics/painting/painter_access.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

// Tells which boxes need drawing, and hands out a single rich-text context that is made on first
// need and follows the scale asked for.
bool CContexteDessinDiagramme::bEstVisible(const CRectF& boite) const {
    return !m_clip || bRectanglesSeChevauchent(boite, *m_clip);
}

IContexteDessinateurHTML* CContexteDessinDiagramme::piGetContexteTexteRiche(double echelle) {
    if (!m_texteRiche) m_texteRiche = m_fournisseur ? m_fournisseur() : piCreeContexteTexteRiche(m_peintre);
    // No factor is known at first, so a context kept from an earlier drawing gets its zoom set
    // too. It is a percentage: 1.5 becomes 150.
    if (m_texteRiche && m_dFacteur != echelle) {
        m_texteRiche->vSetZoom(echelle * 100);
        m_dFacteur = echelle;
    }
    return m_texteRiche.get();
}

}  // namespace zo
