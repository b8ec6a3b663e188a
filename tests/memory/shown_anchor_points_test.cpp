// tests/memory/shown_anchor_points_test.cpp: a point shown for a drag that another shape cannot take, memory being
// short, stays one shown for the drag, and goes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "diagram/links/anchor_collection.h"
#include "diagram/links/anchor_point.h"
#include "tests/memory/heap.h"
#include "tests/memory/linked_shapes.h"

namespace zo::test {
namespace {

struct ShownPoints : LinkedShapes {
    /// Drags the link's end over `passedOver`, which shows its anchor points for the drag.
    ShownPoints() {
        editor->Selection().nAjouteElement(link, EDemandeur::Programme);
        editor->vDefinitCurseur({500, 350});
        editor->BoutonEnfonce({{500, 350}});
        editor->vDeplacementSouris({{350, 550}});
    }

    CDiagForme& passedOver = add(root, {300, 500, 100, 100});
    CDiagForme& taker = add(root, {600, 500, 100, 100});
};

/// A point of a shape's own that the drag did not leave there by hanging the end on it.
bool bShownOrLinked(const Ref<CDiagPointDAttache>& point) {
    bool linked = false;
    point->PourChaqueLien([&](CDiagLien&, EBoutLien) { linked = true; });
    return point->bEstTemporaire() || linked;
}

TEST(ShortageForAShownPoint, APointThatAnotherShapeCannotTakeGoesWithTheDrag) {
    std::optional<ShownPoints> scene;
    Ref<CDiagPointDAttache> shown;
    const size_t refused = failOneAllocationInTurn(
        [&] {
            shown = nullptr;
            scene.reset();
            scene.emplace();
            ASSERT_FALSE(scene->passedOver.PointsDAttache().empty());
            shown = scene->passedOver.PointsDAttache().front();
            ASSERT_TRUE(shown->bEstTemporaire());
        },
        [&] { scene->taker.CreeCollectionPointsDAttache().AjouteAvecAnnulation(shown); },
        [&](size_t allowed) {
            const std::string where = std::to_string(allowed) + " allocations";
            const bool taken = !scene->taker.PointsDAttache().empty();
            EXPECT_EQ(shown->bEstTemporaire(), !taken) << where;
            scene->editor->vBoutonRelache({{350, 550}});
            EXPECT_TRUE(std::ranges::all_of(scene->passedOver.PointsDAttache(), bShownOrLinked))
                << where << ": kept as its own";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
