// diagram/links/point_collection.h: the list in which an element keeps its anchor points, or a link its passage points.
#pragma once

#include <vector>

#include "abi/vm_collections.h"
#include "runtime/handle.h"

namespace zo {

/// The language may keep the list after its owner is gone.
template <class Point, class Proprietaire>
class CCollectionPointsDiagramme : public CObjetRefCompte<ICollectionVM> {
public:
    using TPoint = Point;

    explicit CCollectionPointsDiagramme(Proprietaire& proprietaire) : m_proprietaire(&proprietaire) {}

    const std::vector<Ref<Point>>& Points() const { return m_tabPoints; }
    bool bEstVide() const { return m_tabPoints.empty(); }
    Proprietaire* pclGetProprietaire() const { return m_proprietaire.get(); }

    int64_t vnGetNombre() final { return std::ssize(m_tabPoints); }
    Ref<IElementVM> vpiGetItem(int64_t position, const STAppel&) final {
        if (position < 0 || position >= vnGetNombre()) return nullptr;
        return m_tabPoints[position];
    }

protected:
    std::vector<Ref<Point>> m_tabPoints;

private:
    Poignee<Proprietaire> m_proprietaire;
};

}  // namespace zo
