// runtime/streams/block_codec.h: the compressor of the memory stream.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zo {

/// Turns bytes into one self-describing block and back. A block is either
///
///     stored:  u8 0, u32 length, the bytes
///     LZW:     u8 4, u32 size of the codes, u32 length, u16 0, the codes
///
/// Codes are 9 to 16 bits wide, low bit first: 0 empties the dictionary, 1 to 256 are the bytes, 257 ends the data, and
/// the others are the dictionary's strings.
class CCodecBloc {
public:
    /// Short input, and input that does not shrink, is stored. Throws `std::length_error` from 4 GiB on.
    static std::vector<uint8_t> Compresse(std::span<const uint8_t> octets);

    /// Decodes the block at the start of `bloc`. Nothing for an unknown method, a bad code, or codes that do not give
    /// exactly the announced length; memory is taken as bytes come out, never on the word of the header.
    static std::optional<std::vector<uint8_t>> Decompresse(std::span<const uint8_t> bloc);
};

}  // namespace zo
