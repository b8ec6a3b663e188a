// diagram/text/text_rectangles.cpp: measures a text in the box of an element.
#include "diagram/text/text_rectangles.h"

#include "diagram/geometry/boxes.h"
#include "diagram/model/elements/element.h"
#include "diagram/text/text_block.h"

namespace zo {
namespace {

/// Leaves room for the caret in a very short text, and on an empty last line.
std::u16string sTexteAMesurer(const std::u16string& texte) {
    if (texte.size() <= 1) return std::u16string(texte.size() + 1, u'W');
    return texte.ends_with(u"\r\n") ? texte + u' ' : texte;
}

}  // namespace

CRectF GetRectangleTexte(const CDiagForme& element, IPeintre& peintre, const CTransformation2D& transformation,
                         std::u16string_view texte) {
    CRectF boite = element.vGetRectangle();
    const double echelle = transformation.bTransformeRectangleSansRotation(boite) ? transformation.echelleX : 1.0;
    return element.Texte().GetRectangleTexteMesure(peintre, texte, boite, echelle);
}

CRectF GetRectangleTexteAvecMarge(const CDiagForme& element, IPeintre& peintre, std::u16string_view texte) {
    return BoiteElargie(GetRectangleTexte(element, peintre, {}, texte), element.Texte().Contenu().marge);
}

CRectF GetRectangleEditionTexte(const CDiagForme& element, IPeintre& peintre) {
    if (!element.vpclGetDiagramme()) return {};
    const CDiagTexte& bloc = element.Texte();
    return bloc.GetRectangleTexteMesure(peintre, sTexteAMesurer(bloc.Contenu().texte), element.GetRectangleAbsolu(),
                                        1.0);
}

}  // namespace zo
