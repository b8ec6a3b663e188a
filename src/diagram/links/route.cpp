// diagram/links/route.cpp: straight and orthogonal routing.
#include "diagram/links/route.h"

#include "diagram/geometry/boxes.h"
#include "diagram/geometry/segments.h"
#include "diagram/links/link.h"

namespace zo {
namespace {

/// Points no further apart than this, on both axes, give no direction.
constexpr double kEcartSansDirection = 1.0;

// A reference of zero gives 0 instead of a division by zero: in a box without height, any vertical
// length counts as 0 percent. Otherwise 50 in a box of 200 gives 25.
double dEnPourcent(double longueur, double reference) {
    return reference == 0 ? 0 : longueur * 100 / reference;
}

bool bCoteHorizontal(ECoteAttache cote) {
    return cote == ECoteAttache::Gauche || cote == ECoteAttache::Droite;
}

/// Ends that face each other and are less than an arrow out of line are joined without a corner.
bool bPresqueAlignees(const CDiagLien& lien, CPointF a, CPointF b) {
    const bool bHorizontal = bCoteHorizontal(lien.Debut().eGetCote());
    if (bHorizontal != bCoteHorizontal(lien.Fin().eGetCote())) return false;
    // Each length is taken in percent of the box: the arrow's, always of its width.
    const CRectF boite = lien.BoiteStockee();
    // Only the gap across the direction of travel counts: in height for ends on left or right
    // sides, in width for the others. The comparison below is strict, so with a largest arrow of 0
    // even ends exactly in line are not joined here.
    const double ecart = bHorizontal ? dEnPourcent(a.y - b.y, boite.hauteur) : dEnPourcent(a.x - b.x, boite.largeur);
    return std::abs(ecart) < dEnPourcent(lien.dGetPlusGrandeFleche(), boite.largeur);
}

/// The corners of an orthogonal link without passage points: an L, or a Z through the middle of its box.
void AjouteCoudes(const CDiagLien& lien, CPointF a, CPointF b, CTableauPointF& trace) {
    // Unless both ends are attached, these values stand: the link leaves and arrives upright,
    // which gives the Z with a level middle part. The attachment points are read only once both
    // are known to exist.
    bool bPartHorizontal = false, bArriveVertical = true;
    if (lien.Debut().bEstAttachee() && lien.Fin().bEstAttachee()) {
        if (bPresqueAlignees(lien, a, b)) return;
        bPartHorizontal = lien.Debut().pclGetPointDAttache()->bSurBordVertical();
        bArriveVertical = lien.Fin().pclGetPointDAttache()->bSurBordHorizontal();
    }
    const CPointF milieu = CentreBoite(lien.BoiteStockee());
    // With a = (0, 0), b = (100, 40) and the middle at (50, 20), the four cases add in turn: (100,
    // 0); (50, 0) and (50, 40); (0, 20) and (100, 20); (0, 40).
    if (bPartHorizontal && bArriveVertical)
        trace.push_back({b.x, a.y});
    else if (bPartHorizontal)
        trace.insert(trace.end(), {{milieu.x, a.y}, {milieu.x, b.y}});
    else if (bArriveVertical)
        trace.insert(trace.end(), {{a.x, milieu.y}, {b.x, milieu.y}});
    else
        trace.push_back({a.x, b.y});
}

enum class EFormeSegment { Droit, HorizontalPuisVertical, SelonExtremites };

// Passage points make each orthogonal segment turn the same way, level first; without them the
// sides of the two ends decide.
EFormeSegment eFormeDesSegments(const CDiagLien& lien, bool bAvecPassages) {
    if (lien.eGetModeRoutage() != EModeRoutage::Orthogonal) return EFormeSegment::Droit;
    return bAvecPassages ? EFormeSegment::HorizontalPuisVertical : EFormeSegment::SelonExtremites;
}

// Appends both ends with the corners between them, so two points mean that no corner was needed;
// `bTraceDroitApresDeplacement` relies on that count.
void AjouteSegmentTrace(const CDiagLien& lien, CPointF a, CPointF b, EFormeSegment forme, CTableauPointF& trace) {
    trace.push_back(a);
    if (forme == EFormeSegment::HorizontalPuisVertical) trace.push_back({b.x, a.y});
    if (forme == EFormeSegment::SelonExtremites) AjouteCoudes(lien, a, b, trace);
    trace.push_back(b);
}

// Packs the kept points at the front of its own copy. Each point is measured against the last one
// kept, not its neighbour: on a level line at x = 0, 0.6 and 1.2, the second goes and the third
// stays. The trace must hold at least one point.
CTableauPointF PointsDistincts(CTableauPointF trace) {
    size_t nGardes = 1;
    for (const CPointF point : trace) {
        const CPointF dernier = trace[nGardes - 1];
        if (std::abs(point.x - dernier.x) > kEcartSansDirection || std::abs(point.y - dernier.y) > kEcartSansDirection)
            trace[nGardes++] = point;
    }
    trace.resize(nGardes);
    return trace;
}

/// The unit vector that leaves an element by `cote`; rightwards for a side that is unknown.
CPointF DirectionSortante(ECoteAttache cote) {
    switch (cote) {
        case ECoteAttache::Gauche: return {-1, 0};
        case ECoteAttache::Bas: return {0, 1};
        case ECoteAttache::Haut: return {0, -1};
        default: return {1, 0};
    }
}

}  // namespace

CTableauPointF TraceParPassages(const CDiagLien& lien, std::span<const CPointF> passages, STOptionsTrace options) {
    const auto bout = [&](const CDiagExtremite& extremite) {
        // `GetPointBaseFleche` itself asks for the route, but with default options, which take the
        // plain ends; that stops the recursion.
        return options.bBasesFleches ? GetPointBaseFleche(extremite) : extremite.GetPosition();
    };
    const EFormeSegment forme = options.bDroit ? EFormeSegment::Droit : eFormeDesSegments(lien, !passages.empty());

    CTableauPointF trace;
    // Each of the n + 1 segments gives at most 3 points when there are passages, and a lone
    // segment at most 4: 3n + 4 covers both.
    trace.reserve(3 * passages.size() + 4);
    CPointF precedent = bout(lien.Debut());
    // The exchange hands over the former point and moves on to this passage, so the last segment
    // starts at the last passage, or at the start of the link when there is none.
    for (const CPointF passage : passages)
        AjouteSegmentTrace(lien, std::exchange(precedent, passage), passage, forme, trace);
    AjouteSegmentTrace(lien, precedent, bout(lien.Fin()), forme, trace);
    return trace;
}

CTableauPointF RecalculeTraceLien(const CDiagLien& lien, STOptionsTrace options) {
    return TraceParPassages(lien, lien.PositionsDePassage(), options);
}

CTableauPointF ParcourtTrace(const CDiagLien& lien, STOptionsTrace options) {
    const CRectF boite = lien.BoiteStockee();
    CTableauPointF trace = RecalculeTraceLien(lien, options);
    for (CPointF& p : trace) p = {dEnPourcent(p.x - boite.x, boite.largeur), dEnPourcent(p.y - boite.y, boite.hauteur)};
    return trace;
}

bool bGetSegmentExtremite(const CDiagExtremite& extremite, CPointF& a, CPointF& b, bool bSauteInterieur) {
    const CDiagLien* lien = extremite.pclGetLien();
    if (!lien) return false;
    // Near-duplicates go first, so that the segment found has a length and thus a direction.
    CTableauPointF trace = PointsDistincts(RecalculeTraceLien(*lien));
    if (trace.size() < 2) return false;
    // Turned round for the arrival, the route starts at the asked end in both cases, and `b` lies
    // inwards of `a`.
    if (extremite.eGetBout() == EBoutLien::Arrivee) std::ranges::reverse(trace);

    auto suivant = trace.begin() + 1;
    if (const CDiagForme* element = bSauteInterieur ? extremite.pclGetElementAttache() : nullptr) {
        // The box grows by the arrow's size, and points are brought into the element's own frame,
        // since it may be turned. For a route E, P, Q with only Q outside, the segment is P to Q;
        // if no point is outside, the first segment stays.
        const CRectF zone = BoiteElargie(element->vGetRectangle(), extremite.dGetTailleFleche());
        const auto dehors = std::find_if(suivant, trace.end(), [&](CPointF p) {
            return !element->bDansBoiteTournee(extremite.VersRepereElement(p), zone);
        });
        if (dehors != trace.end()) suivant = dehors;
    }
    a = suivant[-1];
    b = suivant[0];
    return true;
}

CPointF GetPointBaseFleche(const CDiagExtremite& extremite) {
    const CPointF pointe = extremite.GetPosition();
    if (!extremite.bEstFleche()) return pointe;

    CPointF direction = DirectionSortante(extremite.eGetCote());
    // The side's direction serves only when there is no segment. The division is sound: the two
    // points differ by more than 1 on some axis. For a tip at (100, 50), a next point at (60, 50)
    // and a size of 12, the line stops at (97, 50).
    if (CPointF a, b; bGetSegmentExtremite(extremite, a, b, false))
        direction = {(b.x - a.x) / dDistance(a, b), (b.y - a.y) / dDistance(a, b)};
    const double recul = extremite.dGetTailleFleche() / 4;
    return {pointe.x + direction.x * recul, pointe.y + direction.y * recul};
}

bool bTraceDroitApresDeplacement(const CDiagLien& lien, CPointF decalage, EBoutLien bout) {
    // The move is tried on copies of the positions; the link itself, with its box and sides, stays
    // as it is.
    CPointF a = lien.Debut().GetPosition(), b = lien.Fin().GetPosition();
    CPointF& deplace = bout == EBoutLien::Depart ? a : b;
    deplace = {deplace.x + decalage.x, deplace.y + decalage.y};

    CTableauPointF trace;
    AjouteSegmentTrace(lien, a, b, eFormeDesSegments(lien, !lien.PointsDePassage().empty()), trace);
    const CRectF boite = lien.BoiteStockee();
    return trace.size() == 2 && (std::abs(dEnPourcent(a.x - b.x, boite.largeur)) < kEpsilonDiagramme ||
                                 std::abs(dEnPourcent(a.y - b.y, boite.hauteur)) < kEpsilonDiagramme);
}

}  // namespace zo
