// bindings/types/document_formats.cpp: docMiseEnForme, docMiseEnPage and docTabulation.
#include <algorithm>

#include "bindings/frame.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/objects/formats/tab_objects.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Forme = CDocMiseEnFormeVM;
using Page = CDocMiseEnPageVM;
using Caractere = EProprieteCaractere;
using Paragraphe = EValeurParagraphe;

// Heads each of the four Membres tables below, none of which overrides it for an entry. The
// constant is local to this unnamed namespace, so a change here does not reach the same-named
// constants of the other document types.
constexpr uint64_t kDrapeaux = 0x48081EB200010;

// Code is fixed at compile time, so each property gets a plain function of its own that Propriete
// can take as a template argument. On/off values, colours and the vertical position all read
// through it.
template <Caractere Code>
int32_t nGetEntier(Forme& forme) {
    return forme.GetValeur(Code).nEnEntier();
}

/// On or off. A format whose parts differ, or that has none set, reads 2: given back, it leaves each part as it is, as
/// a copy of the format does, where it would set them all. Any other value but 0 is on, as the language's truth values
/// are, which programs may rely on.
template <Caractere Code>
consteval auto Verite(uint32_t id, uint32_t hachage) {
    constexpr auto kEcrit = [](Forme& forme, int32_t valeur, CXError& erreur) {
        // The number is wrapped as given, not reduced to 0 or 1 first, so the test below can still
        // recognise 2.
        const CValeurVM donnee = CValeurVM::Entier(valeur);
        // Giving back 2 ends here with neither the format nor erreur touched, while 0, 1 or -1
        // goes on to SetValeur.
        if (!bEstNonDefinie(Code, donnee)) forme.SetValeur(Code, donnee, &erreur);
    };
    return Propriete<kEntier, nGetEntier<Code>, kEcrit>(id, hachage);
}

// A colour reads as a bare integer through nGetEntier, but is written through TCouleurDocument, so
// the two directions do not share a parameter type.
template <Caractere Code>
consteval auto EntierCouleur(uint32_t id, uint32_t hachage) {
    constexpr auto kEcrit = [](Forme& forme, TCouleurDocument couleur, CXError& erreur) {
        // The cast keeps the 32 bits and may change the sign: 0xFF000000 is stored as -16777216.
        forme.SetValeur(Code, CValeurVM::Entier(static_cast<int32_t>(couleur.valeur)), &erreur);
    };
    return Propriete<kEntier, nGetEntier<Code>, kEcrit>(id, hachage);
}

// Reads the same PoliceAscii slot that SetPolice writes, so a name that was set is the one read
// back.
CXString sGetPolice(Forme& forme) {
    return forme.GetValeur(Caractere::PoliceAscii).sEnChaine();
}

/// The file keeps the name as an attribute.
void SetPolice(Forme& forme, TTexte<ECaracteresTexte::Fichier> nom, CXError& erreur) {
    forme.SetValeur(Caractere::PoliceAscii, CValeurVM::Chaine(nom.valeur), &erreur);
}

/// Kept within the sizes that the member takes, as a file may give any: a size read can be given back. None, which
/// reads 0, stays none.
double dGetTaille(Forme& forme) {
    const double points = forme.GetValeur(Caractere::Taille).dEnReel();
    // The test is "greater than 0" because clamping a 0 would turn "no size" into the smallest
    // size. A negative number or a NaN also fails the test and is returned unchanged.
    return points > 0 ? std::clamp(points, plage::kTaillePoints.min, plage::kTaillePoints.max) : points;
}

// The accepted range is the one dGetTaille clamps to. Change both together, or a size that was
// read could be refused when given back.
void SetTaille(Forme& forme, TDans<double, plage::kTaillePoints> points, CXError& erreur) {
    forme.SetValeur(Caractere::Taille, CValeurVM::Reel(points), &erreur);
}

// Ids run from 500 to 509 in table order. The vertical position mixes two routes: it reads through
// nGetEntier, but is written by the format's own setter.
constexpr auto kProprietesForme =
    Membres(kDrapeaux,  //
            Verite<Caractere::Gras>(500, 0x239B300E), Propriete<kChaineUnicode, sGetPolice, SetPolice>(501, 0xCAC6C1CB),
            Propriete<kReel, dGetTaille, SetTaille>(502, 0x944B2A7C), Verite<Caractere::Italique>(503, 0x50D36A3F),
            EntierCouleur<Caractere::Couleur>(504, 0x3E96D26E),
            Propriete<kEntier, &Forme::nGetSoulignement, &Forme::SetSoulignement>(505, 0x5E5B198C),
            EntierCouleur<Caractere::CouleurSoulignement>(506, 0x40319A4A),
            Propriete<kEntier, &Forme::GetSurlignage, &Forme::SetSurlignage>(507, 0x09267495),
            Propriete<kEntier, nGetEntier<Caractere::PositionVerticale>, &Forme::SetPositionVerticale>(508, 0xA348CF63),
            Verite<Caractere::Barre>(509, 0x6A535732));

