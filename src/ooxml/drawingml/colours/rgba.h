// ooxml/drawingml/colours/rgba.h: a resolved colour with its alpha, and the arithmetic on it.
#pragma once

#include "abi/painting/colour.h"

namespace zo {

/// Opaque black unless told otherwise. As a little-endian word it is 0xAARRGGBB.
struct STCouleurRVBA {
    uint8_t bleu = 0, vert = 0, rouge = 0, alpha = kOpaque;

    static constexpr STCouleurRVBA De(CCouleur couleur, uint8_t opacite = kOpaque) {
        return {nBleu(couleur), nVert(couleur), nRouge(couleur), opacite};
    }
    /// Without the alpha.
    constexpr CCouleur Couleur() const { return CouleurRVB(rouge, vert, bleu); }
    bool operator==(const STCouleurRVBA&) const = default;
};

static_assert(sizeof(STCouleurRVBA) == 4);

/// The nearest of 0 to 255 to a fraction, which is first kept between 0 and 1.
uint8_t nOctetDepuisFraction(double fraction);
constexpr double dFractionDepuisOctet(uint8_t octet) {
    return octet / 255.0;
}

// The reals are fractions, from 0 to 1.

STCouleurRVBA CouleurDepuisReels(double rouge, double vert, double bleu, double alpha);
/// `poids` of the first and the rest of the second; opaque.
STCouleurRVBA MelangeCouleurs(STCouleurRVBA premiere, CCouleur seconde, double poids);

}  // namespace zo
