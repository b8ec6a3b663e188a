// runtime/containers/bitset.h: a resizable set of bits.
#pragma once

#include <cstddef>
#include <vector>

namespace zo {

class CBitset : public std::vector<bool> {
public:
    using vector::vector;

    /// Clears every bit.
    void SetTaille(size_t bits) { assign(bits, false); }
    /// Keeps the bits that remain; new ones are clear.
    void Redimensionne(size_t bits) { resize(bits, false); }
};

}  // namespace zo
