// graphics/styles/combination.cpp: comparing, merging and subtracting styles, one kind of property at a time.
#include <algorithm>

#include "graphics/styles/visual_style.h"
#include "runtime/text/locale_text.h"

namespace zo {

/// The properties by kind. Each function calls `f` once for each property, with that property of every style given.
struct STProprietesStyle {
    // The background's picture is a text too, but it depends on genreFond, so it is left out and
    // each operation deals with it separately.
    static void Textes(const auto& f, auto&... s) {
        f(s.m_sNomPolice...);
        f(s.cssLibre...);
    }
    // These are kept apart from the other codes because bHerite passes only them from parent to
    // child. A code added here is inherited; one added to Codes is not.
    static void CodesHerites(const auto& f, auto&... s) {
        f(s.stylePolice...), f(s.variante...), f(s.graisse...), f(s.alignement...), f(s.casse...), f(s.curseur...);
    }
    /// Those that can be overridden.
    static void Codes(const auto& f, auto&... s) {
        CodesHerites(f, s...);
        f(s.decoration...), f(s.alignementVertical...), f(s.attacheFond...), f(s.repetitionFond...);
        f(s.coupureMots...), f(s.opacite...);
        Traits([&](auto&... trait) { f(trait.style...); }, s...);
    }
    // Without an override value, a subtraction cannot mark that the base's value is to be
    // cancelled, so RetireEgaux leaves these unset in both cases.
    static void CodesSansSurcharge(const auto& f, auto&... s) {
        f(s.apparence...), f(s.decoupeFond...), f(s.origineFond...);
    }
    /// A pair is a length that equals another only in the same unit.
    static void PairesHeritees(const auto& f, auto&... s) {
        f(s.taillePolice...), f(s.espacementLettres...), f(s.hauteurLigne...), f(s.retrait...);
    }
    static void Paires(const auto& f, auto&... s) {
        PairesHeritees(f, s...);
        f(s.positionFondX...), f(s.positionFondY...);
    }
    static void AutresLongueurs(const auto& f, auto&... s) {
        // The count comes from the array's type, so a longer array is covered without a change
        // here. Each call gets the same index from every style given.
        for (size_t i = 0; i < std::tuple_size_v<decltype(CStyleVisuel::autresLongueurs)>; ++i)
            f(s.autresLongueurs[i]...);
    }
    static void LongueursDesTraits(const auto& f, auto&... s) {
        Traits([&](auto&... trait) { f(trait.largeur...); }, s...);
        f(s.contour.decalage...);
    }
    static void TailleFond(const auto& f, auto&... s) { f(s.largeurFond...), f(s.hauteurFond...); }
    static void Couleurs(const auto& f, auto&... s) { f(s.couleurTexte...), f(s.couleurFond...); }
    static void CouleursDesTraits(const auto& f, auto&... s) {
        Traits([&](auto&... trait) { f(trait.couleur...); }, s...);
    }
    static void Listes(const auto& f, auto&... s) {
        f(s.ombresBoite...), f(s.transitions...), f(s.transformations...), f(s.ombresTexte...), f(s.animations...);
    }
    static void Traits(const auto& f, auto&... s) {
        // The callback receives whole traits, one from each style, and the callers pick the style,
        // width or colour out of them. The outline comes after the borders, so all of them follow
        // the same rules.
        for (size_t cote = 0; cote < CStyleVisuel::kNbCotes; ++cote) f(s.bordures[cote]...);
        f(s.contour.trait...);
    }

