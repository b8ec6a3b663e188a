// bindings/types/maps.cpp: Marqueur, the four overlays and MarqueurImage.
#include "bindings/frame.h"
#include "widgets/maps/circle.h"
#include "widgets/maps/image_marker.h"
#include "widgets/maps/image_shape.h"
#include "widgets/maps/marker.h"
#include "widgets/maps/point_list.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Marqueur = CMarqueurCarte;

// The language corrects what the control's interface would store as given.

void SetMode(Marqueur& marqueur, uint32_t mode) {
    // The parameter is unsigned, so only the upper bound needs a test. A mode past kModeMax falls
    // back to 0, not to the nearest valid mode: kModeMax + 1 gives 0, whereas SetPourcentage below
    // keeps its nearest bound.
    marqueur.vSetMode(mode <= Marqueur::kModeMax ? mode : 0);
}

void SetPourcentage(Marqueur& marqueur, int32_t pourcentage) {
    // Out-of-range input is pulled to the nearer bound and raises no error: -5 is stored as 0, and
    // kPourcentageMax + 1 as kPourcentageMax.
    marqueur.vSetPourcentage(std::clamp(pourcentage, 0, Marqueur::kPourcentageMax));
}

void SetCompte(Marqueur& marqueur, int32_t compte) {
    // Only the lower side is corrected: -3 becomes 0, and a large count goes through unchanged.
    marqueur.vSetCompte(std::max(compte, 0));
}

/// A member that is the resolved value which `Acces` answers.
template <class Classe, CValeurResolueVM& (Classe::*Acces)()>
consteval auto ValeurResolue(uint32_t id, uint32_t hachage) {
    // Reading gives just the `valeur` part of what `Acces` returns. Neither lambda captures
    // anything, which lets the getter stand as a template argument; the accessor therefore has to
    // come from the enclosing template.
    return Propriete<kValeurGardee, [](Classe& objet) { return (objet.*Acces)().valeur; },
                     [](Classe& objet, const CValeurVM& valeur, const STAppel& appel) {
                         // The setter takes the whole STAppel because the assignment needs both
                         // the calling vm and the address of that call's error.
                         vAffecteValeurViaPageGate((objet.*Acces)(), appel.vm, &appel.erreur, valeur);
                     }>(id, hachage);
}

/// The host's object behind a position or a colour of an overlay.
template <class Classe, auto Membre>
auto piObjet(Classe& forme, IVMHote* vm) {
    // The member is itself a template argument, so this one function serves the colours, the
    // circle's centre and the image's position. The vm is passed on because the member makes or
    // finds its host object for it.
    return (forme.*Membre).piGetObjet(vm);
}

// Each row pairs an id of its own with a hash that recurs for the matching member of other types:
// 0x0B88092F is 401 here and 700, 711, 721 and 732 in the overlays. Mode, percentage and count are
// written through the correcting functions above; the position (402) has a getter and no setter.
constexpr auto kProprietesMarqueur = Membres(
    0x8049000080, Propriete<kTexteUnicode, &Marqueur::vsGetIdentifiant, &Marqueur::SetIdentifiant>(401, 0x0B88092F),
    Propriete<ObjetValeur(GeoPosition), &Marqueur::piGetPosition>(402, 0xD87309BA),
    Propriete<kTexteUnicode, &Marqueur::vsGetTexteB, &Marqueur::SetTexteB>(403, 0x60BD6A29),
    Propriete<kVariant, &Marqueur::ValeurImage, &Marqueur::SetImage>(404, 0x0D535408),
    ValeurResolue<Marqueur, &Marqueur::vGetValeur1>(405, 0xEFD4841E),
    Propriete<kEntier, &Marqueur::vnGetMode, SetMode>(406, 0x44793789),
    Propriete<kEntier, &Marqueur::vnGetPourcentage, SetPourcentage>(407, 0x8453470A),
    Propriete<kBooleen, &Marqueur::vbGetDrapeauA, &Marqueur::vSetDrapeauA>(408, 0xF963F302),
    Propriete<kEntier, &Marqueur::vnGetCompte, SetCompte>(409, 0x1BFE3481).Drapeaux(0x80804B000080),
    Propriete<kBooleen, &Marqueur::vbGetDrapeauB, &Marqueur::vSetDrapeauB>(410, 0xE0B6A887),
    Propriete<kBooleen, &Marqueur::vbGetDrapeauC, &Marqueur::vSetDrapeauC>(411, 0x45631B78),
    ValeurResolue<Marqueur, &Marqueur::vGetValeur2>(412, 0x291620B2),
    ValeurResolue<Marqueur, &Marqueur::vGetValeur3>(413, 0x0E7859A5),
    Propriete<kVariant, &Marqueur::ValeurLibre, &Marqueur::AffecteValeurLibre>(414, 0x7C89303B));

