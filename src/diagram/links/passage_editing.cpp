// diagram/links/passage_editing.cpp: insertion order, segment picking and magnetism of passage points.
#include "diagram/links/passage_editing.h"

#include <optional>

#include "diagram/geometry/boxes.h"
#include "diagram/geometry/segments.h"
#include "diagram/links/link.h"
#include "diagram/links/route.h"

namespace zo {
namespace {

constexpr double kPorteeMagnetisme = 10;

/// The index of a point put on the segment `a`–`b`, when one of those is an end or a passage point.
std::optional<size_t> RangSurSegment(const CDiagLien& lien, std::span<const CPointF> passages, CPointF a, CPointF b) {
    const auto bEstAuBout = [](CPointF p, const CDiagExtremite& extremite) {
        return bProches(p, extremite.GetPosition()) || bProches(p, extremite.GetPositionAncrage());
    };
    if (bEstAuBout(a, lien.Debut())) return 0;
    if (bEstAuBout(b, lien.Fin())) return passages.size();
    for (size_t i = 0; i < passages.size(); ++i) {
        if (bProches(passages[i], a)) return i + 1;
        if (bProches(passages[i], b)) return i;
    }
    return std::nullopt;
}

size_t nRangLeLongDuTrace(const CDiagLien& lien, CPointF position) {
    const CTableauPointF passages = lien.PositionsDePassage();
    CTableauPointF trace = RecalculeTraceLien(lien);
    // An end cut on its element's outline is reached from its anchor point. A free end stands there for itself: taken
    // from the origin, it would add a leg that the route does not have, and a point near that leg would go first.
    trace.insert(trace.begin(), lien.Debut().GetPositionAncrage());
    trace.push_back(lien.Fin().GetPositionAncrage());
    for (size_t i = 1; i < trace.size(); ++i) {
        if (!bPointPresSegment(position, trace[i - 1], trace[i], kToleranceTrace)) continue;
        if (const auto rang = RangSurSegment(lien, passages, trace[i - 1], trace[i])) return *rang;
    }
    return passages.size();
}

bool bContientSegment(const CTableauPointF& trace, CPointF a, CPointF b) {
    const auto bMeme = [&](CPointF u, CPointF v) { return bProches(u, a) && bProches(v, b); };
    return std::ranges::adjacent_find(trace, bMeme) != trace.end();
}

/// Snaps `point` to the L that runs level from `horizontal`, then upright to `vertical`.
bool bAimanteSurCoude(CPointF point, CPointF horizontal, CPointF vertical, CPointF& cible) {
    const CPointF coin{vertical.x, horizontal.y};
    CPointF surVerticale, surHorizontale;
    const bool bVerticale = bPointPresSegment(point, coin, vertical, kPorteeMagnetisme, &surVerticale);
    const bool bHorizontale = bPointPresSegment(point, horizontal, coin, kPorteeMagnetisme, &surHorizontale);
    if (bVerticale && bHorizontale && dDistance(surVerticale, surHorizontale) < kPorteeMagnetisme)
        cible = {surVerticale.x, surHorizontale.y};
    else if (bVerticale || bHorizontale)
        cible = bVerticale ? surVerticale : surHorizontale;
    return bVerticale || bHorizontale;
}

}  // namespace

uint32_t nInserePointDePassage(CDiagLien& lien, CPointF position) {
    lien.RecalculeLien();
    const size_t rang = nRangLeLongDuTrace(lien, position);
    lien.CreeCollectionPointsDePassage().Insere(rang, position);
    return static_cast<uint32_t>(rang);
}

bool bGetSegmentSousPoint(const CDiagLien& lien, CPointF point, STBoutSegment& a, STBoutSegment& b) {
    const CTableauPointF trace = RecalculeTraceLien(lien);
    const auto segment = std::ranges::adjacent_find(
        trace, [&](CPointF u, CPointF v) { return bPointPresSegment(point, u, v, kToleranceTrace); });
    if (segment == trace.end()) return false;

    const auto ancre = [](CPointF p, const CDiagExtremite& extremite) {
        return bProches(p, extremite.GetPosition()) ? extremite.GetPositionAncrage() : p;
    };
    a.position = ancre(segment[0], lien.Debut());
    b.position = ancre(segment[1], lien.Fin());
    int32_t index = 0;
    for (const CPointF passage : lien.PositionsDePassage()) {
        if (bProches(passage, segment[0]))
            a.index = index;
        else if (bProches(passage, segment[1]))
            b.index = index;
        ++index;
    }
    return true;
}

EMagnetisme nTesteMagnetismePointDePassage(const CDiagLien& lien, int32_t index, CPointF& cible) {
    CTableauPointF passages = lien.PositionsDePassage();
    if (index < 0 || index >= std::ssize(passages)) return EMagnetisme::Aucun;
    const CPointF point = passages[index];
    const CTableauPointF avec = TraceParPassages(lien, passages);
    passages.erase(passages.begin() + index);
    const CTableauPointF sans = TraceParPassages(lien, passages);

    // Only the run of segments that the point replaces can attract it.
    bool bDansEcart = false;
    for (size_t i = 1; i < sans.size(); ++i) {
        const CPointF u = sans[i - 1], v = sans[i];
        if (bContientSegment(avec, u, v)) {
            if (bDansEcart) break;
            continue;
        }
        bDansEcart = true;
        if (bPointPresSegment(point, u, v, kPorteeMagnetisme, &cible)) return EMagnetisme::Superflu;
        if (bAimanteSurCoude(point, u, v, cible) || bAimanteSurCoude(point, v, u, cible)) return EMagnetisme::Coude;
    }
    return EMagnetisme::Aucun;
}

}  // namespace zo
