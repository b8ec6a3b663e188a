// diagram/geometry/intersections.cpp: a segment against lines, ellipses, Bézier curves, paths and boxes.
#include "diagram/geometry/intersections.h"

#include <cmath>
#include <functional>

#include "diagram/geometry/boxes.h"
#include "diagram/model/elements/element.h"

namespace zo {
namespace {

using TRacines = std::array<double, 3>;

/// How far beyond an end of a curve a root still counts as that end.
constexpr double kBordUnite = 1e-9;
/// Below this share of the others, a leading coefficient is rounding noise and dividing by it ruins the roots.
constexpr double kCoefficientNegligeable = 1e-6;

/// The points for which a·x + b·y + c is zero.
struct STDroite {
    double a, b, c;

    // Both ends give zero here. When `p` equals `q`, all three coefficients are zero and so is the
    // value for each point, so such a line never rules anything out.
    STDroite(CPointF p, CPointF q) : a(q.y - p.y), b(p.x - q.x), c(q.x * p.y - p.x * q.y) {}

    // The sign of a·x + b·y + c tells the side. A point exactly on the line gives zero and counts
    // as on neither side, so segments that merely touch are not rejected.
    bool bLaisseDuMemeCote(CPointF p, CPointF q) const {
        const double rp = a * p.x + b * p.y + c, rq = a * q.x + b * q.y + c;
        return rp != 0 && rq != 0 && (rp < 0) == (rq < 0);
    }
};

bool bDansUnite(double t) {
    return t >= 0 && t <= 1;
}

double dEvalue(const TCubique& cubique, double t) {
    return ((cubique[0] * t + cubique[1]) * t + cubique[2]) * t + cubique[3];
}

/// Of t³ + a·t² + b·t + c.
TRacines RacinesCardan(double a, double b, double c) {
    // These are the reduced terms of Cardan's method, and the sign of q³ + r² then tells how many
    // real roots there are.
    const double q = (3 * b - a * a) / 9, r = (9 * a * b - 27 * c - 2 * a * a * a) / 54;
    const double discriminant = q * q * q + r * r;
    if (discriminant >= 0) {
        const double s = std::cbrt(r + std::sqrt(discriminant)), t = std::cbrt(r - std::sqrt(discriminant));
        // The two cube roots are equal when the discriminant is nil, and a double root then fills
        // both slots. For t³ - 3t + 2, q = -1 and r = -1, so s = t = -1 and the roots are -2, 1
        // and 1.
        const double racineDouble = s == t ? -a / 3 - (s + t) / 2 : kSansRacine;
        return {-a / 3 + (s + t), racineDouble, racineDouble};
    }
    // A negative discriminant implies a negative `q`, so the square roots are real. Rounding may
    // still push the ratio just past 1, where `acos` would give NaN, hence the clamp.
    const double theta = std::acos(std::clamp(r / std::sqrt(-q * q * q), -1.0, 1.0));
    const auto racine = [&](int k) {
        return 2 * std::sqrt(-q) * std::cos((theta + 2 * std::numbers::pi * k) / 3) - a / 3;
    };
    return {racine(0), racine(1), racine(2)};
}

/// Of a·t² + b·t + c, in the form that still holds when `a` is zero.
TRacines RacinesQuadratiques(double a, double b, double c) {
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) return {kSansRacine, kSansRacine, kSansRacine};
    // Adding the square root with the sign of `b` avoids subtracting two nearly equal numbers. The
    // roots are then q / a and c / q. With a = 0, b = 2, c = -1, q is -2 and c / q gives 0.5, the
    // root of the linear equation.
    const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
    return {a != 0 ? q / a : kSansRacine, q != 0 && discriminant != 0 ? c / q : kSansRacine, kSansRacine};
}

void AjouteCroisementLigne(CTableauPointF& points, CPointF a, CPointF b, CPointF p, CPointF q) {
    // Collinear segments add nothing, even where they overlap.
    if (CPointF point; nIntersectionSegments(a, b, p, q, point) == EIntersection::Point) points.push_back(point);
}

/// `courbes` holds four points a curve.
void AjouteCroisementsBeziers(CTableauPointF& points, std::span<const CPointF> courbes, CPointF p, CPointF q) {
    for (; courbes.size() >= 4; courbes = courbes.subspan(4))
        for (const CPointF point : IntersectionBezierSegment(courbes.first<4>(), p, q)) points.push_back(point);
}

}  // namespace

