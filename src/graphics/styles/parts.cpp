// graphics/styles/parts.cpp: the operations and the stored blocks of lines, corners and gradients.
#include "graphics/styles/parts.h"

#include <algorithm>

#include "graphics/styles/blocks.h"
#include "runtime/rounding.h"

namespace zo {
namespace {

/// Version 0 has a width in whole pixels; before version 3 a line with a field missing was no line.
constexpr uint32_t kVersionTrait = 3;
constexpr uint32_t kVersionContour = 1;

/// Lines store their lengths the other way round.
void EcritValeurPuisUnite(CFluxMemoire& flux, const CLongueurCSS& longueur) {
    // The value precedes the unit here; the reader below must keep that order.
    flux.EcritReel(longueur.valeur);
    flux.Ecrit<EUniteCSS>(longueur.unite);
}

// The braces matter: they guarantee evaluation from left to right, so the value is read before the
// unit.
CLongueurCSS LitValeurPuisUnite(CFluxMemoire& flux) {
    return {flux.dLitReel(), flux.Lit<EUniteCSS>()};
}

}  // namespace

// The unit is ignored, so 2 em and 2 px both give 2. `bCouleurDefinie` accepts the transparent
// colour, hence the second test; an inherited colour counts as visible.
int32_t CTraitBordure::nEpaisseurVisible() const {
    const bool bTrace = style != EStyleTraitCSS::NonDefini && style != EStyleTraitCSS::Surcharge;
    const bool bColore = bCouleurDefinie(couleur) && couleur.nGetValeur() != couleur_style::kTransparente;
    return bTrace && bColore ? nEntierBorne(largeur.valeur) : 0;
}

void CTraitBordure::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcriturePartieStyle partie(flux, kVersionTrait, 1);
    couleur.EcritDansFlux(flux);
    EcritValeurPuisUnite(flux, largeur);
    flux.Ecrit<EStyleTraitCSS>(style);
}

// A refused header leaves the line as it was.
void CTraitBordure::LitDepuisFlux(CFluxMemoire& flux) {
    const CLecturePartieStyle partie(flux, kVersionTrait);
    if (!partie) return;
    couleur.LitDepuisFlux(flux);
    largeur = partie.nVersion() == 0 ? CLongueurCSS{static_cast<double>(flux.Lit<int32_t>()), EUniteCSS::Pixel}
                                     : LitValeurPuisUnite(flux);
    style = flux.Lit<EStyleTraitCSS>();
    // A width of zero counts as missing, even with a unit. A line of version 1 or 2 with a style
    // and a colour but a width of 0 is therefore reset, while the same line is kept in versions 0
    // and 3.
    const bool bIncomplet = !bCouleurDefinie(couleur) || style == EStyleTraitCSS::NonDefini || largeur.valeur == 0;
    if (bIncomplet && partie.nVersion() > 0 && partie.nVersion() < kVersionTrait) Reinitialise();
}

// The line is written as a part of its own inside this one, with its own version, so the two
// versions can change independently.
void CContourStyle::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcriturePartieStyle partie(flux, kVersionContour, kVersionContour);
    trait.EcritDansFlux(flux);
    EcritValeurPuisUnite(flux, decalage);
}

void CContourStyle::LitDepuisFlux(CFluxMemoire& flux) {
    if (CLecturePartieStyle partie{flux, kVersionContour}) {
        trait.LitDepuisFlux(flux);
        decalage = LitValeurPuisUnite(flux);
    }
}

// Compares all eight radii, horizontal and vertical alike, with the first; zeros in different
// units count as equal.
bool CCoinsArrondis::bTousEgaux() const {
    return std::all_of(rayons.begin() + 1, rayons.end(), [&](const CLongueurCSS& rayon) { return rayon == rayons[0]; });
}

// An override mark of value 0 does not count as a value.
bool CCoinsArrondis::bUneValeur() const {
    return std::ranges::any_of(rayons, [](const CLongueurCSS& rayon) { return rayon.bDefinie() && rayon.valeur != 0; });
}

// Each radius is read before it is overwritten, so `a` or `b` can be this very object.
void CCoinsArrondis::GardeCommun(const CCoinsArrondis& a, const CCoinsArrondis& b) {
    for (size_t i = 0; i < rayons.size(); ++i) rayons[i] = a.rayons[i] == b.rayons[i] ? a.rayons[i] : CLongueurCSS{};
}

// With 4 px in the base, a radius of 4 px is cleared, one of 6 px is kept, and an unset one
// becomes the override mark. Without the mark, it would look the same as a radius equal to the
// base. Equality is tested first, so that a radius unset on both sides stays unset.
void CCoinsArrondis::RetireEgaux(const CCoinsArrondis& base) {
    for (size_t i = 0; CLongueurCSS & rayon : rayons) {
        if (rayon == base.rayons[i++]) {
            rayon = {};
        } else if (!rayon.bDefinie() || nEntierBorne(rayon.valeur) == 0) {
            rayon = {0, EUniteCSS::Surcharge};
        }
    }
}

void CCoinsArrondis::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcriturePartieStyle partie(flux);
    for (const CLongueurCSS& rayon : rayons) EcritPaire(flux, rayon);
}

void CCoinsArrondis::LitDepuisFlux(CFluxMemoire& flux) {
    const CLecturePartieStyle partie(flux);
    if (!partie) return;
    for (CLongueurCSS& rayon : rayons) {
        LitPaire(flux, rayon);
        // A stored radius of 5 with no unit, or with the override mark, becomes 5 px; a zero keeps
        // its code.
        if (rayon.valeur != 0 && !rayon.bAUneUnite()) rayon.unite = EUniteCSS::Pixel;
    }
}

// The angle is stored whatever the direction, so the layout does not depend on it.
void CDegradeLineaire::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcriturePartieStyle partie(flux);
    flux.Ecrit<EDirectionDegrade>(direction);
    EcritLongueurCSS(flux, angle);
    flux.EcritEntier(arrets.size());
    for (const STArret& arret : arrets) {
        arret.couleur.EcritDansFlux(flux);
        EcritLongueurCSS(flux, arret.position);
    }
}

// Starts from an empty gradient, so a refused header leaves no earlier stops, unlike the lines and
// corners, which then keep their values.
void CDegradeLineaire::LitDepuisFlux(CFluxMemoire& flux) {
    constexpr size_t kTailleMinArret = 24;
    *this = {};
    CLecturePartieStyle partie(flux);
    if (!partie) return;
    direction = flux.Lit<EDirectionDegrade>();
    LitLongueurCSS(flux, angle);
    // A count that cannot be read gives no stops. The stops exist with undefined colours before
    // the loop fills them.
    arrets.resize(partie.nLitCompte(kTailleMinArret).value_or(0));
    for (STArret& arret : arrets) {
        arret.couleur.LitDepuisFlux(flux);
        LitLongueurCSS(flux, arret.position);
    }
}

}  // namespace zo
