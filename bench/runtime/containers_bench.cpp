// bench/runtime/containers_bench.cpp: the arrays and the hash tables against the standard containers.
#include <map>
#include <unordered_map>
#include <vector>

#include "bench/support/bench.h"
#include "runtime/containers/chunked_array.h"
#include "runtime/containers/dynamic_array.h"
#include "runtime/containers/hash_table.h"

namespace zo::bench {
namespace {

/// The time that it takes to fill a new container by `count` calls of `add`.
template <class Container, class Add>
double filling(uint32_t count, Add add) {
    // The container is made and destroyed inside the timed work, so growing from empty and
    // releasing the memory are both counted.
    return seconds([&] {
        Container container;
        for (uint32_t i = 0; i < count; ++i) add(container, i);
        keep(container);
    });
}

constexpr uint32_t scattered(uint32_t i) {
    // The multiplier is odd, so the product modulo 2^32 is different for each i: 0, 2654435761,
    // 1013904226 and so on. Scattered keys therefore bring no duplicates.
    return i * 2654435761u;
}

const Benchmark kAppends("10 million array appends / std::vector", 3.0, [] {
    constexpr uint32_t kCount = 10'000'000;
    return Times{filling<CTableauDynamique<uint32_t>>(kCount, [](auto& array, uint32_t i) { array.Ajoute(i); }),
                 filling<std::vector<uint32_t>>(kCount, [](auto& array, uint32_t i) { array.push_back(i); })};
});

// Turns the counter into a key with `key`, the same for both containers, so that they receive
// equal keys in equal order.
Times mapInserts(auto key) {
    constexpr uint32_t kCount = 1'000'000;
    return {filling<CTableHachage>(kCount, [&](auto& map, uint32_t i) { *map.pclTrouveOuAjoute(key(i)) = i; }),
            filling<std::unordered_map<uint32_t, uint32_t>>(kCount, [&](auto& map, uint32_t i) { map[key(i)] = i; })};
}

const Benchmark kInserts("1 million map inserts, consecutive keys / std::unordered_map", 3.0,
                         [] { return mapInserts(std::identity()); });
const Benchmark kScatteredInserts("1 million map inserts, scattered keys / std::unordered_map", 3.0,
                                  [] { return mapInserts(scattered); });

const Benchmark kSortedInserts("500,000 inserts at scattered places / std::map", 3.0, [] {
    constexpr uint32_t kCount = 500'000;
    // The place is the remainder by i + 1, so it lies between 0 and i, the current end included:
    // the first three items go to places 0, 1 and 1. The map gets as many entries, placed by its
    // own ordering of the scattered keys.
    return Times{filling<CTableauParBlocs<uint64_t>>(
                     kCount, [](auto& array, uint32_t i) { array.Insere(i, scattered(i) % (i + 1)); }),
                 filling<std::map<uint32_t, uint64_t>>(kCount, [](auto& map, uint32_t i) { map[scattered(i)] = i; })};
});

}  // namespace
}  // namespace zo::bench
