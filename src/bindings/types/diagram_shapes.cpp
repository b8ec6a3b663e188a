// bindings/types/diagram_shapes.cpp: diagForme, the kinds of shape, and their fill, border, text and permissions.
#include "bindings/frame.h"
#include "bindings/types/diagram_members.h"
#include "diagram/links/language_collections.h"
#include "diagram/model/element_setters.h"
#include "diagram/model/group.h"
#include "diagram/shapes/image.h"
#include "diagram/shapes/oval.h"
#include "diagram/shapes/path.h"
#include "diagram/shapes/polygon.h"
#include "diagram/shapes/rectangle.h"
#include "diagram/text/text_block.h"
#include "graphics/images/image_holder.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;

// The side to read is a template argument, so the four box properties share this body and differ
// only in the member pointer. With &CRectF::largeur it returns the width of the box that
// BoiteStockee() gives.
template <double CRectF::*Valeur>
double dGetBoite(CDiagForme& element) {
    return element.BoiteStockee().*Valeur;
}

// Each read asks the element for its attach points again and wraps the answer in a new
// CCollectionPointsDAttacheVM. The property has no writer, so the collection can't be replaced
// through it.
Ref<CCollectionPointsDAttacheVM> pclPointsDAttache(CDiagForme& element) {
    return Cree<CCollectionPointsDAttacheVM>(element.CreeCollectionPointsDAttache());
}

/// A box or a turn that the element refuses, as it would put the element or one of its vertices at no place that a
/// number holds, is refused as a value outside the range.
template <STPlage Plage, bool (*Ecriture)(CDiagForme&, double)>
void SetPlace(CDiagForme& element, TDans<double, Plage> valeur, CXError& erreur) {
    // Two checks stand in the way of a write: Plage bounds the argument through its type, then
    // Ecriture may still return false for a number within the range, because of the element's own
    // geometry. The error carries the number that the caller gave.
    if (!Ecriture(element, valeur)) erreur.SetErreur(EErreur::ValeurInvalide, valeur.valeur);
}

/// A free text, as its element's bytes keep it.
template <void (*Ecriture)(CDiagForme&, std::u16string_view)>
void SetTexteLibre(CDiagForme& element, TTexte<forme::bTexteDiagramme> texte) {
    // Ecriture returns nothing, so a refusal can't be reported from here. The check has to sit in
    // the parameter type, where forme::bTexteDiagramme is named, before the text reaches the
    // element.
    Ecriture(element, texte);
}

