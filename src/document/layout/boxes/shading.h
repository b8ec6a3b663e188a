// document/layout/boxes/shading.h: a shading as it is painted.
#pragma once

#include "abi/painting/brush.h"

namespace zo {

class ITrame;

/// Two layers; either may paint nothing.
struct STBrossesTrame {
    CCouleur fond = kCouleurAucune;
    CCouleur motif = kCouleurAucune;  ///< Painted over the fill, and solid whatever the hatch.
    EHachure hachure = EHachure::Aucune;

    bool operator==(const STBrossesTrame&) const = default;
};

STBrossesTrame ConvertitTrame(const ITrame* trame);
/// `part` of the pattern over the fill. A special colour counts as white.
CCouleur MelangeTrame(CCouleur fond, CCouleur motif, float part);

}  // namespace zo
