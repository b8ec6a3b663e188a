// tests/support/bounded_wait.h: a wait that a fault could keep going for good, given up in time so that the test fails.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zo::test {

/// Far longer than any of these waits takes on a loaded machine: past it, the wait is for something that never comes.
inline constexpr std::chrono::seconds kGiveUpAfter{60};

/// Runs `work` on a thread of its own, and tells whether it ended before `limit`. Work that ended has let go of all
/// that it captured. Work that did not is left behind, so that the test can fail and the others go on: it must then
/// hold, by value, whatever it uses, or the test must leak that.
inline bool endsInTime(std::function<void()> work, std::chrono::milliseconds limit = kGiveUpAfter) {
    struct Ending {
        std::mutex section;
        std::condition_variable ended;
        bool done = false;
    };
    const auto ending = std::make_shared<Ending>();
    std::thread([ending, work = std::move(work)]() mutable {
        work();
        work = nullptr;
        const std::lock_guard guard(ending->section);
        ending->done = true;
        ending->ended.notify_all();
    }).detach();
    std::unique_lock guard(ending->section);
    return ending->ended.wait_for(guard, limit, [&] { return ending->done; });
}

}  // namespace zo::test
