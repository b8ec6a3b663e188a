// document/layout/boxes/shading.cpp: turns the patterns of a shading into colours.
#include "document/layout/boxes/shading.h"

#include <array>

#include "document/formats/hatch_patterns.h"
#include "document/layout/boxes/box_painting.h"
#include "ooxml/wordml/properties/shading.h"

namespace zo {

namespace {

/// From `Pct5` on.
constexpr std::array kParts{0.05f, 0.1f, 0.12f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.37f, 0.4f, 0.45f, 0.5f,
                            0.55f, 0.6f, 0.62f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.87f, 0.9f, 0.95f};

size_t nRang(EMotifTrame motif, EMotifTrame premier) {
    return static_cast<size_t>(motif) - static_cast<size_t>(premier);
}

}  // namespace

STBrossesTrame ConvertitTrame(const ITrame* trame) {
    if (!trame) return {};
    STBrossesTrame brosses{.fond = trame->GetRemplissage()};
    const EMotifTrame motif = trame->nGetMotif();
    // The tests here rely on the order of the enumeration: `Plein`, then the hatches from
    // `RayuresH`, then the percentages. A pattern outside that range leaves the fill alone.
    if (motif < EMotifTrame::Plein || motif > EMotifTrame::Pct95) return brosses;

    brosses.motif = CouleurOuNoir(trame->GetCouleur());
    // A percentage becomes one solid blended colour, while a hatch keeps the pattern's colour and
    // gets its lines from the table.
    if (motif >= EMotifTrame::Pct5)
        brosses.motif = MelangeTrame(brosses.fond, brosses.motif, kParts[nRang(motif, EMotifTrame::Pct5)]);
    else if (motif != EMotifTrame::Plein)
        brosses.hachure = kHachures[nRang(motif, EMotifTrame::RayuresH) % kHachures.size()];
    return brosses;
}

CCouleur MelangeTrame(CCouleur fond, CCouleur motif, float part) {
    // Weights are in 256ths: a quarter of black over white gives 64, and (0 * 64 + 255 * 192) >> 8
    // = 191. `part` must lie between 0 and 1, or the unsigned `256 - poids` wraps around.
    const auto poids = static_cast<uint32_t>(part * 256);
    const auto melange = [&](auto canal) {
        return static_cast<uint8_t>(
            (canal(CouleurOuBlanc(motif)) * poids + canal(CouleurOuBlanc(fond)) * (256 - poids)) >> 8);
    };
    return CouleurRVB(melange(nRouge), melange(nVert), melange(nBleu));
}

}  // namespace zo
