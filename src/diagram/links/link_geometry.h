// diagram/links/link_geometry.h: lets an undo put links back exactly as they were.
#pragma once

#include <array>
#include <vector>

#include "diagram/links/link.h"

namespace zo {

/// A link's box and the places of its ends are computed only when it is told to, so computing them again need not give
/// what they were. This remembers them, with what they were computed from.
class CGeometrieLiens {
public:
    /// Of the links among `element` and its descendants, and of those attached to any of them or to a group around it;
    /// then of those that follow these links.
    void Capture(CDiagForme& element);
    /// Of that link, and of those that follow it: on its anchor points or on its groups', and so on.
    static CGeometrieLiens De(CDiagLien& lien);
    /// Once the elements are back. A link whose points lie elsewhere than they did is computed anew instead.
    void Restaure() const;

private:
    struct STGeometrie {
        Ref<CDiagLien> lien;
        CTableauPointF appuis;  ///< The passage points, then the anchor points or free ends.
        CRectF boite;
        std::array<std::pair<CPointF, ECoteAttache>, 2> extremites;
    };

    void Retient(CDiagLien& lien);
    void RetientSuivants();

    std::vector<STGeometrie> m_geometries;
};

}  // namespace zo