    /// The codes, lengths and colours, which compare by their own equality.
    static void Valeurs(const auto& f, auto&... s) {
        Codes(f, s...), CodesSansSurcharge(f, s...);
        AutresLongueurs(f, s...), LongueursDesTraits(f, s...), TailleFond(f, s...);
        Couleurs(f, s...), CouleursDesTraits(f, s...);
    }
    /// All that is simply set or not: everything but the background's picture.
    static void Toutes(const auto& f, auto&... s) {
        Textes(f, s...), Valeurs(f, s...), Paires(f, s...), Listes(f, s...), f(s.coins...);
    }
};

namespace {

using P = STProprietesStyle;

template <class Code>
constexpr Code kNonDefini{};
// For other codes the unset value is the value-initialised one, thus zero. Opacity names its own,
// so code that clears a code must use kNonDefini and not Code{}.
template <>
constexpr EOpaciteCSS kNonDefini<EOpaciteCSS> = EOpaciteCSS::NonDefinie;

// Enumerations are compared with their unset value, and other types are asked through their own
// member. Texts, referenced colours and corners have overloads below, which are preferred to this
// template on an exact match.
template <class T>
bool bDefinie(const T& propriete) {
    if constexpr (std::is_enum_v<T>) {
        return propriete != kNonDefini<T>;
    } else {
        return propriete.bDefinie();
    }
}
bool bDefinie(const std::u16string& texte) {
    return !texte.empty();
}
bool bDefinie(const CValeurReferencee& couleur) {
    return bCouleurDefinie(couleur);
}
bool bDefinie(const CCoinsArrondis& coins) {
    return coins.bUneValeur();
}

// Resolved means that no parent is needed any more. An override value is neither unset nor
// inherited, so it counts as resolved and stops the inheritance.
template <class Code>
bool bResolue(Code code) {
    return bDefinie(code) && code != kHerite<Code>;
}
bool bResolue(const CLongueurCSS& paire) {
    return paire.bDefinie() && paire.unite != EUniteCSS::Heritee;
}
bool bResolue(const std::u16string& texte) {
    return !texte.empty() && texte != kTexteHerite;
}
bool bResolue(const CValeurReferencee& couleur) {
    return bCouleurDefinie(couleur) && couleur.nGetValeur() != couleur_style::kHeritee;
}

/// The rule of subtraction, given what becomes of a property that equals the base's and of one that only the base sets.
auto Soustraction(auto retire, auto surcharge) {
    // With a bold base, a bold style loses its weight through retire, a style without a weight
    // gets surcharge, and an italic or lighter choice of its own stays. Both functions are
    // captured by copy, so the rule can be stored and used after this call. An unset property that
    // differs from the base's takes surcharge even if the base's is unset too, which is why pairs
    // have a rule of their own.
    return [=](auto& propriete, const auto& deBase) {
        if (propriete == deBase) {
            retire(propriete);
        } else if (!bDefinie(propriete)) {
            surcharge(propriete);
        }
    };
}

void GardeFondCommun(CStyleVisuel& style, const CStyleVisuel& a, const CStyleVisuel& b) {
    const auto bTousDeux = [&](EGenreFondCSS genre) { return a.genreFond == genre && b.genreFond == genre; };
    if (bTousDeux(EGenreFondCSS::Degrade) && a.degrade && b.degrade) {
        CDegradeLineaire commun;
        // This assignment replaces the whole gradient, so it must come before the stops are
        // copied, or they would be lost. Two gradients with the same direction but different stops
        // leave a gradient with a direction and no stops.
        if (a.degrade->bMemeSens(*b.degrade)) commun = {a.degrade->direction, a.degrade->angle};
        if (a.degrade->arrets == b.degrade->arrets) commun.arrets = a.degrade->arrets;
        style.degrade = std::move(commun);
        style.genreFond = EGenreFondCSS::Degrade;
        return;
    }
    // Anything but two gradients or two equal pictures ends as the picture kind with an empty
    // name, which is the form that bDefinie takes for unset.
    style.imageFond = bTousDeux(EGenreFondCSS::Image) && bEgalSansCasseSeule(a.imageFond, b.imageFond, kSelonLocaleHote)
                          ? b.imageFond
                          : u"";
    style.genreFond = EGenreFondCSS::Image;
}

}  // namespace

bool CStyleVisuel::bEgal(const CStyleVisuel& autre) const {
    const auto bTextesEgaux = [](const std::u16string& a, const std::u16string& b) {
        return bEgalSansCasseSeule(a, b, kSelonLocaleHote);
    };
    // The gradient counts only when the kind is Degrade, so one left over in a style that shows a
    // picture does not make it differ. The picture's name is compared whatever the kind.
    bool bPareils = jeuCaracteres == autre.jeuCaracteres && coins == autre.coins && genreFond == autre.genreFond &&
                    (genreFond != EGenreFondCSS::Degrade || degrade == autre.degrade) &&
                    bTextesEgaux(imageFond, autre.imageFond);
    // A difference sticks: once bPareils is false, the remaining properties are still visited but
    // no longer compared.
    const auto compare = [&](const auto& a, const auto& b) { bPareils = bPareils && a == b; };
    P::Valeurs(compare, *this, autre);
    P::Listes(compare, *this, autre);
    P::Textes([&](const auto& a, const auto& b) { bPareils = bPareils && bTextesEgaux(a, b); }, *this, autre);
    // This style must be the first one passed, since the font size is recognised by the address of
    // its own member in the first argument.
    P::Paires(
        [&](const CLongueurCSS& a, const CLongueurCSS& b) {
            // Of the pairs, only the font size ignores its value where neither style gives it a unit.
            const bool bTaillesAbsentes = &a == &taillePolice && !a.bDefinie() && !b.bDefinie();
            bPareils = bPareils && (bTaillesAbsentes || a.bIdentique(b));
        },
        *this, autre);
    return bPareils;
}

void CStyleVisuel::Fusionne(const CStyleVisuel& premier, const CStyleVisuel& second) {
    // Copying premier over this style would destroy second when they are the same object, so the
    // merge starts again with the style that pclCreeStyleVisuel answers in its place.
    if (&second == this) return Fusionne(premier, *pclCreeStyleVisuel());
    if (&premier != this) CopieDepuis(premier);

    // The first style wins: the second only fills what is unset. An inherited or override value
    // counts as set and is therefore kept.
    const auto complete = [](auto& propriete, const auto& autre) {
        if (!bDefinie(propriete)) propriete = autre;
    };
    P::Toutes(complete, *this, second);
    // A background is replaced only if its own kind has no content: a picture without a name, or a
    // gradient that is absent. Name, kind and gradient are then taken together, so that the kind
    // never comes from one style and its content from the other.
    if (genreFond == EGenreFondCSS::Image ? imageFond.empty() : genreFond == EGenreFondCSS::Degrade && !bAUnDegrade()) {
        imageFond = second.imageFond;
        genreFond = second.genreFond;
        degrade = second.degrade;
    }
}

void CStyleVisuel::GardeCommun(const CStyleVisuel& premier, const CStyleVisuel& second) {
    // Texts that differ only by case are common, and the second style's spelling is kept: "Arial"
    // and "ARIAL" give "ARIAL". Texts that differ are emptied.
    P::Textes([](auto& texte, const auto& a,
                 const auto& b) { texte = bEgalSansCasseSeule(a, b, kSelonLocaleHote) ? b : u""; },
              *this, premier, second);
    // Unlike a text, a value on which the two styles differ is not cleared: this style keeps the
    // one it had. Only a style that starts without values ends up with nothing but the common
    // ones.
    const auto gardeValeur = [](auto& valeur, const auto& a, const auto& b) {
        if (a == b) valeur = b;
    };
    P::Valeurs(gardeValeur, *this, premier, second);
    const auto gardePaire = [](CLongueurCSS& paire, const CLongueurCSS& a, const CLongueurCSS& b) {
        if (a.bIdentique(b)) paire = b;
    };
    P::Paires(gardePaire, *this, premier, second);
    coins.GardeCommun(premier.coins, second.coins);
    GardeFondCommun(*this, premier, second);
}

void CStyleVisuel::RetireEgaux(const CStyleVisuel& base) {
    using namespace couleur_style;
    const auto vide = []<class T>(T& propriete) { propriete = T{}; };
    // T{} would not do for opacity, whose unset value is named separately, so codes are cleared
    // through kNonDefini.
    const auto videCode = []<class Code>(Code& code) { code = kNonDefini<Code>; };
    const auto devient = [](auto valeur) { return [=](auto& propriete) { propriete = valeur; }; };
    // This changes the value inside the existing colour, whereas the colours of the traits are
    // replaced by a new object further down.
    const auto colore = [](uint32_t valeur) { return [=](CValeurReferencee& couleur) { couleur.SetValeur(valeur); }; };

    const auto textes = Soustraction(vide, devient(kTexteSurcharge));
    P::Textes(textes, *this, base);
    textes(imageFond, base.imageFond);
    P::Codes(Soustraction(videCode, []<class Code>(Code& code) { code = kSurcharge<Code>; }), *this, base);
    P::CodesSansSurcharge(Soustraction(videCode, videCode), *this, base);
    // Only the unit says that a length overrides the base; its number is left as it was. The
    // widths of the traits are replaced whole instead, with a value of 0.
    P::AutresLongueurs(Soustraction(vide, [](CLongueurCSS& l) { l.unite = EUniteCSS::Surcharge; }), *this, base);
    P::LongueursDesTraits(Soustraction(vide, devient(CLongueurCSS{0, EUniteCSS::Surcharge})), *this, base);
    P::TailleFond(Soustraction(vide, devient(CLongueurFondCSS{{-1}})), *this, base);
    // Colours have no override marker here: a colour that only the base sets is cancelled by an
    // explicit transparent one.
    P::Couleurs(Soustraction(colore(kNonDefinie), colore(kTransparente)), *this, base);
    P::CouleursDesTraits(
        Soustraction(devient(CValeurReferencee(kNonDefinie)), devient(CValeurReferencee(kTransparente))), *this, base);
    // A list that only the base sets becomes an explicit "none", since an empty list would let the
    // base's items show through once the styles are merged again.
    P::Listes(Soustraction(vide, [](auto& liste) { liste.bAucun = true; }), *this, base);
    // A list kept for its items is not "none"; one that is only "none" stays so, or it would stop overriding the base.
    P::Listes([](auto& liste) { liste.bAucun = liste.bAucun && liste.elements.empty(); }, *this);
    const auto paires = [](CLongueurCSS& paire, const CLongueurCSS& deBase) {
        // A subtracted pair keeps its value, which must not make it differ from one that was never set.
        if (paire.bIdentique(deBase) || (!paire.bDefinie() && !deBase.bDefinie())) {
            // Clearing the unit is enough to unset the pair. A size of 12 equal to the base's
            // keeps its 12 without a unit, and bDefinie no longer counts it.
            paire.unite = EUniteCSS::Aucune;
        } else if (!paire.bDefinie()) {
            paire.unite = EUniteCSS::Surcharge;
        }
    };
    P::Paires(paires, *this, base);
    coins.RetireEgaux(base.coins);
}

bool CStyleVisuel::bHerite(const CStyleVisuel* parent, bool bCouleurFond) {
    // Without a parent the style is its own source: the assignments change nothing, and the call
    // only tells whether something is still unresolved.
    const CStyleVisuel& source = parent ? *parent : *this;
    bool bReste = false;
    const auto herite = [&](auto& propriete, const auto& duParent) {
        // The test comes after the copy, because the parent's own value may be unset or inherited.
        // True then tells the caller that a further ancestor is needed.
        if (!bResolue(propriete)) propriete = duParent;
        bReste = bReste || !bResolue(propriete);
    };
    // A parent's colour is passed on only if no picture covers it. The override text has to be
    // tested by name, since bResolue takes it for a real picture. A background colour that is not
    // passed on does not count as unresolved.
    if (parent && bCouleurFond && (!bResolue(parent->imageFond) || parent->imageFond == kTexteSurcharge))
        herite(couleurFond, parent->couleurFond);
    herite(couleurTexte, source.couleurTexte);
    herite(m_sNomPolice, source.m_sNomPolice);
    P::CodesHerites(herite, *this, source);
    P::PairesHeritees(herite, *this, source);
    return bReste;
}

bool CStyleVisuel::bUneValeur() const {
    // A gradient counts only if the kind selects it, so one left over from an earlier choice does
    // not make the style look set.
    bool bUne = !imageFond.empty() || (genreFond == EGenreFondCSS::Degrade && bAUnDegrade());
    P::Toutes([&](const auto& propriete) { bUne = bUne || bDefinie(propriete); }, *this);
    return bUne;
}

uint32_t CStyleVisuel::nNombreValeurs() const {
    // The gradient counts for one whatever the kind, through the conversion of the bool to 0 or 1.
    uint32_t nombre = bAUnDegrade();
    const auto compte = [&](const auto& propriete) { nombre += bDefinie(propriete); };
    P::Textes(compte, *this), P::Codes(compte, *this), P::Paires(compte, *this), P::AutresLongueurs(compte, *this);
    P::Couleurs(compte, *this), P::CouleursDesTraits(compte, *this), P::Listes(compte, *this);
    // Of the trait widths only the outline's is counted. A style that sets nothing but a border's
    // width thus gives 0 here although bUneValeur answers true, so the one cannot stand for the
    // other.
    compte(imageFond), compte(coins), compte(contour.trait.largeur), compte(largeurFond);
    // A keyword stands for both sides of the background.
    if (hauteurFond.unite != EUniteCSS::Couvre && hauteurFond.unite != EUniteCSS::Contient) compte(hauteurFond);
    return nombre;
}

}  // namespace zo
