// graphics/css/css_writer.cpp: the order of the declarations, and the simple ones.
#include "graphics/css/css_writer.h"

#include <algorithm>
#include <vector>

#include "graphics/css/properties.h"
#include "graphics/css/value_text.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string;
using Mots = std::initializer_list<const char16_t*>;
using enum EUniteCSS;

/// Declares a coded property, whose first word is code 1 and whose normal value is `normal`.
template <class Code>
void DeclareCode(Texte& css, std::u16string_view nom, Code code, const char16_t* normal, Mots mots) {
    if (code != Code{}) DeclareCSS(css, nom, MotCSS(code, 1, mots, MotCSS(code, -2, {u"inherit", normal})));
}

/// An overridden font property is the parent's, when that has one.
template <class Code>
Code OuDuParent(const CStyleVisuel& style, const CStyleVisuel* parent, Code CStyleVisuel::*code) {
    return style.*code == kSurcharge<Code> && parent && parent->*code != Code{} ? parent->*code : style.*code;
}

Texte sNombreEtUnite(const CLongueurCSS& longueur) {
    return longueur.unite == Heritee ? u"inherit" : TexteNombreCSS(longueur).append(TexteUniteCSS(longueur.unite));
}

Texte sEnRem(const CLongueurCSS& longueur) {
    return FormateNombreCSS(LongueurEnRem(longueur)) + u"rem";
}

/// `surcharge` is what a transparent or overridden colour is written as.
void DeclareCouleur(Texte& css, std::u16string_view nom, std::u16string_view demande, const CValeurReferencee& couleur,
                    std::u16string_view surcharge) {
    if (demande == kTexteHerite) {
        DeclareCSS(css, nom, demande);
    } else if (demande == kTexteSurcharge ||
               (demande.empty() && couleur.nGetValeur() == couleur_style::kTransparente)) {
        DeclareCSS(css, nom, surcharge);
    } else if (demande.empty()) {
        if (bCouleurDefinie(couleur)) DeclareCSS(css, nom, TexteCouleurCSS(couleur));
    } else if (demande != CEcrivainCSS::kSansCouleur) {
        css += demande;
    }
}

/// One half of a background position. `apresMarque` follows the two marks, where a space follows anything else.
Texte sPositionFond(const CStyleVisuel& style, const CStyleVisuel* reference, CLongueurCSS CStyleVisuel::*axe,
                    Mots mots, const char16_t* apresMarque) {
    CLongueurCSS position = style.*axe;
    if (position.unite == Heritee || position.unite == Surcharge)
        return sConcatene({position.unite == Heritee ? u"inherit" : u"0", apresMarque});
    if (!position.bDefinie() && reference) position = reference->*axe;
    if (!position.bDefinie()) position.unite = Debut;
    if (position.unite >= PremierMotCle) return sConcatene({MotCSS(position.unite, nCode(Debut), mots), u" "});
    // A mark taken from the reference reads as the style's own would, not as a number and a unit.
    return (position.unite == Surcharge ? u"0" : sNombreEtUnite(position)) + u' ';
}

void DeclareOpacite(Texte& css, EOpaciteCSS opacite) {
    const auto pourcent = static_cast<uint32_t>(opacite);
    if (opacite == kSurcharge<EOpaciteCSS>) {
        css += u"opacity:1;zoom:1;filter:alpha(opacity=100);";
    } else if (pourcent < CValeurReferencee::kOpaque) {
        css += sFormate(u"opacity:%s;zoom:1;filter:alpha(opacity=%u);", sFractionCSS(pourcent), pourcent);
    }
}

/// Where the single quote that opens `nom` is closed: by a quote that only blanks follow up to a comma or the end. One
/// that more of the name follows is the name's own, as in 'Bob's Font'. `npos` when none closes it.
size_t nFinCitation(std::u16string_view nom) {
    for (size_t i = 1; i < nom.size(); ++i) {
        if (nom[i] == u'\\') {
            ++i;
        } else if (nom[i] == u'\'') {
            const size_t suite = nom.find_first_not_of(u' ', i + 1);
            if (suite == nom.npos || nom[suite] == u',') return i;
        }
    }
    return nom.npos;
}