// The members that several overlays have, each under an id of its own.

using Vectorielle = CFormeVectorielleCarte;
// Default for the members of all four overlay tables. A row that needs another value states it
// with `.Drapeaux`, so a change here reaches the rows that do not.
constexpr uint64_t kDrapeauxForme = 0x4808069200080;

// Only the id varies between overlays; the hash stays here so that the tables cannot disagree on
// it. Being consteval, the helper leaves no call at run time.
consteval auto Identifiant(uint32_t id) {
    return Champ<kTexteUnicode, &CFormeCarte::identifiant>(id, 0x0B88092F);
}
consteval auto TexteB(uint32_t id) {
    return Champ<kTexteUnicode, &CFormeCarte::texteB>(id, 0x60BD6A29);
}
// The value is not a plain field: it goes through ValeurResolue, so an assignment gets the vm and
// the call's error, as it does for the marker.
consteval auto Valeur(uint32_t id) {
    return ValeurResolue<CFormeCarte, &CFormeCarte::vGetValeur>(id, 0xEFD4841E);
}
consteval auto Compte(uint32_t id) {
    return Champ<kEntier, &CFormeCarte::compte>(id, 0x1BFE3481);
}
// Depends on Vectorielle, so it fits the polygon, polyline and circle but not CImageCarte. With no
// setter given, the language reaches the colour through the object that the getter returns.
consteval auto CouleurTrait(uint32_t id) {
    return Propriete<ObjetValeur(CouleurBis), piObjet<Vectorielle, &Vectorielle::couleurTrait>>(id, 0x3E9D9028);
}
consteval auto CouleurFond(uint32_t id) {
    return Propriete<ObjetValeur(CouleurBis), piObjet<Vectorielle, &Vectorielle::couleurFond>>(id, 0x6E792CEB);
}
consteval auto GenreTrait(uint32_t id) {
    return Champ<kEntier, &Vectorielle::genreTrait>(id, 0x0E1D1FC9);
}
consteval auto EpaisseurTrait(uint32_t id) {
    return Champ<kEntier, &Vectorielle::epaisseurTrait>(id, 0x68182F36);
}
// The field belongs to CListePointsCarte, so only the polygon and polyline tables can use this
// helper and Points.
consteval auto Drapeau(uint32_t id) {
    return Champ<kBooleen, &CListePointsCarte::drapeau>(id, 0xBBEABA10);
}
// Points are read as an array object and replaced as a whole through SetPoints, instead of being
// bound to a field as Champ does.
consteval auto Points(uint32_t id) {
    return Propriete<Tableau(TableauGeoPosition), &CListePointsCarte::piGetPoints, &CListePointsCarte::SetPoints>(
        id, 0x0DD33B4F);
}

// Ids rise with the rows, 700 to 709. GenreTrait and Drapeau carry flags of their own here, though
// the polyline uses the same helpers with the shared default.
constexpr auto kProprietesPolygone =
    Membres(kDrapeauxForme, Identifiant(700), TexteB(701), Valeur(702), CouleurTrait(703), CouleurFond(704),
            GenreTrait(705).Drapeaux(0x480806920649C), EpaisseurTrait(706), Compte(707),
            Drapeau(708).Drapeaux(0x480806B200080), Points(709));

// There is no CouleurFond here, and Valeur comes after Compte, unlike in the polygon. An id must
// therefore be looked up in its own table, not worked out from another's order: Valeur is 702
// there and 716 here.
constexpr auto kProprietesPolyligne =
    Membres(kDrapeauxForme, Identifiant(711), TexteB(712), CouleurTrait(713), GenreTrait(714), Compte(715), Valeur(716),
            EpaisseurTrait(717), Drapeau(718), Points(719));

