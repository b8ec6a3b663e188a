// abi/painting/pen.h: the record that tells the painter how to draw a line.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "abi/painting/colour.h"

namespace zo {

enum class EStyleTrait : uint32_t {
    Plein = 0,
    Tirets = 1,
    Points = 2,
    TiretPoint = 3,
    TiretPointPoint = 4,
    Aucun = 6,
    Personnalise = 7,  ///< Follows the pen's own dash pattern.
};
enum class EExtremiteTrait : uint32_t { Defaut = 0, Carree = 1, Ronde = 2, Plate = 4 };
enum class EJointureTrait : uint32_t { Ronde = 0, Biseau = 1, Defaut = 2, Onglet = 3 };

/// A pen draws unless its style is `Aucun`, its opacity 0 or its colour invisible. Width 0 is a hairline.
struct CStylo {
    /// Records of this size and less end before the precise width.
    static constexpr uint32_t kTailleSansEpaisseurPrecise = 64;

    uint32_t taille = 72;
    EStyleTrait style = EStyleTrait::Plein;
    uint32_t epaisseur = 1;  ///< The precise width, rounded up.
    CCouleur couleur = kCouleurNoire;
    uint32_t visible = 0;  ///< Marks a pen made from a border. The painter hides no line on it.
    uint32_t opacite = kOpaque;
    EExtremiteTrait extremite = EExtremiteTrait::Defaut;
    EJointureTrait jointure = EJointureTrait::Defaut;
    double limiteOnglet = 10.0;
    std::span<const double> tirets = {};  ///< Borrowed. Dashes and gaps in turn, in line widths, caps included.
    uint32_t reserve = 0;
    double epaisseurPrecise = 1.0;

    /// An ordinary solid pen.
    static CStylo Plein(CCouleur couleur, double largeur = 1.0, uint32_t opacite = kOpaque) {
        CStylo stylo{.couleur = couleur, .opacite = opacite};
        stylo.SetEpaisseur(largeur);
        return stylo;
    }

    /// The precise width, unless the whole one was changed behind it.
    double dGetEpaisseur() const {
        return taille > kTailleSansEpaisseurPrecise && std::ceil(epaisseurPrecise) == epaisseur ? epaisseurPrecise
                                                                                                : epaisseur;
    }

    /// Answers the whole width. One that is not above 0, or no number at all, is a hairline in both fields: a
    /// precise width just below 0 would still round up to a whole width of 0, and be read back negative.
    uint32_t SetEpaisseur(double largeur) {
        if (!(largeur > 0)) largeur = 0;
        epaisseur = static_cast<uint32_t>(std::min<double>(std::ceil(largeur), UINT32_MAX));
        if (taille > kTailleSansEpaisseurPrecise) epaisseurPrecise = largeur;
        return epaisseur;
    }
};

static_assert(sizeof(CStylo) == 72 && offsetof(CStylo, couleur) == 12 && offsetof(CStylo, opacite) == 20 &&
              offsetof(CStylo, limiteOnglet) == 32 && offsetof(CStylo, epaisseurPrecise) == 64);

}  // namespace zo
