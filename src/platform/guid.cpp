// platform/guid.cpp: identifiers from the system's source of randomness.
#include "platform/guid.h"

#include <bit>
#include <random>

namespace zo {

STGuid NouveauGuid() {
    std::random_device hasard;
    // Four draws of 32 bits fill the 16 bytes.
    auto guid = std::bit_cast<STGuid>(std::array<uint32_t, 4>{hasard(), hasard(), hasard(), hasard()});
    // Only the top four bits change: 0xABCD becomes 0x4BCD.
    guid.champ3 = (guid.champ3 & 0x0FFF) | 0x4000;    // the version
    guid.champ4[0] = (guid.champ4[0] & 0x3F) | 0x80;  // the variant
    return guid;
}

std::u16string sGuidEnHexa(const STGuid& guid) {
    std::u16string texte;
    const auto ajoute = [&](auto champ) {
        // Takes four bits at a time from the top, keeping leading zeros: for the 16-bit 0x0BCD the
        // shifts 12, 8, 4 and 0 give "0BCD".
        for (int bit = 8 * sizeof champ - 4; bit >= 0; bit -= 4) texte += u"0123456789ABCDEF"[champ >> bit & 0xF];
    };
    ajoute(guid.champ1);
    ajoute(guid.champ2);
    ajoute(guid.champ3);
    for (const uint8_t octet : guid.champ4) ajoute(octet);
    return texte;
}

}  // namespace zo