EIntersection nIntersectionSegments(CPointF a, CPointF b, CPointF p, CPointF q, CPointF& point) {
    const STDroite d1(a, b), d2(p, q);
    // Each segment has to reach or cross the other's line. `point` is written only when the answer
    // is `Point`.
    if (d1.bLaisseDuMemeCote(p, q) || d2.bLaisseDuMemeCote(a, b)) return EIntersection::Aucune;
    const double denominateur = d1.a * d2.b - d2.a * d1.b;
    // Parallel lines that are apart were rejected by the side test, so these are on one line. The
    // segments may still be disjoint on it.
    if (denominateur == 0) return EIntersection::Colineaires;

    const double demi = std::abs(denominateur) / 2;
    // Half the denominator, added with the sign of `n`, shifts the quotient by 0.5. For
    // (0,0)–(4,4) against (0,4)–(4,0), the denominator is -32 and n is -64, so the result is -80 /
    // -32 = 2.5 where the exact crossing is at 2.
    const auto coordonnee = [&](double n) { return (n < 0 ? n - demi : n + demi) / denominateur; };
    point = {coordonnee(d1.b * d2.c - d2.b * d1.c), coordonnee(d2.a * d1.c - d1.a * d2.c)};
    return EIntersection::Point;
}

std::array<double, 3> RacinesCubiquesUnite(const TCubique& cubique) {
    const auto [a, b, c, d] = cubique;
    // A symmetrical arch has no cubic term along its axis.
    const bool bDegreTrois = std::abs(a) > kCoefficientNegligeable * std::max({std::abs(b), std::abs(c), std::abs(d)});
    TRacines racines = bDegreTrois ? RacinesCardan(b / a, c / a, d / a) : RacinesQuadratiques(b, c, d);
    // A root at an end may come out just beyond it by rounding: where a segment meets two curves at the point that
    // they share, each would then miss it.
    for (double& t : racines) {
        // A missing root, at -1, is a whole unit from the nearest end and so stays missing.
        const double borne = std::clamp(t, 0.0, 1.0);
        t = std::abs(t - borne) <= kBordUnite ? borne : kSansRacine;
    }
    // The flag comes first in the key, since -1 would otherwise sort ahead of the real roots.
    // Callers may stop at the first missing one.
    std::ranges::sort(racines, {}, [](double t) { return std::pair(t == kSansRacine, t); });
    return racines;
}

TCubique CoefficientsBezier(double p0, double p1, double p2, double p3) {
    // The powers of t, highest first: t = 0 gives `p0`, and the four terms add up to `p3` at t =
    // 1. Coordinates 0, 1, 1, 0 give 0, -3, 3, 0, with no cubic term.
    return {-p0 + 3 * p1 - 3 * p2 + p3, 3 * p0 - 6 * p1 + 3 * p2, -3 * p0 + 3 * p1, p0};
}

CTableauPointF IntersectionEllipseSegment(const CRectF& boite, CPointF p, CPointF q) {
    // A flat box would divide by zero below, and so would a segment of no length, whose `a` is
    // nil.
    if (boite.largeur == 0 || boite.hauteur == 0 || p == q) return {};
    const double rx2 = boite.largeur * boite.largeur / 4, ry2 = boite.hauteur * boite.hauteur / 4;
    const double px = p.x - CentreBoite(boite).x, py = p.y - CentreBoite(boite).y;
    const double dx = q.x - p.x, dy = q.y - p.y;
    // Putting p + t·(q - p) into the ellipse's equation leaves a quadratic in t. `c` is negative
    // when `p` is inside, and the roots then have opposite signs.
    const double a = dy * dy / ry2 + dx * dx / rx2;
    const double b = 2 * py * dy / ry2 + 2 * px * dx / rx2;
    const double c = px * px / rx2 + py * py / ry2 - 1;
    const double discriminant = b * b - 4 * a * c;

    CTableauPointF points;
    const auto ajoute = [&](double t) {
        if (bDansUnite(t)) points.push_back({p.x + t * dx, p.y + t * dy});
    };
    if (discriminant >= 0) ajoute((std::sqrt(discriminant) - b) / (2 * a));
    // Strictly positive, so that a tangent point is added once. The larger t went in first, so the
    // crossing farther from `p` leads.
    if (discriminant > 0) ajoute((-b - std::sqrt(discriminant)) / (2 * a));
    return points;
}

