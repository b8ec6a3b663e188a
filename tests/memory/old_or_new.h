// tests/memory/old_or_new.h: the loop that fails each allocation of a change in turn and checks, after each failure,
// that what the change works on is whole: the old state or the new one, never something between.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "tests/memory/heap.h"

namespace zo::test {

/// Fails each allocation of `work` in turn, on a state that `fresh` makes anew before each run, and runs `check` after
/// each run once memory is back. Expects some run to have been refused: a work that needs no memory tests nothing here.
inline void checkAfterEachFailure(const std::function<void()>& fresh, const std::function<void()>& work,
                                  const std::function<void()>& check) {
    const size_t refused = failEachAllocationInTurn(fresh, work, [&](size_t) { check(); });
    EXPECT_GT(refused, 0u) << "no allocation of the work was refused";
}

/// The same, where `seen` reads the state: `before` on a fresh state, `after` once `work` has run with memory to spare,
/// and after each refused run one of the two.
template <typename Read>
void expectOldOrNewAfterEachFailure(const std::function<void()>& fresh, const std::function<void()>& work, Read seen,
                                    const std::invoke_result_t<Read>& before, const std::invoke_result_t<Read>& after) {
    ASSERT_NE(before, after) << "a change that leaves the state as it was cannot show a half-made one";
    fresh();
    ASSERT_EQ(seen(), before) << "the fresh state";
    work();
    ASSERT_EQ(seen(), after) << "the state after the work with memory to spare";
    checkAfterEachFailure(fresh, work, [&] {
        const auto now = seen();
        EXPECT_TRUE(now == before || now == after) << testing::PrintToString(now);
    });
}

}  // namespace zo::test
