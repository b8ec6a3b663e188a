// bindings/functions/markup.cpp: the functions that build escape sequences, and the unit conversions that go with them.
#include "bindings/frame.h"
#include "graphics/images/image_holder.h"
#include "graphics/text_markup.h"

namespace zo::liaison {
namespace {

using namespace balisage;

// Only the background refuses this value; sEncreCouleur passes it on like any other colour.
constexpr CCouleur kCouleurRefuseeEnFond = 0xFFFFFFFD;

std::u16string sEncre(std::u16string_view expression) {
    return sSequence(u"F", expression);
}
// A numeric colour is first turned into an expression, so both forms of the function produce their
// sequence through sEncre.
std::u16string sEncreCouleur(CCouleur couleur) {
    return sEncre(ConvertitCouleurEnExpression(couleur));
}
std::u16string sFond(std::u16string_view expression) {
    return sSequence(u"T", expression);
}
std::u16string sFondCouleur(CCouleur couleur, CXError& erreur) {
    if (couleur != kCouleurRefuseeEnFond) return sFond(ConvertitCouleurEnExpression(couleur));
    // The cast gives the number as a signed integer: 0xFFFFFFFD is reported as -3, which is how a
    // 32-bit signed argument would hold it.
    erreur.SetErreur(EErreur::ValeurInvalide, static_cast<int32_t>(couleur));
    return {};
}

// The letter is a template parameter because Surcharge takes a function as its own template
// argument; each letter thus yields a separate function to register, with no letter to pass at run
// time.
template <char16_t Commande>
std::u16string sFormeDe(Entier x1, Entier y1, Entier x2, Entier y2, Entier couleur1, Entier couleur2) {
    return sForme(Commande, x1, y1, x2, y2, couleur1, couleur2);
}

template <char16_t Attribut>
std::u16string sAttribut(std::optional<bool> bActif) {
    // An absent argument is passed on as absent and not turned into false, so sAttributPolice can
    // tell the two apart.
    return sAttributPolice(Attribut, bActif);
}

/// A number, or an empty text that stands for none.
struct STCoordonnee {
    Entier valeur;

