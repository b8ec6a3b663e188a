// diagram/shapes/oval.cpp: draws an oval, and finds where a segment crosses it.
#include "diagram/shapes/oval.h"

#include "diagram/drawing/transformed_box.h"
#include "diagram/geometry/intersections.h"
#include "graphics/painting/framed_rectangle.h"

namespace zo {

std::vector<CPointF> CDiagOvale::vIntersectionSegment(CPointF p, CPointF q, const CDiagGroupe* groupe) const {
    const CRectF boite = GetRectangleDans(groupe);
    if (vdGetRotation() == 0) return IntersectionEllipseSegment(boite, p, q);

    // The whole turn: one short of it leaves a gap along the element's own axis, through which a segment meets only
    // the far side. Where the ends meet, a crossing may be found twice; the nearest is taken all the same.
    const STArc ellipse{boite, 0, kTour};
    const CTableauPointF points = ArcEllipseVersBeziers(ellipse);
    CPath contour;
    for (size_t i = 0; i + 3 < points.size(); i += 4)
        contour.AjouteBezier(points[i], points[i + 1], points[i + 2], points[i + 3]);
    contour.Transforme(CMatrice::RotationCentre(dEnRadians(vdGetRotation()), ellipse.Centre().x, ellipse.Centre().y));
    return IntersectionPathSegment(contour, p, q);
}

void CDiagOvale::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                               const STDescCadre& cadre) {
    const CStylo stylo = StyloDepuisCadre(cadre, true);
    DessineDansBoite(peintre, transformation, boite, [&](const CRectF& place) {
        if (cadre.bAFond())
            peintre.vRemplitEllipse(BrosseDepuisCadre(cadre), &stylo, place);
        else
            peintre.vDessineEllipse(stylo, place);
    });
}

}  // namespace zo
