// runtime/containers/bits_and_bytes.h: a resizable block of bytes, and a resizable set of bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zo {

class CTamponOctets : public std::vector<uint8_t> {
public:
    using vector::vector;

    /// Another size loses the contents.
    void vRedimensionne(size_t n) {
        if (n != size()) assign(n, 0);
    }
    void CopieDepuis(std::span<const uint8_t> octets) { *this = CTamponOctets(octets.begin(), octets.end()); }
};

class CBitset : public std::vector<bool> {
public:
    using vector::vector;

    /// Clears every bit.
    void SetTaille(size_t bits) { assign(bits, false); }
    /// Keeps the bits that remain; new ones are clear.
    void Redimensionne(size_t bits) { resize(bits, false); }
};

}  // namespace zo
