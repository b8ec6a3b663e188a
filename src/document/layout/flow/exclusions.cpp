// document/layout/flow/exclusions.cpp: finding room among floating objects.
#include "document/layout/flow/exclusions.h"

#include <algorithm>

#include "document/layout/flow/lengths.h"
#include "runtime/geometry/rectangles.h"

namespace zo {

// Rectangles that merely touch do not overlap. PlaceSonde counts on this when it moves a probe
// exactly to an obstacle's edge.
bool bEmpiete(const CRectF& a, const CRectF& b) {
    return bDepasse(b.dDroite(), a.x) && bDepasse(a.dDroite(), b.x) && bDepasse(b.dBas(), a.y) &&
           bDepasse(a.dBas(), b.y);
}

void CListeExclusions::InsereExclusion(const STExclusion& exclusion) {
    if (bRectangleVide(exclusion.rectangle)) return;
    const auto Coin = [](const STExclusion& e) { return std::pair(e.rectangle.y, e.rectangle.x); };
    // Keeps the list sorted by y, then x, which lets pclPremiereExclusion stop early.
    const auto place = std::ranges::lower_bound(m_exclusions, Coin(exclusion), {}, Coin);
    // Two objects placed at the same point each keep their room: the smaller does not hide the larger.
    for (auto autre = place; autre != m_exclusions.end() && Coin(*autre) == Coin(exclusion); ++autre) {
        // Both must match: an object entered twice with one rectangle counts once, while another
        // object with the same rectangle is kept.
        if (autre->position == exclusion.position && autre->rectangle == exclusion.rectangle) return;
    }
    m_exclusions.insert(place, exclusion);
}

void CListeExclusions::RetireDepuis(uint32_t position) {
    std::erase_if(m_exclusions, [position](const STExclusion& e) { return e.position >= position; });
}

void CListeExclusions::RetireObjet(uint32_t position) {
    std::erase_if(m_exclusions, [position](const STExclusion& e) { return e.position == position; });
}

// First means highest, then leftmost, not nearest. The pointer leads into the list and does not
// outlive a change to it.
const CRectF* CListeExclusions::pclPremiereExclusion(const CRectF& rectangle) const {
    for (const STExclusion& exclusion : m_exclusions) {
        // Later rectangles start no higher, so none of them can reach the probe.
        if (exclusion.rectangle.y >= rectangle.dBas()) break;
        if (bEmpiete(rectangle, exclusion.rectangle)) return &exclusion.rectangle;
    }
    return nullptr;
}

std::optional<CPointF> CListeExclusions::PlaceSonde(CRectF sonde, const STBornesSonde& bornes, bool bLibre) const {
    while (bLibre || !bDepasse(sonde.dDroite(), bornes.droite)) {
        const CRectF* obstacle = pclPremiereExclusion(sonde);
        if (!obstacle) return CPointF{sonde.x, sonde.y};
        const CRectF avant = sonde;
        if (obstacle->dDroite() < bornes.droite) {
            // Past the obstacle on the same line; the next turn tests the new place against the
            // whole list again.
            sonde.x = obstacle->dDroite();
        } else {
            sonde.x = bornes.gauche;
            // At least 1, so that a line height of 0 still moves the probe down.
            sonde.y += std::max(bornes.hauteurLigne, 1.0);
            // With lines of 20, a probe at 95 goes to 115. If an obstacle from 100 to 150 still
            // covers it at the left edge, it drops to 150.
            if (bEmpiete(sonde, *obstacle)) sonde.y = obstacle->dBas();
        }
        if (sonde == avant) break;
    }
    return std::nullopt;
}

double CListeExclusions::dBordSuivant(const CRectF& bande, double droite) const {
    for (const auto& [rectangle, position] : m_exclusions) {
        // With a band from x 50, edges at 40, 120 and 200 and a limit of 300 give 120. The order
        // by y says nothing of x, so the whole list is read.
        if (rectangle.x > bande.x && bDepasse(bande.dBas(), rectangle.y) && bDepasse(rectangle.dBas(), bande.y)) {
            droite = std::min(droite, rectangle.x);
        }
    }
    return droite;
}

double CListeExclusions::dGetBas() const {
    double bas = 0;
    // The last to start need not be the lowest to end, so the sort order is no help here.
    for (const STExclusion& exclusion : m_exclusions) bas = std::max(bas, exclusion.rectangle.dBas());
    return bas;
}

}  // namespace zo