// Each entry pairs a reader with an optional writer, then gives the id and a second number. Ids
// run from 751 to 765 without a gap, while the second number may recur in another type: 0x0002B5FD
// is here for x and again for the x of a vertex. Fill, border, text, attach points and permissions
// have no writer, so they are changed through the members of the object that the read returns. The
// writers go through the functions ending in AvecAnnulation, not straight to the fields, even
// where the reader takes the field itself.
constexpr auto kProprietesForme = Membres(
    kDrapeauxDiagramme,  //
    Propriete<kReel, dGetBoite<&CRectF::x>, SetPlace<plage::kPlaceDiagramme, bSetXAvecAnnulation>>(751, 0x0002B5FD),
    Propriete<kReel, dGetBoite<&CRectF::y>, SetPlace<plage::kPlaceDiagramme, bSetYAvecAnnulation>>(752, 0x0002B5FE),
    Propriete<kReel, dGetBoite<&CRectF::largeur>, SetPlace<plage::kCoteElement, bSetLargeurAvecAnnulation>>(753,
                                                                                                            0x7B9CF097),
    Propriete<kReel, dGetBoite<&CRectF::hauteur>, SetPlace<plage::kCoteElement, bSetHauteurAvecAnnulation>>(754,
                                                                                                            0x47F16803),
    Propriete<Objet(DiagFond), &CDiagForme::Fond>(755, 0x7C84CC6C),
    Propriete<Objet(DiagBordure), &CDiagForme::Bordure>(756, 0x9A7D6858),
    Propriete<kEntier, &CDiagForme::opacite, SetOpaciteAvecAnnulation>(757, 0x8453470A),
    Propriete<kBooleen, &CDiagForme::ombre, SetOmbreAvecAnnulation>(758, 0x0DBFECBA),
    Propriete<kChaine, &CDiagForme::sTexteLibre1, SetTexteLibre<SetTexteLibreAvecAnnulation>>(759, 0x0B88092F),
    Propriete<kChaineUnicode, &CDiagForme::sTexteLibre2, SetTexteLibre<SetTexteLibre2AvecAnnulation>>(760, 0x7C89303B),
    Propriete<kChaineUnicode, &CDiagForme::sTexteLibre3, SetTexteLibre<SetTexteLibre3AvecAnnulation>>(761, 0xA6A4B779),
    Propriete<Objet(DiagTexte), &CDiagForme::Texte>(762, 0x0E16620F),
    Propriete<Objet(CollectionDiagPointDAttache), pclPointsDAttache>(763, 0xE8513D6D),
    Propriete<kReel, &CDiagForme::vdGetRotation, SetPlace<plage::kAngle, bSetRotationAvecAnnulation>>(764, 0x0CC3368C),
    Propriete<Objet(DiagActionAutorisee), &CDiagForme::pclCreePermissions>(765, 0xF94D2FD4));

// Dans puts the range beside the member setter in the table itself, so no wrapper like SetPlace is
// written for the corner diameter. The bounds are changed in plage::kLongueurDiagramme, which the
// text margin shares.
constexpr auto kProprietesRectangle = Membres(
    kDrapeauxDiagramme,
    Propriete<kReel, &CDiagRectangle::dDiametreCoin, Dans<plage::kLongueurDiagramme, &CDiagRectangle::SetDiametreCoin>>(
        782, 0x54888E14));

// ItemsDe hands back the group as its own collection, which requires CDiagGroupe to convert to
// ICollectionVM&. The item type is the general DiagForme, since a group may hold different kinds
// of shape.
constexpr auto kEnfants = Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagForme), ItemsDe>(784, 0x0D1E6C5E));

// Whether the outline is open is read from the field but written through SetOuvert, so a change
// passes through the polygon's own method.
constexpr auto kProprietesPolygone = Membres(
    kDrapeauxDiagramme, Propriete<kBooleen, &CDiagPolygone::bOuvert, &CDiagPolygone::SetOuvert>(787, 0xC6590A4A));
// The polygon is enumerated in the same way as the group, as its own collection, but its items are
// DiagPoint vertices, whose members are in kProprietesSommet.
constexpr auto kSommets = Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagPoint), ItemsDe>(788, 0x0DD33B4F));

// Reads one axis of the vertex's position, the axis being a template argument. The percentages
// have their own reader in Pourcentage, so the two pairs of properties don't mix their units.
template <double CPointF::*Axe>
double dGetPosition(CDiagPoint& sommet) {
    return sommet.GetPosition().*Axe;
}

/// A place that the vertex refuses, as no percentage of its side holds it, is refused as one outside the range.
template <bool (CDiagPoint::*Ecriture)(double)>
void PlaceSommet(CDiagPoint& sommet, TDans<double, plage::kPlaceDiagramme> valeur, CXError& erreur) {
    // Only the axis that is written goes to the vertex, through bSetX or bSetY, so the other
    // coordinate isn't passed back and needs no reading first. SetPourcentSommet has to work
    // otherwise, as its setter takes both axes.
    if (!(sommet.*Ecriture)(valeur)) erreur.SetErreur(EErreur::ValeurInvalide, valeur.valeur);
}

