// runtime/geometry/rectangles.cpp: intersection, union, and merging by bands.
#include "runtime/geometry/rectangles.h"

#include <algorithm>
#include <cmath>

namespace zo {
namespace {

// Intersects, joins and compares real rectangles, and builds regions from them. Comparisons allow
// a small absolute tolerance, so edges that differ by rounding still count as equal.
// `bAjouteRectangleRegion` ties it together: it refuses a covered rectangle, drops those the new
// one covers, then merges it with a neighbour that `bFusionnent` accepts.
bool bProches(double a, double b) {
    constexpr double kTolerance = 1e-6;
    return std::abs(a - b) < kTolerance;
}

bool bProches(const CRectF& a, const CRectF& b) {
    return bProches(a.x, b.x) && bProches(a.y, b.y) && bProches(a.largeur, b.largeur) && bProches(a.hauteur, b.hauteur);
}

bool bFusionnent(EFusionRegion fusion, const CRectF& a, const CRectF& b) {
    if (!bProches(a.y, b.y) || !bProches(a.dBas(), b.dBas())) return false;
    // `TouteLaBande` merges even across a gap, which the result then covers; `Aucune` never
    // merges.
    if (fusion != EFusionRegion::Voisins) return fusion == EFusionRegion::TouteLaBande;
    // Spans 0 to 10 and 10 to 20 have an empty intersection, so touching sides are tested apart.
    return !bRectangleVide(IntersectionRectangles(a, b)) || bProches(a.x, b.dDroite()) || bProches(a.dDroite(), b.x);
}

}  // namespace

CRectF IntersectionRectangles(const CRectF& a, const CRectF& b) {
    if (bRectangleVide(a) || bRectangleVide(b)) return {};
    if (a.x >= b.dDroite() || b.x >= a.dDroite() || a.y >= b.dBas() || b.y >= a.dBas()) return {};
    const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.dDroite(), b.dDroite()) - x, std::min(a.dBas(), b.dBas()) - y};
}

CRectF UnionRectangles(const CRectF& a, const CRectF& b) {
    // Two empty rectangles give zeros, not the position of either.
    if (bRectangleVide(a)) return bRectangleVide(b) ? CRectF() : b;
    if (bRectangleVide(b)) return a;
    const double x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.dDroite(), b.dDroite()) - x, std::max(a.dBas(), b.dBas()) - y};
}

bool bContientRectangle(const CRectF& a, const CRectF& b) {
    return bProches(IntersectionRectangles(a, b), b);
}

CRectF& CTableauRectangles::GetElement(size_t index) {
    // May reallocate, which invalidates references taken earlier.
    if (index >= size()) resize(index + 1);
    return (*this)[index];
}

void CTableauRectangles::DepileElement() {
    if (!empty()) pop_back();
}

bool bAjouteRectangleRegion(STRegion& region, CRectF r) {
    std::vector<CRectF>& rectangles = region.rectangles;
    // Written as a negation so that a NaN side is refused too.
    if (!(r.largeur > 0 && r.hauteur > 0)) return false;
    if (std::ranges::any_of(rectangles, [&](const CRectF& e) { return bContientRectangle(e, r) || bProches(e, r); }))
        return false;
    std::erase_if(rectangles, [&](const CRectF& e) { return bContientRectangle(r, e); });

    const auto voisin =
        std::ranges::find_if(rectangles, [&](const CRectF& e) { return bFusionnent(region.fusion, e, r); });
    if (voisin != rectangles.end()) {
        const double x = std::min(voisin->x, r.x);
        // The new bounds are computed before `erase` invalidates `voisin`. Spans 0 to 10 and 8 to
        // 20 give x 0 and width 20.
        r = {x, voisin->y, std::max(voisin->dDroite(), r.dDroite()) - x, voisin->hauteur};
        rectangles.erase(voisin);
    }
    rectangles.push_back(r);
    return true;
}

}  // namespace zo
