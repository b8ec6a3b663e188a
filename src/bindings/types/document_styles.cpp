// bindings/types/document_styles.cpp: the three types of list numbering, docStyle and docTheme.
#include "bindings/frame.h"
#include "document/objects/formats/numbering_objects.h"
#include "document/objects/formats/paragraph_numbering_object.h"
#include "document/objects/formats/style_objects.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Appartenance = CDocParagrapheNumerotationVM;
using Liste = CDocNumerotationVM;
using Niveau = CDocNiveauNumerotationVM;
using INiveau = INiveauNumerotation;
using Style = EProprieteStyle;

// Heads the tables of the three numbering types. The style table uses a literal of its own, which
// differs from this one by the added bit 0x8.
constexpr uint64_t kDrapeaux = 0x48081EB200010;

// Both numbers are bound straight to methods of the object, without the bEchange step that lists
// and levels go through below.
constexpr auto kProprietesAppartenance =
    Membres(kDrapeaux,  //
            Propriete<kEntier, &Appartenance::nGetNiveau, &Appartenance::SetNiveau>(561, 0xC32AB96D),
            Propriete<kEntier, &Appartenance::nGetNumerotation, &Appartenance::SetNumerotation>(562, 0x58C1B514));

/// A text that the numbering part keeps as an attribute: the name of a list and the template of a level's label.
using TexteFichier = TTexte<ECaracteresTexte::Fichier, std::u16string>;

/// Any text, unless `Texte` says otherwise.
template <auto Lecture, auto Echange, class Texte = std::u16string>
consteval auto TexteDeListe(uint32_t id, uint32_t hachage) {
    // Lecture is a getter of INumerotation, not of the list object. Lit applies it to what Liste()
    // returns, so one template serves every text of a list.
    constexpr auto kLit = [](Liste& liste) { return liste.Liste().Lit<INumerotation>(Lecture); };
    constexpr auto kEcrit = [](Liste& liste, Texte texte, CXError& erreur) {
        // The cast unwraps a checked type such as TexteFichier to the plain string that Echange
        // takes, and does nothing when Texte is already that string. When bEchange returns false,
        // the refusal is reported through erreur with the list's history.
        if (!bEchange(liste.Liste(), Echange, static_cast<const std::u16string&>(texte)))
            bSignaleRefus(liste.piGetHistoire(), erreur);
    };
    return Propriete<kChaineUnicode, kLit, kEcrit>(id, hachage);
}

// The identifier is bound as a field, while the two texts go through TexteDeListe with different
// checks: file characters for the name, a hexadecimal form for the template code. A hash may recur
// in another type, as 0x58C1B514 does for 562 and 564, but the ids stay distinct.
constexpr auto kProprietesListe =
    Membres(kDrapeaux,  //
            Champ<kEntier, &Liste::identifiant>(564, 0x58C1B514).SecondeEcriture(),
            TexteDeListe<&INumerotation::GetNomNumerotation, &INumerotation::EchangeNomNumerotation, TexteFichier>(
                565, 0x0B88092F),
            TexteDeListe<&INumerotation::GetModele, &INumerotation::EchangeModele,
                         TTexte<forme::bHexadecimalLong, std::u16string>>(566, 0x7C8C7182)
                .SecondeEcriture());

// Yields the DocNiveauNumerotation objects whose members kProprietesNiveau describes.
constexpr auto kNiveaux =
    Membres(kDrapeaux, Enumerateur<Objet(DocNiveauNumerotation), &Liste::piGetNiveaux>(567, 0xC32AB96D, 0x20204));

