// diagram/shapes/vertex.cpp: between the percentages that a vertex keeps and the coordinates that the language sees.
#include "diagram/shapes/vertex.h"

#include <algorithm>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/boxes.h"
#include "diagram/shapes/polygon.h"

namespace zo {

CDiagPoint::CDiagPoint(CDiagForme& polygone, CPointF pourcent) : m_pourcent(pourcent), m_polygone(&polygone) {}

CDiagPolygone* CDiagPoint::pclPolygoneTenant() const {
    auto* polygone = dynamic_cast<CDiagPolygone*>(m_polygone.get());
    if (!polygone) return nullptr;
    const auto& sommets = polygone->Sommets();
    return std::ranges::find(sommets, this, &Ref<CDiagPoint>::get) != sommets.end() ? polygone : nullptr;
}

void CDiagPoint::SetPourcent(CPointF pourcent) {
    if (CDiagPolygone* polygone = pclPolygoneTenant()) {
        // A step only because the polygon's snapshots hold the vertex: one that moves nothing is none.
        if (pourcent == m_pourcent) return;
        const Ref<CDiagPoint> sommet(this);
        ModifieAvecInstantane(*polygone, [sommet, pourcent](CDiagPolygone&) { sommet->m_pourcent = pourcent; });
        return;
    }
    m_pourcent = pourcent;
    if (m_polygone) m_polygone->NotifieModificationElement(EMoment::Apres);
}

CRectF CDiagPoint::GetRectangleReference() const {
    return m_polygone ? m_polygone->vGetRectangle() : CRectF{0, 0, 100, 100};
}

CPointF CDiagPoint::GetPosition() const {
    const CRectF boite = GetRectangleReference();
    return PointEnPourcents(boite, m_pourcent);
}

void CDiagPoint::SetX(double x) {
    const CRectF boite = GetRectangleReference();
    if (boite.largeur != 0) SetPourcent({(x - boite.x) * 100 / boite.largeur, m_pourcent.y});
}

void CDiagPoint::SetY(double y) {
    const CRectF boite = GetRectangleReference();
    if (boite.hauteur != 0) SetPourcent({m_pourcent.x, (y - boite.y) * 100 / boite.hauteur});
}

}  // namespace zo