/// So is a percentage that puts the vertex at no place that a number holds.
template <double CPointF::*Axe>
void SetPourcentSommet(CDiagPoint& sommet, TDans<double, plage::kPlaceDiagramme> valeur, CXError& erreur) {
    // bSetPourcent takes both axes at once, so the current pair is copied, one axis replaced and
    // the pair sent back. From (25, 50), writing 75 to x sends (75, 50). Without this read, the
    // axis that the caller didn't name would be lost.
    CPointF pourcent = sommet.GetPourcent();
    pourcent.*Axe = valeur;
    // The change was made on a local copy, so up to this call the vertex is untouched. On a
    // refusal the error reports the single number given, not the pair.
    if (!sommet.bSetPourcent(pourcent)) erreur.SetErreur(EErreur::ValeurInvalide, valeur.valeur);
}

// Builds the reader and the writer from one Axe, so an entry can't read x and write y. It is
// consteval: the entry is made while compiling, and the reader can be a lambda in the template
// arguments because it captures nothing.
template <double CPointF::*Axe>
consteval auto Pourcentage(uint32_t id, uint32_t hachage) {
    return Propriete<kReel, [](CDiagPoint& sommet) { return sommet.GetPourcent().*Axe; }, SetPourcentSommet<Axe>>(
        id, hachage);
}

// A vertex can be placed in two ways, by position (790 and 791) or by percentage (792 and 793).
// Both take the range plage::kPlaceDiagramme, and both turn a refusal by the vertex into
// ValeurInvalide.
constexpr auto kProprietesSommet =
    Membres(kDrapeauxDiagramme,  //
            Propriete<kReel, dGetPosition<&CPointF::x>, PlaceSommet<&CDiagPoint::bSetX>>(790, 0x0002B5FD),
            Propriete<kReel, dGetPosition<&CPointF::y>, PlaceSommet<&CDiagPoint::bSetY>>(791, 0x0002B5FE),
            Pourcentage<&CPointF::x>(792, 0x3F127FBA),  //
            Pourcentage<&CPointF::y>(793, 0x7005DD1B));

// The colour takes no range in the table, unlike the lengths. Its second number, 0xE7B20E04, is
// also that of the border's and the text's colour; only the id tells the three apart.
constexpr auto kProprietesFond =
    Membres(kDrapeauxDiagramme, Propriete<kEntier, &CDiagFond::couleur, &CDiagFond::SetCouleur>(812, 0xE7B20E04));

// Returns by value, with the type of the member chosen: the same template serves the colour, an
// integer, and the thickness, a real.
template <auto Valeur>
auto DuTrait(CDiagBordure& bordure) {
    return bordure.trait.*Valeur;
}

// The style is both read and written through the methods ending in StyleLangage, not through
// DuTrait as the colour and thickness are read. Reading it straight from the stroke would bypass
// the conversion point that these two methods form.
constexpr auto kProprietesBordure =
    Membres(kDrapeauxDiagramme,  //
            Propriete<kEntier, DuTrait<&STTrait::couleur>, &CDiagBordure::SetCouleur>(814, 0xE7B20E04),
            Propriete<kReel, DuTrait<&STTrait::epaisseur>, Dans<plage::kEpaisseurTrait, &CDiagBordure::SetEpaisseur>>(
                815, 0x68182F36),
            Propriete<kEntier, &CDiagBordure::nGetStyleLangage, &CDiagBordure::SetStyleLangage>(816, 0x7C8CA487));

// Returns a reference where DuTrait returns a value, so reading a text doesn't copy it here. What
// Contenu() refers to must therefore outlive the call, and a caller should not hold the result
// across a change of the content.
template <auto Valeur>
const auto& DuTexte(CDiagTexte& texte) {
    return texte.Contenu().*Valeur;
}

// The font leaves as an STDescPolice made from the element's font, and SetPolice accepts the same
// form. A change takes effect on the element through that write.
Ref<STDescPolice> pclGetPolice(CDiagTexte& texte) {
    return pclValeurDepuisPolice(texte.GetPolice());
}

