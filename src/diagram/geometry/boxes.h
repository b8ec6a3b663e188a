// diagram/geometry/boxes.h: small operations on the boxes of elements, in diagram units of 1/96 inch.
#pragma once

#include <cmath>

#include "abi/geometry.h"
#include "runtime/rounding.h"

namespace zo {

/// At this resolution and a zoom of 100, a diagram unit is a pixel.
inline constexpr int32_t kUnitesParPouce = 96;

/// Two coordinates closer than this are the same.
inline constexpr double kEpsilonDiagramme = 1e-6;

inline bool bProches(double a, double b) {
    return std::abs(a - b) < kEpsilonDiagramme;
}
inline bool bProches(CPointF a, CPointF b) {
    return bProches(a.x, b.x) && bProches(a.y, b.y);
}

constexpr CPointF OrigineBoite(const CRectF& boite) {
    return {boite.x, boite.y};
}
constexpr CPointF CentreBoite(const CRectF& boite) {
    return {boite.x + boite.largeur / 2, boite.y + boite.hauteur / 2};
}

/// `pourcent` percent of `longueur`. The product comes first, unless it overflows where the share does not.
inline double dPartEnPourcents(double longueur, double pourcent) {
    const double part = longueur * pourcent / 100;
    return std::isfinite(part) ? part : longueur * (pourcent / 100);
}
/// How many percent of `longueur` `part` is, the same way.
inline double dPourcentsDe(double part, double longueur) {
    const double pourcent = part * 100 / longueur;
    return std::isfinite(pourcent) ? pourcent : part / longueur * 100;
}

/// The point that lies `pourcent` percent of the box's width and height from its top-left corner.
inline CPointF PointEnPourcents(const CRectF& boite, CPointF pourcent) {
    return {boite.x + dPartEnPourcents(boite.largeur, pourcent.x),
            boite.y + dPartEnPourcents(boite.hauteur, pourcent.y)};
}

/// The left and top edges are inside, the right and bottom ones are not.
constexpr bool bPointDansBoite(CPointF p, const CRectF& boite) {
    return boite.x <= p.x && p.x < boite.dDroite() && boite.y <= p.y && p.y < boite.dBas();
}

/// With `marge` more on each side.
constexpr CRectF BoiteElargie(const CRectF& boite, double marge) {
    return {boite.x - marge, boite.y - marge, boite.largeur + 2 * marge, boite.hauteur + 2 * marge};
}
constexpr CRectF BoiteDecalee(const CRectF& boite, double dx, double dy) {
    return {boite.x + dx, boite.y + dy, boite.largeur, boite.hauteur};
}
constexpr CRectF BoiteCentree(const CRectF& boite, CPointF centre) {
    return {centre.x - boite.largeur / 2, centre.y - boite.hauteur / 2, boite.largeur, boite.hauteur};
}

/// The box grown to hold `autre` too. Unlike `UnionRectangles`, it counts a box without area, as a group counts a child
/// of no size at its place. The far sides reach out first, then the near ones, each side growing by what it lacks: a
/// box grown only to the left keeps its width plus the step, not its right edge less the new left one, which is often
/// a last digit off.
constexpr CRectF BoiteEnglobante(CRectF boite, const CRectF& autre) {
    if (autre.dDroite() > boite.dDroite()) boite.largeur = autre.dDroite() - boite.x;
    if (autre.dBas() > boite.dBas()) boite.hauteur = autre.dBas() - boite.y;
    if (boite.x > autre.x) {
        boite.largeur += boite.x - autre.x;
        boite.x = autre.x;
    }
    if (boite.y > autre.y) {
        boite.hauteur += boite.y - autre.y;
        boite.y = autre.y;
    }
    return boite;
}

/// Each edge cut towards zero.
inline CXRect BordsTronques(const CRectF& boite) {
    return {nEntierBorne(boite.x), nEntierBorne(boite.y), nEntierBorne(boite.dDroite()), nEntierBorne(boite.dBas())};
}

}  // namespace zo
