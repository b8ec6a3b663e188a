// graphics/css/properties.h: the declarations of a style's composite properties. Each function appends to `css`, and
// writes nothing for a property that is not set.
#pragma once

#include "graphics/styles/visual_style.h"

namespace zo {

/// "name:value;"
void DeclareCSS(std::u16string& css, std::u16string_view nom, std::u16string_view valeur);

/// One declaration when the line is whole, else one for each field that it has.
void EcritBordureCSS(std::u16string& css, std::u16string_view nom, const CTraitBordure& trait);
void EcritContourCSS(std::u16string& css, const CContourStyle& contour);
void EcritRayonsCSS(std::u16string& css, const CCoinsArrondis& coins);

void EcritImageFondCSS(std::u16string& css, std::u16string_view chemin);
void EcritDegradeCSS(std::u16string& css, const CDegradeLineaire& degrade);
void EcritTailleFondCSS(std::u16string& css, const CLongueurCSS& largeur, const CLongueurCSS& hauteur);
void EcritBoiteFondCSS(std::u16string& css, std::u16string_view nom, EBoiteFondCSS boite);

void EcritListeCSS(std::u16string& css, const CListeOmbresBoite& ombres);
void EcritListeCSS(std::u16string& css, const CListeOmbresTexte& ombres);
// These are declared five times: with each vendor's prefix, then without.
void EcritListeCSS(std::u16string& css, const CListeTransitions& transitions);
void EcritListeCSS(std::u16string& css, const CListeAnimations& animations);
void EcritListeCSS(std::u16string& css, const CListeTransformations& transformations);
void EcritApparenceCSS(std::u16string& css, EApparenceCSS apparence);

}  // namespace zo
