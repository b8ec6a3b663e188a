// diagram/shapes/percent_outline.h: outlines that are kept in percent of their element's box, and so follow it.
#pragma once

#include "diagram/geometry/boxes.h"
#include "diagram/geometry/intersections.h"
#include "diagram/model/elements/element.h"

namespace zo {

inline CMatrice MatriceDepuisPourcents(const CRectF& boite) {
    return CMatrice::Translation(boite.x, boite.y) * CMatrice::Echelle(boite.largeur / 100, boite.hauteur / 100);
}

/// `vIntersectionSegment` for `contour`, once that is placed and turned as `element` is.
inline CTableauPointF IntersectionContourEnPourcents(const CDiagForme& element, CPath contour, CPointF p, CPointF q,
                                                     const CDiagGroupe* groupe) {
    const CRectF boite = element.GetRectangleDans(groupe);
    const CPointF centre = CentreBoite(boite);
    contour.Transforme(CMatrice::RotationCentre(dEnRadians(element.vdGetRotation()), centre.x, centre.y) *
                       MatriceDepuisPourcents(boite));
    return IntersectionPathSegment(contour, p, q);
}

}  // namespace zo
