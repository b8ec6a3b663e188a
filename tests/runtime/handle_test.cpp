// tests/runtime/handle_test.cpp: checked handles.
#include "runtime/handle.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace zo {
namespace {

struct Target : CCiblePoignee {};

TEST(Handle, DoesNotMistakeANewObjectAtTheSameAddressForItsTarget) {
    std::optional<Target> slot(std::in_place);
    const Poignee<Target> handle(&*slot);
    { const Target copy = *slot; }
    EXPECT_EQ(handle.get(), &*slot);
    slot.emplace();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Poignee<Target>(&*slot));
}

TEST(Handle, FirstOnesMayBeTakenConcurrently) {
    for (int round = 0; round < 100; ++round) {
        std::optional<Target> slot(std::in_place);
        Poignee<Target> mine, theirs;
        std::thread other([&] { theirs = &*slot; });
        mine = &*slot;
        other.join();
        ASSERT_TRUE(mine && theirs);
        slot.reset();
        ASSERT_FALSE(mine || theirs);
    }
}

}  // namespace
}  // namespace zo
