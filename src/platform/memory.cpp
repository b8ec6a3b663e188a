// platform/memory.cpp: advice to the system about memory.
#include "platform/memory.h"

#include <sys/mman.h>

#include <memory>

namespace zo {

void ConseilleGrandesPages(void* debut, size_t taille) {
    constexpr size_t kGrandePage = size_t{2} << 20;
    // Mere advice: a system that refuses it works as before.
    if (std::align(kGrandePage, kGrandePage, debut, taille))
        madvise(debut, taille - taille % kGrandePage, MADV_HUGEPAGE);
}

}  // namespace zo
