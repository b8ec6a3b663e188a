// The C library hands the pages of a large freed model back to the system, so that each timing of 50,000 appointments
// would pay for fresh pages while the repeated timings of 5,000 reuse warm ones. With freed memory kept, the models
// themselves are compared.
#include <malloc.h>

#include <climits>

namespace {

[[maybe_unused]] const bool kFreedMemoryIsKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

}  // namespace
