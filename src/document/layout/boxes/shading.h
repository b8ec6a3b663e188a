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
/// What text on it stands on: the pattern where it covers the fill, solid or blended with it, else the fill.
constexpr CCouleur CouleurSousTexte(const STBrossesTrame& brosses) {
    return brosses.hachure == EHachure::Aucune && brosses.motif <= kCouleurBlanche ? brosses.motif : brosses.fond;
}
/// `part` of the pattern over the fill. A special colour counts as white.
CCouleur MelangeTrame(CCouleur fond, CCouleur motif, float part);

}  // namespace zo
