// diagram/text/plain_text.cpp: places a text in its element's box, and draws a plain one.
#include "diagram/drawing/context.h"
#include "diagram/drawing/transformed_box.h"
#include "diagram/geometry/boxes.h"
#include "diagram/model/elements/element.h"
#include "diagram/text/text_block.h"
#include "graphics/painting/painter_access.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

/// Where a text of `taille` starts along a side from `debut` of `longueur`, inside `marge` at each end. Reckoned from
/// the side itself rather than from the inner one: a margin far larger than the side's place would swallow that place
/// in the inner side's start, and a centred text, which the margin does not move, would land elsewhere.
double dPlace(EAlignementTexte alignement, double debut, double longueur, double marge, double taille) {
    using enum EAlignementTexte;
    if (alignement == Centre) return debut + (longueur - taille) / 2;
    return alignement == Fin ? debut + longueur - marge - taille : debut + marge;
}

Ref<IAgencementTexte> piAgence(IPeintre& peintre, const STContenuTexte& contenu, std::u16string_view texte,
                               double echelle, CSizeF contraintes) {
    const Ref<IPolice> police = piCreePolice(peintre);
    DecritPolice(*police, contenu.police);
    police->SetResolution(echelle * kPixelsParPouce);
    const CFormatTexte format{.couleur = contenu.couleur,
                              .alignementHorizontal = contenu.alignementHorizontal,
                              .alignementVertical = contenu.alignementVertical,
                              .souligne = contenu.police.souligne,
                              .barre = contenu.police.barre};
    return piAgenceTexte(peintre, texte, *police, format, contraintes);
}

}  // namespace

CRectF CDiagTexte::GetRectangleInterieurTexte(CRectF boite) const {
    if (m_element) m_element->vPlaceRectangleTexte(boite);
    return BoiteElargie(boite, -m_contenu.marge);
}

CRectF CDiagTexte::PlaceTexte(CXSize taille, const CRectF& boite) const {
    CRectF cadre = boite;
    if (m_element) m_element->vPlaceRectangleTexte(cadre);
    const double marge = m_contenu.marge;
    return {dPlace(m_contenu.alignementHorizontal, cadre.x, cadre.largeur, marge, taille.largeur),
            dPlace(m_contenu.alignementVertical, cadre.y, cadre.hauteur, marge, taille.hauteur), double(taille.largeur),
            double(taille.hauteur)};
}

CRectF CDiagTexte::GetRectangleTexteMesure(IPeintre& peintre, std::u16string_view texte, const CRectF& boite,
                                           double echelle) const {
    const CSizeF max = m_element ? m_element->vGetTailleMaxTexte(boite) : CSizeF{boite.largeur, boite.hauteur};
    const double marges = 2 * m_contenu.marge;
    const auto agencement = piAgence(peintre, m_contenu, texte, echelle, {max.largeur - marges, max.hauteur - marges});
    if (!agencement) return {};
    const CSizeF taille = agencement->vGetTaille();
    return PlaceTexte({nEntierBorne(std::ceil(taille.largeur)), nEntierBorne(std::ceil(taille.hauteur))}, boite);
}

void CDiagTexte::EtendRectangleTexte(CRectF& boite) const {
    if (bEstVide()) return;
    CRectF cadre = boite;
    if (m_element) m_element->vPlaceRectangleTexte(cadre);
    const CPointF centre = CentreBoite(cadre);
    const auto [largeur, hauteur] = m_contenu.tailleMesuree;
    const CRectF texte{centre.x - largeur / 2, centre.y - hauteur / 2, largeur, hauteur};
    boite = UnionRectangles(boite, BoiteElargie(texte, m_contenu.marge));
}

void CDiagTexte::DessineTexte(CContexteDessinDiagramme& contexte, const CTransformation2D& transformation,
                              const CRectF& boite) {
    if (bEstVide()) return;
    if (!m_contenu.texteFormate.Vue().empty()) return DessineTexteFormate(contexte, transformation);

    // Under a rotation the painter zooms; otherwise the font does, so that letters stay sharp.
    IPeintre& peintre = contexte.Peintre();
    const bool bTourne = transformation.angle != 0;
    const double echelle = bTourne ? 1.0 : transformation.echelleX;
    const CRectF place = GetRectangleTexteMesure(peintre, m_contenu.texte, boite, echelle);
    const auto agencement = piAgence(peintre, m_contenu, m_contenu.texte, echelle, {place.largeur, place.hauteur});
    if (!agencement) return;

    const auto dessine = [&] {
        peintre.vDessineTexteAgence(*agencement, {m_contenu.couleur}, OrigineBoite(place),
                                    EReferencePositionTexte::HautGauche);
    };
    if (bTourne)
        DessineSousTransformation(peintre, transformation, dessine);
    else
        dessine();
}

}  // namespace zo
