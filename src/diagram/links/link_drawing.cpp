// diagram/links/link_drawing.cpp: draws the line of a link, and the marks of its ends.
#include "diagram/geometry/boxes.h"
#include "diagram/links/end_marks.h"
#include "diagram/links/link.h"
#include "diagram/links/route.h"
#include "diagram/text/text_block.h"
#include "diagram/text/text_rectangles.h"
#include "graphics/painting/framed_rectangle.h"
#include "graphics/painting/generic_brush.h"
#include "graphics/painting/painter_state.h"

namespace zo {
namespace {

/// An arrow is filled with the colour of the line; another mark has the link's fill, and is outlined.
void DessineExtremite(const CDiagExtremite& extremite, IPeintre& peintre, const CMatrice& matrice,
                      const STDescCadre& cadre) {
    CPath marque = MarqueExtremite(extremite);
    if (marque.bEstVide()) return;
    // The mark goes through the same matrix as the line, so the two still meet under zoom or
    // rotation.
    marque.Transforme(matrice);

    const CCouleur fond = extremite.bEstFleche() ? cadre.couleurBord : cadre.couleurFond;
    // A transparent colour skips the fill: a mark that is no arrow still gets its outline below,
    // while an arrow then draws nothing.
    if (fond != kCouleurTransparente)
        peintre.vRemplitPath(CBrosseGenerique::CBrosseGeneriqueCouleur(fond, nOpaciteDepuisPourcent(cadre.opacite)),
                             marque);
    if (!extremite.bEstFleche()) peintre.vDessinePath(StyloDepuisCadre(cadre, false), marque);
}

/// What the link's text covers on the device.
CRectF ZoneTexte(const CDiagLien& lien, IPeintre& peintre, const CTransformation2D& transformation) {
    if (const auto formate = lien.Texte().GetRectangleMiseEnPage()) return transformation.TransformeRectangle(*formate);
    const CRectF zone = GetRectangleTexte(lien, peintre, transformation, lien.Texte().Contenu().texte);
    // At angle 0 the rectangle is used as it comes, already on the device; at another angle it
    // still has to go through the transformation.
    return transformation.angle == 0 ? zone : transformation.TransformeRectangle(zone);
}

}  // namespace

void CDiagLien::vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF&,
                              const STDescCadre& cadre) {
    CPath ligne;
    ligne.AjoutePolyligne(RecalculeTraceLien(*this, {.bBasesFleches = true}));
    ligne.Transforme(transformation.directe);

    // Declared outside the block so that the saved state lives until the function returns, by
    // either exit: the exclusion then holds for the line and both marks. Inside the block, it
    // would end before anything is drawn.
    std::optional<CSauvegardeEtatPeintre> etat;
    if (!Texte().bEstVide()) {
        const CRectF zone = ZoneTexte(*this, peintre, transformation);
        etat.emplace(peintre);
        // Cuts the text's place out of the drawing area, so that the line does not run through the
        // words.
        peintre.vClipRectangle(BordsTronques(zone), EClippingMode::Exclusion);
    }
    peintre.vDessinePath(StyloDepuisCadre(cadre, false), ligne);
    if (m_dMarge != 0) return;
    // The marks come after the line, so a filled one lies over it.
    DessineExtremite(*m_debut, peintre, transformation.directe, cadre);
    DessineExtremite(*m_fin, peintre, transformation.directe, cadre);
}

}  // namespace zo
