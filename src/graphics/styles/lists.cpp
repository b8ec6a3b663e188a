// graphics/styles/lists.cpp: the stored blocks of the lists and of their items.
#include "graphics/styles/lists.h"

#include "graphics/styles/blocks.h"

namespace zo {
namespace {

/// From this version on, a shadow's opacity is the one inside its colour.
constexpr uint32_t kVersionElement = 1;

// Selects at compile time the two fields that a text shadow lacks, `interieure` and `etendue`.
template <class Ombre>
constexpr bool kEstOmbreBoite = std::is_same_v<Ombre, COmbreBoite>;

// `derived_from` also holds for `COmbreTexte` itself, so this one template serves both shadows and
// leaves the other items to their own overloads. The order of the fields must stay that of
// `bLitElement`.
template <std::derived_from<COmbreTexte> Ombre>
void EcritElement(CFluxMemoire& flux, const Ombre& ombre) {
    // Declared before `partie`, so the item's block is opened first and closed last, around the
    // part.
    const CEcritureBloc element(flux);
    const CEcriturePartieStyle partie(flux, kVersionElement);
    if constexpr (kEstOmbreBoite<Ombre>) flux.EcritEntier(ombre.interieure);
    // The colour written at the end carries the opacity too; a reader takes this separate field
    // only from a version 0 item.
    flux.EcritEntier(ombre.couleur.nGetOpacite());
    EcritPaire(flux, ombre.x);
    EcritPaire(flux, ombre.y);
    if constexpr (kEstOmbreBoite<Ombre>) EcritPaire(flux, ombre.etendue);
    EcritPaire(flux, ombre.flou);
    ombre.couleur.EcritDansFlux(flux);
}

// Each `bLitElement` appends the next item, and answers whether the reading goes on.

template <std::derived_from<COmbreTexte> Ombre>
bool bLitElement(CFluxMemoire& flux, std::vector<Ombre>& ombres) {
    // The item joins the list before its header is tested. If the header is refused, a shadow with
    // the default values stays and the answer is still true, so the next items are read.
    Ombre& ombre = ombres.emplace_back();
    const CLectureBloc element(flux);
    if (CLecturePartieStyle partie{flux, kVersionElement}) {
        if constexpr (kEstOmbreBoite<Ombre>) ombre.interieure = flux.nLitEntier();
        // Read whatever the version, even where the value is then dropped: without this call, the
        // lengths would be read from the wrong place.
        const uint32_t opacite = flux.nLitEntier();
        LitPaire(flux, ombre.x);
        LitPaire(flux, ombre.y);
        if constexpr (kEstOmbreBoite<Ombre>) LitPaire(flux, ombre.etendue);
        LitPaire(flux, ombre.flou);
        ombre.couleur.LitDepuisFlux(flux);
        // Comes after the colour's own reading, so that in version 0 the separate opacity has the
        // last word.
        if (partie.nVersion() < kVersionElement) ombre.couleur.SetOpacite(opacite);
    }
    return true;
}

// The stored order is not that of the struct: the two enumerations `sens` and `maintien` come
// first and the name third.
void EcritElement(CFluxMemoire& flux, const CAnimationStyle& animation) {
    const CEcritureBloc element(flux);
    const CEcriturePartieStyle partie(flux, kVersionElement);
    flux.Ecrit<ESensAnimation>(animation.sens);
    flux.Ecrit<EMaintienAnimation>(animation.maintien);
    flux.EcritChaine(animation.nom);
    flux.EcritEntier(animation.duree);
    flux.Ecrit<ECadenceCSS>(animation.cadence);
    flux.EcritEntier(animation.delai);
    flux.EcritReel(animation.repetitions);
}

bool bLitElement(CFluxMemoire& flux, std::vector<CAnimationStyle>& animations) {
    CAnimationStyle& animation = animations.emplace_back();
    const CLectureBloc element(flux);
    if (CLecturePartieStyle partie{flux, kVersionElement}) {
        animation.sens = flux.Lit<ESensAnimation>();
        animation.maintien = flux.Lit<EMaintienAnimation>();
        animation.nom = flux.sLitChaine();
        animation.duree = flux.nLitEntier();
        animation.cadence = flux.Lit<ECadenceCSS>();
        animation.delai = flux.nLitEntier();
        animation.repetitions = flux.dLitReel();
    }
    return true;
}

// Unlike the other items, a transition has no block of its own around its part.
void EcritElement(CFluxMemoire& flux, const CTransitionStyle& transition) {
    const CEcriturePartieStyle partie(flux);
    flux.Ecrit<ECadenceCSS>(transition.cadence);
    flux.EcritEntier(transition.delai);
    flux.EcritEntier(transition.duree);
    flux.EcritChaine(transition.propriete);
}

// With no enclosing block to mark where the next item begins, a refused header ends the whole
// list. The default transition appended just before stays in it.
bool bLitElement(CFluxMemoire& flux, std::vector<CTransitionStyle>& transitions) {
    CTransitionStyle& transition = transitions.emplace_back();
    const CLecturePartieStyle partie(flux);
    if (!partie) return false;
    transition.cadence = flux.Lit<ECadenceCSS>();
    transition.delai = flux.nLitEntier();
    transition.duree = flux.nLitEntier();
    // The property's name is stored last, and a failure to read it also ends the list.
    return flux.bLitChaineW(transition.propriete);
}

// Visits the axes in one fixed order for both writing and reading, which keeps the two in step. A
// skew has no `z`, so only two values are stored for it.
void PourChaqueValeur(auto& transformation, const auto& action) {
    action(transformation.x);
    action(transformation.y);
    if constexpr (requires { transformation.z; }) action(transformation.z);
}

// For a scale's factors this overload wins over the template below, being no template; lengths and
// angles go to the other.
void EcritValeur(CFluxMemoire& flux, double facteur) {
    flux.EcritReel(facteur);
}
void EcritValeur(CFluxMemoire& flux, const auto& mesure) {
    EcritLongueurCSS(flux, mesure);
}
void LitValeur(CFluxMemoire& flux, double& facteur) {
    facteur = flux.dLitReel();
}
void LitValeur(CFluxMemoire& flux, auto& mesure) {
    LitLongueurCSS(flux, mesure);
}

// The stored kind is the variant's index plus one, so a rotation, at index 1, is stored as 2.
// Reordering the variant's types would change the meaning of stored styles.
void EcritElement(CFluxMemoire& flux, const CTransformationCSS& transformation) {
    const CEcritureBloc element(flux);
    flux.EcritEntier(transformation.index() + 1);
    EcritEnteteStyle(flux, 0, 0);
    const auto ecrit = [&](const auto& valeur) { EcritValeur(flux, valeur); };
    std::visit([&](const auto& t) { PourChaqueValeur(t, ecrit); }, transformation);
}

bool bLitElement(CFluxMemoire& flux, std::vector<CTransformationCSS>& transformations) {
    static constexpr CTransformationCSS kGenres[] = {CTranslationCSS{}, CRotationCSS{}, CEchelleCSS{},
                                                     CInclinaisonCSS{}};
    const CLectureBloc element(flux);
    // A stored 0 wraps round to the largest unsigned value, so the one comparison below refuses
    // both 0 and kinds above 4. Such an item adds nothing to the list but still counts as read.
    const uint32_t genre = flux.nLitEntier() - 1;
    if (genre >= std::size(kGenres)) return true;
    CTransformationCSS& transformation = transformations.emplace_back(kGenres[genre]);
    const auto lit = [&](auto& valeur) { LitValeur(flux, valeur); };
    // If the header is refused, the item keeps the values of its entry in `kGenres`, which for a
    // scale are factors of 1.
    if (nLitEnteteStyle(flux, element, 0)) std::visit([&](auto& t) { PourChaqueValeur(t, lit); }, transformation);
    return true;
}

}  // namespace

template <class Element>
void CListeStyle<Element>::EcritDansFlux(CFluxMemoire& flux) const {
    const CEcriturePartieStyle partie(flux);
    flux.EcritEntier(elements.size());
    for (const Element& element : elements) EcritElement(flux, element);
}

// Whatever the list held is dropped first, `bAucun` included. A refused header or a missing count
// gives an empty list; otherwise reading stops at the count, at a stream error or at an item that
// answers false.
template <class Element>
void CListeStyle<Element>::LitDepuisFlux(CFluxMemoire& flux) {
    constexpr size_t kTailleMinElement = 8;
    *this = {};
    CLecturePartieStyle partie(flux);
    uint32_t reste = partie ? partie.nLitCompte(kTailleMinElement).value_or(0) : 0;
    while (reste > 0 && flux.bOk() && bLitElement(flux, elements)) --reste;
}

// The two methods are defined in this source file alone, so each item type needs its line here,
// and its `EcritElement` and `bLitElement` declared above the templates that call them.
template struct CListeStyle<COmbreBoite>;
template struct CListeStyle<COmbreTexte>;
template struct CListeStyle<CTransitionStyle>;
template struct CListeStyle<CAnimationStyle>;
template struct CListeStyle<CTransformationCSS>;

}  // namespace zo
