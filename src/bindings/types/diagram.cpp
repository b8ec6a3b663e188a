// bindings/types/diagram.cpp: Diagramme, its page format, its selection and the shape libraries.
#include "diagram/model/diagram.h"

#include "bindings/frame.h"
#include "bindings/types/diagram_members.h"
#include "diagram/editor/arrangement.h"
#include "diagram/links/link.h"
#include "diagram/model/library_collection.h"
#include "diagram/model/selection_properties.h"
#include "diagram/text/text_block.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

// The whole diagram as one buffer of bytes. It is the read side of the default property below,
// whose write side is bAffecteValeur, so a change to one form must be matched in the other.
CValeurVM FormeStockee(CDiagramme& diagramme) {
    return CValeurVM::Buffer(diagramme.OctetsPourLangage());
}

// A reference to the table that kLiens holds for these arguments, so no second copy is made.
constexpr auto& kMethodesDiagramme =
    kLiens<Lien(767, 106), Lien(768, 110), Lien(769, 104), Lien(770, 105), Lien(771, 107), Lien(772, 108),
           Lien(773, 116), Lien(774, 117), Lien(775, 118)>;
// Dans ties a setter to the range that its number must lie in. The page layout is given without a
// setter: a program gets the object and changes its members, listed in kProprietesMiseEnPage.
constexpr auto kProprietesDiagramme =
    Membres(kDrapeauxDiagramme,  //
            Propriete<kReel, &CDiagramme::dGetGrille, Dans<plage::kPasGrille, &CDiagramme::SetGrille>>(776, 0x646A2AD5),
            Propriete<kValeur, FormeStockee, &CDiagramme::bAffecteValeur>(777, 0xD53DC134).ParDefaut(),
            Propriete<kEntier, &CDiagramme::GetCouleurFond, &CDiagramme::SetCouleurFondDiagramme>(778, 0x6E792CEB),
            Propriete<Objet(DiagMiseEnPage), &CDiagramme::MiseEnPage>(779, 0xA3C68B63));
constexpr auto kElements =
    Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagForme), &CDiagramme::Racine>(780, 0x0D1E6C5E));

constexpr auto kProprietesMiseEnPage =
    Membres(kDrapeauxReglagesDiagramme,
            Propriete<kReel, &CDiagMiseEnPage::dGetLargeur, Dans<plage::kLongueur, &CDiagMiseEnPage::SetLargeur>>(
                861, 0xEB6E6054),
            Propriete<kReel, &CDiagMiseEnPage::dGetHauteur, Dans<plage::kLongueur, &CDiagMiseEnPage::SetHauteur>>(
                862, 0x32C8ADC0));

/// A value that would put a selected element's box beyond every number is refused as outside the range, as the
/// element's own member refuses it; a side takes what that member takes.
template <ChampBoite Valeur, STPlage Plage>
void SetChampBoite(CDiagSelection& selection, TDans<double, Plage> valeur, CXError& erreur) {
    // The parameter type carries the range of the value alone. What can still fail here depends on
    // the selected elements, so the helper has to report it and the error is raised afterwards.
    if (!bSetChampBoiteSelection(selection, Valeur, valeur)) erreur.SetErreur(EErreur::ValeurInvalide, valeur.valeur);
}

/// An angle that would turn a selected element to a place beyond every number is refused as outside the range.
void SetRotation(CDiagSelection& selection, TDans<double, plage::kAngle> angle, CXError& erreur) {
    if (!bSetRotationSelection(selection, angle)) erreur.SetErreur(EErreur::ValeurInvalide, angle.valeur);
}

// Builds one property from a field of the box, so that x, y and the two sides share a reader and a
// setter. Being consteval, it leaves nothing to build at run time.
template <ChampBoite Valeur, STPlage Plage>
consteval auto Boite(uint32_t id, uint32_t hachage) {
    // dGetChampBoiteCommun takes the field as an argument, while Propriete wants a function of the
    // selection alone; the lambda, which captures nothing, fixes the field.
    return Propriete<kReel, [](CDiagSelection& selection) { return dGetChampBoiteCommun(selection, Valeur); },
                     SetChampBoite<Valeur, Plage>>(id, hachage);
}

void SetRang(CDiagSelection& selection, int32_t rang) {
    // The rank is lowered by one for ChangeOrdre: 3 becomes 2 and 1 becomes 0. Zero and negative
    // ranks all become -1. Raising the rank to 0 before the subtraction also keeps the lowest
    // integer from overflowing.
    ChangeOrdre(selection, std::max(rang, 0) - 1);
}

// Writing the type of a selection is accepted and has no effect. Without this body the property
// would have no setter to name.
void IgnoreType(CDiagSelection&, int32_t) {}

