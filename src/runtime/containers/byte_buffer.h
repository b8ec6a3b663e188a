// runtime/containers/byte_buffer.h: a resizable block of bytes.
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
    void SetTaille(size_t n) {
        if (n != size()) assign(n, 0);
    }
    void CopieDepuis(std::span<const uint8_t> octets) { *this = CTamponOctets(octets.begin(), octets.end()); }
};

}  // namespace zo
