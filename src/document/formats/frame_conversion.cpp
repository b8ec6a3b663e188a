// document/formats/frame_conversion.cpp: the tables between border styles and lines, patterns and backgrounds.
#include "document/formats/frame_conversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/formats/hatch_patterns.h"
#include "ooxml/values/color.h"
#include "ooxml/wordml/properties/border.h"
#include "runtime/errors/error.h"
#include "runtime/geometry/millimetres.h"
#include "runtime/values/listened_value.h"

namespace zo {
namespace {

/// By `ECoteCadre`.
constexpr ECoteBordure kCotes[] = {ECoteBordure::Haut, ECoteBordure::Gauche, ECoteBordure::Bas, ECoteBordure::Droite};

/// The line style of the border styles up to each of these.
struct STStyleTrait {
    // The last style of a range, itself included. The range begins just after the previous row's
    // `dernier`, so a style with no row of its own takes the trait of the next row.
    EStyleBordure dernier;
    uint32_t trait;
};
// Also what a style past the last row reads as.
constexpr uint32_t kTraitPlein = 1;
// Rows must stay in ascending order of `dernier`, since `nTraitDe` searches them by halves.
// Several ranges give the same trait, so reading loses the exact style: `Epais` and `Triple` both
// give 5.
constexpr STStyleTrait kTraitsLus[] = {
    {EStyleBordure::Nul, ITraitVM::kSansTrait},
    {EStyleBordure::Aucun, 0},
    {EStyleBordure::Simple, kTraitPlein},
    {EStyleBordure::Epais, 5},
    {EStyleBordure::Double, 7},
    {EStyleBordure::Pointille, 3},
    {EStyleBordure::Tirets, 2},
    {EStyleBordure::PointPointTiret, 4},
    {EStyleBordure::Triple, 5},
    {EStyleBordure::FinEpaisFinGrandEcart, 3},
    {EStyleBordure::DoubleVague, kTraitPlein},
    {EStyleBordure::TiretsSerres, 2},
    {EStyleBordure::TiretPointBarre, 4},
};
/// By line style.
constexpr EStyleBordure kStylesEcrits[] = {
    EStyleBordure::Aucun,      EStyleBordure::Simple, EStyleBordure::Tirets, EStyleBordure::Pointille,
    EStyleBordure::PointTiret, EStyleBordure::Epais,  EStyleBordure::Simple, EStyleBordure::Double,
};

/// The patterns from `Pct5`: how much each covers, and the greatest whole percentage that is written as it.
struct STDensite {
    // Used when a pattern is shown; `maximum` serves the way back, from an opacity to a pattern.
    double pourcentage;
    int maximum;
};
// The order must be that of the enumeration from `Pct5` on, because a row's index is turned into a
// pattern and back, and `maximum` must ascend for the search. The limits leave room for a
// percentage cut down to a whole number: 14 still finds the row of 15, as the row before stops at
// 13.
constexpr STDensite kDensites[] = {
    {5, 7},     {10, 11}, {12.5, 13}, {15, 17}, {20, 22},   {25, 27}, {30, 32},   {35, 35},
    {37.5, 37}, {40, 42}, {45, 47},   {50, 52}, {55, 57},   {60, 61}, {62.5, 63}, {65, 67},
    {70, 72},   {75, 77}, {80, 82},   {85, 85}, {87.5, 88}, {90, 92}, {95, 99},
};
constexpr int kCentPourCent = 100;

// `motif` must not come before `premier`: the subtraction is unsigned and would wrap to a huge
// index.
constexpr size_t nRangDepuis(EMotifTrame premier, EMotifTrame motif) {
    return static_cast<size_t>(motif) - static_cast<size_t>(premier);
}
constexpr EMotifTrame eMotifApres(EMotifTrame premier, ptrdiff_t rang) {
    return static_cast<EMotifTrame>(static_cast<ptrdiff_t>(premier) + rang);
}
// Checks the number of rows only; their order is left to whoever edits the table.
static_assert(std::size(kDensites) == nRangDepuis(EMotifTrame::Pct5, EMotifTrame::Pct95) + 1);

// Automatic and plain black become the same here, so code that must tell whether a colour has
// changed compares after this conversion.
uint32_t nCouleurDuLangage(CCouleur couleur) {
    return couleur == kCouleurAutomatique ? kCouleurNoire : couleur;
}

uint32_t nTraitDe(EStyleBordure style) {
    // The first row whose `dernier` is not below the style.
    const auto ligne = std::ranges::lower_bound(kTraitsLus, style, {}, &STStyleTrait::dernier);
    return ligne == std::end(kTraitsLus) ? kTraitPlein : ligne->trait;
}

// Gives one style for each trait, so it undoes `nTraitDe` only in part: `Triple` reads as 5, which
// comes back as `Epais`. Trait 6 and those beyond the table become `Simple`.
EStyleBordure eStyleDe(uint32_t trait) {
    if (trait == ITraitVM::kSansTrait) return EStyleBordure::Nul;
    return trait < std::size(kStylesEcrits) ? kStylesEcrits[trait] : EStyleBordure::Simple;
}

EMotifTrame eMotifUni(uint8_t opacite) {
    // The product is computed as `int`, so it doesn't overflow the byte, and the division drops
    // the fraction.
    const int pourcentage = opacite * kCentPourCent / ICouleurVM::kOpaque;
    // Without this, 0 would find the first row and become `Pct5`. From 1 to 7 it is `Pct5`, 12
    // gives the row of 12.5, and 100, above the last maximum of 99, gives `Plein`.
    if (pourcentage == 0) return EMotifTrame::Nul;
    const auto densite = std::ranges::lower_bound(kDensites, pourcentage, {}, &STDensite::maximum);
    return densite == std::end(kDensites) ? EMotifTrame::Plein : eMotifApres(EMotifTrame::Pct5, densite - kDensites);
}

// `FondMontre` goes round `kHachures` by modulo, so several patterns can show one hatch; this
// returns the first of them, counted from `RayuresH`.
EMotifTrame eMotifHachure(EHachure hachure) {
    const auto trouvee = std::ranges::find(kHachures, hachure);
    return trouvee == kHachures.end() ? EMotifTrame::Nul
                                      : eMotifApres(EMotifTrame::RayuresH, trouvee - kHachures.begin());
}

/// What a background shows of a pattern, besides its colour.
struct STFondMontre {
    EGenreFond genre;
    EHachure hachure;
    uint8_t opacite;
};

STFondMontre FondMontre(EMotifTrame motif) {
    using enum EMotifTrame;
    // Both tests compare enumeration values, so they hold only while each family of patterns stays
    // contiguous.
    const bool bHachure = motif >= RayuresH && motif <= CroisillonsFins;
    const bool bDensite = motif >= Pct5 && motif <= Pct95;
    // The table is indexed only for a density, as another pattern would give an index outside it.
    // The rest count as 100 percent, hence fully opaque.
    const double pourcentage = bDensite ? kDensites[nRangDepuis(Pct5, motif)].pourcentage : kCentPourCent;
    return {bHachure                     ? EGenreFond::Hachure
            : bDensite || motif == Plein ? EGenreFond::Uni
                                         : EGenreFond::Aucun,
            bHachure ? kHachures[nRangDepuis(RayuresH, motif) % kHachures.size()] : EHachure::Aucune,
            static_cast<uint8_t>(std::floor(pourcentage * ICouleurVM::kOpaque / kCentPourCent + 0.5))};
}

// Applied to the result of `FondMontre`, it gives the form in which a pattern comes back from a
// background, which `FondDe` uses to compare patterns.
EMotifTrame MotifMontre(const STFondMontre& montre) {
    switch (montre.genre) {
        case EGenreFond::Uni: return eMotifUni(montre.opacite);
        case EGenreFond::Hachure: return eMotifHachure(montre.hachure);
        case EGenreFond::Aucun: return EMotifTrame::Transparent;
    }
    // A kind of fill that a paragraph has no pattern for, as the host's background may hold.
    return EMotifTrame::Nul;
}

}  // namespace

void LitBordures(const IBorduresEtOmbrage& format, ICadreVM& cadre) {
    const CMiseAJourValeur miseAJour(cadre);
    for (uint32_t i = 0; i < std::size(kCotes); ++i) {
        const IBordure* bordure = format.piGetBordure(kCotes[i]);
        ITraitVM* trait = cadre.vpiGetTrait(ECoteCadre{i});
        // Either one may be missing, and the other sides are still read.
        if (!bordure || !trait) continue;
        trait->vSetStyle(nTraitDe(bordure->nGetStyle()));
        trait->vSetCouleur(nCouleurDuLangage(bordure->GetCouleur()), ICouleurVM::kOpaque);
        trait->vSetEpaisseur(dEnMillimetres(bordure->nGetEpaisseur()));
    }
}

STBordures BorduresDe(const ICadreVM& cadre, const std::optional<STBordures>& actuelles) {
    STBordures bordures;
    for (uint32_t i = 0; i < bordures.size(); ++i) {
        const ITraitVM* trait = cadre.vpiGetTrait(ECoteCadre{i});
        if (!trait) continue;
        // The side now has a value even if its line has no colour; `couleur` then stays empty, and
        // `EcritBordures` leaves the border's colour alone.
        STBordureCote& cote = bordures[i].emplace();
        cote.style = eStyleDe(trait->vnGetStyle());
        if (const ICouleurVM* couleur = trait->vpiGetCouleur()) cote.couleur = couleur->vnGetCouleur();
        // A negative width is brought to 0 before the cast, which would otherwise make it a huge
        // unsigned number.
        cote.epaisseur = static_cast<uint32_t>(std::max(0, nMicronsArrondis(trait->vdGetEpaisseur())));
        const std::optional<STBordureCote>* actuelle = actuelles ? &(*actuelles)[i] : nullptr;
        if (!actuelle || !*actuelle) continue;
        // Both sides of the test go through the same reduction. A present `Triple` stays while the
        // line has trait 5, since both reduce to `Epais`; with trait 7 the style becomes `Double`.
        if (eStyleDe(nTraitDe((*actuelle)->style)) == cote.style) cote.style = (*actuelle)->style;
        if ((*actuelle)->couleur && cote.couleur == nCouleurDuLangage(*(*actuelle)->couleur))
            cote.couleur = (*actuelle)->couleur;
    }
    return bordures;
}

STBordures BorduresDe(const IBorduresEtOmbrage& format) {
    STBordures bordures;
    for (size_t i = 0; i < bordures.size(); ++i) {
        const IBordure* cote = format.piGetBordure(kCotes[i]);
        // An absent border gives a side of style `Nul`, no colour and width 0, not an empty
        // optional, so `EcritBordures` will ask for that side to be created.
        bordures[i] =
            cote ? STBordureCote{cote->nGetStyle(), cote->GetCouleur(), cote->nGetEpaisseur()} : STBordureCote();
    }
    return bordures;
}

void EcritBordures(IBorduresEtOmbrage& format, const STBordures& bordures) {
    for (size_t i = 0; i < bordures.size(); ++i) {
        IBordure* bordure = bordures[i] ? format.piCreeBordure(kCotes[i]) : nullptr;
        if (!bordure) continue;
        const STBordureCote& voulue = *bordures[i];
        if (bordure->nGetStyle() != voulue.style) bordure->SetStyle(voulue.style);
        if (voulue.couleur && bordure->GetCouleur() != *voulue.couleur) bordure->SetCouleur(*voulue.couleur);
        // After the style, which tells the unit of the width.
        if (bordure->nGetEpaisseur() != voulue.epaisseur) bordure->SetEpaisseur(voulue.epaisseur);
    }
}

bool bTraitsEnregistrables(const ICadreVM& cadre, CXError& erreur) {
    constexpr double kEpaisseurMax = std::numeric_limits<int32_t>::max() / kMicronsParMillimetre;
    for (uint32_t i = 0; i < ICadreVM::kNbParties; ++i) {
        const ITraitVM* trait = cadre.vpiGetTrait(ECoteCadre{i});
        if (!trait) continue;
        if (!bCouleurEnregistrable(*trait, erreur)) return false;
        const double epaisseur = trait->vdGetEpaisseur();
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!(epaisseur >= 0 && epaisseur <= kEpaisseurMax)) {
            erreur.SetErreur(EErreur::ValeurInvalide, epaisseur);
            return false;
        }
    }
    return true;
}

