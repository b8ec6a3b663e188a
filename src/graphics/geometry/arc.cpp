// graphics/geometry/arc.cpp: the points, bounds and Bézier form of an arc.
#include "graphics/geometry/arc.h"

#include <cmath>

namespace zo {
namespace {

constexpr double kTolerance = 1e-9;

/// The point of the unit circle at an angle, exact on the axes. The angle is brought within a turn first, which is
/// exact, so that a vast one lies where its degrees say.
CPointF Direction(double degres) {
    const double radians = dEnRadians(std::fmod(degres, kTour));
    const CPointF p{std::cos(radians), std::sin(radians)};
    return std::fmod(degres, kQuartDeTour) == 0 ? CPointF{std::round(p.x), std::round(p.y)} : p;
}

double dAngle(CPointF direction) {
    return dEnDegres(std::atan2(direction.y, direction.x));
}

/// How far `fin` lies from `debut` when turning the way of `sens`, in as many whole turns as `sens` makes.
double dBalayage(double debut, double fin, double sens) {
    if (std::isinf(sens)) return std::copysign(kTour, sens);
    // A linear map changes a sweep by less than half a turn, which tells the right number of turns.
    return sens + std::remainder(fin - debut - sens, kTour);
}

/// A sweep of more than a turn is drawn as the whole ellipse and then the rest, so that it ends where it sweeps to,
/// where the next command of its figure starts. Bringing it within a turn would end there too, but would draw a
/// quarter of an arc of 450 degrees, and nothing of one of 720 where one of -720 gives the whole ellipse; further turns
/// would only draw over the first.
///
/// The rest runs from `debut` to `fin`, the way of the sweep: a sweep so vast that its start no longer counts beside
/// it still ends at the end that was worked out from their sum, as the current point was. Ends that meet but for
/// rounding leave no rest: one of nearly a turn would draw the ellipse twice, which an even-odd fill leaves empty.
double dBalayageTrace(double balayage, double debut, double fin) {
    if (!(std::abs(balayage) > kTour)) return balayage;
    double reste = std::fmod(fin - debut, kTour);
    if (balayage > 0 && reste < 0) reste += kTour;
    if (balayage < 0 && reste > 0) reste -= kTour;
    if (kTour - std::abs(reste) < kTolerance) reste = 0;
    return std::copysign(kTour, balayage) + reste;
}

/// The angle on the unit circle that the ellipse's stretching brings to the direction `degres`.
double dAngleParametrique(const CRectF& boite, double degres) {
    if (boite.largeur == 0 || boite.hauteur == 0) return degres;
    const CPointF d = Direction(degres);
    return dAngle({d.x * std::abs(boite.hauteur), d.y * std::abs(boite.largeur)});
}

CMatrice DepuisCercleUnite(const STArc& arc) {
    const CPointF centre = arc.Centre();
    return CMatrice::Translation(centre.x, centre.y) * CMatrice::Echelle(arc.boite.largeur / 2, arc.boite.hauteur / 2);
}

bool bNul(double v) {
    return std::abs(v) < kTolerance;
}

}  // namespace

CPointF STArc::PointA(double degres) const {
    return DepuisCercleUnite(*this).Transforme(Direction(dAngleParametrique(boite, degres)));
}

void STArc::Etend(CLimites& limites) const {
    limites.Ajoute(PointA(debut));
    limites.Ajoute(PointA(debut + balayage));
    const double premier = std::min(debut, debut + balayage);
    const double premierAxe = std::ceil(premier / kQuartDeTour) * kQuartDeTour;
    for (int i = 0; i < 4; ++i) {
        const double axe = premierAxe + i * kQuartDeTour;
        if (axe <= premier + std::abs(balayage)) limites.Ajoute(PointA(axe));
    }
}

std::optional<STArc> STArc::Transforme(const CMatrice& matrice) const {
    const auto& m = matrice.m;
    const double a = boite.largeur, b = boite.hauteur;
    const CSizeF taille{std::hypot(m[0] * a, m[1] * b), std::hypot(m[3] * a, m[4] * b)};
    const double inclinaison = (m[0] * m[3] * a * a + m[1] * m[4] * b * b) / (taille.largeur * taille.hauteur);
    if (a <= 0 || b <= 0 || matrice.dDeterminant() == 0 || !bNul(inclinaison)) return std::nullopt;

    const auto image = [&](double degres) {
        const CPointF d = Direction(degres);
        return dAngle({m[0] * d.x + m[1] * d.y, m[3] * d.x + m[4] * d.y});
    };
    const CPointF centre = matrice.Transforme(Centre());
    const double nouveauDebut = image(debut), nouvelleFin = image(debut + balayage);
    // Beyond a turn, the image sweeps as it is drawn, a turn and the rest: its start and sweep then still add up to
    // the image of the end, which a vast sweep would swallow.
    const double nouveauBalayage =
        dBalayage(nouveauDebut, nouvelleFin, matrice.dDeterminant() > 0 ? balayage : -balayage);
    return STArc{{centre.x - taille.largeur / 2, centre.y - taille.hauteur / 2, taille.largeur, taille.hauteur},
                 nouveauDebut,
                 dBalayageTrace(nouveauBalayage, nouveauDebut, nouvelleFin)};
}

CTableauPointF ArcEllipseVersBeziers(const STArc& arc) {
    const double debut = dAngleParametrique(arc.boite, arc.debut);
    const double fin = dAngleParametrique(arc.boite, arc.debut + arc.balayage);
    const double balayage = dBalayageTrace(dBalayage(debut, fin, arc.balayage), debut, fin);
    const double morceaux = std::ceil(std::abs(balayage) / kQuartDeTour - kTolerance);
    const CMatrice versEllipse = DepuisCercleUnite(arc);

    CTableauPointF points;
    for (int i = 0; i < morceaux; ++i) {
        const double pas = balayage / morceaux, k = 4.0 / 3 * std::tan(dEnRadians(pas) / 4);
        const CPointF a = Direction(debut + i * pas), b = Direction(debut + (i + 1) * pas);
        for (CPointF p : {a, {a.x - k * a.y, a.y + k * a.x}, {b.x + k * b.y, b.y - k * b.x}, b}) {
            points.push_back(versEllipse.Transforme(p));
        }
    }
    return points;
}

}  // namespace zo
