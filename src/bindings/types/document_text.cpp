// bindings/types/document_text.cpp: the types that address a document's text: paragraphs, fragments and elements.
#include "bindings/frame.h"
#include "document/objects/text/element.h"
#include "document/objects/text/formula.h"
#include "document/objects/text/fragment.h"
#include "document/objects/text/link.h"
#include "document/objects/text/paragraph.h"
#include "document/objects/text/text_run.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using P = CDocParagrapheVM;
using F = CDocFragmentVM;
using E = CDocElementVM;
using T = CDocElementTexteVM;
using C = CDocElementFormuleVM;
using L = CDocElementLienVM;

// Heads every Membres table of the text types; entries that need another value replace it with
// Drapeaux.
constexpr uint64_t kDrapeaux = 0x48081EB200010;
// The lowest bit of kDrapeaux is clear, so this is the next number up, 0x48081EB200011. Three
// entries take it: 451, 475 and 476.
constexpr uint64_t kDrapeauxBit0 = kDrapeaux | 1;

// Fixing the side at compile time turns one method with a side argument into the two getters that
// properties 455 and 456 need.
template <EVoisinage Cote>
uint32_t nGetSaut(const P& paragraphe) {
    return paragraphe.nGetSautSection(Cote);
}
// Must be instantiated with the same side as the getter it is paired with. The type is passed on
// unchecked, and erreur goes along so that SetSautSection can report a refusal.
template <EVoisinage Cote>
void SetSaut(P& paragraphe, uint32_t type, CXError& erreur) {
    paragraphe.SetSautSection(Cote, type, erreur);
}

// One function serves three constructors: a parameter that the chosen signature lacks arrives as
// an empty optional.
Ref<F> pclCreeFragment(IPorteurDocument& porteur, std::optional<int32_t> position, std::optional<int32_t> longueur) {
    // Kept in a named variable so that the reference is held while the call below uses the raw
    // pointer from get(); it is released on return.
    const auto histoire = Ref<IDocument>::Adopte(porteur.vpiGetDocument());
    // With the holder alone, the fragment gets position 1 and length 0; with the holder and 5,
    // position 5 and length 0. Given numbers are passed on without a check, negative ones
    // included.
    return pclCreeDocFragmentVM(histoire.get(), position.value_or(1), longueur.value_or(0));
}

// Ignores the fragment and gives null, so property 476 exists and can be read without error, but
// yields no object.
Ref<IElementVM> piSansCouleur(const F&) {
    return nullptr;
}

// The first argument is described by interface and not by class. The Document type declares this
// same interface, so a document can be passed here.
constexpr MotType kPorteur = Interface(EGenreInterface::PorteurDocument);
// The second entry takes no argument and creates a fragment without a holder. The others list the
// words of their parameters, which must match the leading parameters of pclCreeFragment in order.
constexpr std::array kConstructeursFragment{
    Constructeur<pclCreeFragment, kPorteur>(),
    Constructeur<&Cree<F>>(),
    Constructeur<pclCreeFragment, kPorteur, kEntier>(),
    Constructeur<pclCreeFragment, kPorteur, kEntier, kEntier>(),
};

// clang-format off
constexpr auto kProprietesParagraphe = Membres(kDrapeaux,
    Propriete<Objet(DocMiseEnForme), &P::pclGetMiseEnForme>(451, 0x1BEAE01F).Drapeaux(kDrapeauxBit0),
    Propriete<kEntier, &P::nGetDebut>(452, 0xCD95AA6E),
    Propriete<kEntier, &P::nGetFin>(453, 0xECE99AF7),
    Propriete<Objet(DocMiseEnPage), &P::pclGetDocMiseEnPage>(454, 0xA3C68B63),
    Propriete<kEntier, nGetSaut<EVoisinage::Avant>, SetSaut<EVoisinage::Avant>>(455, 0x23EA970E),
    Propriete<kEntier, nGetSaut<EVoisinage::Apres>, SetSaut<EVoisinage::Apres>>(456, 0x1F1E04B7),
    Propriete<Objet(DocSection), &P::pclGetSection>(457, 0x9EC0FDFA),
    Propriete<Objet(DocParagrapheNumerotation), &P::pclGetNumerotation>(458, 0x5E5150EA),
    Propriete<kChaineSysteme, &P::sGetStyle, Par<TTexte<ECaracteresTexte::SansControle>, &P::SetStyle>>(459, 0xC34805A3),
    Propriete<Objet(DocTableau), &P::pclGetTableau>(460, 0xE25009E3),
    Propriete<kEntier, &P::nGetNumero, &P::SetNumero>(461, 0xD4A2D58C).SecondeEcriture(),
    Propriete<Objet(DocCellule), &P::pclGetCellule>(462, 0xCFBBDE0B),
    Propriete<Objet(DocElement), &P::pclGetElement>(463, 0xC74216CF).Acces(0xC02));
