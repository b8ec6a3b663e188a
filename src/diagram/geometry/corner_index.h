// diagram/geometry/corner_index.h: where the top-left corners of a changing set of boxes lie.
#pragma once

#include <map>

#include "abi/geometry.h"

namespace zo {

/// Corners that are not finite count for nothing.
class CIndexCoins {
public:
    void Ajoute(CPointF coin);
    /// `coin` is one that was added.
    void Retire(CPointF coin);
    /// To within `kEpsilonDiagramme` on both axes.
    bool bContient(CPointF point) const;

private:
    /// The count at each y, for each x.
    std::map<double, std::map<double, size_t>> m_colonnes;
};

}  // namespace zo
