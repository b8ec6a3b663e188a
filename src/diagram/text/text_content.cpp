// diagram/text/text_content.cpp: searching a text, and saying its format in CSS and in the language's terms.
#include "diagram/text/text_content.h"

#include "graphics/css/css_writer.h"
#include "platform/mul_div.h"
#include "runtime/rounding.h"
#include "runtime/text/locale_text.h"

namespace zo {
namespace {

constexpr uint32_t kJeuCaracteresDefaut = 1;
constexpr int32_t kDixiemesParDegre = 10;

bool bContientMotEntier(std::u16string_view texte, std::u16string_view mot) {
    const int32_t debut = nChercheTexte(texte, mot);
    return debut >= 0 && bEstMotEntier(texte, size_t(debut), debut + mot.size());
}

/// The code for the start, the centre or the end, which follow one another from `debut`; unset for any other.
template <class Code>
Code eAlignementCSS(EAlignementTexte alignement, Code debut) {
    return alignement > EAlignementTexte::Fin ? Code{} : Code(int32_t(debut) + int32_t(alignement));
}

EGraisseCSS eGraisseCSS(int32_t graisse) {
    const int32_t centaines = graisse / 100;
    if (centaines < 1 || centaines > 9) return EGraisseCSS::NonDefinie;
    return EGraisseCSS(int32_t(EGraisseCSS::Cent) + centaines - 1);
}

}  // namespace

STContenuTexte SansFormatsMixtes(STContenuTexte contenu, const STContenuTexte& propre, uint32_t mixtes) {
    const auto garde = [&](uint32_t bit, auto STContenuTexte::*champ) {
        if (mixtes & bit) contenu.*champ = propre.*champ;
    };
    garde(kCouleurMixte, &STContenuTexte::couleur);
    garde(kCouleurFondMixte, &STContenuTexte::couleurFond);
    garde(kAlignementHorizontalMixte, &STContenuTexte::alignementHorizontal);
    garde(kAlignementVerticalMixte, &STContenuTexte::alignementVertical);
    garde(kPoliceMixte, &STContenuTexte::police);
    garde(kMargeMixte, &STContenuTexte::marge);
    return contenu;
}

void STContenuTexte::SetTexteBrut(std::u16string_view brut, CSizeF taille) {
    // Ends at its first NUL, as a save and a copy end it, and as the formatted text does.
    texte = brut.substr(0, brut.find(u'\0'));
    texteFormate = {};
    tailleMesuree = taille;
}

void STContenuTexte::SetTexte(std::string_view formate, CSizeF taille) {
    texte.clear();
    texteFormate = CXStringA(formate.substr(0, formate.find('\0')));
    tailleMesuree = taille == CSizeF{} ? CSizeF{1.0, 1.0} : taille;
}

bool STContenuTexte::bCorrespondRecherche(std::u16string_view cherche, const STOptionsRecherche& options) const {
    if (bEstVide()) return false;
    // The formatted text stands for the block when it has one. A stored block may hold both, and their two texts
    // joined would show a word that neither holds.
    std::u16string tout = texteFormate.Vue().empty() ? texte : sDepuisUTF8(texteFormate.Vue());
    if (options.mappage != 0) tout = sMappeRecherche(options.mappage, tout);

    if (options.motEntier) return bContientMotEntier(tout, cherche);
    const auto bPresent = [&](std::u16string_view morceau) { return tout.find(morceau) != tout.npos; };
    return options.tousLesMots ? std::ranges::all_of(DecoupeChamps(cherche, u" "), bPresent) : bPresent(cherche);
}

std::string STContenuTexte::EcritCSSTexte(CCouleur fond) const {
    CStyleVisuel style;
    style.couleurTexte.SetValeur(couleur);
    style.couleurFond.SetValeur(fond);
    if (police.italique) style.stylePolice = EStylePoliceCSS::Italique;
    if (police.souligne) style.decoration = style.decoration | EDecorationCSS::Souligne;
    if (police.barre) style.decoration = style.decoration | EDecorationCSS::Barre;
    style.taillePolice = {police.taille, EUniteCSS::Point};
    style.espacementLettres = {police.espacement, EUniteCSS::Point};
    style.graisse = eGraisseCSS(police.graisse);
    // The style itself names "MS Sans Serif" by its newer name.
    style.SetNomPolice(sFamilleUniqueCSS(police.nom.Vue()));
    style.alignement = eAlignementCSS(alignementHorizontal, EAlignementCSS::Gauche);
    style.alignementVertical = eAlignementCSS(alignementVertical, EAlignementVerticalCSS::Haut);

    std::u16string css;
    CEcrivainCSS(style).Ecrit(nullptr, css);
    return sVersUTF8(css);
}

CDescPolice PoliceDepuisValeur(const STDescPolice& valeur) {
    LOGFONTW logique;
    logique.lfHeight = MulDiv(nEntierBorne(valeur.taille), -96, 72);
    logique.lfEscapement = logique.lfOrientation = nEntierBorne(double(valeur.angle) * kDixiemesParDegre);
    logique.lfWeight = valeur.style & STDescPolice::kGras ? kGraisseGrasse : kGraisseNormale;
    logique.lfItalic = (valeur.style & STDescPolice::kItalique) != 0;
    logique.lfUnderline = (valeur.style & STDescPolice::kSouligne) != 0;
    logique.lfStrikeOut = (valeur.style & STDescPolice::kBarre) != 0;
    if (valeur.jeuCaracteres != kJeuCaracteresDefaut) logique.lfCharSet = static_cast<uint8_t>(valeur.jeuCaracteres);
    logique.SetNom(valeur.nom);

    CDescPolice police;
    police.DepuisLogFont(logique);
    police.taille = valeur.taille;
    // The value gives its size in points, and so the block keeps it. The record's unit word, 2 in every value the
    // language makes, would read that size as a height in pixels and draw a 12-point font at 9 points.
    police.unite = EUniteTaillePolice::Points;
    return police;
}

Ref<STDescPolice> pclValeurDepuisPolice(const CDescPolice& police) {
    const LOGFONTW logique = police.VersLogFont();
    auto valeur = Cree<STDescPolice>();
    std::ranges::copy(logique.lfFaceName, valeur->nom);
    valeur->taille = police.taille;
    if (logique.lfUnderline) valeur->style |= STDescPolice::kSouligne;
    if (logique.lfItalic) valeur->style |= STDescPolice::kItalique;
    if (logique.lfWeight >= kGraisseGrasse) valeur->style |= STDescPolice::kGras;
    if (logique.lfStrikeOut) valeur->style |= STDescPolice::kBarre;
    valeur->jeuCaracteres = logique.lfCharSet;
    valeur->angle = logique.lfEscapement / kDixiemesParDegre;
    return valeur;
}

}  // namespace zo
