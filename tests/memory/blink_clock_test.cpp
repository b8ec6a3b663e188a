// tests/memory/blink_clock_test.cpp: a blink tick that memory runs out for reaches neither the host's timer nor the
// carets' repaint out of step.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "document/layout/boxes/page_box.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

void tickInTurn(bool roomForRepaints) {
    std::vector<std::pair<uint32_t, CRectF>> repaints;
    const auto resources = Cree<CRessourcesBoites>([&](uint32_t page, const CRectF& rectangle) {
        repaints.push_back({page, rectangle});
    });
    const CBoitePage page(*resources, {.taille = {100, 100}}, 3, 1);
    std::array<std::unique_ptr<CElementSurimpression>, 2> carets;
    for (size_t i = 0; i < carets.size(); ++i) {
        STDescSurimpression caret{.style = EStyleSurimpression::Curseur};
        caret.region.rectangles.push_back({10.0 * static_cast<double>(i), 0, 1, 20});
        carets[i] = std::make_unique<CElementSurimpression>(page, std::move(caret));
    }
    resources->horloge.Tic(0);
    if (roomForRepaints) repaints.reserve(16);

    bool escaped = false;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            repaints.clear();
            for (const auto& caret : carets) caret->Clignote(0);
        },
        [&] {
            try {
                resources->horloge.Tic(5);
            } catch (...) {
                escaped = true;
            }
        },
        [&](size_t allowed) {
            EXPECT_FALSE(escaped) << allowed;
            // Either the tick was done whole, or nothing of it was; a caret whose opacity changed is repainted, unless
            // the repaint itself ran out of memory.
            const bool bDone = carets[0]->nGetOpacite() != kOpaque;
            EXPECT_EQ(carets[1]->nGetOpacite(), carets[0]->nGetOpacite()) << allowed;
            if (roomForRepaints) {
                EXPECT_EQ(repaints.size(), bDone ? 2u : 0u) << allowed;
            }
            escaped = false;
        });
    EXPECT_GT(refused, 0u);
}

TEST(BlinkClock, ATickThatMemoryRunsOutForIsLeftForTheNext) {
    tickInTurn(true);
}

TEST(BlinkClock, ARepaintThatMemoryRunsOutForReachesNoCaller) {
    tickInTurn(false);
}

}  // namespace
}  // namespace zo::test
