// document/layout/boxes/image_box.cpp: draws a picture, turned and cropped, or what stands for a missing one.
#include "document/layout/boxes/image_box.h"

#include <cmath>

#include "document/layout/boxes/box_painting.h"
#include "graphics/geometry/matrix.h"
#include "graphics/images/image_style.h"
#include "graphics/painting/painter_access.h"
#include "graphics/painting/painter_state.h"
#include "runtime/text/text_utils.h"

namespace zo {

namespace {

// Blue is the highest of the three bytes, so this value is not red.
constexpr CCouleur kCouleurCroix = 0xFF0000;  // Blue.
constexpr CCouleur kCouleurLisere = 0xC0C0C0;

// Draws both diagonals, then a grey frame one pixel short at the right and bottom, then a black
// one on the full bounds. Black comes last and covers the grey along the top and left, where the
// two coincide: for bounds 0, 0, 100, 50 the grey stays in view at x = 99 and y = 49.
void DessineImageAbsente(IPeintre& peintre, const CRectangle2D& cadre, uint8_t opacite) {
    const CXRect bords = EnBords(cadre);
    const CStylo croix = CStylo::Plein(kCouleurCroix, 2.0, opacite);
    peintre.vDessineLigne(croix, {bords.gauche, bords.haut}, {bords.droite, bords.bas});
    peintre.vDessineLigne(croix, {bords.droite, bords.haut}, {bords.gauche, bords.bas});
    peintre.vDessineRectangle(CStylo::Plein(kCouleurLisere, 1.0, opacite),
                              {bords.gauche, bords.haut, bords.droite - 1, bords.bas - 1});
    peintre.vDessineRectangle(CStylo::Plein(kCouleurNoire, 1.0, opacite), bords);
}

/// In the picture's pixels.
CRectangle2D PartieVisible(const IImagePNT& image, const STRognage& rognage) {
    const double largeur = image.vnGetLargeur(), hauteur = image.vnGetHauteur();
    const auto entier = [](double valeur) { return nPixelInferieur(std::trunc(valeur)); };
    // Crops are percentages of the decoded size: a width of 200 with 10 off the left and 25 off
    // the right gives x = 20 and a width of 130. Crops of 60 and 50 give a width of -20, which
    // DessineDans tests for.
    return {entier(largeur * rognage.gauche / 100), entier(hauteur * rognage.haut / 100),
            entier(largeur - (rognage.gauche + rognage.droite) * largeur / 100),
            entier(hauteur - (rognage.haut + rognage.bas) * hauteur / 100)};
}

}  // namespace

// Each field set here is overwritten with or without an object, so nothing of an earlier picture
// remains in them. The rectangle is not touched and stays the caller's to set.
void CBoiteImage::SetDepuisDescription(IObjetDessin* objet, const CDescriptionImage& description) {
    const CDescriptionImage vide;
    const CDescriptionImage& retenue = objet ? description : vide;
    source = {objet, objet ? objet->pclGetElement() : nullptr};
    couche = objet ? static_cast<ECouche>(objet->nGetModeHabillage()) : ECouche::DerriereTexte;
    image = retenue.image;
    rotation = retenue.rotation;
    rognage = retenue.Rognage();
    bMiroirH = retenue.bRetourneH;
    bMiroirV = retenue.bRetourneV;
}

void CBoiteImage::DessineDans(IPeintre& peintre, const CRectF& cadre, const STParamDessin& parametres) const {
    const CRectangle2D pixels = RectangleCouvrant(cadre);
    Ref<IImagePNT> decodee = Ressources().cache.pclGetImageCache(peintre, image);
    // A metafile is rasterised at the size of the whole frame, before the crop, because
    // PartieVisible counts in the pixels of the picture finally drawn. A null result falls through
    // to the cross.
    if (decodee && bEgalSansCasseASCII(decodee->vsGetFormat(), u"emf"))
        decodee = piOperationImage([&](CXError* erreur) {
            return decodee->vpiRasterise({pixels.largeur, pixels.hauteur}, erreur);
        });
    if (!decodee) return DessineImageAbsente(peintre, pixels, parametres.opacite);
    // Crops that meet or overlap, as a file may hold, leave no part of the picture to draw.
    const bool bRogne = rognage != STRognage{};
    const CRectangle2D source = bRogne ? PartieVisible(*decodee, rognage) : CRectangle2D{};
    if (bRogne && (source.largeur <= 0 || source.hauteur <= 0)) return;

    std::optional<CSauvegardeEtatPeintre> etat;
    // The state is saved before the transform changes, and held until the function ends so that
    // the turn covers the drawing below.
    if (rotation != 0) {
        etat.emplace(peintre);
        const CXPoint centre{pixels.x + pixels.largeur / 2, pixels.y + pixels.hauteur / 2};
        peintre.vComposeTransforme(CMatrice::RotationCentre(rotation, centre.x, centre.y));
    }
    CStyleImage style(kImageEtiree | kImageHauteQualite, parametres.opacite);
    style.vSetMode(1);
    style.vSetMiroirs(bMiroirH, bMiroirV);
    // Without a crop the source rectangle is empty, so the overload that takes none is used.
    if (bRogne)
        peintre.vDessineImageStyle(*decodee, style, source, pixels);
    else
        peintre.vDessineImageStyle(*decodee, style, pixels);
}

}  // namespace zo
