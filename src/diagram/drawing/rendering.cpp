// diagram/drawing/rendering.cpp: sizes the surfaces that diagrams and elements are drawn on, and hands out the result.
#include "diagram/drawing/rendering.h"

#include <cmath>

#include "abi/painting/image_object.h"
#include "abi/vm_host.h"
#include "diagram/drawing/diagram_drawing.h"
#include "diagram/geometry/boxes.h"
#include "diagram/model/diagram.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/painter_access.h"
#include "runtime/errors/error.h"
#include "runtime/geometry/rectangles.h"
#include "runtime/scope_exit.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

/// A default text would be too small to read in a thumbnail.
constexpr double kTaillePoliceVignette = 24.0;

Ref<IPeintre> piCreeSurfaceBitmap(CSizeF taille, CXError& erreur) {
    if (!piGetMainPnt()) return nullptr;
    const CXSize pixels{nEntierBorne(taille.largeur), nEntierBorne(taille.hauteur)};
    if (const auto bitmap = piCreePeripheriqueDessin(pixels, EGenrePeripherique::Image)) return piCreePeintre(*bitmap);
    erreur.SetErreur(EErreur::ImageNonCreee, pixels.largeur, pixels.hauteur);
    return nullptr;
}

Ref<IPeintre> piCreeSurfaceVectorielle(CSizeF taille, CXError& erreur) {
    if (!piGetMainPnt()) return nullptr;
    if (Ref<IPeintre> surface = piCreePeintreVectoriel({0, 0, taille.largeur, taille.hauteur})) return surface;
    erreur.SetErreur(EErreur::ImageNonCreee, nEntierBorne(taille.largeur), nEntierBorne(taille.hauteur));
    return nullptr;
}

Ref<IImagePNT> piImageDe(const Ref<IPeintre>& surface) {
    const Ref<IPeripheriqueDessin> bitmap = surface ? surface->piGetPeripheriqueDessin() : nullptr;
    return bitmap ? piGetImagePeripherique(*bitmap) : nullptr;
}

Ref<IElementVM> piRendObjetImage(CDiagramme& diagramme, const STAppel& appel, std::optional<CCouleur> couleurFond) {
    Ref<IImagePNT> image = piRendBitmap(diagramme, appel.erreur, couleurFond);
    return image ? piCreeObjetImage(appel, std::move(image)) : nullptr;
}

CTransformation2D TransformationVignette(const CRectF& boite, CSizeF taille, double marge) {
    CSizeF zone{taille.largeur - 2 * marge, taille.hauteur - 2 * marge};
    const double rapport = (taille.hauteur * boite.largeur) / (taille.largeur * boite.hauteur);
    if (rapport > 1) zone.hauteur /= rapport;
    if (rapport < 1) zone.largeur *= rapport;

    // A straight link has a side of no length, which takes the other's scale.
    const double sx = zone.largeur / boite.largeur, sy = zone.hauteur / boite.hauteur;
    CTransformation2D transformation;
    transformation.Translate(-boite.x, -boite.y);
    transformation.MetALEchelle(boite.largeur != 0 ? sx : sy, boite.hauteur != 0 ? sy : sx);
    transformation.Translate((taille.largeur - zone.largeur) / 2, (taille.hauteur - zone.hauteur) / 2);
    return transformation;
}

/// Only for an element of a top-level group: a diagram's own elements, and the models of a library, which is where
/// thumbnails are mostly drawn from. A shape inside a group is drawn at the size of its group's other texts.
bool bTexteAAgrandir(const CDiagForme& element) {
    const STContenuTexte& contenu = element.Texte().Contenu();
    const CDiagGroupe* parent = element.pclGetParent();
    return parent && !parent->pclGetParent() && !contenu.texte.empty() &&
           contenu.police.taille == STContenuTexte::kTaillePoliceDefaut;
}