/// Any value of its kind, unless `Parametre` says otherwise.
template <auto Mot, auto Lecture, auto Echange, class Parametre = std::invoke_result_t<decltype(Lecture), INiveau&>>
consteval auto ValeurDeNiveau(uint32_t id, uint32_t hachage) {
    using Valeur = std::invoke_result_t<decltype(Lecture), INiveau&>;
    // The same scheme as for a list, one step down: the getter belongs to INiveau and is applied
    // to what Niveau() returns.
    constexpr auto kLit = [](Niveau& niveau) { return niveau.Niveau().Lit<INiveau>(Lecture); };
    constexpr auto kEcrit = [](Niveau& niveau, Parametre valeur, CXError& erreur) {
        // Valeur is the type the getter returns, so writing takes what reading gives. For the
        // start number the cast changes nothing; for the label text it unwraps TexteFichier to the
        // string.
        if (!bEchange(niveau.Niveau(), Echange, static_cast<const Valeur&>(valeur)))
            bSignaleRefus(niveau.piGetHistoire(), erreur);
    };
    return Propriete<Mot, kLit, kEcrit>(id, hachage);
}

// A level has no such getter to bind here, so this free function takes its place. It keeps no copy
// and asks for an object at each read.
Ref<CDocMiseEnPageVM> pclMiseEnPageDe(Niveau& niveau) {
    return pclCreeDocMiseEnPageVM(niveau.Niveau());
}

// Starts from the same Niveau() as pclMiseEnPageDe, so the paragraph layout and the character
// format read from one level both address that level.
Ref<CDocMiseEnFormeVM> pclMiseEnFormeDe(Niveau& niveau) {
    return pclCreeDocMiseEnFormeVM(niveau.Niveau());
}

// Values that map directly to INiveau use ValeurDeNiveau. Alignment, format and suffix go through
// methods of the level object instead. The two format objects have a getter alone: a program
// changes their members and does not replace them.
constexpr auto kProprietesNiveau =
    Membres(kDrapeaux,  //
            ValeurDeNiveau<kEntier, &INiveau::nGetDebut, &INiveau::nSetDebut>(569, 0xC01BB2A3),
            ValeurDeNiveau<kEntier, &INiveau::nGetRedemarrage, &INiveau::nSetRedemarrage>(570, 0x6CC7F890),
            Propriete<kEntier, &Niveau::nGetAlignement, &Niveau::SetAlignement>(571, 0x44793789),
            ValeurDeNiveau<kChaineUnicode, &INiveau::GetTexteNiveau, &INiveau::EchangeTexteNiveau, TexteFichier>(
                572, 0x0E16620F),
            Propriete<kEntier, &Niveau::nGetFormat, &Niveau::SetFormat>(573, 0xB0EBF7EE),
            Propriete<kEntier, &Niveau::nGetSuffixe, &Niveau::SetSuffixe>(574, 0x0ECFD281),
            Propriete<Objet(DocMiseEnPage), pclMiseEnPageDe>(575, 0xA3C68B63),
            Propriete<Objet(DocMiseEnForme), pclMiseEnFormeDe>(576, 0x1BEAE01F),
            ValeurDeNiveau<kBooleen, &INiveau::bEstLegal, &INiveau::bSetLegal>(577, 0x5ED4BA3A),
            ValeurDeNiveau<kChaineUnicode, &INiveau::GetTplc, &INiveau::EchangeTplc,
                           TTexte<forme::bHexadecimalLong, std::u16string>>(578, 0x7C8C7DB8)
                .SecondeEcriture());

template <Style Code>
consteval auto TexteDeStyle(uint32_t id, uint32_t hachage) {
    constexpr auto kLit = [](CDocStyleVM& style) {
        // A style for which Lit gives nothing reads as an empty text and raises no error.
        return style.Lit(Code).value_or(CValeurVM::Chaine({})).sEnChaine();
    };
    // An identifier or a name: the file keeps it as an attribute, and lists show one a line.
    constexpr auto kEcrit = [](CDocStyleVM& style, TTexte<ECaracteresTexte::SansControle> texte, CXError& erreur) {
        style.EnregistreModification(Code, CValeurVM::Chaine(texte.valeur), erreur);
    };
    return Propriete<kChaineSysteme, kLit, kEcrit>(id, hachage);
}

