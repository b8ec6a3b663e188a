// ooxml/drawingml/vml/vml_drawing.cpp: the colours, line and outline of a VML shape.
#include <algorithm>

#include "ooxml/drawingml/colours/preset_colours.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/values/color.h"
#include "runtime/text/host_string.h"

namespace zo {
namespace {

// Turns the text attributes of a VML shape into colours, a line width and a description ready to
// draw. ConstruitDessin gathers them: it adds one closed outline, the shape's box turned by the
// rotation in its style, then sets the brush and the pen. Lengths are in micrometres until the
// pen's width is converted to pixels.
constexpr int32_t kEpaisseurParDefaut = 353;  ///< One point, in micrometres.

/// The box turned by `angle`, and moved back so that it touches both axes.
std::array<CPointF, 4> CoinsTournes(CSizeF taille, double angle) {
    // The bounds are taken after the turn, and their least x and y give the shift. A 100 by 50 box
    // given a quarter turn thus fills 50 by 100 from the origin.
    const CMatrice rotation = CMatrice::Rotation(angle);
    const CRectF englobant = rotation.RectangleEnglobant({0, 0, taille.largeur, taille.hauteur});
    const CMatrice matrice = CMatrice::Translation(-englobant.x, -englobant.y) * rotation;
    return {matrice.Transforme({0, 0}), matrice.Transforme({taille.largeur, 0}),
            matrice.Transforme({taille.largeur, taille.hauteur}), matrice.Transforme({0, taille.hauteur})};
}

}  // namespace

STCouleurRVBA LitCouleurVML(std::string_view texte) {
    // Drops what follows the colour itself, as in "#ff0000 [3204]".
    texte = texte.substr(0, texte.find_first_of(" ["));
    if (texte == "window") return STCouleurRVBA::De(kCouleurBlanche);
    if (!texte.starts_with('#')) return STCouleurRVBA::De(CouleurPredefinie(texte));
    const std::string_view c = texte.substr(1);
    // Three digits are each doubled, so "#f80" reads as "ff8800".
    return STCouleurRVBA::De(c.size() == 3 ? nCouleurDepuisHexa(std::string{c[0], c[0], c[1], c[1], c[2], c[2]})
                                           : nCouleurDepuisHexa(c));
}

STCouleurRVBA CFormeVML::GetCouleurFond() const {
    return couleurFond.empty() ? STCouleurRVBA::De(kCouleurBlanche) : LitCouleurVML(couleurFond);
}

STCouleurRVBA CFormeVML::GetCouleurTrait() const {
    // Has no default of its own, unlike the fill: an empty text is looked up as a preset name.
    return LitCouleurVML(couleurTrait);
}

int32_t CFormeVML::nGetEpaisseurTrait() const {
    if (epaisseurTrait.empty()) return kEpaisseurParDefaut;
    const STMesure mesure = LitMesure(epaisseurTrait);
    // A bare number is in EMU here, while nLitLongueurVML would take it for millimetres, so this
    // case has to come first. 9525 gives 264 micrometres, the fraction being cut off.
    if (mesure.unite == EUnite::Aucune) return nTronque<int32_t>(mesure.valeur / kEmuParMicron);
    return nLitLongueurVML(epaisseurTrait);
}

void CFormeVML::ConstruitDessin(STDescTrait& description, CSizeF taille) const {
    // These two settings decide whether the fill and the line show; the brush and the pen below
    // are set in either case.
    STSousChemin contour{bEstRempli() ? EModeRemplissageChemin::Normal : EModeRemplissageChemin::Aucun, bEstTrace()};
    if (const double angle = LitAngle(style.szGetProprieteStyle("rotation").value_or("")); angle != 0) {
        contour.chemin.AjoutePolygone4(CoinsTournes(taille, angle));
    } else {
        contour.chemin.AjouteRectangleF({0, 0, taille.largeur, taille.hauteur});
    }
    description.sousChemins.push_back(std::move(contour));

    description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(GetCouleurFond().Couleur());
    description.stylo.couleur = GetCouleurTrait().Couleur();
    description.stylo.opacite = kOpaque;
    description.stylo.SetEpaisseur(nGetEpaisseurTrait() * kPixelsParMicron);
}

bool CFormeVML::bSuitCheminTexte() const {
    // Looks at direct children only, by namespace and local name, so the element needs no class of
    // its own.
    return std::ranges::any_of(Enfants(), [](const ElementPossede& enfant) {
        return enfant->eGetEspaceNoms() == EEspaceNoms::V && enfant->pszGetNom() == "textpath";
    });
}

CXString CFormeVML::sGetFormePredefinie() const {
    return {};
}

}  // namespace zo
