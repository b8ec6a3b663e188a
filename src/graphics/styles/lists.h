// graphics/styles/lists.h: the properties of a visual style that hold a list: shadows, transitions, animations and
// transforms.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "graphics/styles/length.h"

namespace zo {

// Holds the items of a style's list properties as plain values, each with the defaults it has
// before anything is set. `CListeStyle` wraps a vector of one item type and adds the "none" mark;
// its two methods write the count and the items, and read them back in place of the old content.
// Items compare member by member, through the comparisons of the lengths and angles, so a shadow
// blurred by 0 px equals one blurred by 0 em.
struct COmbreTexte {
    CLongueurCSS x{5, EUniteCSS::Pixel}, y{5, EUniteCSS::Pixel}, flou{5, EUniteCSS::Pixel};
    CValeurReferencee couleur{0x808080};

    bool operator==(const COmbreTexte&) const = default;
};

struct COmbreBoite : COmbreTexte {
    // Has no unit by default, so an unset spread differs from one of 0 px.
    CLongueurCSS etendue;
    uint32_t interieure = 0;  ///< 1 for an inset shadow.

    bool operator==(const COmbreBoite&) const = default;
};

// The values of these three enumerations go into the stored blocks, so existing enumerators must
// keep their numbers.
enum class ECadenceCSS : uint32_t { Lineaire, Douce, DebutDoux, FinDouce, DebutEtFinDoux };
enum class ESensAnimation : uint32_t { Normal, Inverse, Alterne, AlterneInverse };
enum class EMaintienAnimation : uint32_t { Aucun, Apres, Avant, AvantEtApres };

/// Times are in milliseconds.
struct CTransitionStyle {
    std::u16string propriete = u"all";
    uint32_t duree = 300;
    ECadenceCSS cadence = ECadenceCSS::Douce;
    uint32_t delai = 0;

    bool operator==(const CTransitionStyle&) const = default;
};

struct CAnimationStyle {
    static constexpr double kSansFin = -1;

    std::u16string nom;
    uint32_t duree = 0;
    ECadenceCSS cadence = ECadenceCSS::Lineaire;
    uint32_t delai = 0;
    double repetitions = 1;
    ESensAnimation sens = ESensAnimation::Normal;
    EMaintienAnimation maintien = EMaintienAnimation::Aucun;

    bool operator==(const CAnimationStyle&) const = default;
};

struct CTranslationCSS {
    CLongueurCSS x, y, z;

    bool operator==(const CTranslationCSS&) const = default;
};

/// An angle about each axis.
struct CRotationCSS {
    CAngleCSS x, y, z;

    bool operator==(const CRotationCSS&) const = default;
};

// The defaults are the neutral factor, not zero, which would flatten the element.
struct CEchelleCSS {
    double x = 1, y = 1, z = 1;

    bool operator==(const CEchelleCSS&) const = default;
};

// The absence of `z` is what the stored form tests for: adding one would add a third stored value.
struct CInclinaisonCSS {
    CAngleCSS x, y;

    bool operator==(const CInclinaisonCSS&) const = default;
};

/// In the order of the stored kinds, which start at 1.
using CTransformationCSS = std::variant<CTranslationCSS, CRotationCSS, CEchelleCSS, CInclinaisonCSS>;

template <class Element>
struct CListeStyle {
    std::vector<Element> elements;
    bool bAucun = false;  ///< The property is explicitly "none". Not stored.

    // An empty list marked "none" counts as defined. As the mark is not stored, the same list read
    // back is undefined.
    bool bDefinie() const { return bAucun || !elements.empty(); }
    bool operator==(const CListeStyle&) const = default;

    void EcritDansFlux(CFluxMemoire& flux) const;
    void LitDepuisFlux(CFluxMemoire& flux);
};

using CListeOmbresBoite = CListeStyle<COmbreBoite>;
using CListeOmbresTexte = CListeStyle<COmbreTexte>;
using CListeTransitions = CListeStyle<CTransitionStyle>;
using CListeAnimations = CListeStyle<CAnimationStyle>;
using CListeTransformations = CListeStyle<CTransformationCSS>;

}  // namespace zo
