// tests/memory/drag_guides_test.cpp: guides that memory runs out for while a drag starts are there whole or not at
// all, and the drag's moves go on, also after one of them ran out.
#include <gtest/gtest.h>

#include "diagram/editor/editor.h"
#include "diagram/editor/guides/snapping.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/memory/heap.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

TEST(ShortageInTheGuides, AMoveAfterAStartThatRanOutSnapsAsAWholeStartDoesOrNotAtAll) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    editor->vSetGrilleVisible(false);
    CDiagGroupe& root = editor->Diagramme().Racine();
    for (int i = 0; i < 12; ++i) add(root, {100.0 + 60 * i, 100, 40, 40 + 3.0 * i});
    CDiagRectangle& dragged = add(root, {100, 400, 40, 40});
    const CRectF box = dragged.vGetRectangle();

    CAccrochage snapping(*editor);
    // Its left edge 2 units right of the fourth shape's, its top 2 units below the first shape's.
    const auto moved = [&] {
        CPointF offset{282 - box.x, 102 - box.y};
        const bool shown = snapping.AjusteDeplacement(dragged, box, offset).has_value();
        return std::pair{offset, shown};
    };
    snapping.DemarreGuidesAlignement(dragged);
    const auto whole = moved();
    const std::pair none{CPointF{182, -298}, false};
    ASSERT_TRUE(whole.second);
    ASSERT_NE(whole.first, none.first);

    const size_t refused = failEachAllocationInTurn(
        [&] { snapping.TermineGuidesAlignement(); }, [&] { snapping.DemarreGuidesAlignement(dragged); },
        [&](size_t allowed) {
            const auto now = moved();
            EXPECT_TRUE(now == whole || now == none)
                << allowed << " allocations: " << now.first.x << ", " << now.first.y << (now.second ? " shown" : "");
        });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInTheGuides, AMoveThatRanOutLeavesTheNextOneToSnapAsIfNoneHad) {
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    editor->vSetGrilleVisible(false);
    CDiagGroupe& root = editor->Diagramme().Racine();
    for (const double x : {100, 160, 220}) add(root, {x, 100, 40, 40});
    CDiagRectangle& dragged = add(root, {100, 400, 40, 40});
    const CRectF box = dragged.vGetRectangle();

    CAccrochage snapping(*editor);
    // Three units past a gap of 20 after the row, which only the equal spacing takes back.
    const auto moved = [&] {
        CPointF offset{283 - box.x, 100 - box.y};
        const bool shown = snapping.AjusteDeplacement(dragged, box, offset).has_value();
        return std::pair{offset, shown};
    };
    snapping.DemarreGuidesAlignement(dragged);
    const auto whole = moved();
    ASSERT_EQ(whole, std::pair(CPointF{280 - box.x, 100 - box.y}, true));

    const size_t refused =
        failEachAllocationInTurn([&] { snapping.DemarreGuidesAlignement(dragged); }, [&] { moved(); },
                                 [&](size_t allowed) {
                                     const auto now = moved();
                                     EXPECT_EQ(now, whole) << "after a move allowed " << allowed
                                                           << " allocations: " << now.first.x << ", " << now.first.y;
                                 });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
