// tests/memory/heap.cpp: the replaced `new` and `delete`. Each form is here, since a sanitizer has its own of each.
// The host's heap, which holds the library's names and texts, draws on the same allowance.
#include "tests/memory/heap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "host/services/allocator/allocator.h"

namespace zo::test {
namespace {

// Counts blocks, not bytes. It is atomic and shared because a block may be freed on another thread
// than the one that asked for it.
std::atomic<size_t> live;
// Empty means no limit. Being per thread, it leaves the other threads' allocations alone.
thread_local std::optional<size_t> allowance;
thread_local bool refused;
thread_local std::optional<size_t> allowanceBeforeFailures;
thread_local size_t failuresToCome;
// Shared by all threads, unlike `refused`, so that a test can ask about a failure that came on a
// helper thread.
std::atomic<bool> oneFailed;
std::atomic<bool> shortElsewhere;
std::atomic<std::thread::id> spared;

/// Whether this thread may have one more block, counting it against what remains.
bool mayAllocate() noexcept {
    // Tested first, so a refusal here uses up neither of the thread's own counts.
    if (shortElsewhere && std::this_thread::get_id() != spared.load()) {
        oneFailed = true;
        return false;
    }
    // With 2 allowed and 1 failure, two calls bring the count to 0, the third is refused and
    // empties the optional, and the fourth passes.
    if (allowanceBeforeFailures && *allowanceBeforeFailures == 0) {
        if (--failuresToCome == 0) allowanceBeforeFailures.reset();
        oneFailed = true;
        return false;
    }
    if (allowanceBeforeFailures) --*allowanceBeforeFailures;
    // An empty optional never equals 0, so no limit means no refusal. Once at 0 the count stays
    // there, and every later request fails until the shortage ends.
    if (allowance == 0u) {
        refused = true;
        return false;
    }
    if (allowance) --*allowance;
    return true;
}

// The constant exists for its initialiser, which hands `mayAllocate` to the host's heap while the
// program's statics are set up.
[[maybe_unused]] const bool hostHeapRationed = [] {
    host::Allocator::setRationing(mayAllocate);
    return true;
}();

void* allocate(size_t size) noexcept {
    if (!mayAllocate()) return nullptr;
    // `malloc(0)` may answer null, which would read as a shortage, whereas `new` must give a real
    // block even for size zero.
    void* block = std::malloc(size ? size : 1);
    if (block) ++live;
    return block;
}

// Serves plain and aligned blocks alike, since `free` takes both. Deleting null is allowed and
// must not lower the count.
void release(void* block) noexcept {
    if (block) --live;
    std::free(block);
}

void* allocateOrThrow(size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}

/// A type aligned past what `malloc` gives, such as a table aligned to a cache line, draws on the same allowance.
void* allocateAligned(size_t size, std::align_val_t alignment) noexcept {
    if (!mayAllocate()) return nullptr;
    const auto align = static_cast<size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as `aligned_alloc` asks: 100 bytes
    // aligned to 64 become 128, and 0 becomes 64.
    void* block = std::aligned_alloc(align, (std::max<size_t>(size, 1) + align - 1) / align * align);
    if (block) ++live;
    return block;
}

void* allocateAlignedOrThrow(size_t size, std::align_val_t alignment) {
    if (void* block = allocateAligned(size, alignment)) return block;
    throw std::bad_alloc();
}

}  // namespace

size_t liveAllocations() {
    return live;
}

// The state belongs to the thread and not to the object, so shortages do not nest: an inner one
// replaces the outer count, and its end lifts the limit altogether.
MemoryShortage::MemoryShortage(size_t allowed) {
    allowance = allowed;
    refused = false;
}

MemoryShortage::~MemoryShortage() {
    allowance.reset();
}

// Must be asked on the thread that had the shortage, and before another begins there and clears
// the flag.
bool MemoryShortage::felt() const {
    return refused;
}

ShortageElsewhere::ShortageElsewhere() {
    // Stored before the flag is raised, so no thread compares itself with an identifier left from
    // an earlier use.
    spared = std::this_thread::get_id();
    shortElsewhere = true;
}

ShortageElsewhere::~ShortageElsewhere() {
    shortElsewhere = false;
}

void failOneAllocationLater(size_t allowed) {
    failAllocationsLater(allowed, 1);
}

void failAllocationsLater(size_t allowed, size_t count) {
    // A count of zero disarms. Left armed, it would make `--failuresToCome` wrap round and refuse
    // without end.
    allowanceBeforeFailures = count > 0 ? std::optional(allowed) : std::nullopt;
    failuresToCome = count;
}

bool oneAllocationFailed() {
    // Reads and clears in one step, so a failure arriving from another thread in between is not
    // lost.
    return oneFailed.exchange(false);
}

size_t failEachAllocationInTurn(const std::function<void()>& work, const std::function<void()>& check) {
    return failEachAllocationInTurn([] {}, work, [&](size_t) { check(); });
}

size_t failEachAllocationInTurn(const std::function<void()>& prepare, const std::function<void()>& work,
                                const std::function<void(size_t allowed)>& check) {
    // If `work` makes three allocations, runs with 0, 1 and 2 allowed are refused and the run with
    // 3 is not, so the answer is 3 after four checks. The loop ends only if `work` settles on a
    // finite number.
    for (size_t allowed = 0;; ++allowed) {
        prepare();
        bool felt;
        {
            // The inner scope ends the shortage before `check` runs, and `felt` is read even when
            // `work` threw.
            const MemoryShortage shortage(allowed);
            try {
                work();
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        check(allowed);
        if (!felt) return allowed;
    }
}

size_t failOneAllocationInTurn(const std::function<void()>& prepare, const std::function<void()>& work,
                               const std::function<void(size_t allowed)>& check) {
    for (size_t allowed = 0;; ++allowed) {
        prepare();
        // Forgets a failure noted earlier, which would otherwise make an untouched run look
        // refused.
        oneAllocationFailed();
        failOneAllocationLater(allowed);
        try {
            work();
        } catch (const std::bad_alloc&) {
        }
        // Disarms a countdown that `work` did not reach, so that it cannot strike in later code.
        failAllocationsLater(0, 0);
        // The run without a refusal ends here unchecked, unlike in `failEachAllocationInTurn`.
        if (!oneAllocationFailed()) return allowed;
        check(allowed);
    }
}

size_t failEachHostCallInTurn(const std::function<void()>& prepare, const std::function<void()>& call,
                              const std::function<void(size_t allowed, bool escaped)>& check) {
    bool escaped = false;
    const auto caught = [&] {
        try {
            call();
        } catch (...) {
            // Catches everything, `std::bad_alloc` included, before the runner can swallow it
            // unseen.
            escaped = true;
        }
    };
    return failEachAllocationInTurn(prepare, caught,
                                    [&](size_t allowed) { check(allowed, std::exchange(escaped, false)); });
}

}  // namespace zo::test

void* operator new(size_t size) {
    return zo::test::allocateOrThrow(size);
}
// The form that may not throw passes the null on to its caller.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return zo::test::allocate(size);
}
void operator delete(void* block) noexcept {
    zo::test::release(block);
}
// The size is ignored, since `free` does not need it.
void operator delete(void* block, size_t) noexcept {
    zo::test::release(block);
}
void* operator new[](size_t size) {
    return zo::test::allocateOrThrow(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return zo::test::allocate(size);
}
void operator delete[](void* block) noexcept {
    zo::test::release(block);
}
void operator delete[](void* block, size_t) noexcept {
    zo::test::release(block);
}
void* operator new(size_t size, std::align_val_t alignment) {
    return zo::test::allocateAlignedOrThrow(size, alignment);
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return zo::test::allocateAligned(size, alignment);
}
// No aligned counterpart of `release` is needed.
void operator delete(void* block, std::align_val_t) noexcept {
    zo::test::release(block);
}
void operator delete(void* block, size_t, std::align_val_t) noexcept {
    zo::test::release(block);
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return zo::test::allocateAlignedOrThrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return zo::test::allocateAligned(size, alignment);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    zo::test::release(block);
}
void operator delete[](void* block, size_t, std::align_val_t) noexcept {
    zo::test::release(block);
}
