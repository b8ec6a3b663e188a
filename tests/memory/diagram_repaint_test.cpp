// tests/memory/diagram_repaint_test.cpp: the end of an element's change, whose new area cannot be worked out when
// memory runs out, has the whole view painted again, and no exception leaves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "diagram/model/elements/element.h"
#include "tests/diagram/recording_editor.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

/// An element whose drawing area takes memory to work out, as that of a link, which follows its path, does.
struct ShapeWhoseAreaAllocates final : CDiagForme {
    CRectF vGetRectangle(EModeBoite mode) const override {
        worked.push_back(std::make_unique<CRectF>(CDiagForme::vGetRectangle(mode)));
        return *worked.back();
    }

    mutable std::vector<std::unique_ptr<CRectF>> worked;
};

TEST(ElementRepaint, AChangeWhoseNewAreaRunsOutOfMemoryPaintsTheWholeView) {
    const auto editor = Cree<RecordingEditor>();
    const auto shape = Cree<ShapeWhoseAreaAllocates>();
    shape->SetRectangle({10, 10, 40, 20});
    editor->diagram->AjouteElementDiagramme(shape);
    editor->repainted.clear();
    editor->log.clear();
    {
        const CModificationElement change(*shape);
        // The old area is painted now; the next allocation, that of the new area, fails.
        ASSERT_EQ(editor->repainted.size(), 1u);
        failOneAllocationLater(0);
    }
    EXPECT_TRUE(oneAllocationFailed());
    EXPECT_EQ(editor->repainted.size(), 1u) << "a new area was painted although it could not be worked out";
    EXPECT_EQ(std::ranges::count(editor->log, "repaint view"), 1);
}

}  // namespace
}  // namespace zo::test