/// A face name is kept in the element's bytes as its texts are: one with a lone surrogate, which their UTF-8 has no
/// spelling for, would come back from a save, a copy or an undo's snapshot as another name.
void SetPolice(CDiagTexte& texte, TPolice valeur, CXError& erreur) {
    // A null font is ignored: the element keeps the one it has, and no error is set.
    if (!valeur.valeur) return;
    // The name arrives inside an object, so the parameter type can't check it as TTexte does for
    // plain texts, and the same predicate is called by hand. It runs before the write, so a
    // refused name leaves the whole font as it was, size and style included.
    if (const std::u16string_view nom = valeur.valeur->nom; !forme::bTexteDiagramme(nom))
        return erreur.SetErreur(EErreur::ValeurInvalide, nom);
    texte.SetPoliceDepuisValeur(*valeur.valeur);
}

using Contenu = STContenuTexte;

// 825 and 832 expose two fields of the same content, the raw and the formatted text, each with its
// own method for writing. The raw text passes forme::bTexteDiagramme first. The two alignments
// share one range, so a change to plage::kAlignementTexte affects both directions.
constexpr auto kProprietesTexte = Membres(
    kDrapeauxDiagramme,  //
    Propriete<kTexteUnicode, DuTexte<&Contenu::texte>,
              Par<TTexte<forme::bTexteDiagramme>, &CDiagTexte::ModifieTexteBrut>>(825, 0x8D23B15E),
    Propriete<kEntier, &CDiagTexte::GetCouleur, &CDiagTexte::SetCouleur>(826, 0xE7B20E04),
    Propriete<kEntier, &CDiagTexte::GetCouleurFond, &CDiagTexte::SetCouleurFond>(827, 0x6E792CEB),
    Propriete<kPolice, pclGetPolice, SetPolice>(828, 0xC83C3321),
    Propriete<kEntier, DuTexte<&Contenu::alignementHorizontal>,
              Dans<plage::kAlignementTexte, &CDiagTexte::SetAlignementHorizontal>>(829, 0x936C2AB6),
    Propriete<kEntier, DuTexte<&Contenu::alignementVertical>,
              Dans<plage::kAlignementTexte, &CDiagTexte::SetAlignementVertical>>(830, 0x674AD6E6),
    Propriete<kReel, DuTexte<&Contenu::marge>, Dans<plage::kLongueurDiagramme, &CDiagTexte::SetMarge>>(831, 0x0D9569D1),
    Propriete<kTexte8, DuTexte<&Contenu::texteFormate>, &CDiagTexte::ModifieTexteFormate>(832, 0xF0621B33));

// The element keeps its image in a general value, so the reader takes the object out of it as a
// CImage. SetImage makes the opposite trip.
Ref<CImage> pclGetImage(CDiagImage& element) {
    return Ref(element.GetImage().pObjet<CImage>());
}

// The object is wrapped in a value tagged ETypeVM::Image, the form in which the element takes it.
// The tag must agree with the CImage that pclGetImage later asks for. The host is passed on to the
// element with it.
void SetImage(CDiagImage& element, IObjetRefCompte* image, IVMHote* vm) {
    element.SetImage(CValeurVM::Objet(image, ETypeVM::Image), vm);
}

constexpr auto kProprietesImage =
    Membres(kDrapeauxDiagramme, Propriete<kImage, pclGetImage, SetImage>(834, 0x0D535408));

// One action gives one boolean property, and the same Action is used to test and to change it. The
// twelve entries from 864 to 875 are made this way, so a new permission needs one more line in the
// table and no new function.
template <EAction Action>
consteval auto Permission(uint32_t id, uint32_t hachage) {
    return Propriete<kBooleen, [](CDiagActionAutorisee& permissions) { return permissions.bAutorise(Action); },
                     [](CDiagActionAutorisee& permissions, bool bOui) { permissions.ModifieAction(Action, bOui); }>(
        id, hachage);
}