// The centre is exposed as an object through piObjet, while the radius is a plain real field. The
// remaining rows come from the shared helpers.
constexpr auto kProprietesCercle =
    Membres(kDrapeauxForme, Identifiant(721), TexteB(722),
            Propriete<ObjetValeur(GeoPosition), piObjet<CCercleCarte, &CCercleCarte::centre>>(723, 0xA9357766),
            Champ<kReel, &CCercleCarte::rayon>(724, 0x0DF0032E), CouleurTrait(725), CouleurFond(726),
            GenreTrait(727).Drapeaux(0x480806920649C), Compte(728), EpaisseurTrait(729), Valeur(730));

// Each read builds a new CImage from the overlay's image, so two reads give two distinct objects.
// Putting an image into the overlay goes through SetImage.
Ref<CImage> pclCopieImage(CImageCarte& forme) {
    return Cree<CImage>(forme.image);
}

// The stroke and fill helpers are absent because they need CFormeVectorielleCarte. Several hashes
// match the marker's, such as 0x0D535408 for the image, but the mode and percentage are bound here
// as fields, without the marker's setters.
constexpr auto kProprietesImage =
    Membres(kDrapeauxForme, Identifiant(732), TexteB(733),
            Propriete<ObjetValeur(GeoPosition), piObjet<CImageCarte, &CImageCarte::position>>(734, 0xD87309BA),
            Champ<kEntier, &CImageCarte::genre>(735, 0x44793789), Champ<kReel, &CImageCarte::taille1>(736, 0x7B9CF097),
            Champ<kReel, &CImageCarte::taille2>(737, 0x47F16803), Champ<kEntier, &CImageCarte::angle>(738, 0x0CC3368C),
            Propriete<kImage, pclCopieImage, &CImageCarte::SetImage>(739, 0x0D535408), Valeur(740),
            Champ<kEntier, &CImageCarte::pourcentage>(741, 0x8453470A), Compte(742));

// Both colours have a getter only and are handed out as objects; the kind, number and text each
// pair a getter with a setter.
constexpr auto kProprietesMarqueurImage = Membres(
    0x8049200080, Propriete<kEntier, &CMarqueurImageVM::vnGetGenre, &CMarqueurImageVM::vSetGenre>(744, 0x0D1E6C5E),
    Propriete<kEntier, &CMarqueurImageVM::vnGetNombre, &CMarqueurImageVM::vSetNombre>(745, 0xD091E760),
    Propriete<kChaineUnicode, &CMarqueurImageVM::vsGetTexte, &CMarqueurImageVM::SetTexte>(746, 0x0E16620F),
    Propriete<ObjetValeur(CouleurBis), &CMarqueurImageVM::piGetObjetCouleur1>(747, 0xE7B20E04),
    Propriete<ObjetValeur(CouleurBis), &CMarqueurImageVM::piGetObjetCouleur2>(748, 0x6E792CEB));

// Bound once by reference so that the polygon, polyline and circle entries name the same interface
// list.
constexpr auto& kInterfaceForme = kInterfaceDe<EGenreInterface::FormeCarte, IFormeCarte>;

// Ties each model type to its constructor and tables. The array deduces its length, so a new entry
// needs no count changed. The image overlay is listed without kInterfaceForme, though it shares
// the base-field helpers.
constexpr std::array kTypes{
    Type<ETypeModele::Marqueur>({.constructeurs = kConstructeurDe<Marqueur>, .proprietes = kProprietesMarqueur}),
    Type<ETypeModele::CartePolygone>({.constructeurs = kConstructeurDe<CPolygoneCarte>,
                                      .interfaces = kInterfaceForme,
                                      .proprietes = kProprietesPolygone}),
    Type<ETypeModele::CartePolyligne>({.constructeurs = kConstructeurDe<CPolyligneCarte>,
                                       .interfaces = kInterfaceForme,
                                       .proprietes = kProprietesPolyligne}),
    Type<ETypeModele::CarteCercle>({.constructeurs = kConstructeurDe<CCercleCarte>,
                                    .interfaces = kInterfaceForme,
                                    .proprietes = kProprietesCercle}),
    Type<ETypeModele::CarteImage>({.constructeurs = kConstructeurDe<CImageCarte>, .proprietes = kProprietesImage}),
    Type<ETypeModele::MarqueurImage>(
        {.constructeurs = kConstructeurDe<CMarqueurImageVM>, .proprietes = kProprietesMarqueurImage}),
};

}  // namespace

// A constexpr variable at namespace scope has internal linkage by default. `extern`, and its place
// outside the unnamed namespace, let other translation units refer to it.
extern constexpr STFamille kFamilleCartes{.types = kTypes};

}  // namespace zo::liaison
