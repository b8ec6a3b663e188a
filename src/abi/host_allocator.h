// abi/host_allocator.h: the host's allocator, which makes every string and buffer that crosses the boundary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zo {

/// Lies just before the characters of a host block.
struct STEnteteChaine {
    uint32_t drapeaux;
    uint32_t references;  ///< Changed atomically by both sides.
    uint32_t capacite;    ///< In bytes; two more, for the terminator, always follow.
    uint32_t longueur;    ///< In bytes.
};
static_assert(sizeof(STEnteteChaine) == 16);
static_assert(offsetof(STEnteteChaine, references) == 4 && offsetof(STEnteteChaine, capacite) == 8 &&
              offsetof(STEnteteChaine, longueur) == 12);

/// A block is named by the address of its first character. The operations answer 0 or an error code.
class IAllocateurHote {
public:
    virtual void vLibere(void* bloc) = 0;  // 3
    /// Stores into `bloc` a new, empty block with one reference.
    virtual int32_t vnAlloue(void** bloc, uint32_t octets, uint32_t options) = 0;  // 4
    /// Changes the capacity of the unshared `bloc`, which may move; on failure it stays as it was.
    virtual int32_t vnRealloue(void** bloc, uint32_t octets, uint32_t options) = 0;  // 5

protected:
    ~IAllocateurHote() = default;
};

}  // namespace zo