/// Any 32-bit value, unless `Plage` says otherwise.
template <auto Mot, Style Code, STPlage Plage = STPlage{INT32_MIN, INT32_MAX}>
consteval auto NombreDeStyle(uint32_t id, uint32_t hachage) {
    // A style that has left its document reads -1 for a number, and false for a flag: -1 would read as true.
    constexpr auto kLit = [](CDocStyleVM& style) {
        // With no value, a priority reads -1 and a flag reads 0. Since a priority may be any
        // 32-bit number, a stored -1 looks the same as a missing one.
        return style.Lit(Code).value_or(CValeurVM::Entier(Mot == kBooleen ? 0 : -1)).nEnEntier();
    };
    // Flags use the default range, which no 32-bit number falls outside, so they are never refused
    // for their size.
    constexpr auto kEcrit = [](CDocStyleVM& style, TDans<int32_t, Plage> n, CXError& erreur) {
        // Mot decides what is stored: 5 given to a flag becomes the boolean true, while 5 given to
        // a priority stays the integer 5.
        style.EnregistreModification(Code, Mot == kBooleen ? CValeurVM::Booleen(n != 0) : CValeurVM::Entier(n), erreur);
    };
    return Propriete<Mot, kLit, kEcrit>(id, hachage);
}

// Type is the one number with a range of its own, plage::kTypeStyle. The texts share the
// SansControle check of TexteDeStyle, and both format objects are read through a getter alone.
constexpr auto kProprietesStyle = Membres(
    0x48081EB200018,  //
    TexteDeStyle<Style::Identifiant>(580, 0xC34805A3),
    NombreDeStyle<kEntier, Style::Type, plage::kTypeStyle>(581, 0x7C8CA487), TexteDeStyle<Style::Nom>(582, 0x0B88092F),
    TexteDeStyle<Style::Alias>(583, 0x0CC224EF), TexteDeStyle<Style::BaseSur>(584, 0xBF2F85ED),
    TexteDeStyle<Style::Lien>(585, 0x616093BD), NombreDeStyle<kEntier, Style::Priorite>(586, 0x40D69661),
    NombreDeStyle<kBooleen, Style::Masque>(587, 0xB207BB8A),
    NombreDeStyle<kBooleen, Style::AfficheSiUtilise>(588, 0x9213B070),
    NombreDeStyle<kBooleen, Style::ParDefaut>(589, 0xA18545C1),
    Propriete<Objet(DocMiseEnForme), &CDocStyleVM::pclGetMiseEnForme>(590, 0x1BEAE01F),
    Propriete<Objet(DocMiseEnPage), &CDocStyleVM::pclGetMiseEnPage>(591, 0xA3C68B63),
    TexteDeStyle<Style::Suivant>(592, 0xBA1C648D));

// DocTheme has constructors but no member table, so it offers no property, method or enumerator of
// its own here.
constexpr std::array kTypes{
    Type<ETypeModele::DocParagrapheNumerotation>(
        {.constructeurs = kConstructeurDe<Appartenance>, .proprietes = kProprietesAppartenance}),
    Type<ETypeModele::DocNumerotation>(
        {.constructeurs = kConstructeurDe<Liste>, .proprietes = kProprietesListe, .enumerateurs = kNiveaux}),
    Type<ETypeModele::DocNiveauNumerotation>(
        {.constructeurs = kConstructeurDe<Niveau>, .proprietes = kProprietesNiveau}),
    Type<ETypeModele::DocStyle>({.constructeurs = kConstructeurDe<CDocStyleVM>, .proprietes = kProprietesStyle}),
    Type<ETypeModele::DocTheme>({.constructeurs = kConstructeurDe<CDocThemeVM>}),
};

}  // namespace

// Holds a reference to kTypes or a view of it at most as long as the program runs, which is safe
// to rely on because both have static storage.
extern constexpr STFamille kFamilleStylesDocument{.types = kTypes};

}  // namespace zo::liaison