/// The families of a face name. A piece that starts with a single quote runs to the quote that closes it, over the
/// commas and the quotes of the name; one that no quote closes runs to the next comma, as a bare one does.
std::vector<Texte> FamillesPolice(std::u16string_view nom) {
    std::vector<Texte> familles;
    while (true) {
        nom = SansBlancs(nom);
        Texte famille;
        size_t fin = 0;
        if (nom.starts_with(u'\'')) {
            const size_t fermeture = nFinCitation(nom);
            const size_t borne = fermeture != nom.npos ? fermeture : std::min(nom.find(u','), nom.size());
            for (size_t i = 1; i < borne; ++i) {
                if (nom[i] == u'\\' && i + 1 < borne) ++i;
                famille += nom[i];
            }
            if (fermeture == nom.npos) famille = SansCaractereFin(SansBlancs(famille), u'\'');
            fin = std::min(nom.find(u',', borne), nom.size());
        } else {
            fin = std::min(nom.find(u','), nom.size());
            famille = SansCaractereFin(SansBlancs(nom.substr(0, fin)), u'\'');
        }
        familles.push_back(std::move(famille));
        if (fin == nom.size()) return familles;
        nom.remove_prefix(fin + 1);
    }
}

/// Whether a name, left bare, would be read as a keyword of every property rather than as a family's name.
bool bMotCleGlobalCSS(std::u16string_view nom) {
    return std::ranges::any_of(std::initializer_list<std::u16string_view>{u"inherit", u"initial", u"unset", u"revert",
                                                                          u"revert-layer", u"default"},
                               [&](std::u16string_view mot) { return bEgalSansCasseASCII(nom, mot); });
}

}  // namespace

Texte TexteFamillePoliceCSS(std::u16string_view nom, const STContexteCSS* contexte) {
    if (nom == kTexteSurcharge) {
        if (contexte && contexte->parent) nom = contexte->parent->sGetNomPolice();
        if (nom.empty() || nom == kTexteSurcharge) return u"initial";
    }
    // The face that inherits, as a style reads it; a family of that name is stored between quotes.
    if (nom == kTexteHerite) return Texte(kTexteHerite);
    Texte familles;
    for (const auto* separateur = u""; const Texte& famille : FamillesPolice(nom)) {
        const bool bNue =
            famille.find(u' ') == famille.npos && bEstIdentifiantCSS(famille) && !bMotCleGlobalCSS(famille);
        const auto* apostrophe = bNue ? u"" : u"'";
        familles += sConcatene({std::exchange(separateur, u", "), apostrophe, sEchappeCSS(famille), apostrophe});
    }
    return familles;
}

Texte sFamilleUniqueCSS(std::u16string_view nom) {
    // Other names stay as they are, for what compares them with a known font. A family named as one of the marks
    // must not become it.
    if (nom.find_first_of(u",'") == nom.npos && nom != kTexteHerite && nom != kTexteSurcharge) return Texte(nom);
    Texte texte(1, u'\'');
    for (const char16_t c : nom) {
        if (c == u'\'' || c == u'\\') texte += u'\\';
        texte += c;
    }
    return texte += u'\'';
}

Texte TexteDecorationCSS(EDecorationCSS decoration) {
    Texte texte(MotCSS(decoration, -2, {u"inherit", u"none"}));
    for (int32_t bit = 0; const auto* mot : {u"none ", u"underline ", u"overline ", u"line-through ", u"blink "}) {
        if (bComporte(decoration, EDecorationCSS{1 << bit++})) texte += mot;
    }
    return texte;
}