bool bEpaisseursEnregistrables(const STBordures& voulues, const std::optional<STBordures>& actuelles, CXError& erreur) {
    for (size_t i = 0; i < voulues.size(); ++i) {
        if (!voulues[i] || bEpaisseurBordurePermise(voulues[i]->style, voulues[i]->epaisseur)) continue;
        const std::optional<STBordureCote>* actuelle = actuelles ? &(*actuelles)[i] : nullptr;
        // An equal number is the same width only if both styles are pattern styles or neither is,
        // because the style decides the unit.
        const bool bInchangee = actuelle && *actuelle && (*actuelle)->epaisseur == voulues[i]->epaisseur &&
                                bEstStyleMotif((*actuelle)->style) == bEstStyleMotif(voulues[i]->style);
        if (bInchangee) continue;
        erreur.SetErreur(EErreur::ValeurInvalide, dEnMillimetres(voulues[i]->epaisseur));
        return false;
    }
    return true;
}

bool bCouleurEnregistrable(const IValeurColoree& valeur, CXError& erreur) {
    const ICouleurVM* couleur = valeur.vpiGetCouleur();
    // A value without a colour has nothing to save, so it passes.
    if (!couleur || bEstCouleurDeTexteEnregistrable(couleur->vnGetCouleur())) return true;
    erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(couleur->vnGetCouleur()));
    return false;
}

