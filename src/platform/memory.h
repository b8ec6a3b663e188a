// platform/memory.h: advice to the system about memory.
#pragma once

#include <cstddef>

namespace zo {

/// Says that a large block is about to be filled, which then takes far fewer page faults. Small ones are left alone.
void ConseilleGrandesPages(void* debut, size_t taille);

/// Asks for the line that holds an address to be brought into the cache, for a read that comes soon. GCC drops its own
/// prefetch when the address was read from memory, as that of a value's bytes is, and so this says it in assembly.
inline void AnnonceLecture(const void* adresse) {
#if defined(__x86_64__)
    __asm__ volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(adresse)));
#else
    __builtin_prefetch(adresse);
#endif
}

}  // namespace zo
