// host/services/allocator/allocator.h: the allocator behind host strings and buffers, on the C heap.
#pragma once

#include <atomic>

#include "abi/host_allocator.h"

namespace zo::host {

class Allocator final : public IAllocateurHote {
public:
    void vLibere(void* block) override;
    int32_t vnAlloue(void** block, uint32_t bytes, uint32_t options) override;
    int32_t vnRealloue(void** block, uint32_t bytes, uint32_t options) override;

    /// The blocks allocated and not yet freed.
    size_t liveBlocks() const { return liveBlocks_; }

    /// Asked before each block is allocated or grown, on the calling thread; answering false makes the call fail as
    /// when the C heap is exhausted. Null, the default, allows every call. Lets a program run this heap short.
    using Rationing = bool (*)();
    static void setRationing(Rationing ask);

private:
    std::atomic<size_t> liveBlocks_{0};
};

}  // namespace zo::host
