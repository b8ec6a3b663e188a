// The C library keeps small blocks for the next timing but returns large ones to the system, so that an array would pay
// for fresh pages each time and a container of nodes would not. With both kept, the containers themselves are compared.
#include <malloc.h>

#include <climits>

namespace {

[[maybe_unused]] const bool kFreedMemoryIsKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

}  // namespace