/// As each element's bytes keep it.
void SetTexteLibreStockable(CDiagSelection& selection, TTexte<forme::bTexteDiagramme> texte) {
    SetTexteLibreSelection(selection, texte);
}

// Most readers here give one answer for the whole selection. Fill, border, text and link come as
// objects and have no setter. Places and sides use different ranges, so a new box field must pick
// the one that fits it.
constexpr auto kProprietesSelection =
    Membres(kDrapeauxDiagramme,  //
            Boite<&CRectF::x, plage::kPlaceDiagramme>(795, 0x0002B5FD),
            Boite<&CRectF::y, plage::kPlaceDiagramme>(796, 0x0002B5FE),
            Boite<&CRectF::largeur, plage::kCoteElement>(797, 0x7B9CF097),
            Boite<&CRectF::hauteur, plage::kCoteElement>(798, 0x47F16803),
            Propriete<Objet(DiagFond), pclGetFondCommun>(799, 0x7C84CC6C),
            Propriete<Objet(DiagBordure), pclGetBordureCommune>(800, 0x9A7D6858),
            Propriete<kEntier, nGetOpaciteCommune, SetOpaciteSelection>(801, 0x8453470A),
            Propriete<kReel, dGetDiametreCoinCommun, Dans<plage::kLongueurDiagramme, SetDiametreCoinSelection>>(
                802, 0x54888E14),
            Propriete<kEntier, nGetOmbreCommune, SetOmbreSelection>(803, 0x0DBFECBA),
            Propriete<Objet(DiagTexte), pclGetTexteCommun>(804, 0x0E16620F),
            Propriete<kEntier, nGetRangSelection, SetRang>(805, 0x1BFE3481),
            Propriete<kEntier, nGetTypeCommun, IgnoreType>(806, 0x7C8CA487).SecondeEcriture(),
            Propriete<Objet(DiagLien), pclGetLienCommun>(807, 0x7C87FC0D),
            Propriete<kReel, dGetRotationCommune, SetRotation>(808, 0x0CC3368C),
            Propriete<kChaineUnicode, GetTexteLibreCommun, SetTexteLibreStockable>(809, 0xA6A4B779));
// ItemsDe serves here and for the libraries of a collection further down, whereas a diagram and a
// single library name a member of their own to enumerate.
constexpr auto kSelectionnes = Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagForme), ItemsDe>(810, 0x0D1E6C5E));

// Par converts the argument to the named text type before SetNom gets it, so a library name is
// held to the same form as the free text of a selection.
constexpr auto kProprietesBibliotheque = Membres(
    kDrapeauxDiagramme, Propriete<kChaineUnicode, &CDiagBibliotheque::sGetNom,
                                  Par<TTexte<forme::bTexteDiagramme>, &CDiagBibliotheque::SetNom>>(819, 0x0B88092F));
constexpr auto kModeles =
    Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagForme), &CDiagBibliotheque::Contenu>(820, 0x0D1E6C5E));
constexpr auto kBibliotheques =
    Membres(kDrapeauxReglagesDiagramme, Enumerateur<Objet(DiagBibliotheque), ItemsDe>(822, 0x87A964A2));

// Ties each model type to its tables. A group that is not named stays empty: a collection of
// libraries, for instance, has a constructor and an enumerator but no properties.
constexpr std::array kTypes{
    Type<ETypeModele::Diagramme>({.constructeurs = kConstructeurDe<CDiagramme>,
                                  .methodes = kMethodesDiagramme,
                                  .proprietes = kProprietesDiagramme,
                                  .enumerateurs = kElements}),
    Type<ETypeModele::DiagSelection>({.constructeurs = kConstructeurDe<CDiagSelection>,
                                      .proprietes = kProprietesSelection,
                                      .enumerateurs = kSelectionnes}),
    Type<ETypeModele::DiagBibliotheque>({.constructeurs = kConstructeurDe<CDiagBibliotheque>,
                                         .methodes = kLiens<Lien(818, 109)>,
                                         .proprietes = kProprietesBibliotheque,
                                         .enumerateurs = kModeles}),
    Type<ETypeModele::DiagCollectionBibliotheque>(
        {.constructeurs = kConstructeurDe<CDiagCollectionBibliotheque>, .enumerateurs = kBibliotheques}),
    Type<ETypeModele::DiagMiseEnPage>(
        {.constructeurs = kConstructeurDe<CDiagMiseEnPage>, .proprietes = kProprietesMiseEnPage}),
};

}  // namespace

extern constexpr STFamille kFamilleDiagramme{.types = kTypes};

}  // namespace zo::liaison