CTableauPointF IntersectionBezierSegment(std::span<const CPointF, 4> courbe, CPointF p, CPointF q) {
    const STDroite droite(p, q);
    const TCubique x = CoefficientsBezier(courbe[0].x, courbe[1].x, courbe[2].x, courbe[3].x);
    const TCubique y = CoefficientsBezier(courbe[0].y, courbe[1].y, courbe[2].y, courbe[3].y);
    TCubique ecart;
    // The curve's coordinates put into the line's equation give one cubic in t, whose roots are
    // where the curve meets the endless line. The line's constant belongs to the last term alone.
    for (size_t i = 0; i < ecart.size(); ++i) ecart[i] = droite.a * x[i] + droite.b * y[i];
    ecart.back() += droite.c;

    CTableauPointF points;
    // When `p` equals `q`, the cubic has no term in t and yields no root, so the division below
    // never sees a nil extent.
    for (const double t : RacinesCubiquesUnite(ecart)) {
        if (t == kSansRacine) break;
        const CPointF point{dEvalue(x, t), dEvalue(y, t)};
        // Measured along the longer extent: the other may be nil, or mere rounding noise.
        const bool bSelonX = std::abs(q.x - p.x) >= std::abs(q.y - p.y);
        // The root only places the point on the line; this share of the way from `p` to `q` keeps
        // it within the segment.
        if (bDansUnite(bSelonX ? (point.x - p.x) / (q.x - p.x) : (point.y - p.y) / (q.y - p.y)))
            points.push_back(point);
    }
    return points;
}

CTableauPointF IntersectionPathSegment(const CPath& chemin, CPointF p, CPointF q) {
    CTableauPointF points;
    chemin.Parcourt([&](const STCommandePath& commande) {
        if (commande.code == ECommandePath::Arc) {
            AjouteCroisementsBeziers(points, ArcEllipseVersBeziers(commande.Arc()), p, q);
        } else if (commande.code == ECommandePath::Bezier) {
            const std::array courbe{commande.Point(0), commande.Point(1), commande.Point(2), commande.Point(3)};
            AjouteCroisementsBeziers(points, courbe, p, q);
        } else {
            // A command of fewer than two points has no side to test. Crossings with straight
            // sides carry the half-unit shift of `nIntersectionSegments`, while those with curves
            // do not.
            for (size_t i = 1; i < commande.nPoints(); ++i)
                AjouteCroisementLigne(points, commande.Point(i - 1), commande.Point(i), p, q);
        }
    });
    return points;
}

CTableauPointF IntersectionBoiteSegment(const CRectF& boite, double degres, CPointF p, CPointF q) {
    // Truncation goes towards zero: 2.6 becomes 2, and -2.6 becomes -2.
    const double gauche = std::trunc(boite.x), droite = std::trunc(boite.dDroite());
    const double haut = std::trunc(boite.y), bas = std::trunc(boite.dBas());
    const CPointF hg{gauche, haut}, bg{gauche, bas}, bd{droite, bas}, hd{droite, haut};

    CTableauPointF points;
    if (degres == 0) {
        // Answers come in the order of the sides: left, right, top, bottom. A turned box is
        // instead followed round: left, bottom, right, top.
        for (const auto& [a, b] : {std::pair{hg, bg}, {hd, bd}, {hg, hd}, {bg, bd}})
            AjouteCroisementLigne(points, a, b, p, q);
        return points;
    }
    // The centre is that of the box before its sides are cut to whole units.
    const CMatrice tour = CMatrice::RotationCentre(dEnRadians(degres), CentreBoite(boite).x, CentreBoite(boite).y);
    for (const auto& [a, b] : {std::pair{hg, bg}, {bg, bd}, {bd, hd}, {hd, hg}})
        AjouteCroisementLigne(points, tour.Transforme(a), tour.Transforme(b), p, q);
    return points;
}

CTableauPointF IntersectionContourSegment(const CDiagForme& element, CPointF p, CPointF q, const CDiagGroupe* groupe) {
    // `p` and `q` have to be in the same frame as that rectangle. Only the element's own angle is
    // applied here, and an outline other than the box plays no part.
    return IntersectionBoiteSegment(element.GetRectangleDans(groupe), element.vdGetRotation(), p, q);
}

}  // namespace zo
