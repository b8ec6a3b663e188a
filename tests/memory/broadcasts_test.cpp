// tests/memory/broadcasts_test.cpp: a callback list that has no memory for the list of its listeners still tells them
// of an event, in the same order and to the same ones as when it has.
#include <gtest/gtest.h>

#include <string>

#include "runtime/callbacks.h"
#include "tests/memory/heap.h"

namespace zo {
namespace {

// The first listener removes the second and adds a late one: the event reaches the first and the third only, the late
// one waits for the next, whichever allocation is refused.
TEST(ShortageInABroadcast, ReachesTheListenersRegisteredBeforeItAndStillRegistered) {
    CListeRappels<char> list;
    std::string calls;
    CAbonnement first, second, third, late;
    const auto prepare = [&] {
        late.Resilie();
        calls.clear();
        first = list.Abonne([&](char event) {
            second.Resilie();
            late = list.Abonne([&](char) { calls += 'L'; });
            calls += {'1', event};
        });
        second = list.Abonne([&](char) { calls += '2'; });
        third = list.Abonne([&](char event) { calls += {'3', event}; });
    };
    const size_t refused = test::failOneAllocationInTurn(
        prepare, [&] { list.Diffuse('a'); },
        [&](size_t allowed) {
            // A refusal inside the first listener stops the broadcast there.
            if (calls.empty()) return;
            EXPECT_EQ(calls, "1a3a") << "allocation " << allowed;
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo
