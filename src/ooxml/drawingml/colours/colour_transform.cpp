// ooxml/drawingml/colours/colour_transform.cpp: what each transform does to a colour.
#include "ooxml/drawingml/colours/colour_transform.h"

#include <array>

#include "ooxml/tree/tables.h"
#include "runtime/hsl.h"

namespace zo {
namespace {

using enum ETypeElement;
using Transformation = CTransformationCouleur;

// Both schemas read an attribute named "val", one into `pourcentage` and one into `angle`; vSchema
// picks between them by type, so just one of the two fields is filled.
constexpr STAttribut kAttributsPourcentage[] = {Attribut<&Transformation::pourcentage, kPourcentage>("val")};
constexpr STAttribut kAttributsAngle[] = {Attribut<&Transformation::angle>("val")};
constexpr STSchema kSchemaPourcentage{.attributs = kAttributsPourcentage};
constexpr STSchema kSchemaAngle{.attributs = kAttributsAngle};

// The tag fixes the type, and the type alone later decides the operation, so a tag paired with the
// wrong type would quietly run another transform.
constexpr STEnfant kMembres[] = {
    Liste<Transformation, A_tint>("a:tint"),         Liste<Transformation, A_shade>("a:shade"),
    Liste<Transformation, A_comp>("a:comp"),         Liste<Transformation, A_inv>("a:inv"),
    Liste<Transformation, A_gray>("a:gray"),         Liste<Transformation, A_alpha>("a:alpha"),
    Liste<Transformation, A_alphaOff>("a:alphaOff"), Liste<Transformation, A_alphaMod>("a:alphaMod"),
    Liste<Transformation, A_hue>("a:hue"),           Liste<Transformation, A_hueOff>("a:hueOff"),
    Liste<Transformation, A_hueMod>("a:hueMod"),     Liste<Transformation, A_sat>("a:sat"),
    Liste<Transformation, A_satOff>("a:satOff"),     Liste<Transformation, A_satMod>("a:satMod"),
    Liste<Transformation, A_lum>("a:lum"),           Liste<Transformation, A_lumOff>("a:lumOff"),
    Liste<Transformation, A_lumMod>("a:lumMod"),     Liste<Transformation, A_red>("a:red"),
    Liste<Transformation, A_redOff>("a:redOff"),     Liste<Transformation, A_redMod>("a:redMod"),
    Liste<Transformation, A_green>("a:green"),       Liste<Transformation, A_greenOff>("a:greenOff"),
    Liste<Transformation, A_greenMod>("a:greenMod"), Liste<Transformation, A_blue>("a:blue"),
    Liste<Transformation, A_blueOff>("a:blueOff"),   Liste<Transformation, A_blueMod>("a:blueMod"),
    Liste<Transformation, A_gamma>("a:gamma"),       Liste<Transformation, A_invGamma>("a:invGamma"),
};

using TableOctets = std::array<uint8_t, 256>;

// Samples the curve at the 256 byte values and rounds each result to a byte, so that a colour
// later costs one lookup per channel.
TableOctets Tabule(double (*courbe)(double)) {
    TableOctets table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = nOctetDepuisFraction(courbe(dFractionDepuisOctet(static_cast<uint8_t>(i))));
    return table;
}

// The two curves of sRGB (IEC 61966-2-1).

const TableOctets& TableVersLineaire() {
    // Built on the first call, then shared. Byte 128 becomes 55, and bytes 0 to 6 all become 0, a
    // difference that the reverse table cannot bring back.
    static const TableOctets kTable =
        Tabule([](double x) { return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4); });
    return kTable;
}

// Undoes the other curve up to rounding: 55 returns to 128, while 1 jumps to 13.
const TableOctets& TableDepuisLineaire() {
    static const TableOctets kTable =
        Tabule([](double x) { return x <= 0.0031308 ? x * 12.92 : 1.055 * std::pow(x, 1 / 2.4) - 0.055; });
    return kTable;
}

// The lookups are listed blue first because that is the order of the fields; the alpha is no light
// level and skips the curve.
STCouleurRVBA ParTable(STCouleurRVBA couleur, const TableOctets& table) {
    return {table[couleur.bleu], table[couleur.vert], table[couleur.rouge], couleur.alpha};
}

STCouleurRVBA EnGris(STCouleurRVBA couleur) {
    // The weights add up to 1, so white stays 255 and a grey keeps its level; pure red gives 0.299
    // * 255, that is 76.
    const uint8_t gris =
        nOctetDepuisFraction(0.299 * dFractionDepuisOctet(couleur.rouge) + 0.587 * dFractionDepuisOctet(couleur.vert) +
                             0.114 * dFractionDepuisOctet(couleur.bleu));
    return {gris, gris, gris, couleur.alpha};
}

// The types from a:alpha to a:blueMod go by threes: for each component, the three operations in this order.

enum class EComposante { Alpha, Teinte, Saturation, Luminosite, Rouge, Vert, Bleu };
// The order must match the types within a group, as in A_sat, A_satOff, A_satMod, since a
// remainder is converted straight to this enum.
enum class EOperation { Remplace, Ajoute, Multiplie };
constexpr int kOperations = 3;

// Works on fractions: 0.8 plus 0.5 stops at 1. A replacement is returned unbounded, and the
// callers bound channels and hue themselves.
double dOpere(EOperation operation, double actuelle, double valeur) {
    if (operation == EOperation::Remplace) return valeur;
    return std::clamp(operation == EOperation::Ajoute ? actuelle + valeur : actuelle * valeur, 0.0, 1.0);
}

STCouleurRVBA ChangeComposante(STCouleurRVBA couleur, EComposante composante, EOperation operation, double valeur) {
    const auto changeCanal = [&](uint8_t& canal) {
        canal = nOctetDepuisFraction(dOpere(operation, dFractionDepuisOctet(canal), valeur));
    };
    // Goes to hue, saturation and luminosity and back for one field. The alpha has no place there,
    // so it is handed over again; otherwise De would make the colour opaque.
    const auto changeTSL = [&](double STCouleurTSL::*champ) {
        STCouleurTSL tsl = RVBVersTSL(couleur.Couleur());
        tsl.*champ = dOpere(operation, tsl.*champ, valeur);
        // Hue stops at the ends instead of wrapping: 0.9 of a turn plus 0.2 gives 1, not 0.1.
        tsl.teinte = std::clamp(tsl.teinte, 0.0, 1.0);
        couleur = STCouleurRVBA::De(TSLVersRVB(tsl), couleur.alpha);
    };
    switch (composante) {
        case EComposante::Alpha: changeCanal(couleur.alpha); break;
        case EComposante::Teinte: changeTSL(&STCouleurTSL::teinte); break;
        case EComposante::Saturation: changeTSL(&STCouleurTSL::saturation); break;
        case EComposante::Luminosite: changeTSL(&STCouleurTSL::luminosite); break;
        case EComposante::Rouge: changeCanal(couleur.rouge); break;
        case EComposante::Vert: changeCanal(couleur.vert); break;
        case EComposante::Bleu: changeCanal(couleur.bleu); break;
    }
    return couleur;
}

// A_hueMod is left out because it multiplies the hue by a percentage.
bool bPrendUnAngle(ETypeElement type) {
    return type == A_hue || type == A_hueOff;
}

}  // namespace

