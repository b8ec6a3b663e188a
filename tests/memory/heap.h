// tests/memory/heap.h: counts what `new` hands out, in this program and in the loaded library, and makes it fail,
// together with the blocks of the host's heap.
#pragma once

#include <cstddef>
#include <functional>

namespace zo::test {

size_t liveAllocations();

/// While it lives, this thread's allocations, by `new` or from the host's heap, fail once `allowed` have succeeded.
class MemoryShortage {
public:
    explicit MemoryShortage(size_t allowed);
    ~MemoryShortage();

    /// Whether one has failed.
    bool felt() const;
};

/// While it lives, every allocation fails on every thread but this one, as when the helpers of some work find memory
/// short; `oneAllocationFailed` tells whether one did.
class ShortageElsewhere {
public:
    ShortageElsewhere();
    ~ShortageElsewhere();
};

/// For work on a thread that a test cannot reach: the calling thread's allocations fail once, after `allowed` more have
/// succeeded, and then succeed again.
void failOneAllocationLater(size_t allowed);
/// The same with `count` failures in a row.
void failAllocationsLater(size_t allowed, size_t count);
/// Whether such a failure has come, on any thread, since this was last asked.
bool oneAllocationFailed();

/// Runs `work` with ever more allocations allowed, until a run needs no more, and `check` after each run, once
/// memory is back. A run that is refused an allocation may end with `std::bad_alloc`. Answers how many runs were
/// refused.
size_t failEachAllocationInTurn(const std::function<void()>& work, const std::function<void()>& check);
/// The same, with `prepare` run before each run with memory to spare, and `check` told how many allocations it allowed.
size_t failEachAllocationInTurn(const std::function<void()>& prepare, const std::function<void()>& work,
                                const std::function<void(size_t allowed)>& check);
/// Runs `work` with its first allocation refused, then its second, and so on, each alone, as when a large one is
/// refused and the next succeed: a part that was skipped then leaves no later failure to hide it. `check` follows
/// each run, with how many allocations came before the refused one. Answers how many runs were refused one.
size_t failOneAllocationInTurn(const std::function<void()>& prepare, const std::function<void()>& work,
                               const std::function<void(size_t allowed)>& check);
/// The same for a call of the host, which no exception may reach: `check` is told too whether the run ended in one.
size_t failEachHostCallInTurn(const std::function<void()>& prepare, const std::function<void()>& call,
                              const std::function<void(size_t allowed, bool escaped)>& check);

}  // namespace zo::test
