// graphics/geometry/arc.h: arcs of ellipses whose axes are horizontal and vertical.
#pragma once

#include <optional>
#include <vector>

#include "graphics/geometry/bounds.h"
#include "graphics/geometry/matrix.h"

namespace zo {

using CTableauPointF = std::vector<CPointF>;

/// Angles are degrees, clockwise from the x axis, of the direction in which a point is seen from the centre.
struct STArc {
    CRectF boite;
    double debut = 0, balayage = 0;

    CPointF Centre() const { return {boite.x + boite.largeur / 2, boite.y + boite.hauteur / 2}; }
    CPointF PointA(double degres) const;

    /// Adds both ends, and the points of the sweep that touch the box.
    void Etend(CLimites& limites) const;
    /// Nothing when the image is no such arc, as that of a tilted ellipse.
    std::optional<STArc> Transforme(const CMatrice& matrice) const;
};

/// Cubic Béziers of a quarter turn at most: four points a piece, each with its own start.
CTableauPointF ArcEllipseVersBeziers(const STArc& arc);

}  // namespace zo
