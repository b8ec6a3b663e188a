// The C library hands the pages of a large freed chart back to the system, so that each timing of 100,000 tasks would
// pay for fresh pages while the repeated timings of 10,000 reuse warm ones. With freed memory kept, the charts
// themselves are compared.
#include <malloc.h>

#include <climits>

namespace {

[[maybe_unused]] const bool kFreedMemoryIsKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

}  // namespace
