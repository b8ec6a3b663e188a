// bench/support/bench.h: a benchmark is the ratio of two times, with the limit that it should stay under.
#pragma once

#include <cstdint>
#include <functional>

namespace zo::bench {

struct Times {
    double measured;   ///< Seconds of what is judged.
    double reference;  ///< Seconds of what it is held against.
};

/// Declared at namespace scope, adds a row to the table: `const Benchmark kAppends("name", 3.0, [] { ... });`.
struct Benchmark {
    Benchmark(const char* name, double limit, std::function<Times()> run);
};

/// The shortest of `runs` timings of `work`.
double seconds(const std::function<void()>& work, int runs = 3);

/// Seconds of one timing of `repeats` cases of `count` items each.
using Cases = std::function<double(int32_t count, int repeats)>;

/// A case of `large` items against one of `small`, which is done `large / small` times over in each timing so that both
/// timings last about as long. The two take turns, so that a busy machine slows them alike. Each is the shortest of
/// `rounds`; the small one is given for one case.
std::function<Times()> inTurns(Cases secondsFor, int32_t large, int32_t small, int rounds = 3);

/// Keeps the optimiser from removing the work that made `value`.
template <class T>
void keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace zo::bench
