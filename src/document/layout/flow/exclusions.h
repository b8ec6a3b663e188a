// document/layout/flow/exclusions.h: the rectangles of a frame that its text flows around.
#pragma once

#include <optional>
#include <vector>

#include "abi/geometry.h"

namespace zo {

/// Rounding must not make a probe overlap the edge that it was just moved to.
bool bEmpiete(const CRectF& a, const CRectF& b);

struct STExclusion {
    CRectF rectangle;
    uint32_t position = 0;  ///< Of the object that made it.
};

/// Where a probe may go.
struct STBornesSonde {
    double gauche = 0;  ///< Where a line starts.
    double droite = 0;
    double hauteurLigne = 0;
};

class CListeExclusions {
public:
    /// Leaves out an empty rectangle, and one that the same object has already made.
    void InsereExclusion(const STExclusion& exclusion);
    /// Forgets those of the objects from a position on.
    void RetireDepuis(uint32_t position);
    /// Forgets that of the object at a position.
    void RetireObjet(uint32_t position);

    /// Sorted by y, then by x.
    const std::vector<STExclusion>& Exclusions() const { return m_exclusions; }
    /// The first that a rectangle overlaps, or null.
    const CRectF* pclPremiereExclusion(const CRectF& rectangle) const;
    /// Where a probe clears them all: further right, or on a lower line past one that reaches the right edge. Nothing
    /// when it then passes that edge, unless it is `bLibre` to.
    std::optional<CPointF> PlaceSonde(CRectF sonde, const STBornesSonde& bornes, bool bLibre) const;
    /// The nearest left edge to the right of a band's start, or else `droite`.
    double dBordSuivant(const CRectF& bande, double droite) const;
    /// The bottom of the lowest; 0 without any.
    double dGetBas() const;

private:
    std::vector<STExclusion> m_exclusions;
};

}  // namespace zo
