// diagram/geometry/extent.cpp: the union of a changing set of boxes.
#include "diagram/geometry/extent.h"

#include <cmath>

#include "runtime/geometry/rectangles.h"

namespace zo {

// Testing the far edges is enough: a left or top edge that is not finite makes its far edge not
// finite too.
bool CEtendue::bCompte(const CRectF& boite) {
    return !bRectangleVide(boite) && std::isfinite(boite.dDroite()) && std::isfinite(boite.dBas());
}

void CEtendue::Compte(const CRectF& boite, ptrdiff_t difference) {
    if (!bCompte(boite)) return;
    const std::array bords{boite.x, boite.y, boite.dDroite(), boite.dBas()};
    for (size_t i = 0; i < bords.size(); ++i) {
        const auto entree = m_bords[i].try_emplace(bords[i], 0).first;
        entree->second += difference;
        // Edges without a box must go, because `Rectangle` takes the first and last keys as the
        // outermost edges.
        if (entree->second == 0) m_bords[i].erase(entree);
    }
}

CRectF CEtendue::Rectangle() const {
    const auto& [gauches, hauts, droites, bas] = m_bords;
    // The four maps fill and empty together, so one stands for all.
    if (gauches.empty()) return {};
    const double x = gauches.begin()->first, y = hauts.begin()->first;
    return {x, y, droites.rbegin()->first - x, bas.rbegin()->first - y};
}

}  // namespace zo
