// abi/painting/colour.h: the colour word of the models and of the painter.
#pragma once

#include <cstdint>

namespace zo {

/// 0x00BBGGRR, or one of the special values below.
using CCouleur = uint32_t;

inline constexpr CCouleur kCouleurNoire = 0x000000;
inline constexpr CCouleur kCouleurBlanche = 0xFFFFFF;
inline constexpr CCouleur kCouleurTransparente = 0xFFFFFFFF;
inline constexpr CCouleur kCouleurAucune = 0xFF000000;       ///< Paints nothing, like the transparent one.
inline constexpr CCouleur kCouleurAutomatique = 0xFF000001;  ///< Painted black.
inline constexpr CCouleur kCouleurNonDefinie = 0xFBADC0DE;

inline constexpr uint8_t kOpaque = 255;

constexpr CCouleur CouleurRVB(uint8_t rouge, uint8_t vert, uint8_t bleu) {
    return rouge | vert << 8 | bleu << 16;
}
constexpr uint8_t nRouge(CCouleur couleur) {
    return couleur & 0xFF;
}
constexpr uint8_t nVert(CCouleur couleur) {
    return couleur >> 8 & 0xFF;
}
constexpr uint8_t nBleu(CCouleur couleur) {
    return couleur >> 16 & 0xFF;
}

/// Whether painting in this colour leaves a mark.
constexpr bool bCouleurVisible(CCouleur couleur) {
    return couleur != kCouleurTransparente && couleur != kCouleurAucune && couleur != kCouleurNonDefinie;
}

}  // namespace zo
