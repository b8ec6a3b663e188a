// fuzz/support/libfuzzer.cpp: runs a target under libFuzzer, guided by GCC's coverage calls.
//
// libFuzzer expects the counters that Clang compiles in. GCC makes a call at each block instead, which is counted here,
// so that the project needs no second compiler.
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/target.h"
#include "host/vm/machine.h"

namespace {

constexpr int kCounterBits = 17;
[[gnu::used, gnu::aligned(64), gnu::section("__libfuzzer_extra_counters")]] uint8_t counters[1 << kCounterBits];

void writeSeeds(const std::filesystem::path& corpus) {
    int number = 0;
    for (const zo::fuzz::Bytes& seed : zo::fuzz::seeds()) {
        std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), std::ssize(seed));
    }
}

}  // namespace

extern "C" {

[[gnu::no_sanitize("address", "undefined")]] void __wrap___sanitizer_cov_trace_pc() {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    ++counters[reinterpret_cast<uintptr_t>(__builtin_return_address(0)) * kGoldenRatio >> (64 - kCounterBits)];
}

// GCC also reports comparisons of reals, which libFuzzer does not follow.
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}

/// A first argument that is a folder is the corpus, and receives the seeds.
int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zo::host::machine();
    if (*argc > 1 && std::filesystem::is_directory((*argv)[1])) writeSeeds((*argv)[1]);
    return 0;
}

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zo::fuzz::run({data, size});
    return 0;
}

}  // extern "C"
