// diagram/shapes/vertex.h: a vertex of a polygon, or a free point from which one is made.
#pragma once

#include "abi/geometry.h"
#include "module/language_object.h"
#include "runtime/handle.h"

namespace zo {

class CDiagForme;
class CDiagPolygone;

/// Its changes repaint the polygon, and are steps of it while the polygon holds the vertex: its snapshots hold the
/// vertices' places.
class CDiagPoint final : public CObjetLangage<CDiagPoint, ETypeModele::DiagPoint> {
public:
    CDiagPoint() = default;
    CDiagPoint(CDiagForme& polygone, CPointF pourcent);

    /// In percent of the polygon's box.
    CPointF GetPourcent() const { return m_pourcent; }
    void SetPourcent(CPointF pourcent);
    /// The same for the language: percentages that would put the vertex at no finite place in that box are refused,
    /// with false, and nothing changes.
    bool bSetPourcent(CPointF pourcent);

    /// The polygon's box; 100 by 100 at the origin without one.
    CRectF GetRectangleReference() const;
    /// In the frame of that box. Along a side of no length, a setter changes nothing. A place whose percentage is no
    /// finite number, however far it lies from a side too short for it, is refused: false, and nothing changes.
    CPointF GetPosition() const;
    /// Whether the vertex lies at a place that a number holds in `boite`, or in the polygon's box, and there in the
    /// diagram's frame, through the groups around the polygon.
    bool bPlaceFinie(const CRectF& boite) const;
    bool bPlaceFinie() const { return bPlaceFinie(GetRectangleReference()); }
    bool bSetX(double x);
    bool bSetY(double y);

    /// Refused as `bSetPourcent` refuses, with the module's error.
    void vCopieDepuis(const CDiagPoint& source, const STAppel& appel) override;
    void vReinitialise(const STAppel&) override { SetPourcent({}); }

private:
    friend class CDiagPolygone;

    /// The polygon that holds this vertex in its list; none for a free point or one that has left it.
    CDiagPolygone* pclPolygoneTenant() const;
    bool bSetAxe(double CPointF::*axe, double position, double origine, double cote);
    /// Whether `place`, in the polygon's parent frame, lies at one that a number holds in the diagram's.
    bool bPlaceDansDiagramme(CPointF place) const;

    CPointF m_pourcent;
    Poignee<CDiagForme> m_polygone;
};

}  // namespace zo
