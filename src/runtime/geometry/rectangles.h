// runtime/geometry/rectangles.h: exact operations on real rectangles, and sets of them.
#pragma once

#include <cstddef>
#include <vector>

#include "abi/geometry.h"

namespace zo {

/// Both sides are exactly 0: a line is not empty.
constexpr bool bRectangleVide(const CRectF& r) {
    return r.largeur == 0 && r.hauteur == 0;
}

/// Not when either is empty, nor when they only touch.
constexpr bool bRectanglesSeChevauchent(const CRectF& a, const CRectF& b) {
    return !bRectangleVide(a) && !bRectangleVide(b) && a.x < b.dDroite() && b.x < a.dDroite() && a.y < b.dBas() &&
           b.y < a.dBas();
}

/// All zeros when either is empty, or when they only touch.
CRectF IntersectionRectangles(const CRectF& a, const CRectF& b);
/// An empty rectangle counts for nothing.
CRectF UnionRectangles(const CRectF& a, const CRectF& b);
/// Whether `a` contains `b`, to within a millionth.
bool bContientRectangle(const CRectF& a, const CRectF& b);

/// Also serves as a stack of origins.
class CTableauRectangles : public std::vector<CRectF> {
public:
    using vector::vector;

    void SetTaille(size_t n) { resize(n); }
    /// Grows to hold an index that is past the end.
    CRectF& GetElement(size_t index);
    void EmpileRectangle(const CRectF& r) { push_back(r); }
    void DepileElement();
};

/// Which rectangles of one band, that is with the same top and bottom, become one.
enum class EFusionRegion { Voisins = 0, TouteLaBande = 1, Aucune = 2 };

struct STRegion {
    EFusionRegion fusion = EFusionRegion::Voisins;
    CTableauRectangles rectangles;
};

/// Drops what `r` covers, and merges it with at most one other. False when it has no area, or is already covered.
bool bAjouteRectangleRegion(STRegion& region, CRectF r);

}  // namespace zo
