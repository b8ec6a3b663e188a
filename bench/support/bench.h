// bench/support/bench.h: a benchmark is the ratio of two times, with the limit that it should stay under.
#pragma once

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

/// Keeps the optimiser from removing the work that made `value`.
template <class T>
void keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace zo::bench
