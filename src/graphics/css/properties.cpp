// graphics/css/properties.cpp: the value texts of lines, corners, backgrounds and lists.
#include "graphics/css/properties.h"

#include <cmath>
#include <limits>

#include "graphics/css/value_text.h"
#include "runtime/rounding.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string;

void DeclareAvecPrefixes(Texte& css, std::u16string_view nom, std::u16string_view valeur) {
    for (const auto* prefixe : {u"-ms-", u"-moz-", u"-webkit-", u"-o-", u""}) DeclareCSS(css += prefixe, nom, valeur);
}

void Joint(Texte& liste, std::u16string_view separateur, std::u16string_view element) {
    if (!liste.empty() && !element.empty()) liste += separateur;
    liste += element;
}

std::u16string_view TexteCadence(ECadenceCSS cadence) {
    return MotCSS(cadence, 0, {u"linear", u"ease", u"ease-in", u"ease-out", u"ease-in-out"}, u"ease");
}

/// A length that CSS takes only from zero up: a blur, the width of a border or an outline, the radius of a corner. One
/// below zero, which only a damaged stored style holds, is 0, since CSS would drop the whole declaration for it.
Texte sLongueurPositiveCSS(CLongueurCSS longueur) {
    if (longueur.valeur < 0) longueur.valeur = 0;
    return FormateLongueurCSS(longueur);
}

/// Offsets, like spreads, may be negative.
Texte sDecalageEtFlou(const COmbreTexte& ombre) {
    return sFormate(u"%s %s %s", FormateLongueurCSS(ombre.x), FormateLongueurCSS(ombre.y),
                    sLongueurPositiveCSS(ombre.flou));
}

Texte sTexteDe(const COmbreTexte& ombre) {
    return sDecalageEtFlou(ombre) + u' ' + TexteCouleurCSS(ombre.couleur);
}

Texte sTexteDe(const COmbreBoite& ombre) {
    return sFormate(u"%s %s %s%s", sDecalageEtFlou(ombre), FormateLongueurCSS(ombre.etendue),
                    TexteCouleurCSS(ombre.couleur), ombre.interieure == 1 ? u" inset" : u"");
}

Texte sTexteDe(const CTransitionStyle& t) {
    const Texte nom = sIdentifiantCSS(t.propriete);
    return t.duree == 0 ? nom + u" 0s" : sFormate(u"%s %ums %s %ums", nom, t.duree, TexteCadence(t.cadence), t.delai);
}

/// An iteration count: -1 is the stored form of an unending one. A count that CSS cannot hold, not a number or below
/// zero, gives no text, so that the item falls back to one iteration instead of making the declaration invalid.
Texte sRepetitions(double repetitions) {
    if (repetitions == CAnimationStyle::kSansFin || repetitions == std::numeric_limits<double>::infinity())
        return u"infinite";
    if (!(repetitions >= 0)) return {};
    return repetitions == std::trunc(repetitions) ? sEntierCSS(repetitions) : sFormate(u"%.2f", repetitions);
}

Texte sTexteDe(const CAnimationStyle& a) {
    if (a.nom.empty() || a.duree == 0) return {};
    Texte texte = sFormate(u"%s %ums %s %ums", sIdentifiantCSS(a.nom), a.duree, TexteCadence(a.cadence), a.delai);
    Joint(texte, u" ", sRepetitions(a.repetitions));
    return sFormate(u"%s %s %s", texte, MotCSS(a.sens, 1, {u"reverse", u"alternate", u"alternate-reverse"}, u"normal"),
                    MotCSS(a.maintien, 1, {u"forwards", u"backwards", u"both"}, u"none"));
}

Texte sTexteDe(const CTranslationCSS& t) {
    Texte texte;
    for (const auto& [axe, longueur] : {std::pair(u"X", t.x), {u"Y", t.y}, {u"Z", t.z}}) {
        if (longueur.valeur != 0 && longueur.bDefinie())
            Joint(texte, u" ", sFormate(u"translate%s(%s)", axe, FormateLongueurCSS(longueur)));
    }
    return texte;
}