void DessineVignette(CDiagForme& element, IPeintre& peintre, const CTransformation2D& transformation) {
    const CDessinHorsEcran horsEcran(element.pclGetEditeurElement());
    CContexteDessinDiagramme contexte(peintre, nullptr, EModeDessinDiagramme::Impression);
    if (!bTexteAAgrandir(element)) return element.vDessineElement(contexte, transformation);

    // Exchanged rather than copied back, which needs no memory: a shortage in the drawing leaves the text as it was.
    CDiagTexte& texte = element.Texte();
    STContenuTexte contenu = texte.Contenu();
    contenu.police.taille = kTaillePoliceVignette;
    contenu.police.unite = EUniteTaillePolice::Points;
    texte.EchangeContenu(contenu);
    const CEnSortie retablit([&] { texte.EchangeContenu(contenu); });
    element.vDessineElement(contexte, transformation);
}

}  // namespace

Ref<IPeintre> RendEnImage(CDiagramme& diagramme, const FabriqueSurface& fabrique, std::optional<CCouleur> couleurFond) {
    const CRectF contenu = diagramme.RectangleEnglobantEnfants();
    CRectF cadre = BoiteElargie(contenu, std::max({0.0, contenu.x, contenu.y}));
    cadre.largeur = std::max(1.0, cadre.largeur);
    cadre.hauteur = std::max(1.0, cadre.hauteur);

    Ref<IPeintre> surface = fabrique({cadre.largeur, cadre.hauteur});
    if (surface) DessineExtrait(diagramme, *surface, cadre, couleurFond);
    return surface;
}

Ref<IImagePNT> piRendBitmap(CDiagramme& diagramme, CXError& erreur, std::optional<CCouleur> couleurFond) {
    const auto fabrique = [&](CSizeF taille) { return piCreeSurfaceBitmap(taille, erreur); };
    return piImageDe(RendEnImage(diagramme, fabrique, couleurFond));
}

Ref<IElementVM> piRendImage(CDiagramme& diagramme, const STAppel& appel) {
    return piRendObjetImage(diagramme, appel, {});
}

Ref<IElementVM> piRendImageSurFond(CDiagramme& diagramme, const STAppel& appel, CCouleur couleurFond) {
    return piRendObjetImage(diagramme, appel, couleurFond);
}

CXBuffer sRendDessin(CDiagramme& diagramme, CXError& erreur) {
    const auto fabrique = [&](CSizeF taille) { return piCreeSurfaceVectorielle(taille, erreur); };
    const Ref<IPeintre> surface = RendEnImage(diagramme, fabrique, {});
    const Ref<IDessinVectoriel> dessin = surface ? piGetDessinVectoriel(*surface) : nullptr;
    return dessin ? CXBuffer(EnOctets(dessin->vsGetTexte())) : CXBuffer();
}

Ref<IElementVM> pclDessineEnImage(CDiagForme& element, const STAppel& appel, CSizeF taille, double marge) {
    const CRectF boite = element.BoiteStockee();
    if (bRectangleVide(boite) || !(taille.largeur > 0 && taille.hauteur > 0)) return nullptr;
    // A margin that leaves the element no room would turn it over, and one that is no finite number once taken on
    // both sides would draw it nowhere.
    const double marges = 2 * marge;
    if (!std::isfinite(marges) || !(taille.largeur - marges > 0 && taille.hauteur - marges > 0)) {
        appel.erreur.SetErreur(EErreur::ValeurInvalide, marge);
        return nullptr;
    }
    const Ref<IPeintre> surface = piCreeSurfaceBitmap(taille, appel.erreur);
    if (surface) DessineVignette(element, *surface, TransformationVignette(boite, taille, marge));
    return piCreeObjetImage(appel, piImageDe(surface));
}

Ref<IElementVM> piCreeObjetImage(const STAppel& appel, Ref<IImagePNT> image) {
    Ref<IElementVM> objet = appel.vm ? appel.vm->pclCreeObjetEtranger(kDescripteurImage, &appel.erreur) : nullptr;
    IImageVM* porteur = objet ? objet->vpiGetBase()->vpiImage() : nullptr;
    if (!porteur) return nullptr;
    if (image) porteur->vSetImage(std::move(image));
    return objet;
}

}  // namespace zo
