// bindings/types/doc_properties.cpp: docPropriété and docTableDesMatières.
#include "bindings/frame.h"
#include "document/objects/contents_object.h"
#include "document/objects/properties_object.h"

namespace zo::liaison {
namespace {

using enum EProprieteDocument;
using Proprietes = CDocProprieteVM;
using Sommaire = CDocTableDesMatieresVM;

// The default flags of both tables. Entries 624 and 625 replace them with a value that differs in
// its last digit.
constexpr uint64_t kDrapeaux = 0x48081EB200010;

// One key serves both directions, so an entry can't read one property and write another. The text
// is checked against ECaracteresTexte::Fichier by its type, before the object sees it.
template <EProprieteDocument Laquelle>
consteval auto Texte(uint32_t id, uint32_t hachage) {
    return Propriete<kChaineUnicode, [](Proprietes& objet) { return objet.sGetTexte(Laquelle); },
                     [](Proprietes& objet, TTexte<ECaracteresTexte::Fichier> texte, CXError& erreur) {
                         // The object may still refuse a text that passed the character check. The
                         // false return becomes ValeurInvalide with the refused text, so the
                         // caller isn't told of a success.
                         if (!objet.bSetTexte(Laquelle, texte))
                             erreur.SetErreur(EErreur::ValeurInvalide, std::u16string_view(texte));
                     }>(id, hachage);
}

// The same pattern as Texte, for dates: TDateHeureValide stands where the text check was, and the
// object has the last word.
template <EProprieteDocument Laquelle>
consteval auto Date(uint32_t id, uint32_t hachage) {
    return Propriete<kDateHeure, [](Proprietes& objet) { return objet.GetDate(Laquelle); },
                     [](Proprietes& objet, TDateHeureValide date, CXError& erreur) {
                         // The error takes text, so the date is spelled out by VersTexte. A
                         // temporary string lives only to the end of that statement, so the view
                         // on it must not be kept after SetErreur returns.
                         if (!objet.bSetDate(Laquelle, date))
                             erreur.SetErreur(EErreur::ValeurInvalide, std::u16string_view(date.valeur.VersTexte()));
                     }>(id, hachage);
}

// The keys are bare names thanks to the using enum above. SecondeEcriture marks 620, 624, 626 and
// 627, and must stay with its entry if the lines are moved; 624 carries both that mark and its own
// flags.
constexpr auto kProprietesDocument =
    Membres(kDrapeaux,                                          //
            Texte<Categorie>(618, 0x53A691F8),                  //
            Texte<Etat>(619, 0x2D88F38F),                       //
            Date<Creation>(620, 0x11F15598).SecondeEcriture(),  //
            Texte<Auteur>(621, 0xA5AFB91B),                     //
            Texte<Description>(622, 0xA6A4B779),                //
            Texte<MotsCles>(623, 0xC14103E9),                   //
            Texte<DernierAuteur>(624, 0x6D7337DF).SecondeEcriture().Drapeaux(0x48081EB200011),
            Date<DerniereImpression>(625, 0xBA49795A).Drapeaux(0x48081EB200011),
            Date<Modification>(626, 0xBCD02BA7).SecondeEcriture(),  //
            Texte<Revision>(627, 0xB62F4174).SecondeEcriture(),     //
            Texte<Sujet>(628, 0x0E0CD230),                          //
            Texte<Titre>(629, 0x0E18824D),                          //
            Texte<Societe>(630, 0xB60E7BB1));

// The list of levels has to pass forme::bStylesSommaire before SetNiveaux is called, so a refused
// list never reaches the table of contents. The page number switch has no such check.
constexpr auto kProprietesSommaire =
    Membres(kDrapeaux,  //
            Propriete<kBooleen, &Sommaire::bGetNumerosPage, &Sommaire::SetNumerosPage>(697, 0x501A10E0),
            Propriete<kListeTextes, &Sommaire::Niveaux, Par<TTextes<forme::bStylesSommaire>, &Sommaire::SetNiveaux>>(
                698, 0x23222794));

constexpr std::array kTypes{
    Type<ETypeModele::DocPropriete>({.constructeurs = kConstructeurDe<Proprietes>, .proprietes = kProprietesDocument}),
    Type<ETypeModele::DocTableDesMatieres>(
        {.constructeurs = kConstructeurDe<Sommaire>, .proprietes = kProprietesSommaire}),
};

}  // namespace

// Gathers the two types for use outside this file; extern is what gives the constant external
// linkage.
extern constexpr STFamille kFamilleProprietes{.types = kTypes};

}  // namespace zo::liaison