std::optional<CCouleur> RemplissageDe(const ITrame* trame) {
    return trame ? std::optional(trame->GetRemplissage()) : std::nullopt;
}

ValeurFond FondDe(const ITrame* trame) {
    if (!trame) return std::nullopt;
    return STMotifFond{trame->nGetMotif(), nCouleurDuLangage(trame->GetCouleur())};
}

ValeurFond FondDe(const IFondVM& fond, const std::optional<ValeurFond>& actuel) {
    const ICouleurVM* couleur = fond.vpiGetCouleur();
    if (!couleur) return std::nullopt;
    const STFondMontre montre{fond.veGetGenre(), fond.veGetHachure(), couleur->vnGetOpacite()};
    const STMotifFond valeur{MotifMontre(montre), couleur->vnGetCouleur()};
    // Only the pattern is kept from `actuel`; the colour is taken from the background either way.
    if (actuel && *actuel && MotifMontre(FondMontre((*actuel)->motif)) == valeur.motif)
        return STMotifFond{(*actuel)->motif, valeur.couleur};
    return valeur;
}

void LitFond(const ValeurFond& valeur, IFondVM& fond) {
    // Only the kind changes here; hatch and colour keep their values.
    if (!valeur) return fond.vSetGenre(EGenreFond::Aucun);
    const STFondMontre montre = FondMontre(valeur->motif);
    const CMiseAJourValeur miseAJour(fond);
    fond.vSetGenre(montre.genre);
    fond.vSetHachure(montre.hachure);
    if (fond.vpiGetCouleur()) fond.vSetCouleur(valeur->couleur, montre.opacite);
}

void EcritFond(ITrame& trame, const ValeurFond& valeur) {
    if (!valeur) return;
    // Compared as the language sees it: an automatic colour against a wanted black counts as equal
    // and stays automatic.
    if (nCouleurDuLangage(trame.GetCouleur()) != valeur->couleur) trame.SetCouleur(valeur->couleur);
    if (trame.nGetMotif() != valeur->motif) trame.SetMotif(valeur->motif);
}

}  // namespace zo
