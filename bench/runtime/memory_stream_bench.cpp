// bench/runtime/memory_stream_bench.cpp: the memory stream against a standard vector that does the same.
#include <cstring>
#include <vector>

#include "bench/support/bench.h"
#include "runtime/streams/memory_stream.h"

namespace zo::bench {
namespace {

// Writes 25 million words of four bytes through CFluxMemoire and reads them back, then does the
// same with a vector of bytes. Each function makes its own storage, so growth from empty is timed.
// The sums may wrap; they are kept only so that the reads are not optimised away.
constexpr uint32_t kWords = 25'000'000;

void throughStream() {
    CFluxMemoire stream;
    for (uint32_t word = 0; word < kWords; ++word) stream.EcritEntier(word);
    // Reading goes on from the current position, so without this nothing would be left to read.
    stream.Rembobine();
    uint32_t sum = 0;
    while (stream.nReste() > 0) sum += stream.nLitEntier();
    keep(sum);
}

void throughVector() {
    std::vector<uint8_t> bytes;
    for (uint32_t word = 0; word < kWords; ++word) {
        const auto* first = reinterpret_cast<const uint8_t*>(&word);
        bytes.insert(bytes.end(), first, first + sizeof word);
    }
    uint32_t sum = 0;
    for (size_t position = 0; position < bytes.size(); position += sizeof sum) {
        uint32_t word = 0;
        // Copying the bytes avoids reading a word through a pointer to another type.
        std::memcpy(&word, &bytes[position], sizeof word);
        sum += word;
    }
    keep(sum);
}

const Benchmark kWriteAndRead("memory stream: 100 MB written and read by words / std::vector", 3.0, [] {
    return Times{seconds(throughStream), seconds(throughVector)};
});

}  // namespace
}  // namespace zo::bench
