// bench/warm_memory.cpp: keeps freed memory, for the benchmarks that compare a large case with a small one.
//
// The C library keeps small blocks for the next timing but hands large ones, and the pages of a large freed model, back
// to the system, so that the large case would pay for fresh pages each time while the small one reuses warm ones. With
// freed memory kept, the code itself is compared. `zo_bench(... WARM_MEMORY)` adds this file to a benchmark.
#include <malloc.h>

#include <climits>

namespace {

[[maybe_unused]] const bool kFreedMemoryIsKept = mallopt(M_MMAP_MAX, 0) && mallopt(M_TRIM_THRESHOLD, INT_MAX);

}  // namespace
