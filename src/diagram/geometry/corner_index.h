// diagram/geometry/corner_index.h: where the top-left corners of a changing set of boxes lie.
#pragma once

#include <vector>

#include "abi/geometry.h"
#include "runtime/containers/hash_table.h"

namespace zo {

/// Corners that are not finite count for nothing. A look-up costs the same however many corners there are: the plane
/// is cut into square cells, and a corner is looked for among those of the one or few cells around the point.
class CIndexCoins {
public:
    void Ajoute(CPointF coin);
    /// `coin` is one that was added.
    void Retire(CPointF coin);
    /// To within `kEpsilonDiagramme` on both axes.
    bool bContient(CPointF point) const;

private:
    /// The place of a cell on each axis: a whole number, or an infinity beyond the range of a double.
    struct STCellule {
        double x, y;
        bool operator==(const STCellule&) const = default;
    };
    struct STRegleCellule {
        using Vue = const STCellule&;
        static size_t nHache(Vue cellule);
        static bool bEgales(Vue a, Vue b) { return a == b; }
    };
    /// A corner and how many boxes have it.
    struct STCoin {
        CPointF coin;
        size_t nombre;
    };

    static STCellule CelluleDe(CPointF point);

    CTableHachageGenerique<STCellule, std::vector<STCoin>, STRegleCellule> m_cellules;
};

}  // namespace zo
