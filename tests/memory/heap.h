// tests/memory/heap.h: counts what `new` hands out, in this program and in the loaded library, and makes it fail.
#pragma once

#include <cstddef>

namespace zo::test {

size_t liveAllocations();

/// While it lives, this thread's allocations fail once `allowed` have succeeded.
class MemoryShortage {
public:
    explicit MemoryShortage(size_t allowed);
    ~MemoryShortage();

    /// Whether one has failed.
    bool felt() const;
};

}  // namespace zo::test
