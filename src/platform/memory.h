// platform/memory.h: advice to the system about memory.
#pragma once

#include <cstddef>

namespace zo {

/// Says that a large block is about to be filled, which then takes far fewer page faults. Small ones are left alone.
void ConseilleGrandesPages(void* debut, size_t taille);

}  // namespace zo
