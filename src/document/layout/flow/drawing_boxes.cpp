// document/layout/flow/drawing_boxes.cpp: lays out the inside of text boxes, groups and canvases.
#include "document/layout/flow/drawing_boxes.h"

#include "document/layout/boxes/image_box.h"
#include "document/layout/boxes/shape_box.h"
#include "document/layout/flow/sub_frame.h"
#include "graphics/geometry/matrix.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/text_box.h"

namespace zo {
namespace {

/// Answers the height that the shape needs for its text.
double dPlaceTexte(CContexteFlux& contexte, CBoiteConteneur& boite, IFormeTexte& forme, STHeritageCadre heritage) {
    // Callers must have checked that the shape has text, since its contents are dereferenced
    // below. The box must already have its size.
    const auto dMarge = [&](EMargeTexte cote) { return dEnPixels(forme.nGetMarge(cote)); };
    const double gauche = dMarge(EMargeTexte::Gauche), haut = dMarge(EMargeTexte::Haut), bas = dMarge(EMargeTexte::Bas);
    const CSizeF taille{boite.rectangle.largeur, boite.rectangle.hauteur};
    // Insets wider than the shape leave a room of 0, not a negative one: a width of 10 with insets
    // of 8 and 8 gives 0.
    const CSizeF interieur{std::max(taille.largeur - gauche - dMarge(EMargeTexte::Droite), 0.0),
                           std::max(taille.hauteur - haut - bas, 0.0)};

    IContenuZoneTexte& histoire = *forme.piGetContenuTexte();
    // The heritage came by value, so these changes reach the text of this shape and not the
    // caller's copy, which serves the next member of a group.
    heritage.proprietaire = &histoire;
    heritage.bCellule = false;
    heritage.fond = kCouleurAucune;
    CBoiteConteneur& contenu = *boite.pclAjouteConteneur(ERoleConteneur::ContenuZoneTexte);
    double hauteur = 0;
    // The lambda can run again without doubling the text: it empties the container, starts new
    // counters and overwrites the height.
    MetEnPageHistoireSeule(contexte, [&] {
        while (CBoite* derniere = contenu.pclGetDerniere()) contenu.Detache(*derniere);
        CCompteursNumerotation compteurs;
        // The container's origin is the corner inside the insets, so the whole shape starts at
        // minus the left and top insets in its coordinates.
        CVisiteurSousCadre visiteur(
            contexte, contenu,
            STCadre::Interieur({-gauche, -haut, taille.largeur, taille.hauteur}, interieur, heritage), compteurs, 0);
        visiteur.bMetEnPage(histoire);
        hauteur = visiteur.dGetHauteur();
    });

    // Centred between the insets, so that unequal insets keep the text in the middle of the room they leave.
    const bool bCentre = forme.nGetAncrageTexte() == EAncrageTexte::Centre && !forme.bAjusteFormeAuTexte();
    // A room of 100 with text of 60 moves the text down by 20. Text higher than its room starts at
    // the top inset. A shape that fits itself to its text is left out, because its height is about
    // to follow the text.
    const double centrage = bCentre ? std::max(interieur.hauteur - hauteur, 0.0) / 2 : 0;
    contenu.rectangle = {gauche, haut + centrage, interieur.largeur, hauteur};
    contenu.position.base = 0;
    // Positions count from the start of the shape's own story, not from the drawing's place in the
    // document, hence the base of 0 and the end at the story's length.
    contenu.positionFin = contenu.nombreCaracteres = histoire.nGetLongueur();
    contenu.rotation = forme.dGetRotationTexte();
    contenu.bDerriereTexte = false;
    // The outline is mirrored; its text stays readable.
    contenu.bMiroirH = boite.bMiroirH != boite.bMiroirV;
    // The centring is left out, so this is the least height that holds the text: insets of 5 and 5
    // around 60 give 70, whatever height the box has now.
    return haut + hauteur + bas;
}

/// Fills a container that has the shape's size.
void MiseEnPageZoneTexte(CContexteFlux& contexte, CBoiteConteneur& boite, IFormeTexte& forme,
                         const STHeritageCadre& heritage) {
    boite.proprietaire = forme.pclGetElement();
    boite.rotation = forme.dGetRotation();
    boite.bMiroirH = forme.bRetourneH();
    boite.bMiroirV = forme.bRetourneV();
    const IFormeDessin* geometrie = forme.piGetFormeDessin();
    // The outline is added before the text to come first among the children, but it stays empty
    // until the text has settled the height.
    CBoiteForme* contour = geometrie ? boite.pclAjouteForme({}) : nullptr;
    if (forme.piGetContenuTexte()) {
        const double hauteur = dPlaceTexte(contexte, boite, forme, heritage);
        // The width stays as it was, since the lines were broken to it.
        if (forme.bAjusteFormeAuTexte()) boite.rectangle.hauteur = hauteur;
    }
    if (!contour) return;
    // Drawn from the final height, so that the outline of a fitted shape encloses its text.
    contour->rectangle = {0, 0, boite.rectangle.largeur, boite.rectangle.hauteur};
    geometrie->ConstruitDessin(contour->description, {boite.rectangle.largeur, boite.rectangle.hauteur});
}

// Needs a canvas or a group in the description: without a canvas, the group is dereferenced for
// the owner. The size, position and drawing of the box must be set before the call.
void MiseEnPageGroupe(CContexteFlux& contexte, CBoiteConteneur& boite, const CDescriptionImage& description,
                      const STHeritageCadre& heritage) {
    const CSizeF taille{boite.rectangle.largeur, boite.rectangle.hauteur};
    boite.proprietaire =
        description.canevas ? description.canevas->pclGetElement() : description.groupe->pclGetElement();
    // Starts as plain micron-to-pixel scaling, which is enough for a canvas alone. A group then
    // composes its own transformation into it.
    CMatrice versPixels = CMatrice::Echelle(kPixelsParMicron, kPixelsParMicron);
    if (const ICanevasDessin* canevas = description.canevas) {
        // The members are containers, which lie in the layer behind the text: the background goes first in it.
        CBoiteForme& fond = *boite.pclAjouteForme({0, 0, taille.largeur, taille.hauteur});
        fond.couche = ECouche::DerriereTexte;
        // A fill that is kept and not drawn, such as a pattern, leaves it clear.
        fond.description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(kCouleurNoire, 0);
        canevas->DecritFondCanevas(fond.description, taille);
        // The outline is added once the canvas has described its fill, and covers the full extent
        // of the box.
        fond.description.sousChemins.emplace_back().chemin.AjouteRectangleF({0, 0, taille.largeur, taille.hauteur});
    }
    // Not an alternative to the canvas above: a description with both gets the canvas's background
    // and owner, and the group's transformation, rotation and mirroring.
    if (const IGroupeFormes* groupe = description.groupe) {
        groupe->ComposeTransformationGroupe(versPixels);
        boite.rotation = groupe->dGetRotationGroupe();
        boite.bMiroirH = groupe->bRetourneH();
        boite.bMiroirV = groupe->bRetourneV();
    }
    // The shapes work out their rectangles in microns, so the pixel size is turned back before
    // they are asked.
    const CXRect cadre{0, 0, nEnMicrons(taille.largeur), nEnMicrons(taille.hauteur)};
    for (IFormeTexte* forme : description.formes) {
        CBoiteConteneur& membre = *boite.pclAjouteConteneur(ERoleConteneur::ZoneTexte);
        // The matrix brings the member into the box's pixels. The enclosing rectangle is taken
        // because a transformed rectangle need not stay upright.
        membre.rectangle = versPixels.RectangleEnglobant(EnReels(forme->GetRectangleForme(cadre)));
        // Members share the position and the drawing of the whole, while their owner becomes their
        // own shape in the call below.
        membre.position = boite.position;
        membre.dessin = boite.dessin;
        // A member that fits itself to its text may change height here; the box of the group keeps
        // its extent.
        MiseEnPageZoneTexte(contexte, membre, *forme, heritage);
    }
}

/// A picture of VML comes with the shape that holds it, which is then only its frame.
bool bEstImage(const CDescriptionImage& description) {
    if (description.groupe || description.canevas) return false;
    // Past this test and the one above, a description that is not a picture has at least one
    // shape, which lets the callers use formes.front().
    if (description.formes.empty()) return true;
    // Text wins over a picture: a shape that has both becomes a text box.
    return !description.image.bEstVide() && !description.formes.front()->piGetContenuTexte();
}

// The canvas is tested first because a description may hold a group as well. MiseEnPageGroupe
// picks the owner in the same order.
ERoleConteneur eRoleDe(const CDescriptionImage& description) {
    if (description.canevas) return ERoleConteneur::Canevas;
    return description.groupe ? ERoleConteneur::Groupe : ERoleConteneur::ZoneTexte;
}

}  // namespace

bool bTailleSelonTexte(IObjetDessin& objet) {
    const CDescriptionImage description(objet);
    // The same tests as in pclCreeBoiteDessin, so both agree on which drawings become a single
    // text box. A group answers false even when one of its members fits its text.
    if (bEstImage(description) || eRoleDe(description) != ERoleConteneur::ZoneTexte) return false;
    const IFormeTexte& forme = *description.formes.front();
    return forme.piGetContenuTexte() && forme.bAjusteFormeAuTexte();
}

std::unique_ptr<CBoite> pclCreeBoiteDessin(CContexteFlux& contexte, IObjetDessin& objet, EModeHabillage mode,
                                           const STHeritageCadre& heritage, uint32_t position,
                                           ElementsAttaches attaches) {
    const CDescriptionImage description(objet);
    // A negative extent counts as 0. The origin stays at 0, 0 until the caller places the box.
    const CRectF rectangle{0, 0, dEnPixels(std::max(objet.nGetLargeur(), 0)),
                           dEnPixels(std::max(objet.nGetHauteur(), 0))};
    if (bEstImage(description)) {
        auto image = std::make_unique<CBoiteImage>(*contexte.ressources, attaches);
        image->SetDepuisDescription(&objet, description);
        image->rectangle = rectangle;
        // The wrapping mode is cast straight to a layer, here and for containers below, so the
        // values of the two enumerations must stay in step.
        image->couche = static_cast<ECouche>(mode);
        image->ordreZ = objet.nGetOrdreZ();
        return image;
    }

    auto boite = std::make_unique<CBoiteConteneur>(*contexte.ressources, eRoleDe(description), attaches);
    // These fields come before the contents: the text is laid out to this size, and the members of
    // a group copy the position and the drawing.
    boite->rectangle = rectangle;
    boite->position.base = position;
    boite->dessin = {&objet, objet.pclGetElement()};
    boite->couche = static_cast<ECouche>(mode);
    boite->ordreZ = objet.nGetOrdreZ();
    boite->bDerriereTexte = objet.bDerriereTexte();
    if (boite->role == ERoleConteneur::ZoneTexte) {
        // May replace the height, so a caller must read the size from the box and not from the
        // drawing's extent.
        MiseEnPageZoneTexte(contexte, *boite, *description.formes.front(), heritage);
    } else {
        MiseEnPageGroupe(contexte, *boite, description, heritage);
    }
    return boite;
}

}  // namespace zo
