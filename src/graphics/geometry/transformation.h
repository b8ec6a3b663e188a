// graphics/geometry/transformation.h: the view transformation that layout and diagrams keep while they draw.
#pragma once

#include "graphics/geometry/matrix.h"

namespace zo {

/// A matrix, with the sums of the zooms and rotations that it was built from.
struct CTransformation2D {
    CMatrice directe;
    CMatrice rotation;  ///< The rotations alone.
    double echelleX = 1.0, echelleY = 1.0;
    double angle = 0;  ///< Degrees.

    /// These two act on what the steps so far give.
    void Translate(double dx, double dy) { directe = CMatrice::Translation(dx, dy) * directe; }
    void MetALEchelle(double sx, double sy) {
        directe = CMatrice::Echelle(sx, sy) * directe;
        echelleX *= sx;
        echelleY *= sy;
    }

    /// These two act on a point before the steps so far do.
    void TranslateApres(double dx, double dy) { directe.Compose(CMatrice::Translation(dx, dy)); }
    void TourneAutour(double degres, double cx, double cy) {
        const CMatrice tour = CMatrice::RotationCentre(dEnRadians(degres), cx, cy);
        directe.Compose(tour);
        rotation.Compose(tour);
        angle += degres;
    }

    /// False, with the rectangle unchanged, under a rotation.
    bool bTransformeRectangleSansRotation(CRectF& rectangle) const {
        if (angle != 0) return false;
        rectangle = directe.TransformeRectangle(rectangle);
        return true;
    }

    /// Under a rotation, the box of the four corners.
    CRectF TransformeRectangle(CRectF rectangle) const {
        return bTransformeRectangleSansRotation(rectangle) ? rectangle : directe.RectangleEnglobant(rectangle);
    }
};

}  // namespace zo
