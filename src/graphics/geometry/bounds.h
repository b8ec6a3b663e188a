// graphics/geometry/bounds.h: gathers the bounding box of points.
#pragma once

#include <algorithm>

#include "abi/geometry.h"

namespace zo {

class CLimites {
public:
    void Ajoute(CPointF p) {
        m_min = m_bVide ? p : CPointF{std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
        m_max = m_bVide ? p : CPointF{std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
        m_bVide = false;
    }

    /// All zero before the first point.
    CRectF Rectangle() const { return {m_min.x, m_min.y, m_max.x - m_min.x, m_max.y - m_min.y}; }

private:
    CPointF m_min, m_max;
    bool m_bVide = true;
};

}  // namespace zo