Texte sTexteDe(const CRotationCSS& r) {
    Texte texte;
    for (const auto& [axe, angle] : {std::pair(u"X", r.x), {u"Y", r.y}, {u"", r.z}}) {
        if (angle.valeur != 0) Joint(texte, u" ", sFormate(u"rotate%s(%s)", axe, TexteAngleCSS(angle)));
    }
    return texte;
}

/// A factor that is not a number, which only a damaged stored style holds, scales nothing: "nan" or "inf" would make
/// the whole declaration invalid.
double FacteurCSS(double facteur) {
    return std::isfinite(facteur) ? facteur : 1;
}

Texte sTexteDe(const CEchelleCSS& e) {
    const double x = FacteurCSS(e.x), y = FacteurCSS(e.y), z = FacteurCSS(e.z);
    if (z != 1) return sFormate(u"scale3d(%.2f,%.2f,%.2f)", x, y, z);
    Texte texte;
    for (const auto& [axe, facteur] : {std::pair(u"X", x), {u"Y", y}}) {
        if (facteur != 1) Joint(texte, u" ", sFormate(u"scale%s(%.2f)", axe, facteur));
    }
    return texte;
}

Texte sTexteDe(const CInclinaisonCSS& i) {
    return sFormate(u"skew(%s,%s)", TexteAngleCSS(i.x), TexteAngleCSS(i.y));
}

Texte sTexteDe(const CTransformationCSS& transformation) {
    return std::visit([](const auto& t) { return sTexteDe(t); }, transformation);
}

/// Declares a list by `declare`, unless its items all have nothing to say. An item that says nothing, such as an
/// animation without a name, takes no separator: a separator with nothing after it, or a declaration without a value,
/// would make the declaration invalid, and a browser would drop the items that have something to say with it.
void EcritListe(Texte& css, std::u16string_view nom, const auto& liste, decltype(&DeclareCSS) declare,
                std::u16string_view separateur = u",", std::u16string_view aucun = u"none") {
    Texte valeur;
    for (const auto& element : liste.elements) Joint(valeur, separateur, sTexteDe(element));
    if (liste.bAucun) valeur = aucun;
    if (!valeur.empty()) declare(css, nom, valeur);
}

}  // namespace

void DeclareCSS(Texte& css, std::u16string_view nom, std::u16string_view valeur) {
    css.append(nom).append(u":").append(valeur).append(u";");
}

void EcritBordureCSS(Texte& css, std::u16string_view nom, const CTraitBordure& trait) {
    if (trait.style == EStyleTraitCSS::Surcharge || trait.style == EStyleTraitCSS::Aucun)
        return DeclareCSS(css, nom, u"none");
    const auto style =
        MotCSS(trait.style, static_cast<int32_t>(EStyleTraitCSS::Plein),
               {u"solid", u"dotted", u"dashed", u"double", u"groove", u"ridge", u"inset", u"outset", u"windowinset"});
    const Texte largeur = trait.largeur.bDefinie() ? sLongueurPositiveCSS(trait.largeur) : u"";
    const Texte couleur = bCouleurDefinie(trait.couleur) ? TexteCouleurCSS(trait.couleur) : u"";
    if (!style.empty() && !largeur.empty() && !couleur.empty())
        return DeclareCSS(css, nom, sConcatene({largeur, u" ", style, u" ", couleur}));
    if (!style.empty()) DeclareCSS(css += nom, u"-style", style);
    if (!largeur.empty()) DeclareCSS(css += nom, u"-width", largeur);
    if (!couleur.empty()) DeclareCSS(css += nom, u"-color", couleur);
}

void EcritContourCSS(Texte& css, const CContourStyle& contour) {
    EcritBordureCSS(css, u"outline", contour.trait);
    if (contour.decalage.bDefinie()) DeclareCSS(css, u"outline-offset", FormateLongueurCSS(contour.decalage));
}

