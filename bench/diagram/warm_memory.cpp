// The C library hands the pages of a large freed diagram back to the system, so that each timing of 50,000 shapes would
// pay for fresh pages while that of 5,000 reuses warm ones. With freed memory kept, the diagrams themselves are
// compared.
#include <malloc.h>

#include <climits>

namespace {

[[maybe_unused]] const bool kFreedMemoryIsKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

}  // namespace
