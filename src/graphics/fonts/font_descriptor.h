// graphics/fonts/font_descriptor.h: the module's own description of a font.
#pragma once

#include "abi/painting/log_font.h"
#include "runtime/text/host_string.h"

namespace zo {

class CFluxMemoire;

enum class EUniteTaillePolice : uint16_t { Points = 0, Pixels = 2 };
enum class EFamillePolice : uint32_t {
    Quelconque = 0,
    Decorative = 1,
    Moderne = 2,
    Romaine = 3,
    Script = 4,
    Suisse = 5
};
enum class EChassePolice : uint32_t { Defaut = 0, Fixe = 1, Variable = 2 };

inline constexpr int32_t kGraisseNormale = 400;
inline constexpr int32_t kGraisseGrasse = 700;

struct CDescPolice {
    CXString nom = {};
    CXString secondNom = {};  ///< A face to try when the first is missing.
    double taille = 0;        ///< Of the em, whatever its sign.
    EUniteTaillePolice unite = EUniteTaillePolice::Pixels;
    int32_t graisse = 0;  ///< 0 stands for normal.
    uint32_t jeuCaracteres = 0;
    uint32_t qualite = 0;
    EFamillePolice famille = EFamillePolice::Quelconque;
    EChassePolice chasse = EChassePolice::Defaut;
    bool italique = false, souligne = false, barre = false;
    bool indicateur = true;  ///< Only kept with the font, like the three values below but the angle.
    double espacement = 0;
    double echelle = 1.0;
    double angle = 0;  ///< Degrees, anticlockwise.
    double inclinaison = 0;

    bool operator==(const CDescPolice&) const = default;

    /// Leaves alone what the record does not describe.
    void DepuisLogFont(const LOGFONTW& police);
    /// The height stays 0: the caller knows the resolution.
    LOGFONTW VersLogFont() const;

    void EcritDansFlux(CFluxMemoire& flux) const;
    /// Older blocks lack the last fields, which take their defaults. A damaged one leaves the descriptor as it was.
    bool LitDepuisFlux(CFluxMemoire& flux);
};

}  // namespace zo
