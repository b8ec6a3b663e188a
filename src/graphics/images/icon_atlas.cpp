// graphics/images/icon_atlas.cpp: the sheet is one vector drawing, turned into pixels at the size first asked for.
#include "graphics/images/icon_atlas.h"

#include "graphics/images/image_style.h"
#include "graphics/painting/painter_access.h"
#include "platform/mul_div.h"

namespace zo {
namespace ressources {
std::span<const uint8_t> PlancheIcones();
}

namespace {

constexpr int32_t kIconesParRangee = 12;

// Scales 1, 2 and 3 give sides of 36, 48 and 72 pixels; any other value, the default 4 included,
// gives 96.
int32_t nTailleIcone(int32_t echelle) {
    switch (echelle) {
        case 1: return 36;
        case 2: return 48;
        case 3: return 72;
        default: return 96;
    }
}

}  // namespace

bool CAtlasIcones::bChargePlanche(int32_t echelle) {
    const auto dessin = piCreeImage();
    const auto charge = [&](CXError* erreur) { return dessin->vbChargeMemoire(ressources::PlancheIcones(), erreur); };
    if (!dessin || !bOperationImage(charge)) return false;
    m_nTailleIcone = nTailleIcone(echelle);
    const int32_t largeur = kIconesParRangee * m_nTailleIcone;
    // The height keeps the drawing's proportions: at a side of 96 the sheet is 1152 wide, so a
    // drawing of 600 by 400 becomes 1152 by 768.
    const CXSize taille{largeur, MulDiv(largeur, dessin->vnGetHauteur(), dessin->vnGetLargeur())};
    m_planche = piOperationImage([&](CXError* erreur) { return dessin->vpiRasterise(taille, erreur); });
    return bool(m_planche);
}

Ref<IImagePNT> CAtlasIcones::pclChargeIconeAtlas(int32_t numero, int32_t echelle) {
    // A failed load leaves `m_planche` null, so the next call tries again.
    if (!m_planche && !bChargePlanche(echelle)) return nullptr;
    // The side comes from the stored sheet, not from `echelle`, which no longer counts once a
    // sheet exists.
    const int32_t cote = m_nTailleIcone;
    const auto icone = piCreePeripheriqueDessin({cote, cote}, EGenrePeripherique::Image);
    if (!icone) return nullptr;

    // Dividing first counts whole rows only: a height of 800 with cells of 96 gives 8 rows, so
    // numbers 1 to 96.
    if (numero >= 1 && numero <= m_planche->vnGetHauteur() / cote * kIconesParRangee) {
        // Numbers start at 1: number 14 gives row 1 and column 1, so its cell starts at (96, 96)
        // when the side is 96.
        const int32_t rangee = (numero - 1) / kIconesParRangee, colonne = (numero - 1) % kIconesParRangee;
        piCreePeintre(*icone)->vDessineImageStyle(
            *m_planche, CStyleImage(), {colonne * cote, rangee * cote, cote, cote}, CRectangle2D{0, 0, cote, cote});
    }
    return piGetImagePeripherique(*icone);
}

}  // namespace zo
