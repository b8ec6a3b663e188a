// runtime/hsl.cpp: between red, green and blue and hue, saturation and lightness.
#include "runtime/hsl.h"

#include <algorithm>
#include <cmath>

#include "runtime/rounding.h"

namespace zo {
namespace {

// Converts colours between packed red, green and blue, with red in the low byte, and hue,
// saturation and lightness as fractions, where a hue of 1 is a full turn. Both directions work on
// channels scaled to 0 to 1, and `nAssemble` packs the bytes again.
constexpr int32_t kCanalMax = 255;

// Corrects by one turn at most, enough for the hues `RVBVersTSL` computes, which start at -1/6.
double dDansLeTour(double teinte) {
    return teinte < 0 ? teinte + 1 : teinte > 1 ? teinte - 1 : teinte;
}

double nCanalTSL(double p, double q, double t) {
    t -= std::floor(t);  // whole turns, which a hue given beyond one turn brings
    // Over one turn the channel climbs from p to q, holds q up to one half, falls back by two
    // thirds, then stays at p.
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

uint32_t nOctetTronque(double fraction) {
    // The clamp keeps a channel from spilling into its neighbour's byte, since `nAssemble` does
    // not mask.
    return std::clamp(nEntierBorne(fraction * kCanalMax), 0, kCanalMax);
}

uint32_t nAssemble(uint32_t bas, uint32_t milieu, uint32_t haut) {
    return bas | milieu << 8 | haut << 16;
}

}  // namespace

STCouleurTSL RVBVersTSL(uint32_t couleur) {
    const auto canal = [couleur](int bit) { return static_cast<double>(couleur >> bit & 0xFF) / kCanalMax; };
    const double rouge = canal(0), vert = canal(8), bleu = canal(16);
    const auto [min, max] = std::minmax({rouge, vert, bleu});
    const double luminosite = (max + min) / 2;
    const double delta = max - min;
    // A grey has no hue, and leaving here avoids dividing by zero below.
    if (delta == 0) return {0, 0, luminosite};

    const auto ecart = [max = max, delta](double c) { return ((max - c) / 6 + delta / 2) / delta; };
    // Red 1, green 0, blue 0.5 gives -1/12, which `dDansLeTour` turns into 11/12.
    const double teinte = rouge == max  ? ecart(bleu) - ecart(vert)
                          : vert == max ? 1.0 / 3 + ecart(rouge) - ecart(bleu)
                                        : 2.0 / 3 + ecart(vert) - ecart(rouge);
    return {dDansLeTour(teinte), delta / (luminosite < 0.5 ? max + min : 2 - max - min), luminosite};
}

uint32_t TSLVersRVB(const STCouleurTSL& tsl) {
    const auto [teinte, s, l] = tsl;
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    const auto canal = [p, q](double t) { return nOctetTronque(nCanalTSL(p, q, t)); };
    return nAssemble(canal(teinte + 1.0 / 3), canal(teinte), canal(teinte - 1.0 / 3));
}

uint32_t RVBVersTSLCompacte(uint32_t couleur) {
    const STCouleurTSL tsl = RVBVersTSL(couleur);
    // Pure blue has hue 2/3, stored as 170, and saturation 1, stored as 255.
    return nAssemble(nArrondiNonSigne(tsl.teinte * kCanalMax), nOctetTronque(tsl.saturation),
                     nArrondiNonSigne(tsl.luminosite * kCanalMax));
}

}  // namespace zo
