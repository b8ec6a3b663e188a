// tests/officecrypt/compound_fixture.h: compound files as lists of streams, and the bytes to put in them.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "officecrypt/compound/compound_file.h"
#include "runtime/errors/error.h"
#include "runtime/streams/stream_adaptor.h"

namespace zo::test {

using Bytes = std::vector<uint8_t>;
using Streams = std::vector<std::pair<std::u16string, Bytes>>;

// Seeding the generator with the size makes the result depend on nothing else: two calls of
// noise(5000) give the same bytes, so a test can make its expected bytes again. Each byte keeps
// the low eight bits of a draw.
inline Bytes noise(size_t size) {
    std::minstd_rand random(size);
    Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = random();
    return bytes;
}

inline Bytes copyOf(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

inline uint32_t peek(const Bytes& bytes, size_t offset) {
    return CLecteurOctets(std::span(bytes).subspan(offset)).Lit<uint32_t>();
}

inline void poke(Bytes& bytes, size_t offset, uint32_t value) {
    // The bounds check is on the last of the four bytes, so a value that would run over the end
    // throws std::out_of_range before anything is written; taking 3 off leads back to the offset.
    std::memcpy(&bytes.at(offset + 3) - 3, &value, sizeof value);
}

inline Bytes compoundFile(const Streams& streams) {
    CFluxAdaptateur target;
    target.bCree();
    CFichierComposite file;
    file.InitNouveau(target);
    for (const auto& [path, bytes] : streams) file.pclCreeFlux(path)->vbEcrit(bytes);
    CXError error;
    EXPECT_TRUE(file.bEcrit(error));
    return copyOf(target.GetOctets());
}

struct LoadedFile {
    explicit LoadedFile(Bytes content) : bytes(std::move(content)) {
        // Opened on the member, since the parameter has been moved from. Members are destroyed in
        // reverse order: the file first, then its source, then the bytes.
        source.bOuvreSur(bytes);
        loaded = file.bCharge(source);
    }

    /// Nothing when the stream is absent or cannot be read whole.
    std::optional<Bytes> read(std::u16string_view path) {
        const auto stream = file.pclOuvreFlux(path);
        return stream ? stream->LitExactement(stream->vnGetTaille()) : std::nullopt;
    }

    Bytes bytes;
    CFluxAdaptateur source;
    CFichierComposite file;
    bool loaded;
};

}  // namespace zo::test
