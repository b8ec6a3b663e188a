// runtime/hsl.h: colours (0x00BBGGRR) as hue, saturation and lightness.
#pragma once

#include <cstdint>

namespace zo {

/// Each runs from 0 to 1.
struct STCouleurTSL {
    double teinte = 0;
    double saturation = 0;
    double luminosite = 0;
};

STCouleurTSL RVBVersTSL(uint32_t couleur);
/// Channels are cut to whole numbers, and kept between 0 and 255.
uint32_t TSLVersRVB(const STCouleurTSL& tsl);
/// Hue, saturation and lightness, out of 255, in the places of red, green and blue.
uint32_t RVBVersTSLCompacte(uint32_t couleur);

}  // namespace zo
