// host/services/allocator/allocator.cpp: a block is its header, its capacity and room for a terminator.
#include "host/services/allocator/allocator.h"

#include <algorithm>
#include <cstdlib>

namespace zo::host {
namespace {

// Serves blocks from the C heap with an STEnteteChaine just before the address handed out, so
// freeing and resizing step back one header to reach what malloc gave. The rationing callback is
// shared by all Allocators, while each counts its own live blocks.
constexpr int32_t kOutOfMemory = 101;

std::atomic<Allocator::Rationing> ration{nullptr};

bool refused() {
    // Loaded once, so that a callback cleared by another thread after the test is not called as
    // null.
    const Allocator::Rationing ask = ration.load(std::memory_order_relaxed);
    return ask && !ask();
}

size_t blockSize(uint32_t capacity) {
    return sizeof(STEnteteChaine) + capacity + sizeof(char16_t);
}

STEnteteChaine* headerOf(void* block) {
    return static_cast<STEnteteChaine*>(block) - 1;
}

}  // namespace

void Allocator::setRationing(Rationing ask) {
    ration.store(ask, std::memory_order_relaxed);
}

void Allocator::vLibere(void* block) {
    std::free(headerOf(block));
    liveBlocks_.fetch_sub(1, std::memory_order_relaxed);
}

int32_t Allocator::vnAlloue(void** block, uint32_t bytes, uint32_t) {
    if (refused()) return kOutOfMemory;
    auto* header = static_cast<STEnteteChaine*>(std::malloc(blockSize(bytes)));
    if (!header) return kOutOfMemory;
    *header = {.drapeaux = 0, .references = 1, .capacite = bytes, .longueur = 0};
    *block = header + 1;
    liveBlocks_.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

int32_t Allocator::vnRealloue(void** block, uint32_t bytes, uint32_t) {
    if (refused()) return kOutOfMemory;
    auto* header = static_cast<STEnteteChaine*>(std::realloc(headerOf(*block), blockSize(bytes)));
    // On failure the old block stays valid and `*block` unchanged, so the caller still owns it.
    if (!header) return kOutOfMemory;
    header->capacite = bytes;
    // Shrinking a block of length 20 to 8 bytes cuts the length to 8; growing keeps it.
    header->longueur = std::min(header->longueur, bytes);
    *block = header + 1;
    return 0;
}

}  // namespace zo::host
