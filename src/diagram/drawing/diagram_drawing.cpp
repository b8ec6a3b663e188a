// diagram/drawing/diagram_drawing.cpp: the background, the layers of a view, and the part of a diagram on each page.
#include "diagram/drawing/diagram_drawing.h"

#include "diagram/model/diagram.h"
#include "diagram/text/text_block.h"
#include "graphics/geometry/path.h"
#include "graphics/painting/painter_access.h"
#include "runtime/rounding.h"

namespace zo {
namespace {

// Draws a diagram through a painter, from the background up to the elements, for the screen or for
// paper. Pages go through the drawing of an extract, which moves its rectangle to the origin and
// then takes the same path as the screen, without grid or page borders. On screen a text may be
// left out while its layout is computed; delivering the finished layouts is a separate call, to be
// repeated until none is missing.
CRectF RectanglePage(const CDiagramme& diagramme, int32_t page) {
    const CSizeF taille = TaillePageEnUnites(diagramme.GetTaillePage());
    const int64_t colonnes = diagramme.GetPagesImpression().colonnes;
    // With 3 columns, page 4 is in column 1 of row 1: 4 % 3 and 4 / 3. The count of columns must
    // not be 0.
    CRectF rectangle{double(page % colonnes) * taille.largeur, double(page / colonnes) * taille.hauteur, taille.largeur,
                     taille.hauteur};
    if (!diagramme.MiseEnPage().bValide()) {
        // No page format ties the pages to the origin: they also take in what lies left of it or above it.
        const CRectF contenu = diagramme.RectangleEnglobantEnfants();
        // Contents that begin at -30 move each page by -30, so that the pages still join without
        // gap or overlap.
        rectangle.x += std::min(contenu.x, 0.0);
        rectangle.y += std::min(contenu.y, 0.0);
    }
    return rectangle;
}

}  // namespace

void DessineFond(const CDiagramme& diagramme, const STDemandeDessinDiagramme& demande) {
    const CCouleur couleur = demande.couleurFond.value_or(diagramme.GetCouleurFond());
    const IEditeurModele* editeur = diagramme.pGetEditeur();
    // Without a rectangle, only an editor can tell what area to fill.
    if (couleur == kCouleurTransparente || (!demande.rectangle && !editeur)) return;

    CRectF rectangle = demande.rectangle ? *demande.rectangle : editeur->vGetRectangleVisible();
    demande.transformation.bTransformeRectangleSansRotation(rectangle);
    CRectangle2D pixels = ArrondiRectangle(rectangle);
    // A given rectangle has its size rounded up: a width of 100.2 fills 101 pixels, so that the
    // last, partly covered one is painted too.
    if (demande.rectangle) {
        pixels.largeur = nEntierBorne(std::ceil(rectangle.largeur));
        pixels.hauteur = nEntierBorne(std::ceil(rectangle.hauteur));
    }
    demande.peintre.vRemplitRectangle(CBrosse(couleur), nullptr, EnBords(pixels));
}

bool DessineDiagramme(CDiagramme& diagramme, const STDemandeDessinDiagramme& demande,
                      const std::optional<CRectF>& clip) {
    DessineFond(diagramme, demande);
    if (IEditeurModele* editeur = diagramme.pGetEditeur()) {
        if (!demande.sansGrille) editeur->DessineGrille(demande.peintre, demande.transformation);
        if (!demande.sansPages) editeur->DessineBordsPages(demande.peintre, demande.transformation);
    }

    // Only the screen's rich-text context is kept: the painter of a page or a picture is gone after the drawing.
    CContexteDessinDiagramme::FournisseurTexteRiche fournisseur;
    if (demande.mode == EModeDessinDiagramme::Ecran) {
        // It borrows the diagram and the request, so it must not outlive this call; the context
        // that takes it is a local.
        fournisseur = [&] {
            // A reference to the diagram's own slot: what is made here serves the next screen
            // drawings as well.
            Ref<IContexteDessinateurHTML>& garde = diagramme.ContexteTexteRiche();
            if (!garde) garde = piCreeContexteTexteRiche(demande.peintre);
            return garde;
        };
    }
    CContexteDessinDiagramme contexte(demande.peintre, std::move(fournisseur), demande.mode);
    if (clip) contexte.SetClip(*clip);
    diagramme.Racine().vDessineElement(contexte, demande.transformation);
    return !contexte.bTextesEnAttente();
}

bool bLivreMisesEnPage(CDiagramme& diagramme) {
    bool bToutes = true;
    // The `&=` still makes the call once the result is false, so one late text does not hold up
    // the delivery of the others.
    diagramme.Racine().PourChaqueElement([&](CDiagForme& element) { bToutes &= element.Texte().bLivreMiseEnPage(); });
    return bToutes;
}

void ViderCachesTexte(CDiagForme& element) {
    element.PourChaqueElement([](CDiagForme& chacun) { chacun.Texte().ViderCaches(); });
}

void ImprimePage(CDiagramme& diagramme, IPeintre& peintre, int32_t page) {
    const CRectF rectangle = RectanglePage(diagramme, page);
    // The clip is in device units: as the page's corner moves to the origin at scale 1, it starts
    // at 0 and has the page's size.
    DessineExtrait(diagramme, peintre, rectangle, {}, CRectF{0, 0, rectangle.largeur, rectangle.hauteur});
}

void DessineExtrait(CDiagramme& diagramme, IPeintre& peintre, const CRectF& rectangle,
                    std::optional<CCouleur> couleurFond, const std::optional<CRectF>& clip) {
    STDemandeDessinDiagramme demande{.peintre = peintre,
                                     .sansGrille = true,
                                     .sansPages = true,
                                     .couleurFond = couleurFond,
                                     .rectangle = rectangle,
                                     .mode = EModeDessinDiagramme::Impression};
    demande.transformation.Translate(-rectangle.x, -rectangle.y);
    // It needs a name, to last until the drawing below is over.
    const CDessinHorsEcran horsEcran(diagramme.pGetEditeur());
    DessineDiagramme(diagramme, demande, clip);
}

}  // namespace zo
