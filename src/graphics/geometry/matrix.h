// graphics/geometry/matrix.h: the affine matrix, for column vectors.
#pragma once

#include <array>
#include <numbers>

#include "abi/geometry.h"

namespace zo {

/// Angles in degrees.
inline constexpr double kTour = 360, kDemiTour = 180, kQuartDeTour = 90;

constexpr double dEnRadians(double degres) {
    return degres * std::numbers::pi / kDemiTour;
}
constexpr double dEnDegres(double radians) {
    return radians * kDemiTour / std::numbers::pi;
}

/// Maps (x, y) to (m0·x + m1·y + m2, m3·x + m4·y + m5). In a product the right-hand matrix acts first.
struct CMatrice {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    static constexpr CMatrice Translation(double tx, double ty) { return {{1, 0, tx, 0, 1, ty, 0, 0, 1}}; }
    static constexpr CMatrice Echelle(double sx, double sy) { return {{sx, 0, 0, 0, sy, 0, 0, 0, 1}}; }
    /// Clockwise, since y runs downwards.
    static CMatrice Rotation(double radians);
    static CMatrice RotationCentre(double radians, double cx, double cy);
    static CMatrice Multiplie(const CMatrice& a, const CMatrice& b);

    void InitIdentite() { *this = {}; }
    void InitTranslation(double tx, double ty) { *this = Translation(tx, ty); }
    void InitEchelle(double sx, double sy) { *this = Echelle(sx, sy); }
    void InitRotation(double radians) { *this = Rotation(radians); }
    void InitRotationCentre(double radians, double cx, double cy) { *this = RotationCentre(radians, cx, cy); }

    /// Becomes this · other.
    CMatrice& Compose(const CMatrice& autre) { return *this = Multiplie(*this, autre); }

    constexpr CPointF Transforme(CPointF p) const {
        return {m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]};
    }
    /// From two opposite corners, so exact only without rotation. A mirror gives a negative size.
    CRectF TransformeRectangle(const CRectF& rectangle) const;
    /// The box of all four corners.
    CRectF RectangleEnglobant(const CRectF& rectangle) const;

    /// False, with both factors 0, when the matrix shears or turns by a right angle.
    bool bGetFacteursEchelle(double& sx, double& sy) const;
    constexpr double dDeterminant() const { return m[0] * m[4] - m[1] * m[3]; }

    friend CMatrice operator*(const CMatrice& a, const CMatrice& b) { return Multiplie(a, b); }
    bool operator==(const CMatrice&) const = default;
};

static_assert(sizeof(CMatrice) == 72);

}  // namespace zo
