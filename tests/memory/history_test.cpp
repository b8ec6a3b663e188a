// tests/memory/history_test.cpp: when memory runs out in the history, it keeps each step, and opens a group whole or
// not at all.
#include <gtest/gtest.h>

#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using namespace ids::function;

TEST(ShortageInTheHistory, OpensAGroupWholeOrNotAtAll) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(kAppend, {document, "some text"}).check();
    const auto steps = [&] { return library.call(kUndoCount, {document}).integer(); };
    for (size_t allowed = 0;; ++allowed) {
        const int32_t before = steps();
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            try {
                library.call(kBeginGroup, {document});
            } catch (const std::bad_alloc&) {
                // The host's own side ran out; the library was not reached, or has answered.
            }
            felt = shortage.felt();
        }
        // Two insertions, then the end of what began: one step when the group was opened, two when it was not.
        library.call(kInsert, {document, 1, "a"}).check();
        library.call(kInsert, {document, 1, "b"}).check();
        library.call(kEndGroup, {document}).check();
        const int32_t added = steps() - before;
        EXPECT_TRUE(added == 1 || added == 2) << allowed << " allocations: " << added << " steps";
        if (!felt) {
            EXPECT_EQ(added, 1);
            return;
        }
    }
}

TEST(ShortageInTheHistory, KeepsTheStepThatItUndoes) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(kAppend, {document, "some text"}).check();
    library.call(kInsert, {document, 1, "a"}).check();
    const auto steps = [&] {
        return library.call(kUndoCount, {document}).integer() + library.call(kRedoCount, {document}).integer();
    };
    const int32_t all = steps();
    ASSERT_GT(all, 0);
    for (size_t allowed = 0;; ++allowed) {
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            try {
                library.call(kUndo, {document});
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        ASSERT_EQ(steps(), all) << allowed << " allocations: a step is on neither stack";
        if (!felt) return;
    }
}

}  // namespace
}  // namespace zo::host
