// abi/geometry.h: points, sizes and rectangles, in whole device units and in reals.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zo {

struct CXPoint {
    int32_t x = 0, y = 0;
    bool operator==(const CXPoint&) const = default;
};

struct CXSize {
    int32_t largeur = 0, hauteur = 0;
    bool operator==(const CXSize&) const = default;
};

/// A rectangle by its edges; the right and bottom ones lie outside it.
struct CXRect {
    int32_t gauche = 0, haut = 0, droite = 0, bas = 0;
    bool operator==(const CXRect&) const = default;
};

/// A rectangle by its origin and size.
struct CRectangle2D {
    int32_t x = 0, y = 0, largeur = 0, hauteur = 0;
    bool operator==(const CRectangle2D&) const = default;
};

struct CPointF {
    double x = 0, y = 0;
    bool operator==(const CPointF&) const = default;
};

struct CSizeF {
    double largeur = 0, hauteur = 0;
    bool operator==(const CSizeF&) const = default;
};

struct CRectF {
    double x = 0, y = 0, largeur = 0, hauteur = 0;

    constexpr double dDroite() const { return x + largeur; }
    constexpr double dBas() const { return y + hauteur; }
    bool operator==(const CRectF&) const = default;
};

constexpr CRectF EnReels(const CRectangle2D& r) {
    return {double(r.x), double(r.y), double(r.largeur), double(r.hauteur)};
}
constexpr CRectF EnReels(const CXRect& r) {
    return {double(r.gauche), double(r.haut), double(r.droite) - r.gauche, double(r.bas) - r.haut};
}

/// An edge that 32 bits cannot hold becomes the nearest that they can.
constexpr CXRect EnBords(const CRectangle2D& r) {
    const auto bord = [](int64_t origine, int64_t taille) {
        return static_cast<int32_t>(std::clamp<int64_t>(origine + taille, INT32_MIN, INT32_MAX));
    };
    return {r.x, r.y, bord(r.x, r.largeur), bord(r.y, r.hauteur)};
}

}  // namespace zo
