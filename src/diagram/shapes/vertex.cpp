// diagram/shapes/vertex.cpp: between the percentages that a vertex keeps and the coordinates that the language sees.
#include "diagram/shapes/vertex.h"

#include <algorithm>
#include <cmath>

#include "diagram/commands/element_state.h"
#include "diagram/geometry/boxes.h"
#include "diagram/shapes/polygon.h"
#include "runtime/errors/error.h"

namespace zo {

CDiagPoint::CDiagPoint(CDiagForme& polygone, CPointF pourcent) : m_pourcent(pourcent), m_polygone(&polygone) {}

CDiagPolygone* CDiagPoint::pclPolygoneTenant() const {
    auto* polygone = dynamic_cast<CDiagPolygone*>(m_polygone.get());
    if (!polygone) return nullptr;
    const auto& sommets = polygone->Sommets();
    return std::ranges::find(sommets, this, &Ref<CDiagPoint>::get) != sommets.end() ? polygone : nullptr;
}

bool CDiagPoint::bSetPourcent(CPointF pourcent) {
    const CPointF place = PointEnPourcents(GetRectangleReference(), pourcent);
    const auto bPlace = [](double avant, double apres, double position) {
        return apres == avant || std::isfinite(position);
    };
    if (!bPlace(m_pourcent.x, pourcent.x, place.x) || !bPlace(m_pourcent.y, pourcent.y, place.y)) return false;
    if (pourcent != m_pourcent && !bPlaceDansDiagramme(place)) return false;
    SetPourcent(pourcent);
    return true;
}

void CDiagPoint::SetPourcent(CPointF pourcent) {
    if (CDiagPolygone* polygone = pclPolygoneTenant()) {
        // A step only because the polygon's snapshots hold the vertex: one that moves nothing is none.
        if (pourcent == m_pourcent) return;
        const Ref<CDiagPoint> sommet(this);
        ModifieAvecInstantane(*polygone, [sommet, pourcent](CDiagPolygone& tenant) {
            sommet->m_pourcent = pourcent;
            tenant.RecalculeLiensPointsDAttache();  // They end on the outline.
        });
        return;
    }
    if (!m_polygone) {
        m_pourcent = pourcent;
        return;
    }
    if (pourcent == m_pourcent) return;
    // Taken off its polygon, it is in none of the polygon's snapshots: its move is a step of the polygon's own, which
    // writes back where it was, and not a change that the next undo of the polygon throws away unrecorded.
    AbandonneGlisser(*m_polygone);
    const auto place = [sommet = Ref(this)](CPointF vers) {
        sommet->m_pourcent = vers;
        if (sommet->m_polygone) sommet->m_polygone->NotifieModificationElement(EMoment::Apres);
    };
    ExecuteAvecAnnulation(
        *m_polygone, [=] { place(pourcent); }, [=, avant = m_pourcent] { place(avant); });
}

void CDiagPoint::vCopieDepuis(const CDiagPoint& source, const STAppel& appel) {
    if (bSetPourcent(source.m_pourcent)) return;
    const CPointF pourcent = source.m_pourcent;
    const bool bPlaceX = std::isfinite(PointEnPourcents(GetRectangleReference(), pourcent).x);
    appel.erreur.SetErreur(EErreur::ValeurInvalide, bPlaceX ? pourcent.y : pourcent.x);
}

CRectF CDiagPoint::GetRectangleReference() const {
    return m_polygone ? m_polygone->vGetRectangle() : CRectF{0, 0, 100, 100};
}

CPointF CDiagPoint::GetPosition() const {
    const CRectF boite = GetRectangleReference();
    return PointEnPourcents(boite, m_pourcent);
}

bool CDiagPoint::bPlaceFinie(const CRectF& boite) const {
    const CPointF place = PointEnPourcents(boite, m_pourcent);
    return std::isfinite(place.x) && std::isfinite(place.y) && bPlaceDansDiagramme(place);
}

bool CDiagPoint::bPlaceDansDiagramme(CPointF place) const {
    return !m_polygone || m_polygone->bPlaceFinie({place.x, place.y, 0, 0});
}

bool CDiagPoint::bSetAxe(double CPointF::*axe, double position, double origine, double cote) {
    if (cote == 0) return true;
    CPointF pourcent = m_pourcent;
    // Far beyond a short side the percentage overflows, and an infinite one would put the polygon nowhere.
    pourcent.*axe = dPourcentsDe(position - origine, cote);
    if (!std::isfinite(pourcent.*axe)) return false;
    if (!bPlaceDansDiagramme(PointEnPourcents(GetRectangleReference(), pourcent))) return false;
    SetPourcent(pourcent);
    return true;
}

bool CDiagPoint::bSetX(double x) {
    const CRectF boite = GetRectangleReference();
    return bSetAxe(&CPointF::x, x, boite.x, boite.largeur);
}

bool CDiagPoint::bSetY(double y) {
    const CRectF boite = GetRectangleReference();
    return bSetAxe(&CPointF::y, y, boite.y, boite.hauteur);
}

}  // namespace zo
