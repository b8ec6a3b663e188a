// graphics/styles/parts.h: the composite properties of a visual style: lines, corners and the gradient.
#pragma once

#include <array>
#include <vector>

#include "graphics/styles/length.h"

namespace zo {

/// Like every coded property, it can also hold the marks `kSurcharge` and `kHerite` of visual_style.h.
enum class EStyleTraitCSS : int32_t {
    Surcharge = -1,
    NonDefini,
    Aucun,
    Plein,
    Pointille,
    Tirets,
    Double,
    Rainure,
    Arete,
    Enfonce,
    Saillant,
    Fenetre,
};

struct CTraitBordure {
    CValeurReferencee couleur{couleur_style::kNonDefinie};
    CLongueurCSS largeur;
    EStyleTraitCSS style = EStyleTraitCSS::NonDefini;

    bool bVide() const {
        return style == EStyleTraitCSS::NonDefini && !bCouleurDefinie(couleur) && !largeur.bDefinie();
    }
    /// The width's whole part, in its own unit; 0 for a line that leaves no mark.
    int32_t nEpaisseurVisible() const;
    void Reinitialise() { *this = {}; }
    bool operator==(const CTraitBordure&) const = default;

    void EcritDansFlux(CFluxMemoire& flux) const;
    void LitDepuisFlux(CFluxMemoire& flux);
};

struct CContourStyle {
    CTraitBordure trait;
    CLongueurCSS decalage;

    bool operator==(const CContourStyle&) const = default;

    void EcritDansFlux(CFluxMemoire& flux) const;
    void LitDepuisFlux(CFluxMemoire& flux);
};

struct CCoinsArrondis {
    /// Top left, top right, bottom left, bottom right; of each the horizontal radius, then the vertical one.
    std::array<CLongueurCSS, 8> rayons;

    bool bTousEgaux() const;
    bool bUneValeur() const;
    /// Becomes `a`, less the radii on which `b` differs.
    void GardeCommun(const CCoinsArrondis& a, const CCoinsArrondis& b);
    /// Keeps what overrides `base`.
    void RetireEgaux(const CCoinsArrondis& base);
    bool operator==(const CCoinsArrondis&) const = default;

    void EcritDansFlux(CFluxMemoire& flux) const;
    void LitDepuisFlux(CFluxMemoire& flux);
};

enum class EDirectionDegrade : uint32_t {
    SelonAngle,
    Gauche,
    Droite,
    Haut,
    Bas,
    HautGauche,
    BasGauche,
    HautDroite,
    BasDroite,
};

struct CDegradeLineaire {
    struct STArret {
        CValeurReferencee couleur{couleur_style::kNonDefinie};
        CLongueurCSS position;

        bool operator==(const STArret&) const = default;
    };

    EDirectionDegrade direction = EDirectionDegrade::SelonAngle;
    CAngleCSS angle;
    std::vector<STArret> arrets;

    void AjouteArret(const CValeurReferencee& couleur, CLongueurCSS position) { arrets.push_back({couleur, position}); }
    void VideArrets() { arrets.clear(); }
    bool bMemeSens(const CDegradeLineaire& autre) const { return direction == autre.direction && angle == autre.angle; }
    bool operator==(const CDegradeLineaire&) const = default;

    void EcritDansFlux(CFluxMemoire& flux) const;
    void LitDepuisFlux(CFluxMemoire& flux);
};

}  // namespace zo
