// bench/support/bench.cpp: runs the benchmarks whose name holds the first argument, and prints a row for each.
#include "bench/support/bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "host/services/services.h"

namespace zo::bench {
namespace {

// Collects the benchmarks in one list as they are constructed, then runs those whose name contains
// the first argument, or all of them without one. Each run gives a measured and a reference time,
// and their ratio is printed beside the limit. A ratio over the limit only marks the printed row;
// the exit status stays the same.
struct Row {
    const char* name;
    double limit;
    std::function<Times()> run;
};

std::vector<Row>& rows() {
    // Built on first use, so benchmarks in other source files can register themselves whatever
    // order the files are initialised in.
    static std::vector<Row> all;
    return all;
}

}  // namespace

Benchmark::Benchmark(const char* name, double limit, std::function<Times()> run) {
    rows().push_back({name, limit, std::move(run)});
}

double seconds(const std::function<void()>& work, int runs) {
    double best = std::numeric_limits<double>::max();
    // With no runs the work is never called and the largest double comes back.
    while (runs-- > 0) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

std::function<Times()> inTurns(Cases secondsFor, int32_t large, int32_t small, int rounds) {
    return [=] {
        // For 50,000 against 5,000 this is 10, and the small timing is divided by 10 again below.
        // `large` must be at least `small`, or there would be no repeats to divide by.
        const int repeats = large / small;
        Times best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        for (int round = 0; round < rounds; ++round) {
            best.measured = std::min(best.measured, secondsFor(large, 1));
            best.reference = std::min(best.reference, secondsFor(small, repeats) / repeats);
        }
        return best;
    };
}

}  // namespace zo::bench

int main(int argc, char** argv) {
    zo::host::services();
    for (const auto& row : zo::bench::rows()) {
        if (argc > 1 && std::string_view(row.name).find(argv[1]) == std::string_view::npos) continue;
        const auto [measured, reference] = row.run();
        const double ratio = measured / reference;
        std::printf("%-72s %10.4f %10.4f %7.2f %7.2f%s\n", row.name, measured, reference, ratio, row.limit,
                    ratio > row.limit ? "  over" : "");
        // Shows each row as soon as it is done, even when the output goes to a pipe.
        std::fflush(stdout);
    }
}
