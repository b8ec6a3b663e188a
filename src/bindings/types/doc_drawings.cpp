// bindings/types/doc_drawings.cpp: docElémentImage and docElémentZoneDeTexte.
#include "bindings/frame.h"
#include "document/objects/drawings/image_object.h"
#include "document/objects/drawings/text_box_object.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Dessin = CDocObjetFlottant;
using ElementImage = CDocElementImageVM;
using Zone = CDocElementZoneDeTexteVM;

// Given first to both Membres tables below, as the flags of their entries. No entry here replaces
// them with Drapeaux.
constexpr uint64_t kDrapeaux = 0x48081EB200010;

// Takes the base CDocObjetFlottant, so one reader serves both the image and the text box. Laquelle
// chooses the property, here the wrapping or the stacking order.
template <EProprieteObjet Laquelle>
int32_t nGetEntier(Dessin& dessin) {
    return dessin.nGetEntier(Laquelle);
}

// The range is checked on the way in, and SetEntier receives erreur so that it can still report a
// failure of its own.
void SetOrdrePile(Dessin& dessin, TDans<int32_t, plage::kOrdrePile> ordre, CXError& erreur) {
    dessin.SetEntier(EProprieteObjet::OrdrePile, ordre, erreur);
}

// The wrapping is read through the general nGetEntier but written through a method of its own,
// unlike the stacking order, which uses SetEntier. Routing it through SetEntier would skip
// whatever SetHabillage does beyond storing a number.
void SetHabillage(Dessin& dessin, TDans<int32_t, plage::kHabillage> mode, CXError& erreur) {
    dessin.SetHabillage(mode, erreur);
}

// A name and a linked file are attributes of the file.
constexpr auto kEcritFichier = Par<TTexte<ECaracteresTexte::Fichier>, &ElementImage::SetFichier>;
constexpr auto kEcritNom = Par<TTexte<ECaracteresTexte::Fichier>, &Zone::SetNom>;

// The range is a template argument beside the property, so the bounds are fixed with each entry.
// Taille and Decalage fill it in, which keeps the two kinds of length from being given each
// other's limits.
template <EProprieteObjet Laquelle, STPlage Plage>
consteval auto Longueur(uint32_t id, uint32_t hachage) {
    return Propriete<kReel, [](Dessin& dessin) { return dessin.dGetLongueur(Laquelle); },
                     [](Dessin& dessin, TDans<double, Plage> valeur, CXError& erreur) {
                         dessin.SetLongueur(Laquelle, valeur, erreur);
                     }>(id, hachage);
}

// Binds width and height to plage::kTailleDessin, for both kinds of drawing.
template <EProprieteObjet Laquelle>
consteval auto Taille(uint32_t id, uint32_t hachage) {
    return Longueur<Laquelle, plage::kTailleDessin>(id, hachage);
}

// Used for the offsets and also for the four inner margins of the text box, 655 to 658. Changing
// plage::kDecalageDessin therefore moves the limits of the margins too.
template <EProprieteObjet Laquelle>
consteval auto Decalage(uint32_t id, uint32_t hachage) {
    return Longueur<Laquelle, plage::kDecalageDessin>(id, hachage);
}

// The picture goes through the methods of ElementImage, while wrapping, sizes, offsets and
// stacking order use the shared helpers on the base.
constexpr auto kProprietesImage =
    Membres(kDrapeaux,  //
            Propriete<kImage, &ElementImage::pclGetImage, &ElementImage::SetImage>(552, 0x9CE785E2),
            Propriete<kEntier, nGetEntier<EProprieteObjet::Habillage>, SetHabillage>(553, 0x3A29B0BE),
            Taille<EProprieteObjet::Largeur>(554, 0x7B9CF097),      //
            Taille<EProprieteObjet::Hauteur>(555, 0x47F16803),      //
            Decalage<EProprieteObjet::DecalageH>(556, 0x0002B5FD),  //
            Decalage<EProprieteObjet::DecalageV>(557, 0x0002B5FE),
            Propriete<kEntier, nGetEntier<EProprieteObjet::OrdrePile>, SetOrdrePile>(558, 0x1BFE3481),
            Propriete<kChaineSysteme, &ElementImage::sGetFichier, kEcritFichier>(559, 0x608CE010));

// The members shared with the image keep its second numbers but have their own ids: the width is
// 554 there and 648 here, both with 0x7B9CF097. Content, fill and line have no writer, so they are
// changed through the object returned.
constexpr auto kProprietesZone =
    Membres(kDrapeaux,  //
            Propriete<kChaineUnicode, &Zone::sGetNom, kEcritNom>(646, 0xF8900E39),
            Propriete<kEntier, nGetEntier<EProprieteObjet::Habillage>, SetHabillage>(647, 0x3A29B0BE),
            Taille<EProprieteObjet::Largeur>(648, 0x7B9CF097),      //
            Taille<EProprieteObjet::Hauteur>(649, 0x47F16803),      //
            Decalage<EProprieteObjet::DecalageH>(650, 0x0002B5FD),  //
            Decalage<EProprieteObjet::DecalageV>(651, 0x0002B5FE),
            Propriete<Objet(DocFragment), &Zone::piGetContenu>(652, 0xE737C4A1),
            Propriete<Objet(Fond), &Zone::piGetFond>(653, 0x7C84CC6C),    //
            Propriete<Objet(Trait), &Zone::piGetTrait>(654, 0x0E1D1FC9),  //
            Decalage<EProprieteObjet::MargeGauche>(655, 0xF4BD3DBD),      //
            Decalage<EProprieteObjet::MargeDroite>(656, 0x8A0F8513),      //
            Decalage<EProprieteObjet::MargeHaute>(657, 0xF450A214),       //
            Decalage<EProprieteObjet::MargeBasse>(658, 0x84407C8D),
            Propriete<kEntier, nGetEntier<EProprieteObjet::OrdrePile>, SetOrdrePile>(659, 0x1BFE3481));

constexpr std::array kTypes{
    Type<ETypeModele::DocElementImage>(
        {.constructeurs = kConstructeurDe<ElementImage>, .proprietes = kProprietesImage}),
    Type<ETypeModele::DocElementZoneDeTexte>({.constructeurs = kConstructeurDe<Zone>, .proprietes = kProprietesZone}),
};

}  // namespace

// The one name that leaves the unnamed namespace: extern overrides the internal linkage that
// constexpr would give it.
extern constexpr STFamille kFamilleDessins{.types = kTypes};

}  // namespace zo::liaison