// Gives the same kind of object, DocElement, as the single-valued property 463.
constexpr auto kEnumerateursParagraphe = Membres(kDrapeaux,
    Enumerateur<Objet(DocElement), &P::pclGetElements>(464, 0x7986110F));

// Start, end and length each have a setter, so a program can change the range from three sides.
// Inserted text is checked against the Insere characters, while style and language use the
// SansControle set. The history's identity is declared as a 64-bit integer, so it must not be
// narrowed to kEntier.
constexpr auto kProprietesFragment = Membres(kDrapeaux,
    Propriete<kEntier, &F::nGetDebut, &F::SetDebut>(471, 0xCD95AA6E),
    Propriete<kEntier, &F::nGetFin, &F::SetFin>(472, 0xECE99AF7),
    Propriete<Objet(DocMiseEnForme), &F::pclGetMiseEnForme>(473, 0x1BEAE01F),
    Propriete<kChaineUnicode, &F::sGetTexte, Par<TTexte<ECaracteresTexte::Insere>, &F::SetTexte>>(474, 0x0E16620F),
    Propriete<kBooleen, &F::bEstSurligne, &F::SetSurligne>(475, 0x2A07AAEB).Drapeaux(kDrapeauxBit0),
    Propriete<Objet(Couleur), piSansCouleur>(476, 0x44181A6A).Drapeaux(kDrapeauxBit0),
    Propriete<kChaineUnicode, &F::sGetStyle, Par<TTexte<ECaracteresTexte::SansControle>, &F::SetStyle>>(477, 0xC34805A3),
    Propriete<kChaineUnicode, &F::sGetLangue, Par<TTexte<ECaracteresTexte::SansControle>, &F::SetLangue>>(478, 0x6F4214C4),
    Propriete<Objet(DocMiseEnPage), &F::pclGetMiseEnPage>(479, 0xA3C68B63),
    Propriete<kEntier, &F::nGetGenreHistoire>(480, 0xB34B2930),
    Propriete<kEntier64, &F::nGetIdentiteHistoire>(481, 0x2EF0753D),
    Propriete<kEntier, &F::nGetLongueur, &F::SetLongueur>(482, 0x8C2FDF0F));
// A fragment can enumerate further fragments, so entry 484 yields objects that have this same
// table.
constexpr auto kEnumerateursFragment = Membres(kDrapeaux,
    Enumerateur<Objet(DocElement), &F::pclGetElements>(483, 0x7986110F),
    Enumerateur<Objet(DocFragment), &F::pclGetFragments>(484, 0x0B8804F5),
    Enumerateur<Objet(DocParagrapheBis), &F::pclGetParagraphes>(485, 0xF0C2A860));

// Start and end add SecondeEcriture here, which the fragment's own start and end do not. The kind
// is range-checked before SetGenre runs. The remaining entries have a getter alone and lead to the
// objects that carry the details, such as the text, formula and link types described below.
constexpr auto kProprietesElement = Membres(kDrapeaux,
    Propriete<kEntier, &E::nGetDebut, &E::SetDebut>(487, 0xCD95AA6E).SecondeEcriture(),
    Propriete<kEntier, &E::nGetFin, &E::SetFin>(488, 0xECE99AF7).SecondeEcriture(),
    Propriete<kEntier, &E::eGetGenre, Dans<plage::kGenreElement, &E::SetGenre>>(489, 0x7C8CA487),
    Propriete<Objet(DocParagrapheBis), &E::pclGetParagraphe>(490, 0xF0C2A860),
    Propriete<Objet(DocElementTexte), &E::pclGetTexte>(491, 0x0E16620F),
    Propriete<Objet(DocElementImage), &E::pclGetImage>(492, 0x0D535408),
    Propriete<Objet(DocElementFormule), &E::pclGetFormule>(493, 0xCE6B49FF),
    Propriete<Objet(DocElement), &E::pclGetParent>(494, 0xC74216CF).Acces(0x602),
    Propriete<Objet(DocCellule), &E::pclGetCellule>(495, 0xCFBBDE0B),
    Propriete<Objet(DocElementLien), &E::pclGetLien>(496, 0x7C87FC0D),
    Propriete<Objet(DocElementZoneDeTexte), &E::pclGetZoneTexte>(497, 0x52709174),
    Propriete<Objet(DocTableDesMatieres), &E::pclGetTableDesMatieres>(498, 0xE9268CC3));

