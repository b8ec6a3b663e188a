// graphics/css/value_text.cpp: the texts of simple CSS values.
#include "graphics/css/value_text.h"

#include <algorithm>
#include <cmath>

#include "abi/painting/colour.h"
#include "platform/unicode.h"
#include "runtime/text/format.h"
#include "runtime/text/text_utils.h"

namespace zo {

using enum EUniteCSS;

// Turns numbers, lengths, colours, angles and names into CSS text. Codes become words through
// `MotCSS`, which looks a code up by its distance from the first code of a list. Lengths and plain
// numbers are rounded differently: a length is written whole or with six decimals, a plain number
// loses its trailing zeros. Names take one of two paths, `sEchappeCSS` for text within quotes and
// `sIdentifiantCSS` for text that stands bare, and both use the same hex escape.
std::u16string_view TexteUniteCSS(EUniteCSS unite) {
    return MotCSS(unite, nCode(Heritee),
                  {u"inherit", u"", u"", u"em", u"ex", u"cm", u"mm", u"in", u"pt", u"pc", u"px", u"%"});
}

std::u16string sEntierCSS(double entier) {
    // Adding zero turns a negative zero into zero.
    return sFormate(u"%.0f", entier + 0.0);
}

std::u16string FormateLongueurCSS(const CLongueurCSS& longueur) {
    // A length that is not a number, which only a damaged stored style holds, is 0, as for `FormateNombreCSS`: "nan"
    // or "inf" would make the whole declaration invalid.
    if (longueur.valeur == 0 || !std::isfinite(longueur.valeur)) return u"0";
    // Truncation goes towards zero, so 12.0000004 pixels give "12px" and -0.0000001 gives "0px",
    // while 12.5 keeps its decimals as "12.500000px".
    const double entier = std::trunc(longueur.valeur);
    const auto unite = TexteUniteCSS(longueur.bAUneUnite() ? longueur.unite : Pixel);
    return std::abs(longueur.valeur - entier) < 1e-6 ? sEntierCSS(entier).append(unite)
                                                     : sFormate(u"%f%s", longueur.valeur, unite);
}

std::u16string FormateNombreCSS(double nombre) {
    constexpr double kMillion = 1e6;
    // Only the fraction is scaled by a million, which keeps a large whole part exact: 2.3456789 is
    // split into 2 and 345678.9 millionths, and gives 2.345679.
    const double arrondi = std::trunc(nombre) + std::round((nombre - std::trunc(nombre)) * kMillion) / kMillion;
    // Tested after rounding, so that -0.0000001 gives "0" and not "-0". An infinity has become a
    // NaN by now, from subtracting it from itself.
    if (arrondi == 0 || !std::isfinite(arrondi)) return u"0";
    // Zeros go before the point, which shields those of the whole part: "10.000000" becomes "10."
    // and then "10".
    return std::u16string(SansCaractereFin(SansCaractereFin(sFormate(u"%f", arrondi), u'0'), u'.'));
}

std::u16string TexteNombreCSS(const CLongueurCSS& longueur) {
    if (longueur.unite == Aucune || bEstMesure(longueur.unite)) return FormateNombreCSS(longueur.valeur);
    return std::u16string(MotCSS(longueur.unite, nCode(Heritee), {u"inherit", u"normal"}));
}

std::u16string sFractionCSS(uint32_t pourcent) {
    // The digits are hundredths, padded to two: 5 gives "0.05" and 50 gives "0.50". A caller must
    // stay below 100, which would give "0.100".
    return pourcent == 0 ? u"0.0" : sFormate(u"0.%02u", pourcent);
}

std::u16string TexteCouleurCSS(uint32_t couleur, uint32_t opacite) {
    // These two values are marks, not mixtures of red, green and blue, so they are tested before
    // the components are taken; the opacity has no effect on them.
    if (couleur == couleur_style::kTransparente) return u"transparent";
    if (couleur == couleur_style::kHeritee) return u"inherit";
    const uint8_t r = nRouge(couleur), v = nVert(couleur), b = nBleu(couleur);
    return opacite < CValeurReferencee::kOpaque ? sFormate(u"rgba(%d,%d,%d, %s)", r, v, b, sFractionCSS(opacite))
                                                : sFormate(u"#%02X%02X%02X", r, v, b);
}

std::u16string TexteCouleurCSS(const CValeurReferencee& couleur) {
    return TexteCouleurCSS(couleur.nGetValeur(), couleur.nGetOpacite());
}

std::u16string TexteAngleCSS(const CAngleCSS& angle) {
    // As for a length, an angle that is not a number turns nothing.
    const double valeur = std::isfinite(angle.valeur) ? angle.valeur : 0;
    return sFormate(u"%.2f%s", valeur, MotCSS(angle.unite, 0, {u"deg", u"rad"}));
}

double LongueurEnRem(const CLongueurCSS& longueur) {
    // An inch is 96 pixels, hence 6 rem. The physical units go through it: 12 points are 12 * 6 /
    // 72 = 1 rem, or 16 pixels.
    constexpr double kPixelsParRem = 16, kRemParPouce = 96 / kPixelsParRem;
    // From xx-small to the step -6.
    constexpr double kPixelsDesMotsCles[] = {9,  10, 13, 16, 18, 24, 32, 16, 0,  18, 24,
                                             32, 48, 48, 48, 13, 10, 10, 10, 10, 10};
    const double v = longueur.valeur;
    switch (longueur.unite) {
        case Aucune:
        case Surcharge: return 0;
        case Ex: return v / 2;
        case Centimetre: return v * kRemParPouce / 2.54;
        case Millimetre: return v * kRemParPouce / 25.4;
        case Pouce: return v * kRemParPouce;
        case Point: return v * kRemParPouce / 72;
        case Pica: return v * kRemParPouce / 6;
        case Pixel: return v / kPixelsParRem;
        case Pourcent: return v / 100;
        default: break;
    }
    // Guards the index into the table, which needs one entry for each code from `ToutPetit` to
    // `MoinsSix`, in their order. Units such as em fall out here with their value unchanged.
    if (longueur.unite < ToutPetit || longueur.unite > MoinsSix) return v;
    return kPixelsDesMotsCles[nCode(longueur.unite) - nCode(ToutPetit)] / kPixelsParRem;
}

namespace {

/// A hex escape, which the blank after it ends.
std::u16string sEchappeCaractereCSS(char16_t c) {
    // Without the blank, a hex digit that follows would join the escape: a quote and then "a" must
    // give "\22 a", not "\22a".
    return sFormate(u"\\%X ", static_cast<uint32_t>(c));
}

bool bCaractereIdentifiantCSS(char16_t c) {
    return bEstLettreASCII(c) || bEstChiffreASCII(c) || c == u'-' || c == u'_' || c >= 0x80;
}

}  // namespace

std::u16string sEchappeCSS(std::u16string_view nom) {
    constexpr std::u16string_view kSpeciaux = u"\"'\\;{}()[<\x7F";
    std::u16string texte;
    for (const char16_t c : nom) {
        const bool bOuvreCommentaire = c == u'*' && texte.ends_with(u'/');
        if (c < u' ' || bOuvreCommentaire || kSpeciaux.find(c) != kSpeciaux.npos) {
            texte += sEchappeCaractereCSS(c);
        } else {
            texte += c;
        }
    }
    return texte;
}

bool bEstIdentifiantCSS(std::u16string_view nom) {
    // Neither a digit nor a hyphen and a digit may start one, nor two hyphens.
    const bool bDebut = !nom.empty() && !bEstChiffreASCII(nom[0]) && nom != u"-" &&
                        !(nom[0] == u'-' && nom.size() > 1 && (nom[1] == u'-' || bEstChiffreASCII(nom[1])));
    return bDebut && std::ranges::all_of(nom, bCaractereIdentifiantCSS);
}

std::u16string sIdentifiantCSS(std::u16string_view nom) {
    if (nom.empty() || bEstIdentifiantCSS(nom)) return std::u16string(nom);
    std::u16string texte;
    for (const char16_t c : nom) {
        // Escaped, a digit or a hyphen starts one well.
        const bool bDebutDouteux = texte.empty() && (bEstChiffreASCII(c) || c == u'-');
        // "2a" becomes "\32 a" and "a b" becomes "a\20 b". Only the first character can be
        // doubtful as a start, since `texte` is no longer empty after it.
        texte += bCaractereIdentifiantCSS(c) && !bDebutDouteux ? std::u16string(1, c) : sEchappeCaractereCSS(c);
    }
    return texte;
}

}  // namespace zo