// Plage bounds writing only: kLit hands back what the page holds without clamping it, unlike
// dGetTaille.
template <Paragraphe Code, STPlage Plage>
consteval auto Longueur(uint32_t id, uint32_t hachage) {
    constexpr auto kLit = [](Page& page) { return page.dGetLongueur(Code); };
    constexpr auto kEcrit = [](Page& page, TDans<double, Plage> longueur, CXError& erreur) {
        page.SetLongueur(Code, longueur, erreur);
    };
    return Propriete<kReel, kLit, kEcrit>(id, hachage);
}

// The side takes the place of the property code, and the range is the same plage::kLongueur for
// the four sides.
template <ECoteBordure Cote>
consteval auto Espacement(uint32_t id, uint32_t hachage) {
    constexpr auto kLit = [](Page& page) { return page.dGetEspacementBordure(Cote); };
    constexpr auto kEcrit = [](Page& page, TDans<double, plage::kLongueur> espace, CXError& erreur) {
        page.SetEspacementBordure(Cote, espace, erreur);
    };
    return Propriete<kReel, kLit, kEcrit>(id, hachage);
}

// Indents and line spacing take plage::kLongueurSignee, the space before and after takes
// plage::kLongueur. The line rule is range-checked by Dans before its setter runs, whereas the
// alignment goes to SetAlignement as given.
constexpr auto kProprietesPage =
    Membres(kDrapeaux,  //
            Longueur<Paragraphe::RetraitGauche, plage::kLongueurSignee>(519, 0xF7B3166D),
            Longueur<Paragraphe::RetraitPremiereLigne, plage::kLongueurSignee>(520, 0xD0E53A88),
            Longueur<Paragraphe::RetraitDroit, plage::kLongueurSignee>(521, 0x54E7E162),
            Longueur<Paragraphe::EspaceAvant, plage::kLongueur>(522, 0xFEF76844),
            Longueur<Paragraphe::EspaceApres, plage::kLongueur>(523, 0xFEF46525),
            Propriete<kEntier, &Page::nGetRegleInterligne, Dans<plage::kRegleInterligne, &Page::SetRegleInterligne>>(
                524, 0x0256CDB8),
            Longueur<Paragraphe::Interligne, plage::kLongueurSignee>(525, 0xE47773B6),
            Propriete<kEntier, &Page::nGetAlignement, &Page::SetAlignement>(526, 0x44793789),
            Propriete<Objet(Cadre), &Page::pclGetBordure, &Page::SetBordure>(527, 0x0CE03AA4).SecondeEcriture(),
            Espacement<ECoteBordure::Gauche>(528, 0x2C3DDE8A), Espacement<ECoteBordure::Droite>(529, 0x46FB99DF),
            Espacement<ECoteBordure::Haut>(530, 0xCBDAFE2F), Espacement<ECoteBordure::Bas>(531, 0x253514F3),
            Propriete<Objet(Fond), &Page::piGetFond>(532, 0x1C36CC25),
            Propriete<kEntier, &Page::GetCouleurOmbrage, [](Page& page, TCouleurDocument couleur, CXError& erreur) {
                // Declaring the parameter as TCouleurDocument puts this property's writes on the
                // same argument type as the colours of a character format.
                page.SetCouleurOmbrage(couleur, erreur);
            }>(533, 0x6E792CEB));

constexpr auto kTabulations =
    Membres(kDrapeaux, Enumerateur<Objet(DocTabulation), &Page::piGetTabulations>(534, 0xA1FBC421, 0x20204));

// A position shares its range with the indents of a page, so widening plage::kLongueurSignee
// affects both types.
constexpr auto kProprietesTabulation = Membres(
    kDrapeaux,  //
    Propriete<kEntier, &CDocTabulationVM::nGetAlignement,
              Dans<plage::kGenreTabulation, &CDocTabulationVM::SetAlignement>>(515, 0x7C8CA487),
    Propriete<kChaineUnicode, &CDocTabulationVM::sGetPoints, &CDocTabulationVM::SetPoints>(516, 0x1AC8730B),
    Propriete<kReel, &CDocTabulationVM::dGetPosition, Dans<plage::kLongueurSignee, &CDocTabulationVM::SetPosition>>(
        517, 0xD87309BA));

// Designated initialisers must keep the order in which the structure declares its fields, and a
// field left out takes its default, as the enumerators do for the first two types.
constexpr std::array kTypes{
    Type<ETypeModele::DocMiseEnForme>({.constructeurs = kConstructeurDe<Forme>, .proprietes = kProprietesForme}),
    Type<ETypeModele::DocTabulation>(
        {.constructeurs = kConstructeurDe<CDocTabulationVM>, .proprietes = kProprietesTabulation}),
    Type<ETypeModele::DocMiseEnPage>(
        {.constructeurs = kConstructeurDe<Page>, .proprietes = kProprietesPage, .enumerateurs = kTabulations}),
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default. Both extern and the
// place outside the unnamed namespace are needed for other source files to link to it.
extern constexpr STFamille kFamilleFormatsDocument{.types = kTypes};

}  // namespace zo::liaison