    // An integer always resolves, whatever its value, since any number is accepted as a coordinate
    // at this stage.
    static std::optional<STCoordonnee> Resout(const STAppelFonction&, int32_t nombre) { return {{nombre}}; }
    static std::optional<STCoordonnee> Resout(const STAppelFonction& appel, const char16_t* texte) {
        // Text is never parsed as a number: only an empty one is accepted, and even "12" raises
        // the error. The value-initialised result carries no number.
        if (VueDe(texte).empty()) return STCoordonnee{};
        appel.erreur.SetErreur(EErreur::CoordonneeInvalide);
        return std::nullopt;
    }
};

std::u16string sCoordonnees(STCoordonnee x, STCoordonnee y) {
    return sPosition(x.valeur, y.valeur);
}

// The image context belongs to the host, so without a host the sequence is built with a null
// context.
std::u16string sImageDe(const CImage& image, Entier mode, IVMHote* vm) {
    return sImage(image, vm ? vm->pGetContexteImage() : nullptr, mode);
}

// The result is null when there is no host, so callers test it before use and choose their own
// fallback.
Ref<IConvertisseurVM> piConvertisseur(IVMHote* vm) {
    return vm ? vm->vpiGetConvertisseur() : nullptr;
}

/// The converter reads the name up to its first NUL, which would take a name that goes on beyond it for another one:
/// such a name names nothing, and so has no factor.
double dFacteurEchelle(std::optional<std::u16string_view> nom, const STAppel& appel) {
    const std::u16string_view ecran = nom.value_or(u"");
    const Ref<IConvertisseurVM> convertisseur = piConvertisseur(appel.vm);
    // Zero doubles as the mark of failure. With a converter the factor starts at 0.0 and stays
    // there if the name contains a NUL; without one it is 1.0, which means no scaling and avoids
    // the error below.
    double facteur = convertisseur ? 0.0 : 1.0;
    // The view need not end with a NUL, so it is copied into a string that does. The temporary
    // lives until the end of the statement, long enough for the call.
    if (convertisseur && forme::bSansNul(ecran)) facteur = convertisseur->vdGetFacteur(std::u16string(ecran).c_str());
    // This catches both a name that was never looked up and a converter that answered zero.
    if (facteur == 0.0) appel.erreur.SetErreur(EErreur::FacteurInconnu, ecran);
    return facteur;
}

// The conversion is chosen by a member pointer at compile time, so both directions share one body.
// Without a converter the length comes back unchanged: 120 stays 120.
template <int32_t (IConvertisseurVM::*Conversion)(int32_t)>
int32_t nConvertit(int32_t longueur, IVMHote* vm) {
    const Ref<IConvertisseurVM> convertisseur = piConvertisseur(vm);
    return convertisseur ? std::invoke(Conversion, *convertisseur, longueur) : longueur;
}

// Both forms take one argument, and its type selects the function: an integer is a colour, a text
// is an expression used as it stands.
constexpr std::array kEncre{Surcharge<sEncreCouleur, kChaine, kEntier>(), Surcharge<sEncre, kChaine, kTexte>()};
constexpr std::array kFond{Surcharge<sFondCouleur, kChaine, kEntier>(), Surcharge<sFond, kChaine, kTexte>()};

// One function serves from zero to six integers, with the missing ones left absent. The entries
// must stay in increasing order, because kLigne takes the first six of them and thereby stops at
// five integers, leaving out the second colour.
template <char16_t Commande>
constexpr std::array kForme{
    Surcharge<sFormeDe<Commande>, kChaine>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier, kEntier>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier, kEntier, kEntier>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier, kEntier, kEntier, kEntier>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier, kEntier, kEntier, kEntier, kEntier>(),
    Surcharge<sFormeDe<Commande>, kChaine, kEntier, kEntier, kEntier, kEntier, kEntier, kEntier>(),
};
/// A line has one colour.
constexpr auto kLigne = std::span(kForme<u'D'>).first<6>();

constexpr std::array kNomPolice{
    Surcharge<sPolice, kChaineUnicode, kTexte>(),
    Surcharge<sPolice, kChaineUnicode, kTexte, kEntier>(),
};
constexpr std::array kCode{
    Surcharge<sCode, kChaineUnicode, kTexteUnicode, kTexteUnicode>(),
    Surcharge<sCode, kChaineUnicode, kTexteUnicode, kTexteUnicode, kEntier>(),
    Surcharge<sCode, kChaineUnicode, kTexteUnicode, kTexteUnicode, kEntier, kEntier>(),
};
// Each coordinate may be a number or an empty text independently of the other, hence the four
// combinations; each argument then goes to the matching overload of STCoordonnee::Resout.
constexpr std::array kCoordonnees{
    Surcharge<sCoordonnees, kChaine, kEntier, kEntier>(),
    Surcharge<sCoordonnees, kChaine, kTexte, kEntier>(),
    Surcharge<sCoordonnees, kChaine, kEntier, kTexte>(),
    Surcharge<sCoordonnees, kChaine, kTexte, kTexte>(),
};
// The number of arguments separates the two integer forms: two go to sImageNumerotee and four to
// sImagePlacee. Calls with an image object may leave out the mode.
constexpr std::array kImages{
    Surcharge<sImageNommee, kChaine, kTexte>(),
    Surcharge<sImageNumerotee, kChaine, kEntier, kEntier>(),
    Surcharge<sImagePlacee, kChaine, kEntier, kEntier, kEntier, kEntier>(),
    Surcharge<sImageDe, kChaine, kImage>(),
    Surcharge<sImageDe, kChaine, kImage, kEntier>(),
};
template <char16_t Attribut>
constexpr std::array kAttribut{
    Surcharge<sAttribut<Attribut>, kChaine>(),
    Surcharge<sAttribut<Attribut>, kChaine, kBooleen>(),
};
/// The sequence writes the size in single precision: one that is no number, or that rounds to an infinite one, would
/// be written as a word that no reader of the sequence takes for a size.
std::u16string sTaillePoliceFinie(TDans<double, plage::kReelSimple> taille) {
    return sTaillePolice(taille);
}

constexpr std::array kTaille{Surcharge<sTaillePoliceFinie, kChaine, kReel>()};

constexpr std::array kFacteur{Surcharge<dFacteurEchelle, kReel>(), Surcharge<dFacteurEchelle, kReel, kNom>()};
constexpr std::array kVersPhysique{Surcharge<nConvertit<&IConvertisseurVM::vnVersPhysique>, kEntier, kEntier>()};
constexpr std::array kVersLogique{Surcharge<nConvertit<&IConvertisseurVM::vnVersLogique>, kEntier, kEntier>()};

// clang-format off
constexpr std::array kFonctions{
    Fonction(72, 0x2081C1010000, kEncre),
    Fonction(73, 0x2081C1010000, kFond),
    Fonction(74, 0x4A081C3010000, kForme<u'R'>),
    Fonction(75, 0x81C1010000, kNomPolice),
    Fonction(76, 0x4A081C3010000, kCode),
    Fonction(77, 0x2081C1010000, kForme<u'E'>),
    Fonction(78, 0x48081C3010000, kLigne),
    Fonction(79, 0x4A081C3010000, kCoordonnees),
    Fonction(80, 0x81C1010000, kImages),
    Fonction(81, 0x81C1010000, kAttribut<u'G'>),
    Fonction(82, 0x81C1010000, kAttribut<u'I'>),
    Fonction(83, 0x81C1010000, kAttribut<u'S'>),
    Fonction(84, 0x81C1010000, kTaille),
    Fonction(94, 0x4A081C322A400, kFacteur),
    Fonction(95, 0x2081C1038000, kVersPhysique),
    Fonction(96, 0x2081C1038000, kVersLogique),
    Fonction(97, 0x81C1010000, kAttribut<u'B'>),
};
// clang-format on

}  // namespace

// Without extern this constant would be private to its translation unit.
extern constexpr STFamille kFamilleBalisage{.fonctions = kFonctions};

}  // namespace zo::liaison
