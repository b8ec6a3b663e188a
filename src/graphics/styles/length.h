// graphics/styles/length.h: the lengths, angles and colours that the parts of a visual style are made of.
#pragma once

#include <cstdint>

#include "runtime/referenced_value.h"

namespace zo {

enum class EUniteCSS : int32_t {
    Heritee = -2,
    Surcharge = -1,  ///< The property's normal value, given so as to override a base style.
    Aucune = 0,
    Em,
    Ex,
    Centimetre,
    Millimetre,
    Pouce,
    Point,
    Pica,
    Pixel,
    Pourcent,

    // From here on a code is a keyword, whose meaning depends on the property.
    PremierMotCle = 10,
    Multiple = 10,  ///< Line height.
    Debut = 10,     ///< Background position.
    Centre,
    Fin,
    Couvre = 10,  ///< Background size.
    Contient,
    ToutPetit = 10,  ///< Font size: seven absolute sizes, two relative ones, then the steps +1 to +6 and -1 to -6.
    ToutGrand = 16,
    PlusGrand,
    PlusPetit,
    PlusUn,
    MoinsUn = 25,
    MoinsSix = 30,
};

constexpr int32_t nCode(EUniteCSS unite) {
    return static_cast<int32_t>(unite);
}
/// Whether the code is one of em to percent.
constexpr bool bEstMesure(EUniteCSS unite) {
    return unite >= EUniteCSS::Em && unite <= EUniteCSS::Pourcent;
}

struct CLongueurCSS {
    double valeur = 0;
    EUniteCSS unite = EUniteCSS::Aucune;

    bool bDefinie() const { return unite != EUniteCSS::Aucune; }
    bool bIdentique(const CLongueurCSS& autre) const { return valeur == autre.valeur && unite == autre.unite; }
    /// Zero is zero in any unit.
    bool operator==(const CLongueurCSS& autre) const {
        return bIdentique(autre) || (valeur == 0 && autre.valeur == 0 && bAUneUnite() && autre.bAUneUnite());
    }
    bool bAUneUnite() const { return bDefinie() && unite != EUniteCSS::Surcharge; }
};

/// A side of the background's size, where keywords are told apart although their value is zero.
struct CLongueurFondCSS : CLongueurCSS {
    bool operator==(const CLongueurFondCSS& autre) const {
        return bIdentique(autre) || (valeur == 0 && autre.valeur == 0 && bEstMesure(unite) && bEstMesure(autre.unite));
    }
};

enum class EUniteAngleCSS : uint32_t { Degre, Radian, Nombre };

struct CAngleCSS {
    double valeur = 0;
    EUniteAngleCSS unite = EUniteAngleCSS::Degre;

    bool operator==(const CAngleCSS& autre) const {
        return valeur == autre.valeur && (valeur == 0 || unite == autre.unite);
    }
};

/// The colour values of a style that are no 0x00BBGGRR.
namespace couleur_style {
inline constexpr uint32_t kNonDefinie = 0xFFFFFFFF;
inline constexpr uint32_t kTransparente = 0xFFFFFFFD;
inline constexpr uint32_t kHeritee = 0xFF000001;
inline constexpr uint32_t kFinRVB = 0x1000000;
}  // namespace couleur_style

inline bool bCouleurDefinie(const CValeurReferencee& couleur) {
    using namespace couleur_style;
    const uint32_t valeur = couleur.nGetValeur();
    return valeur < kFinRVB || valeur == kTransparente || valeur == kHeritee;
}

}  // namespace zo
