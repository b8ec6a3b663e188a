// document/layout/boxes/shape_box.cpp: fills and strokes the paths of a shape.
#include "document/layout/boxes/shape_box.h"

#include "document/layout/boxes/box_painting.h"
#include "graphics/painting/painter_state.h"
#include "ooxml/drawingml/colours/rgba.h"

namespace zo {

namespace {

/// Only the low byte of an opacity counts.
uint32_t nAttenue(uint32_t opacite, uint8_t facteur) {
    // Multiplies before it divides, since the integer quotient of two partial opacities would be
    // 0: 128 with a factor of 128 gives 64.
    return (opacite & kOpaque) * facteur / kOpaque;
}

// Works on its own copy of the brush, so the shape's description stays as it was for the next
// drawing. Gradient stops carry their own colour and opacity, hence the second pass over them.
CBrosseGenerique BrossePour(CBrosseGenerique brosse, EModeRemplissageChemin mode, uint8_t opacite) {
    const auto adapte = [&](auto& teinte) {
        teinte.couleur = ModifieCouleurRemplissage(teinte.couleur, mode);
        teinte.opacite = nAttenue(teinte.opacite, opacite);
    };
    adapte(brosse);
    for (STArretDegrade& arret : brosse.arrets) adapte(arret);
    return brosse;
}

}  // namespace

CCouleur ModifieCouleurRemplissage(CCouleur couleur, EModeRemplissageChemin mode) {
    const auto melange = [&](CCouleur autre, double poids) {
        return MelangeCouleurs(STCouleurRVBA::De(CouleurOuBlanc(couleur)), autre, poids).Couleur();
    };
    switch (mode) {
        case EModeRemplissageChemin::Eclairci: return melange(kCouleurBlanche, 0.6);
        case EModeRemplissageChemin::PeuEclairci: return melange(kCouleurBlanche, 0.8);
        case EModeRemplissageChemin::Assombri: return melange(kCouleurNoire, 0.6);
        case EModeRemplissageChemin::PeuAssombri: return melange(kCouleurNoire, 0.8);
        // Other modes return the colour untouched, special ones included; the four mixing modes
        // turn it into a plain colour first.
        default: return couleur;
    }
}

void CBoiteForme::vDessine(IPeintre& peintre, const STParamDessin& parametres) const {
    const CSauvegardeEtatPeintre etat(peintre);
    // The paths are relative to the box, so the painter's origin moves to its corner until the
    // saved state is given back.
    peintre.vComposeTransforme(CMatrice::Translation(rectangle.x, rectangle.y));
    const bool contour = !description.bSansContour && description.stylo.opacite != 0;
    CStylo stylo = description.stylo;
    stylo.opacite = nAttenue(stylo.opacite, parametres.opacite);
    // Each part is filled, then stroked, before the next: the fill does not cover the inner half
    // of its own outline, and later parts lie over earlier ones.
    for (const STSousChemin& partie : description.sousChemins) {
        if (!description.bSansRemplissage && partie.remplissage != EModeRemplissageChemin::Aucun)
            peintre.vRemplitPath(BrossePour(description.brosse, partie.remplissage, parametres.opacite), partie.chemin);
        if (contour && partie.bContour) peintre.vDessinePath(stylo, partie.chemin);
    }
}

}  // namespace zo
