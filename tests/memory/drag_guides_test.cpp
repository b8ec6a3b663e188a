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

/// An editor with its grid hidden, and the snapping of a shape dragged over the shapes that a test adds first.
struct ShortageInTheGuides : testing::Test {
    ShortageInTheGuides() { editor->vSetGrilleVisible(false); }

    CDiagRectangle& shape(const CRectF& box) { return add(editor->Diagramme().Racine(), box); }
    /// The offset that the dragged shape takes when it is held with its corner at `corner`, and whether it shows
    /// guides.
    std::pair<CPointF, bool> moved(CPointF corner) {
        const CRectF box = dragged->vGetRectangle();
        CPointF offset{corner.x - box.x, corner.y - box.y};
        const bool shown = snapping.AjusteDeplacement(*dragged, box, offset).has_value();
        return {offset, shown};
    }

    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    const RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    CAccrochage snapping{*editor};
    CDiagRectangle* dragged = nullptr;
};

TEST_F(ShortageInTheGuides, AMoveAfterAStartThatRanOutSnapsAsAWholeStartDoesOrNotAtAll) {
    for (int i = 0; i < 12; ++i) shape({100.0 + 60 * i, 100, 40, 40 + 3.0 * i});
    dragged = &shape({100, 400, 40, 40});
    // Its left edge 2 units right of the fourth shape's, its top 2 units below the first shape's.
    const CPointF corner{282, 102};
    snapping.DemarreGuidesAlignement(*dragged);
    const auto whole = moved(corner);
    const std::pair none{CPointF{182, -298}, false};
    ASSERT_TRUE(whole.second);
    ASSERT_NE(whole.first, none.first);

    const size_t refused = failEachAllocationInTurn(
        [&] { snapping.TermineGuidesAlignement(); }, [&] { snapping.DemarreGuidesAlignement(*dragged); },
        [&](size_t allowed) {
            const auto now = moved(corner);
            EXPECT_TRUE(now == whole || now == none)
                << allowed << " allocations: " << now.first.x << ", " << now.first.y << (now.second ? " shown" : "");
        });
    EXPECT_GT(refused, 0u);
}

TEST_F(ShortageInTheGuides, AMoveThatRanOutLeavesTheNextOneToSnapAsIfNoneHad) {
    for (const double x : {100, 160, 220}) shape({x, 100, 40, 40});
    dragged = &shape({100, 400, 40, 40});
    // Three units past a gap of 20 after the row, which only the equal spacing takes back.
    const CPointF corner{283, 100};
    snapping.DemarreGuidesAlignement(*dragged);
    const auto whole = moved(corner);
    ASSERT_EQ(whole, std::pair(CPointF{180, -300}, true));

    const size_t refused =
        failEachAllocationInTurn([&] { snapping.DemarreGuidesAlignement(*dragged); }, [&] { moved(corner); },
                                 [&](size_t allowed) {
                                     const auto now = moved(corner);
                                     EXPECT_EQ(now, whole) << "after a move allowed " << allowed
                                                           << " allocations: " << now.first.x << ", " << now.first.y;
                                 });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
