// ooxml/drawingml/colours/rgba.cpp: colours from fractions, and their blends.
#include "ooxml/drawingml/colours/rgba.h"

#include "ooxml/values/units.h"

namespace zo {

uint8_t nOctetDepuisFraction(double fraction) {
    // Adding a half before the fraction is cut off rounds to the nearest: 0.5 gives 127.5 + 0.5 =
    // 128.
    return nTronque<uint8_t>(fraction * 255 + 0.5);
}

STCouleurRVBA CouleurDepuisReels(double rouge, double vert, double bleu, double alpha) {
    // Blue comes first, as in the struct, not in the order of the parameters.
    return {nOctetDepuisFraction(bleu), nOctetDepuisFraction(vert), nOctetDepuisFraction(rouge),
            nOctetDepuisFraction(alpha)};
}

STCouleurRVBA MelangeCouleurs(STCouleurRVBA premiere, CCouleur seconde, double poids) {
    // Bounding the weight keeps both shares between 0 and 1, so no channel leaves its range.
    const auto dMelange = [part = std::clamp(poids, 0.0, 1.0)](uint8_t a, uint8_t b) {
        return dFractionDepuisOctet(a) * part + dFractionDepuisOctet(b) * (1 - part);
    };
    return CouleurDepuisReels(dMelange(premiere.rouge, nRouge(seconde)), dMelange(premiere.vert, nVert(seconde)),
                              dMelange(premiere.bleu, nBleu(seconde)), 1);
}

}  // namespace zo
