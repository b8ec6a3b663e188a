// fuzz/support/target.h: what a fuzz target defines, and the little that it is given.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace zo::fuzz {

using Input = std::span<const uint8_t>;
using Bytes = std::vector<uint8_t>;

/// Sound inputs to start from, written by the library itself where it can.
std::vector<Bytes> seeds();
/// Reads one input. Refusing it is fine; a crash, a leak, an exception, a hang or a failed `require` is a finding.
void run(Input input);

inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

inline Bytes bytesOf(Input input) {
    return {input.begin(), input.end()};
}

/// For a target that makes a choice by the first byte of its input.
inline Bytes withChoice(uint8_t choice, Input rest) {
    Bytes bytes = bytesOf(rest);
    bytes.insert(bytes.begin(), choice);
    return bytes;
}

/// Takes that byte off.
inline uint8_t takeChoice(Input& input) {
    if (input.empty()) return 0;
    const uint8_t choice = input.front();
    input = input.subspan(1);
    return choice;
}

}  // namespace zo::fuzz
