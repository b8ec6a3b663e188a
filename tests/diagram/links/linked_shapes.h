// tests/diagram/links/linked_shapes.h: a diagram of two shapes and a link, and matchers for points.
#pragma once

#include <gmock/gmock.h>

#include "diagram/links/link.h"
#include "diagram/model/diagram.h"
#include "diagram/shapes/rectangle.h"
#include "graphics/geometry/path.h"
#include "runtime/errors/error.h"
#include "tests/support/printers.h"

namespace zo::test {

MATCHER_P2(IsAt, x, y, "") {
    return std::abs(arg.x - x) < 1e-6 && std::abs(arg.y - y) < 1e-6;
}

MATCHER(IsNear, "") {
    return testing::Value(std::get<0>(arg), IsAt(std::get<1>(arg).x, std::get<1>(arg).y));
}

inline auto PointsAre(CTableauPointF points) {
    return testing::Pointwise(IsNear(), std::move(points));
}

/// The points of the first command of a path.
inline CTableauPointF pointsOf(const CPath& path) {
    CTableauPointF points;
    for (size_t i = 0; i < path.Commande(0).nPoints(); ++i) points.push_back(path.Commande(0).Point(i));
    return points;
}

/// Attaches an end to the anchor point at `percent`, which is made when missing.
inline CDiagPointDAttache& attach(CDiagExtremite& end, CDiagForme& shape, CPointF percent) {
    CDiagPointDAttache& anchor = shape.pclAjoutePointDAttache(percent, false);
    end.SetPointDAttache(&anchor, EEffetAttache::PrendIdentifiant);
    return anchor;
}

inline size_t linksOf(const CDiagForme& shape) {
    size_t count = 0;
    shape.PourChaqueLienAttache([&](CDiagLien&, EBoutLien) { ++count; });
    return count;
}

/// The link goes from the right side of `first` to the left side of `second`.
struct LinkedShapes : testing::Test {
    template <class Shape = CDiagRectangle>
    Ref<Shape> add(const CRectF& box) {
        const auto shape = Cree<Shape>();
        shape->SetRectangle(box);
        diagram->AjouteElementDiagramme(shape);
        return shape;
    }

    LinkedShapes() {
        attach(link->Debut(), *first, {100, 50});
        attach(link->Fin(), *second, {0, 50});
    }

    CXError error;
    const STAppel call{nullptr, error};
    Ref<CDiagramme> diagram = Cree<CDiagramme>();
    Ref<CDiagRectangle> first = add({0, 0, 100, 100}), second = add({300, 100, 100, 100});
    Ref<CDiagLien> link = add<CDiagLien>({0, 0, 100, 100});
};

}  // namespace zo::test
