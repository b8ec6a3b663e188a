// document/html/format_mapping.cpp: runs, shadings, borders, line spacing and alignment in the terms of CSS.
#include "document/html/format_mapping.h"

#include <cmath>

#include "document/layout/boxes/shading.h"
#include "graphics/css/css_writer.h"
#include "runtime/hsl.h"

namespace zo {
namespace {

using enum EProprieteCaractere;

CCouleur Resolue(CCouleur couleur) {
    return couleur == kCouleurAutomatique ? kCouleurNoire : couleur;
}

bool bEstSombre(CCouleur couleur) {
    constexpr double kLuminositeSombre = 50;
    return std::floor(RVBVersTSL(couleur).luminosite * 255) < kLuminositeSombre;
}

/// Answers the colour that the run's own highlight or shading shows under its text, if any.
std::optional<CCouleur> AppliqueCaracteres(CStyleVisuel& style, const IProprietesCaractere& format,
                                           bool bAvecInactifs) {
    const auto bascule = [&](EProprieteCaractere propriete, bool bActif, auto& code, auto actif, auto inactif) {
        if (format.bEstDefini(propriete) && (bActif || bAvecInactifs)) code = bActif ? actif : inactif;
    };
    const auto police = std::ranges::find_if(kProprietesPolice, [&](auto p) { return format.bEstDefini(p); });
    // A document names one font, where a style's face is a list of families.
    if (police != kProprietesPolice.end())
        style.SetNomPolice(sFamilleUniqueCSS(std::get<CXString>(format.GetValeurCaractere(*police))));
    if (format.bEstDefini(Taille)) style.taillePolice = {format.dGetTaille(), EUniteCSS::Point};
    bascule(Gras, format.bGetGras(), style.graisse, EGraisseCSS::Grasse, EGraisseCSS::Normale);
    bascule(Italique, format.bGetItalique(), style.stylePolice, EStylePoliceCSS::Italique, EStylePoliceCSS::Normal);

    // Two properties share each of these, and one that is off must not undo the other.
    const bool bCapitales = format.bGetMajuscules() || format.bGetPetitesMajuscules();
    for (const auto propriete : {Majuscules, PetitesMajuscules})
        bascule(propriete, bCapitales, style.casse, ECasseCSS::Majuscules, ECasseCSS::Aucune);
    // A run both underlined and struck through shows both lines, as CSS can say.
    const EDecorationCSS decoration =
        (format.nGetSoulignement() != ESoulignement::Aucun ? EDecorationCSS::Souligne : EDecorationCSS::NonDefinie) |
        (format.bGetBarre() ? EDecorationCSS::Barre : EDecorationCSS::NonDefinie);
    for (const auto propriete : {Soulignement, Barre})
        bascule(propriete, decoration != EDecorationCSS::NonDefinie, style.decoration, decoration,
                EDecorationCSS::Aucune);

    if (format.bEstDefini(Couleur) && bCouleurVisible(format.GetCouleur()))
        style.couleurTexte.SetValeur(Resolue(format.GetCouleur()));
    if (format.bEstDefini(PositionVerticale)) {
        using enum EAlignementVerticalCSS;
        const EPositionVerticale position = format.nGetPositionVerticale();
        style.alignementVertical = position == EPositionVerticale::Exposant ? Exposant
                                   : position == EPositionVerticale::Indice ? Indice
                                                                            : LigneDeBase;
    }
    // The highlight is painted over the shading, as the document shows it.
    std::optional<CCouleur> fond = CouleurDeTrame(format.piGetTrame());
    if (format.bEstDefini(Surlignage) && format.GetSurlignage() <= kCouleurBlanche) fond = format.GetSurlignage();
    if (fond) style.couleurFond.SetValeur(*fond);
    return fond;
}

EStyleTraitCSS eTraitDe(EStyleBordure style) {
    switch (style) {
        case EStyleBordure::Pointille:
        case EStyleBordure::PointPointTiret: return EStyleTraitCSS::Pointille;
        case EStyleBordure::Tirets:
        case EStyleBordure::PointTiret: return EStyleTraitCSS::Tirets;
        case EStyleBordure::Double:
        case EStyleBordure::Triple: return EStyleTraitCSS::Double;
        default: return EStyleTraitCSS::Plein;
    }
}

}  // namespace

void AppliqueCaracteresStyle(CStyleVisuel& style, const IProprietesCaractere& format, bool bRacine) {
    AppliqueCaracteres(style, format, false);
    if (bRacine && !style.taillePolice.bDefinie() && !style.sGetNomPolice().empty())
        style.taillePolice = {kTailleParDefaut, EUniteCSS::Point};
}

void AppliqueCaracteresRun(CStyleVisuel& style, const IProprietesCaractere& format,
                           std::optional<CCouleur> fondAutour) {
    // The automatic colour, given or not, stands out from the fill under the text: the run's own, else that around it.
    const std::optional<CCouleur> propre = AppliqueCaracteres(style, format, true);
    const std::optional<CCouleur> fond = propre ? propre : fondAutour;
    const bool bAutomatique = !format.bEstDefini(Couleur) || format.GetCouleur() == kCouleurAutomatique;
    if (bAutomatique && fond && bEstSombre(*fond)) style.couleurTexte.SetValeur(kCouleurBlanche);
}

std::optional<CCouleur> CouleurDeTrame(const ITrame* trame) {
    if (!trame) return std::nullopt;
    // A solid pattern covers its fill, whatever that is, as the document shows it: the page shows the pattern's colour.
    const bool bPlein = trame->nGetMotif() == EMotifTrame::Plein;
    if (!bPlein && !bCouleurVisible(trame->GetRemplissage())) return std::nullopt;
    const STBrossesTrame brosses = ConvertitTrame(trame);
    const CCouleur couleur = bPlein || trame->nGetMotif() >= EMotifTrame::Pct5 ? brosses.motif : brosses.fond;
    return couleur <= kCouleurBlanche ? std::optional(couleur) : std::nullopt;
}

void AppliqueBordure(CStyleVisuel& style, ECoteBordure cote, const IBordure* bordure) {
    if (!bordure) return;
    CTraitBordure& trait = style.bordures[cote == ECoteBordure::Haut     ? CStyleVisuel::Haut
                                          : cote == ECoteBordure::Bas    ? CStyleVisuel::Bas
                                          : cote == ECoteBordure::Gauche ? CStyleVisuel::Gauche
                                                                         : CStyleVisuel::Droite];
    const EStyleBordure genre = bordure->nGetStyle();
    if (genre <= EStyleBordure::Aucun) {
        trait.Reinitialise();
    } else if (bCouleurVisible(bordure->GetCouleur())) {
        trait = {CValeurReferencee(Resolue(bordure->GetCouleur())),
                 {genre == EStyleBordure::Triple ? 2.0 : 1.0, EUniteCSS::Point},
                 eTraitDe(genre)};
    }
}

void AppliqueInterligne(CStyleVisuel& style, const STInterligneHTML& interligne, const STInterligneHTML* deLaClasse) {
    // CSS holds no negative line height: such a spacing sets none, and the class or the browser gives it.
    const auto bNegatif = [](const STInterligneHTML& i) { return i.hauteur < 0 || i.multiple < 0; };
    const auto bSimple = [](const STInterligneHTML& i) {
        return i.regle == ERegleInterligne::Proportionnelle && i.multiple == 1;
    };
    if (bNegatif(interligne)) return;
    if (interligne.regle != ERegleInterligne::Proportionnelle) {
        style.hauteurLigne = {dMicronsEnPoints(interligne.hauteur), EUniteCSS::Point};
    } else if (interligne.multiple != 1) {
        style.hauteurLigne = {std::floor(interligne.multiple * 100.0 + 0.5), EUniteCSS::Pourcent};
    } else if (deLaClasse && !bNegatif(*deLaClasse) && !bSimple(*deLaClasse)) {
        // "normal" is what single spacing is to a browser.
        style.hauteurLigne = {0, EUniteCSS::Surcharge};
    }
}

void AppliqueAlignement(CStyleVisuel& style, EAlignementParagraphe alignement,
                        std::optional<EAlignementParagraphe> deLaClasse) {
    using enum EAlignementCSS;
    constexpr EAlignementCSS kCodes[] = {Gauche, Droite, Centre, Justifie};
    if (alignement != deLaClasse.value_or(EAlignementParagraphe::Gauche))
        style.alignement = kCodes[static_cast<size_t>(alignement)];
}

}  // namespace zo
