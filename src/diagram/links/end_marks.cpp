// diagram/links/end_marks.cpp: one outline for each style of end.
#include "diagram/links/end_marks.h"

#include <cmath>

#include "diagram/links/link.h"
#include "diagram/links/route.h"
#include "graphics/geometry/matrix.h"

namespace zo {
namespace {

/// Turns an arrow drawn with its tip to the left. On an orthogonal link, an attached end meets its side squarely.
CMatrice OrientationFleche(const CDiagLien& lien, const CDiagExtremite& extremite) {
    // A straight link, or an end that names no anchor point, has no side to meet, so the arrow
    // follows the end's own segment: its tip points from b towards a.
    if (lien.eGetModeRoutage() == EModeRoutage::Droit ||
        extremite.nGetIdentifiant() == CDiagPointDAttache::kSansIdentifiant) {
        CPointF a, b;
        bGetSegmentExtremite(extremite, a, b, false);
        return CMatrice::Rotation(std::atan2(b.y - a.y, b.x - a.x));
    }
    // The tip is drawn towards -x and must point into the element. On the left side it is mirrored
    // to point right; below, (-1, 0) becomes (0, -1), upwards; above, it becomes (0, 1),
    // downwards. The right side needs no turn.
    switch (extremite.eGetCote()) {
        case ECoteAttache::Gauche: return CMatrice::Echelle(-1, 1);
        case ECoteAttache::Bas: return {{0, 1, 0, 1, 0, 0, 0, 0, 1}};
        case ECoteAttache::Haut: return {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
        default: return {};
    }
}

void AjouteFleche(const CDiagExtremite& extremite, CPath& chemin, bool bEncoche) {
    const CDiagLien* lien = extremite.pclGetLien();
    if (!lien) return;
    const double s = extremite.dGetTailleFleche();
    const CPointF base = GetPointBaseFleche(extremite);
    // The turn applies first, about the arrow's own origin, and the shift then brings that origin
    // to the base point; the other order would swing the arrow away from it.
    const CMatrice placement = CMatrice::Translation(base.x, base.y) * OrientationFleche(*lien, extremite);

    // With s = 8 the points are (1, 0), (2, -4), (-2, 0), (2, 4), (1, 0): notch, wing, tip, wing,
    // and the notch again to close the outline.
    std::array<CPointF, 5> contour{{{s / 8, 0}, {s / 4, -s / 2}, {-s / 4, 0}, {s / 4, s / 2}, {s / 8, 0}}};
    for (CPointF& point : contour) point = placement.Transforme(point);
    // Without the notch only wing, tip and wing remain, an open line of two strokes.
    chemin.AjoutePolyligne(bEncoche ? std::span<CPointF>(contour) : std::span(contour).subspan(1, 3));
}

void AjouteRond(CPointF centre, double rayon, CPath& chemin) {
    if (rayon <= 0) return;
    // Two half turns, the second starting where the first ends, make the full circle.
    for (const double debut : {0.0, kDemiTour})
        chemin.AjouteArc(centre.x - rayon, centre.y - rayon, 2 * rayon, 2 * rayon, debut, kDemiTour);
    chemin.FermeFigure();
}

void AjouteQuadrilatere(const std::array<CPointF, 4>& sommets, CPath& chemin) {
    chemin.AjoutePolyligne(sommets);
    // Four corners give only three sides; closing the figure draws the last.
    chemin.FermeFigure();
}

void AjouteCarre(CPointF c, double r, CPath& chemin) {
    AjouteQuadrilatere({{{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}}}, chemin);
}

void AjouteLosange(CPointF c, double r, CPath& chemin) {
    AjouteQuadrilatere({{{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}}, chemin);
}

}  // namespace

CPath MarqueExtremite(const CDiagExtremite& extremite) {
    const CPointF centre = extremite.GetPosition();
    // The arrow size is the full width of the mark: a size of 8 gives a circle, square or diamond
    // 8 across.
    const double rayon = extremite.dGetTailleFleche() / 2;
    CPath chemin;
    switch (extremite.eGetStyle()) {
        case EStyleExtremite::FlecheEncochee: AjouteFleche(extremite, chemin, true); break;
        case EStyleExtremite::Fleche: AjouteFleche(extremite, chemin, false); break;
        case EStyleExtremite::Rond: AjouteRond(centre, rayon, chemin); break;
        case EStyleExtremite::Carre: AjouteCarre(centre, rayon, chemin); break;
        case EStyleExtremite::Losange: AjouteLosange(centre, rayon, chemin); break;
        default: break;
    }
    return chemin;
}

}  // namespace zo