Texte CEcrivainCSS::sTexteTaillePolice(bool bRem, const STContexteCSS* contexte) const {
    CLongueurCSS taille = m_style.taillePolice;
    if (taille.unite == Surcharge) {
        if (!contexte || !contexte->parent || !contexte->parent->taillePolice.bAUneUnite()) return u"medium";
        taille = contexte->parent->taillePolice;
    }
    if (!taille.bDefinie()) return {};
    // A size relative to the parent's stays so, also one taken from the parent: "medium" would override it in the
    // declaration that follows. "larger" and "smaller" have no size in rem of their own, which would otherwise be 1
    // and 0, the latter hiding the text.
    const bool bRelative =
        taille.unite == Em || taille.unite == Pourcent || taille.unite == PlusGrand || taille.unite == PlusPetit;
    if (bRem && taille.unite != Heritee && !bRelative) return sEnRem(taille);
    return sNombreEtUnite(taille).append(MotCSS(
        taille.unite, nCode(ToutPetit),
        {u"xx-small", u"x-small", u"small", u"medium", u"large", u"x-large", u"xx-large", u"larger", u"smaller"}));
}

void CEcrivainCSS::EcritPolice(const STContexteCSS& contexte, Texte& css) const {
    if (!m_style.sGetNomPolice().empty())
        DeclareCSS(css, u"font-family", TexteFamillePoliceCSS(m_style.sGetNomPolice(), &contexte));
    if (m_style.taillePolice.bDefinie()) {
        DeclareCSS(css, u"font-size", sTexteTaillePolice(false, &contexte));
        if (contexte.bRem) DeclareCSS(css, u"font-size", sTexteTaillePolice(true, &contexte));
    }
    DeclareCode(css, u"font-style", OuDuParent(m_style, contexte.parent, &CStyleVisuel::stylePolice), u"normal",
                {u"normal", u"italic", u"oblique"});
    DeclareCode(css, u"font-variant", m_style.variante, u"normal", {u"normal", u"small-caps"});
    DeclareCode(css, u"font-weight", OuDuParent(m_style, contexte.parent, &CStyleVisuel::graisse), u"normal",
                {u"normal", u"bold", u"bolder", u"lighter", u"100", u"200", u"300", u"400", u"500", u"600", u"700",
                 u"800", u"900"});
}

void CEcrivainCSS::EcritTexte(const STContexteCSS& contexte, Texte& css) const {
    if (m_style.espacementLettres.bDefinie())
        DeclareCSS(css, u"letter-spacing", sNombreEtUnite(m_style.espacementLettres));
    if (const CLongueurCSS& hauteur = m_style.hauteurLigne; hauteur.bDefinie()) {
        const EUniteCSS unite = hauteur.unite;
        DeclareCSS(css, u"line-height", unite == Multiple ? FormateNombreCSS(hauteur.valeur) : sNombreEtUnite(hauteur));
        // The value of an inherited height is no length: in rem it is inherited still, and not its value in rem.
        if (contexte.bRem && (unite == Heritee || (unite >= Ex && unite <= Pixel) || unite > Multiple))
            DeclareCSS(css, u"line-height", unite == Heritee ? u"inherit" : sEnRem(hauteur));
    }
    DeclareCode(css, u"text-align", m_style.alignement, contexte.bDroiteAGauche ? u"right" : u"left",
                {u"left", u"center", u"right", u"justify"});
    DeclareCode(css, u"text-autospace", m_style.espaceAuto, u"none",
                {u"none", u"ideograph-alpha", u"ideograph-numeric", u"ideograph-parenthesis", u"ideograph-space"});
    if (m_style.decoration != EDecorationCSS::NonDefinie)
        DeclareCSS(css, u"text-decoration", TexteDecorationCSS(m_style.decoration));
    if (m_style.retrait.bDefinie())
        DeclareCSS(css, u"text-indent", m_style.retrait.unite == Surcharge ? u"0" : sNombreEtUnite(m_style.retrait));
    DeclareCode(css, u"text-transform", m_style.casse, u"none", {u"none", u"capitalize", u"uppercase", u"lowercase"});
    DeclareCode(css, u"vertical-align", m_style.alignementVertical, u"baseline",
                {u"auto", u"baseline", u"sub", u"super", u"top", u"middle", u"bottom", u"text-top", u"text-bottom"});
}

