// document/layout/boxes/border_box.cpp: paints a shading, and has the host draw the lines around it.
#include "document/layout/boxes/border_box.h"

#include <cmath>

#include "document/layout/boxes/box_painting.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painter_state.h"
#include "ooxml/values/units.h"

namespace zo {

namespace {

constexpr double kMicronsParMillimetre = 1000;

class CConvertisseurUnitesBordure final : public IConvertisseurUnites {
public:
    int32_t vnLargeurEnPixels(double millimetres) const override {
        // Cuts to whole micrometres before scaling, so a fraction of one never counts towards the
        // next pixel.
        return nPixelInferieur(std::trunc(millimetres * kMicronsParMillimetre) * kPixelsParMicron);
    }
    int32_t vnHauteurEnPixels(double millimetres) const override { return vnLargeurEnPixels(millimetres); }
};

// Styles without a case here, such as double lines, come out as one plain line.
ETraitCadre TraitPour(EStyleBordure style) {
    switch (style) {
        case EStyleBordure::Pointille: return ETraitCadre::Points;
        case EStyleBordure::Tirets: return ETraitCadre::Tirets;
        case EStyleBordure::PointTiret:
        case EStyleBordure::PointPointTiret: return ETraitCadre::TiretPoint;
        default: return ETraitCadre::Plein;
    }
}

void RemplitCote(const STTraitBordure& trait, STCoteCadre& cote) {
    // An invisible border leaves the side as it was, so the frame must have been reset before.
    if (!trait.bVisible()) return;
    // The model counts in micrometres and the frame in millimetres: 500 becomes 0.5.
    cote = {TraitPour(trait.style), trait.epaisseur / kMicronsParMillimetre, CouleurOuNoir(trait.couleur), true};
}

int32_t nRetrait(const STCoteCadre& cote) {
    return cote.visible ? nPixelInferieur(cote.epaisseur) : 0;
}

/// The pixels that the frame draws a side with, one at least.
int32_t nPixelsTrait(const STCoteCadre& cote, const IConvertisseurUnites& unites) {
    return cote.visible ? std::max(unites.vnHauteurEnPixels(cote.epaisseur), 1) : 0;
}

}  // namespace

STTraitBordure LitBordure(const IBordure* bordure) {
    // A missing border reads as the default one, whose style is none and which is therefore not
    // visible.
    if (!bordure) return {};
    return {bordure->nGetStyle(), bordure->GetCouleur(), bordure->nGetEpaisseur()};
}

STTraitsBordure LitBordures(const STBorduresModele& bordures) {
    return {LitBordure(bordures.haut), LitBordure(bordures.bas), LitBordure(bordures.gauche),
            LitBordure(bordures.droite), LitBordure(bordures.entre)};
}

void CBoiteBordure::vDessine(IPeintre& peintre, const STParamDessin& parametres) const {
    // Lives until the method returns, so the clip set below holds for both the shading and the
    // lines.
    std::optional<CSauvegardeEtatPeintre> etat;
    if (!exclusions.empty()) {
        CPath decoupe;
        for (const CRectF& exclusion : exclusions) decoupe.AjouteRectangleF(exclusion);
        etat.emplace(peintre);
        peintre.vClipPath(decoupe, EClippingMode::Exclusion);
    }
    CRectangle2D pixels = RectangleCouvrant(rectangle);
    if (bDerriereTexte()) {
        // Negating twice turns rounding down into rounding up: a top of 10.3 gives 11. The height
        // then loses what the top gained, so the bottom edge stays where it was.
        const int32_t haut = -nPixelInferieur(-rectangle.y);
        pixels.hauteur -= haut - pixels.y;
        pixels.y = haut;
    }
    // The shading goes first, as the lines lie on top of it.
    RemplitTrame(peintre, EnReels(pixels), trame, parametres.opacite);
    if (traits.bVisible()) DessineTraits(peintre, pixels, parametres.opacite);
}

void CBoiteBordure::DessineTraits(IPeintre& peintre, const CRectangle2D& pixels, uint8_t opacite) const {
    // The frame is not kept: several threads may draw one box at once.
    const Ref<IObjetPartagePNT> partage = piGetObjetPartageMainPnt();
    const Ref<ICadrePNT> cadre = partage ? partage->vpiCreeCadre() : nullptr;
    // Without the host's shared object or its frame the lines are left out; the shading is already
    // painted.
    if (!cadre) return;
    cadre->vReinitialise();
    if (!bContinueGroupe) RemplitCote(traits.haut, cadre->vCote(ECoteCadre::Haut));
    RemplitCote(traits.gauche, cadre->vCote(ECoteCadre::Gauche));
    // Inside a group the bottom side takes the border between, and the next paragraph draws no
    // top, so the two share one line.
    RemplitCote(bGroupeSePoursuit ? traits.entre : traits.bas, cadre->vCote(ECoteCadre::Bas));
    RemplitCote(traits.droite, cadre->vCote(ECoteCadre::Droite));
    // Still needed after the caller's test, which also counts the border between and the top one:
    // a lone border between, in a box whose group ends here, reaches no side of the frame.
    if (!cadre->vbADesLignesVisibles()) return;

    const CConvertisseurUnitesBordure unites;
    const auto retrait = [&](ECoteCadre cote) {
        return bDerriereTexte() ? nPixelsTrait(cadre->vCote(cote), unites) : nRetrait(cadre->vCote(cote));
    };
    CXRect bords = EnBords(pixels);
    // Only the right and bottom edges move in; the left and top ones stay on the shading's edge.
    // With a right line two pixels wide behind the text, a right edge of 200 becomes 198.
    bords.droite -= retrait(ECoteCadre::Droite);
    bords.bas -= retrait(ECoteCadre::Bas);
    cadre->vSetOpacite(opacite);
    partage->vDessineCadre(*cadre, peintre, bords, unites);
}

}  // namespace zo
