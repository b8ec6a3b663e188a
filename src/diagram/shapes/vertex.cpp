// diagram/shapes/vertex.cpp: between the percentages that a vertex keeps and the coordinates that the language sees.
#include "diagram/shapes/vertex.h"

#include "diagram/geometry/boxes.h"
#include "diagram/model/elements/element.h"

namespace zo {

CDiagPoint::CDiagPoint(CDiagForme& polygone, CPointF pourcent) : m_pourcent(pourcent), m_polygone(&polygone) {}

void CDiagPoint::SetPourcent(CPointF pourcent) {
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
