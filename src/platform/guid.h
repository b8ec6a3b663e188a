// platform/guid.h: globally unique identifiers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zo {

struct STGuid {
    uint32_t champ1 = 0;
    uint16_t champ2 = 0;
    uint16_t champ3 = 0;
    std::array<uint8_t, 8> champ4{};

    bool operator==(const STGuid&) const = default;
};
static_assert(sizeof(STGuid) == 16);

/// A random identifier (version 4).
STGuid NouveauGuid();

/// The 32 upper-case hexadecimal digits of the fields, in order.
std::u16string sGuidEnHexa(const STGuid& guid);

}  // namespace zo
