// graphics/geometry/matrix.cpp: products and measures of affine matrices.
#include "graphics/geometry/matrix.h"

#include <cmath>

#include "graphics/geometry/bounds.h"

namespace zo {

// Builds and multiplies affine matrices, maps rectangles through them and reads their scale
// factors. The nine values are stored row by row, and the right-hand factor of a product acts
// first, an order on which `RotationCentre` depends.
CMatrice CMatrice::Rotation(double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {{c, -s, 0, s, c, 0, 0, 0, 1}};
}

CMatrice CMatrice::RotationCentre(double radians, double cx, double cy) {
    // Read from the right: the centre goes to the origin, the turn is made there, and the centre
    // goes back.
    return Translation(cx, cy) * Rotation(radians) * Translation(-cx, -cy);
}

CMatrice CMatrice::Multiplie(const CMatrice& a, const CMatrice& b) {
    CMatrice produit;
    for (size_t i = 0; i < 9; i += 3) {
        for (size_t j = 0; j < 3; ++j)
            produit.m[i + j] = a.m[i] * b.m[j] + a.m[i + 1] * b.m[3 + j] + a.m[i + 2] * b.m[6 + j];
    }
    return produit;
}

CRectF CMatrice::TransformeRectangle(const CRectF& r) const {
    const CPointF a = Transforme({r.x, r.y}), b = Transforme({r.dDroite(), r.dBas()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

CRectF CMatrice::RectangleEnglobant(const CRectF& r) const {
    CLimites limites;
    for (double x : {r.x, r.dDroite()}) {
        for (double y : {r.y, r.dBas()}) limites.Ajoute(Transforme({x, y}));
    }
    return limites.Rectangle();
}

bool CMatrice::bGetFacteursEchelle(double& sx, double& sy) const {
    constexpr double kTolerance = 1e-6;
    // Below the tolerance is nil; a scale must lie above it, so that one of exactly the tolerance is none.
    const auto nul = [](double v) { return std::abs(v) < kTolerance; };
    sx = sy = 0;
    // The sum is the dot product of the two columns divided by m0 · m4, so it is nil when the axes
    // stay perpendicular. The first two tests must precede it, as they keep its divisors from
    // zero.
    if (std::abs(m[0]) <= kTolerance || std::abs(m[4]) <= kTolerance || !nul(m[1] / m[4] + m[3] / m[0])) return false;

    const bool sansRotation = nul(m[1]) && nul(m[3]);
    // A turned matrix has its scale in the length of a column: a scale of 2 turned by 60 degrees
    // has m0 = 1 and m3 = 1.732, which gives 2.
    sx = sansRotation ? std::abs(m[0]) : std::copysign(std::hypot(m[0], m[3]), m[0]);
    sy = sansRotation ? std::abs(m[4]) : std::copysign(std::hypot(m[1], m[4]), m[4]);
    return true;
}

}  // namespace zo
