// diagram/editor/mouse/view_operations.cpp: selecting by a band, and scrolling by hand.
#include "diagram/editor/mouse/view_operations.h"

#include "diagram/editor/editor.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

// The drag may go any way from its start: from (10, 40) to (4, 50) gives x 4, y 40, width 6,
// height 10, never a negative size.
CRectF COperationSelectionRectangle::RectangleNormalise(const STEvenementSouris& evenement) const {
    const CPointF p = Pointeur(evenement);
    return {std::min(p.x, m_depart.x), std::min(p.y, m_depart.y), std::abs(p.x - m_depart.x),
            std::abs(p.y - m_depart.y)};
}

void COperationSelectionRectangle::SetRectangleSelection(const CRectF& rectangle) {
    // The old band's area is invalidated as well as the new one, or a shrinking band would leave
    // its trace.
    m_editeur.InvalideRectangle(std::exchange(m_etat.rectangleSelection, rectangle));
    m_editeur.InvalideRectangle(rectangle);
}

void COperationSelectionRectangle::vTermine(const STEvenementSouris& evenement) {
    vAbandonne();
    // Worked out again from the release event, since the stored band has just been emptied.
    const CRectF bande = RectangleNormalise(evenement);
    ListeElements dedans;
    std::ranges::copy_if(m_editeur.Diagramme().Racine().Enfants(), back_inserter(dedans),
                         [&](const auto& element) { return bContientRectangle(bande, element->vGetRectangle()); });
    m_editeur.Selection().AjouteElements(dedans, EDemandeur::Utilisateur);
}

void COperationDefilement::vDeplace(const STEvenementSouris& evenement) {
    const CPointF depuisLeCoin = m_editeur.Vue().ConvertitDistanceEcran(evenement.point);
    // Computed afresh from the start at each move, so no error accumulates: start (100, 80) less
    // distance (30, 20) scrolls to (70, 60).
    m_editeur.Vue().SetPositionDefilement({m_depart.x - depuisLeCoin.x, m_depart.y - depuisLeCoin.y});
}

}  // namespace zo
