// diagram/geometry/extent.h: the union of a changing set of boxes.
#pragma once

#include <array>
#include <cstddef>
#include <map>

#include "abi/geometry.h"

namespace zo {

/// Each change costs a logarithm. Boxes that are empty or not finite count for nothing.
class CEtendue {
public:
    void Ajoute(const CRectF& boite) { Compte(boite, 1); }
    /// `boite` is one that was added.
    void Retire(const CRectF& boite) { Compte(boite, -1); }
    /// All zeros without a box.
    CRectF Rectangle() const;
    /// Whether `boite` counts.
    static bool bCompte(const CRectF& boite);

private:
    void Compte(const CRectF& boite, ptrdiff_t difference);

    /// How many boxes have their left, top, right and bottom edge at each coordinate.
    std::array<std::map<double, ptrdiff_t>, 4> m_bords;
};

}  // namespace zo