const FamilleEnfants kTransformationsCouleur = kMembres;

const STSchema& CTransformationCouleur::vSchema() const {
    switch (nGetTypeElement()) {
        case A_comp:
        case A_inv:
        case A_gray:
        case A_gamma:
        case A_invGamma: return kSchema;
        default: return bPrendUnAngle(nGetTypeElement()) ? kSchemaAngle : kSchemaPourcentage;
    }
}

STCouleurRVBA CTransformationCouleur::vAppliqueTransformation(STCouleurRVBA couleur) const {
    const ETypeElement type = nGetTypeElement();
    // Worked out for every type, even those without a "val", whose cases below ignore it.
    const double valeur = bPrendUnAngle(type) ? angle / kUnitesParTour : pourcentage / 100.0;
    switch (type) {
        // The value is the share of the original that is kept: a tint of 40 turns black into 0.6 *
        // 255 = 153, and a shade of 40 turns white into 102.
        case A_tint: return MelangeCouleurs(couleur, kCouleurBlanche, valeur);
        case A_shade: return MelangeCouleurs(couleur, kCouleurNoire, valeur);
        case A_comp:
        // Each channel becomes 255 minus itself, so 0x20 gives 0xDF.
        case A_inv: return STCouleurRVBA::De(~couleur.Couleur(), couleur.alpha);
        case A_gray: return EnGris(couleur);
        case A_gamma: return ParTable(couleur, TableVersLineaire());
        case A_invGamma: return ParTable(couleur, TableDepuisLineaire());
        default: {
            // Valid only for the unbroken run from A_alpha to A_blueMod; a type with another
            // meaning needs its own case above. A_satMod has rank 8: 8 / 3 = 2 is Saturation and 8
            // % 3 = 2 is Multiplie.
            const int rang = static_cast<int>(type) - static_cast<int>(A_alpha);
            return ChangeComposante(couleur, EComposante{rang / kOperations}, EOperation{rang % kOperations}, valeur);
        }
    }
}

}  // namespace zo