void EcritRayonsCSS(Texte& css, const CCoinsArrondis& coins) {
    if (coins.bTousEgaux()) {
        if (coins.rayons[0].bDefinie()) DeclareCSS(css, u"border-radius", sLongueurPositiveCSS(coins.rayons[0]));
        return;
    }
    for (size_t i = 0; const auto* coin : {u"top-left", u"top-right", u"bottom-left", u"bottom-right"}) {
        const CLongueurCSS &x = coins.rayons[i++], &y = coins.rayons[i++];
        if (!x.bDefinie() && !y.bDefinie()) continue;
        const bool bSurcharge = x.unite == EUniteCSS::Surcharge || y.unite == EUniteCSS::Surcharge;
        DeclareCSS(css, sFormate(u"border-%s-radius", coin),
                   bSurcharge ? u"initial" : sLongueurPositiveCSS(x) + u' ' + sLongueurPositiveCSS(y));
    }
}

void EcritImageFondCSS(Texte& css, std::u16string_view chemin) {
    if (chemin.empty()) return;
    const auto* guillemet = chemin.find(u' ') != chemin.npos ? u"\"" : u"";
    DeclareCSS(
        css, u"background-image",
        chemin == kTexteSurcharge ? u"none" : sConcatene({u"url(", guillemet, sEchappeCSS(chemin), guillemet, u")"}));
}

void EcritDegradeCSS(Texte& css, const CDegradeLineaire& degrade) {
    constexpr int32_t kAngleParDefaut = 180;
    if (degrade.arrets.empty()) return;
    Texte sens(MotCSS(degrade.direction, 1,
                      {u"to left", u"to right", u"to top", u"to bottom", u"to left top", u"to left bottom",
                       u"to right top", u"to right bottom"}));
    if (degrade.direction == EDirectionDegrade::SelonAngle && nEntierBorne(degrade.angle.valeur) != kAngleParDefaut)
        sens = TexteAngleCSS(degrade.angle);
    Texte arrets;
    for (const auto& [couleur, position] : degrade.arrets)
        Joint(arrets, u",", sFormate(u" %s %s", TexteCouleurCSS(couleur), FormateLongueurCSS(position)));
    DeclareCSS(css, u"background-image",
               sFormate(u"linear-gradient(%s%s%s)", sens, sens.empty() ? u"" : u" ,", arrets));
}

void EcritTailleFondCSS(Texte& css, const CLongueurCSS& largeur, const CLongueurCSS& hauteur) {
    const auto cote = [](const CLongueurCSS& l) {
        return nEntierBorne(l.valeur) == 0 ? u"auto" : FormateLongueurCSS(l);
    };
    Texte valeur(MotCSS(largeur.unite, nCode(EUniteCSS::Couvre), {u"cover", u"contain"}));
    if (largeur.unite < EUniteCSS::PremierMotCle && (largeur.valeur != 0 || largeur.unite == EUniteCSS::Surcharge))
        valeur = cote(largeur) + u' ' + cote(hauteur);
    if (!valeur.empty()) DeclareCSS(css, u"background-size", valeur);
}

void EcritBoiteFondCSS(Texte& css, std::u16string_view nom, EBoiteFondCSS boite) {
    const auto mot = MotCSS(boite, 1, {u"border-box", u"padding-box", u"content-box"});
    if (!mot.empty()) DeclareCSS(css, nom, mot);
}

void EcritListeCSS(Texte& css, const CListeOmbresBoite& ombres) {
    EcritListe(css, u"box-shadow", ombres, DeclareCSS);
}

void EcritListeCSS(Texte& css, const CListeOmbresTexte& ombres) {
    EcritListe(css, u"text-shadow", ombres, DeclareCSS);
}

void EcritListeCSS(Texte& css, const CListeTransitions& transitions) {
    EcritListe(css, u"transition", transitions, DeclareAvecPrefixes, u",", u" 0s");
}

void EcritListeCSS(Texte& css, const CListeAnimations& animations) {
    EcritListe(css, u"animation", animations, DeclareAvecPrefixes);
}

void EcritListeCSS(Texte& css, const CListeTransformations& transformations) {
    EcritListe(css, u"transform", transformations, DeclareAvecPrefixes, u" ");
}

void EcritApparenceCSS(Texte& css, EApparenceCSS apparence) {
    const auto mot = MotCSS(apparence, 1, {u"none", u"menulist"});
    if (!mot.empty()) DeclareAvecPrefixes(css, u"appearance", mot);
}

}  // namespace zo
