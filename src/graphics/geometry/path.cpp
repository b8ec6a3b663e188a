// graphics/geometry/path.cpp: building, transforming and measuring a path.
#include "graphics/geometry/path.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include "runtime/rounding.h"

namespace zo {

// Keeps a path as a list of commands beside one flat array of numbers, builds it, transforms it
// and measures it. Each command records only where its values end, and they start where those of
// the previous command end, so the two arrays must grow together; `AjouteCommande` sees to that.
// Some functions take all their points, while the `DepuisPoint` ones and the quadratic curve start
// at `m_pointCourant` and leave it at their end.
STCommandePath CPath::Commande(size_t i) const {
    const size_t debut = i == 0 ? 0 : m_commandes[i - 1].finValeurs;
    return {m_commandes[i].code, std::span(m_valeurs).subspan(debut, m_commandes[i].finValeurs - debut)};
}

// Lets `remplit` append the values, then records the command with the size reached, so `remplit`
// need not tell how many it added.
template <class Remplit>
void CPath::AjouteCommande(ECommandePath code, const Remplit& remplit) {
    // Values that no command indexes would be taken for those of the next command: when the command finds no room,
    // its values go again.
    const size_t debut = m_valeurs.size();
    try {
        remplit();
        m_commandes.push_back({code, m_valeurs.size()});
    } catch (...) {
        m_valeurs.resize(debut);
        throw;
    }
}

void CPath::Ajoute(ECommandePath code, std::span<const double> valeurs) {
    AjouteCommande(code, [&] { m_valeurs.insert(m_valeurs.end(), valeurs.begin(), valeurs.end()); });
}

void CPath::AjoutePoints(ECommandePath code, std::span<const CPointF> points) {
    AjouteCommande(code, [&] {
        // These two have no fixed number of points, so the count comes first: three points take
        // seven values.
        if (code == ECommandePath::Polyligne || code == ECommandePath::Polygone) {
            m_valeurs.push_back(static_cast<double>(points.size()));
        }
        for (CPointF point : points) m_valeurs.insert(m_valeurs.end(), {point.x, point.y});
    });
}

void CPath::DebuteFigure() {
    Ajoute(ECommandePath::DebutFigure, {});
    // Counted only once the command is stored, so that a failed addition leaves the count right.
    ++m_nFiguresOuvertes;
}

void CPath::FermeFigure() {
    Ajoute(ECommandePath::FermeFigure, {});
    --m_nFiguresOuvertes;
}

void CPath::AjouteLignePoints(CPointF a, CPointF b) {
    AjoutePoints(ECommandePath::Ligne, std::array{a, b});
}

void CPath::AjouteArc(double x, double y, double largeur, double hauteur, double debut, double balayage) {
    Ajoute(ECommandePath::Arc, std::array{x, y, largeur, hauteur, debut, balayage});
}

void CPath::AjouteBezier(CPointF debut, CPointF controle1, CPointF controle2, CPointF fin) {
    AjoutePoints(ECommandePath::Bezier, std::array{debut, controle1, controle2, fin});
}

void CPath::AjouteRectangleF(const CRectF& r) {
    AjoutePolygone4({{{r.x, r.y}, {r.dDroite(), r.y}, {r.dDroite(), r.dBas()}, {r.x, r.dBas()}}});
}

void CPath::AjouteBezierDepuisPoint(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    AjouteBezier(m_pointCourant, {c1x, c1y}, {c2x, c2y}, {x, y});
    m_pointCourant = {x, y};
}

void CPath::AjouteBezierQuadratique(double qx, double qy, double x, double y) {
    // A quadratic curve is the cubic whose controls lie two thirds of the way from each end to its
    // own control. On one axis, ends 0 and 6 with control 3 give 2 and 4.
    const auto vers = [](double depuis, double controle) { return depuis + 2.0 / 3 * (controle - depuis); };
    AjouteBezierDepuisPoint(vers(m_pointCourant.x, qx), vers(m_pointCourant.y, qy), vers(x, qx), vers(y, qy), x, y);
}

void CPath::AjouteArcDepuisPoint(double rx, double ry, double debut, double balayage) {
    constexpr double kRayonMin = 1e-6;
    // With a radius this small nothing is added, and the current point stays where it is.
    if (std::abs(rx) < kRayonMin || std::abs(ry) < kRayonMin) return;

    // The ellipse is first centred on the origin, then shifted so that its start falls on the
    // current point. With radii of 10, a start at 0 degrees and the current point at (50, 50), the
    // box moves to (30, 40) and its centre to (40, 50); a sweep of 90 degrees then ends at (40,
    // 60).
    STArc arc{{-rx, -ry, 2 * rx, 2 * ry}, debut, balayage};
    const CPointF depart = arc.PointA(debut);
    arc.boite.x += m_pointCourant.x - depart.x;
    arc.boite.y += m_pointCourant.y - depart.y;
    AjouteArc(arc.boite.x, arc.boite.y, arc.boite.largeur, arc.boite.hauteur, debut, balayage);
    m_pointCourant = arc.PointA(debut + balayage);
}

void CPath::Affecte(const CPath& autre) {
    static_assert(std::is_nothrow_move_assignable_v<CPath>);
    // Made apart and moved in: a copy that ran out of memory halfway would leave the new commands over the old values.
    CPath copie(autre);
    // The path takes the other's contents but goes on from its own current point.
    copie.m_pointCourant = m_pointCourant;
    *this = std::move(copie);
}

void CPath::AjouteArcTransforme(const STArc& arc, const CMatrice& matrice) {
    // The image stays one arc command while its axes remain horizontal and vertical; otherwise it
    // becomes curves, one command for every four points.
    if (const auto image = arc.Transforme(matrice)) {
        const CRectF& boite = image->boite;
        return AjouteArc(boite.x, boite.y, boite.largeur, boite.hauteur, image->debut, image->balayage);
    }
    CTableauPointF points = ArcEllipseVersBeziers(arc);
    for (CPointF& point : points) point = matrice.Transforme(point);
    for (size_t i = 0; i < points.size(); i += 4) AjoutePoints(ECommandePath::Bezier, std::span(points).subspan(i, 4));
}

void CPath::Transforme(const CMatrice& matrice) {
    CPath image;
    CTableauPointF points;
    Parcourt([&](const STCommandePath& commande) {
        // An arc holds a box and angles, which cannot be mapped point by point.
        if (commande.code == ECommandePath::Arc) return image.AjouteArcTransforme(commande.Arc(), matrice);
        points.clear();
        for (size_t i = 0; i < commande.nPoints(); ++i) points.push_back(matrice.Transforme(commande.Point(i)));
        image.AjoutePoints(commande.code, points);
    });
    // The image is complete before anything is replaced, so an exception on the way leaves the
    // path unchanged. Only the commands and values move; the current point, the count of open
    // figures and `m_matrice` stay.
    m_commandes = std::move(image.m_commandes);
    m_valeurs = std::move(image.m_valeurs);
}

CRectF CPath::GetRectangleEnglobant() const {
    CLimites limites;
    Etend(limites);
    return limites.Rectangle();
}

void CPath::Etend(CLimites& limites) const {
    Parcourt([&](const STCommandePath& commande) {
        for (size_t i = 0; i < commande.nPoints(); ++i) limites.Ajoute(commande.Point(i));
        if (commande.code == ECommandePath::Arc) {
            const STArc arc = commande.Arc();
            // The corner of the box counts as well as the arc itself: a sweep from 0 to 90 degrees
            // in a box of 20 by 20 at the origin covers only 10 to 20 on both axes, but the bounds
            // start at 0.
            limites.Ajoute({arc.boite.x, arc.boite.y});
            arc.Etend(limites);
        }
    });
}

bool CPath::bMemeTrace(const CPath& autre) const {
    // The current point and the count of open figures are not compared.
    return m_commandes == autre.m_commandes && m_valeurs == autre.m_valeurs && m_matrice == autre.m_matrice;
}

CRectangle2D ArrondiRectangle(const CRectF& r) {
    // Halves go up, whatever the sign: 2.5 gives 3 and -2.5 gives -2. The size is rounded apart
    // from the position, so the right edge can differ from its own rounding: x = 0.5 with a width
    // of 0.5 gives 1 and 1, an edge at 2 and not 1.
    const auto arrondi = [](double v) { return nEntierBorne(std::floor(v + 0.5)); };
    return {arrondi(r.x), arrondi(r.y), arrondi(r.largeur), arrondi(r.hauteur)};
}

}  // namespace zo