// Writes the permissions in one go, where ModifieAction changes a single one. Its entry, 876, has
// nullptr for a reader, and sets its own flags and access in place of the table's defaults; the
// separate booleans are what a caller can read back.
void SetMasque(CDiagActionAutorisee& permissions, uint32_t masque) {
    permissions.ModifieMasque(masque);
}

// clang-format off
constexpr auto kProprietesPermissions = Membres(kDrapeauxReglagesDiagramme,
    Permission<EAction::Deplacer>(864, 0xBCC2F945),
    Permission<EAction::Redimensionner>(865, 0xB19D6807),
    Permission<EAction::Deformer>(866, 0x0C7E6539),
    Permission<EAction::Pivoter>(867, 0xB2BB1815),
    Permission<EAction::EditerTexte>(868, 0xC929BA5B),
    Permission<EAction::ChangerAspect>(869, 0x32122C33),
    Permission<EAction::Selectionner>(870, 0x89955710),
    Permission<EAction::Supprimer>(871, 0xF715BD0C),
    Permission<EAction::Copier>(872, 0xA9EB54C7),
    Permission<EAction::ChangerOrdre>(873, 0x1BFE3481),
    Permission<EAction::DeplacerExtremites>(874, 0xE8513D6D),
    Permission<EAction::EditerPointsDePassage>(875, 0x4493A97C),
    Propriete<kEntier, nullptr, SetMasque>(876, 0xD53DC134).Drapeaux(0x48081EB200011).Acces(0x102));
// clang-format on

constexpr std::array kTypes{
    Type<ETypeModele::DiagForme>({.constructeurs = kConstructeurDe<CDiagForme>,
                                  .methodes = kLiens<Lien(750, 111)>,
                                  .proprietes = kProprietesForme}),
    Type<ETypeModele::DiagRectangle>(
        {.constructeurs = kConstructeurDe<CDiagRectangle>, .proprietes = kProprietesRectangle}),
    Type<ETypeModele::DiagGroupe>({.constructeurs = kConstructeurDe<CDiagGroupe>, .enumerateurs = kEnfants}),
    Type<ETypeModele::DiagOvale>({.constructeurs = kConstructeurDe<CDiagOvale>}),
    Type<ETypeModele::DiagPolygone>(
        {.constructeurs = kConstructeurDe<CDiagPolygone>, .proprietes = kProprietesPolygone, .enumerateurs = kSommets}),
    Type<ETypeModele::DiagPoint>({.constructeurs = kConstructeurDe<CDiagPoint>, .proprietes = kProprietesSommet}),
    Type<ETypeModele::DiagFond>({.constructeurs = kConstructeurDe<CDiagFond>, .proprietes = kProprietesFond}),
    Type<ETypeModele::DiagBordure>({.constructeurs = kConstructeurDe<CDiagBordure>, .proprietes = kProprietesBordure}),
    Type<ETypeModele::DiagChemin>({.constructeurs = kConstructeurDe<CDiagChemin>}),
    Type<ETypeModele::DiagTexte>({.constructeurs = kConstructeurDe<CDiagTexte>, .proprietes = kProprietesTexte}),
    Type<ETypeModele::DiagImage>({.constructeurs = kConstructeurDe<CDiagImage>, .proprietes = kProprietesImage}),
    Type<ETypeModele::DiagActionAutorisee>(
        {.constructeurs = kConstructeurDe<CDiagActionAutorisee>, .proprietes = kProprietesPermissions}),
};

}  // namespace

// A constexpr object at namespace scope has internal linkage by default; extern lets other files
// link to this one. The tables above stay in the unnamed namespace, so they are reached through
// this family alone. A type missing from kTypes is thus not exposed by it, even if its member
// table exists. Oval and path give a constructor and no members of their own.
extern constexpr STFamille kFamilleFormes{.types = kTypes};

}  // namespace zo::liaison