void CEcrivainCSS::EcritFond(const STContexteCSS& contexte, Texte& css, std::u16string_view fond) const {
    DeclareCode(css, u"background-attachment", m_style.attacheFond, u"scroll", {u"scroll", u"fixed"});
    DeclareCouleur(css, u"background-color", fond, m_style.couleurFond, u"transparent");
    if (m_style.genreFond == EGenreFondCSS::Image) EcritImageFondCSS(css, m_style.imageFond);
    if (m_style.genreFond == EGenreFondCSS::Degrade && m_style.degrade) EcritDegradeCSS(css, *m_style.degrade);
    if (contexte.bSansPositionFond) return;

    if (m_style.positionFondX.bDefinie() || m_style.positionFondY.bDefinie()) {
        const CStyleVisuel* reference = contexte.reference;
        DeclareCSS(
            css, u"background-position",
            sPositionFond(m_style, reference, &CStyleVisuel::positionFondX, {u"left", u"center", u"right"}, u" ") +
                sPositionFond(m_style, reference, &CStyleVisuel::positionFondY, {u"top", u"center", u"bottom"}, u""));
    }
    DeclareCode(css, u"background-repeat", m_style.repetitionFond, u"repeat",
                {u"no-repeat", u"repeat", u"repeat-x", u"repeat-y"});
}

void CEcrivainCSS::EcritBordures(const STContexteCSS& contexte, Texte& css) const {
    using enum CStyleVisuel::ECote;
    constexpr const char16_t* kNoms[kNbCotes] = {u"border-left", u"border-top", u"border-right", u"border-bottom"};
    const auto bAUneLargeur = [](const CTraitBordure& trait) { return trait.largeur.bDefinie(); };
    if (!contexte.reference && !contexte.bSansLargeurBordure && std::ranges::any_of(m_style.bordures, bAUneLargeur)) {
        for (const size_t cote : {Haut, Droite, Bas, Gauche}) {
            if (!bAUneLargeur(m_style.bordures[cote])) DeclareCSS(css += kNoms[cote], u"-width", u"0");
        }
    }
    for (size_t cote = 0; cote < kNbCotes; ++cote) EcritBordureCSS(css, kNoms[cote], m_style.bordures[cote]);
}

void CEcrivainCSS::Ecrit(const STContexteCSS* pContexte, Texte& css, std::u16string_view couleur,
                         std::u16string_view fond, bool bPolice) const {
    const STContexteCSS contexte = pContexte ? *pContexte : STContexteCSS{};
    if (bPolice) EcritPolice(contexte, css);
    DeclareCouleur(css, u"color", couleur, m_style.couleurTexte,
                   pContexte ? TexteCouleurCSS(contexte.couleur) : u"black");
    EcritTexte(contexte, css);
    EcritFond(contexte, css, fond);
    DeclareCode(
        css, u"cursor", m_style.curseur, u"auto",
        {u"crosshair", u"pointer", u"move", u"wait", u"help", u"default", u"text", u"not-allowed", u"no-drop",
         u"progress", u"N-resize", u"E-resize", u"NE-resize", u"SE-resize", u"col-resize", u"row-resize", u"auto"});
    DeclareOpacite(css, m_style.opacite);
    DeclareCode(css, u"word-wrap", m_style.coupureMots, u"normal", {u"normal", u"break-word"});
    EcritBordures(contexte, css);
    EcritRayonsCSS(css, m_style.coins);
    EcritListeCSS(css, m_style.ombresBoite);
    EcritTailleFondCSS(css, m_style.largeurFond, m_style.hauteurFond);
    EcritListeCSS(css, m_style.transitions);
    EcritListeCSS(css, m_style.transformations);
    EcritApparenceCSS(css, m_style.apparence);
    EcritListeCSS(css, m_style.ombresTexte);
    EcritContourCSS(css, m_style.contour);
    EcritBoiteFondCSS(css, u"background-clip", m_style.decoupeFond);
    EcritBoiteFondCSS(css, u"background-origin", m_style.origineFond);
    EcritListeCSS(css, m_style.animations);
    // The mark only says that a base's text is not wanted; it is no CSS.
    if (m_style.cssLibre != kTexteSurcharge) css += m_style.cssLibre;
}

}  // namespace zo