// The text is the default member, as the value of a Document is, and both carry the hash
// 0xD53DC134.
constexpr auto kProprietesTexte = Membres(kDrapeaux,
    Propriete<kChaineUnicode, &T::sGetTexte, Par<TTexte<ECaracteresTexte::SansControle>, &T::SetTexte>>(511, 0xD53DC134).ParDefaut(),
    Propriete<Objet(DocMiseEnForme), &T::pclGetMiseEnForme>(512, 0x1BEAE01F),
    Propriete<kChaineUnicode, &T::sGetStyle, Par<TTexte<ECaracteresTexte::SansControle>, &T::SetStyle>>(513, 0xC34805A3));

// The formula text is checked for control characters before SetFormule sees it; the format is
// reached through a getter alone.
constexpr auto kProprietesFormule = Membres(kDrapeaux,
    Propriete<kChaineUnicode, &C::sGetFormule, Par<TTexte<ECaracteresTexte::SansControle>, &C::SetFormule>>(614, 0xEB5DDA87),
    Propriete<Objet(DocMiseEnForme), &C::pclGetMiseEnForme>(615, 0x1BEAE01F));
// Yields DocElement like entries 464 and 483, but under a different hash, so it is a member of
// another name.
constexpr auto kEnumerateursFormule = Membres(kDrapeaux,
    Enumerateur<Objet(DocElement), &C::pclGetElements>(616, 0xB00543F9));

// Kind, destination and tooltip have setters and also pass kAccesLecture to Acces, so look at both
// when changing how they may be written. The two texts accept the characters of the Fichier set,
// not the SansControle set used by the other elements.
constexpr auto kProprietesLien = Membres(kDrapeaux,
    Propriete<kEntier, &L::nGetGenre, &L::SetGenre>(632, 0x7C8CA487).Acces(kAccesLecture),
    Propriete<kChaineUnicode, &L::sGetDestination, Par<TTexte<ECaracteresTexte::Fichier>, &L::SetDestination>>(633, 0x7C87FC0D).Acces(kAccesLecture),
    Propriete<kChaineUnicode, &L::sGetInfobulle, Par<TTexte<ECaracteresTexte::Fichier>, &L::SetInfobulle>>(634, 0x0CD93AF9).Acces(kAccesLecture),
    Propriete<Objet(DocFragment), &L::pclGetFragment>(635, 0xE737C4A1).Acces(0xC02));
// clang-format on

constexpr std::array kTypes{
    Type<ETypeModele::DocParagraphe>({.constructeurs = kConstructeurDe<P>,
                                      .proprietes = kProprietesParagraphe,
                                      .enumerateurs = kEnumerateursParagraphe}),
    Type<ETypeModele::DocFragment>(
        {.constructeurs = kConstructeursFragment,
         .methodes = kLiens<Lien(466, 54), Lien(467, 57), Lien(468, 90), Lien(469, 69), Lien(470, 89)>,
         .proprietes = kProprietesFragment,
         .enumerateurs = kEnumerateursFragment}),
    Type<ETypeModele::DocElement>({.constructeurs = kConstructeurDe<E>, .proprietes = kProprietesElement}),
    Type<ETypeModele::DocElementTexte>({.constructeurs = kConstructeurDe<T>, .proprietes = kProprietesTexte}),
    Type<ETypeModele::DocElementFormule>(
        {.constructeurs = kConstructeurDe<C>, .proprietes = kProprietesFormule, .enumerateurs = kEnumerateursFormule}),
    Type<ETypeModele::DocElementLien>({.constructeurs = kConstructeurDe<L>, .proprietes = kProprietesLien}),
};

}  // namespace

// The unnamed namespace hides the tables above from other source files; this object is the one
// name through which they are reached.
extern constexpr STFamille kFamilleTexteDocument{.types = kTypes};

}  // namespace zo::liaison
