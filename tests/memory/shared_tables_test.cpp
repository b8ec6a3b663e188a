// tests/memory/shared_tables_test.cpp: a table that the module builds on first use is released at the last
// termination, even when memory ran out just after it was built.
#include <gtest/gtest.h>

#include <new>

#include "module/session.h"
#include "ooxml/drawingml/geometry/preset_shapes.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

/// Whether the preset shapes are built with `allowed` allocations, in one life of the library.
bool bBuiltWith(size_t allowed) {
    InitialiseBibliotheque();
    bool built = false;
    {
        const test::MemoryShortage shortage(allowed);
        try {
            built = pclGetFormesPredefinies() != nullptr && !shortage.felt();
        } catch (const std::bad_alloc&) {
        }
    }
    TermineBibliotheque();
    return built;
}

TEST(ShortageInASharedTable, StillLetsTheLastTerminationReleaseIt) {
    // Built once, so that what its building makes for good is made, then released with whatever an earlier test built.
    ASSERT_NE(pclGetFormesPredefinies(), nullptr);
    InitialiseBibliotheque();
    TermineBibliotheque();
    const size_t before = test::liveAllocations();

    // The fewest allocations that build it; a run of each count in turn would take too long.
    size_t enough = 1;
    while (!bBuiltWith(enough)) enough *= 2;
    for (size_t tooFew = enough / 2; enough - tooFew > 1;) {
        const size_t middle = tooFew + (enough - tooFew) / 2;
        (bBuiltWith(middle) ? enough : tooFew) = middle;
    }
    // One fewer refuses the last step of the first use, which promises the release.
    EXPECT_FALSE(bBuiltWith(enough - 1));
    EXPECT_EQ(test::liveAllocations(), before);
}

}  // namespace
}  // namespace zo
