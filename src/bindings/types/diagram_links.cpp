// bindings/types/diagram_links.cpp: diagLien, its ends and passage points, and the anchor points of shapes.
#include "bindings/frame.h"
#include "bindings/types/diagram_members.h"
#include "diagram/links/language_collections.h"
#include "diagram/links/link.h"
#include "runtime/errors/error.h"

namespace zo::liaison {
namespace {

using enum ETypeUtilise;
using Ancre = CDiagPointDAttache;
using Extremite = CDiagExtremite;
using Passage = CDiagPointDePassage;

constexpr auto kX = &CPointF::x, kY = &CPointF::y;

template <double CPointF::*Axe>
CPointF Avec(CPointF point, double valeur) {
    point.*Axe = valeur;
    return point;
}

template <class Point, double CPointF::*Axe>
double dGetPosition(Point& point) {
    return point.GetPosition().*Axe;
}

template <double CPointF::*Axe>
double dGetPourcent(Ancre& ancre) {
    return ancre.GetPositionPourcent().*Axe;
}

template <double CPointF::*Axe>
void SetPourcent(Ancre& ancre, double pourcent) {
    ancre.ModifiePositionPourcent(Avec<Axe>(ancre.GetPositionPourcent(), pourcent));
}

/// The side of the point's element along that axis; 0 without an element.
template <double CPointF::*Axe>
double dCote(const Ancre& ancre) {
    const CRectF boite = ancre.pclGetElement() ? ancre.pclGetElement()->BoiteStockee() : CRectF{};
    return CPointF{boite.largeur, boite.hauteur}.*Axe;
}

/// No percentage of a side of no length gives a distance, so the setter then does nothing.
template <double CPointF::*Axe>
void SetDistance(Ancre& ancre, double distance) {
    if (const double cote = dCote<Axe>(ancre); cote != 0) SetPourcent<Axe>(ancre, distance * 100 / cote);
}

/// From the element's top left corner.
template <double CPointF::*Axe>
consteval auto Distance(uint32_t id, uint32_t hachage) {
    return Propriete<kReel, [](Ancre& ancre) { return dCote<Axe>(ancre) * dGetPourcent<Axe>(ancre) / 100; },
                     Dans<plage::kPlaceAncre, SetDistance<Axe>>>(id, hachage);
}

constexpr auto kProprietesAncre = Membres(
    kDrapeauxDiagramme,                                                                                         //
    Propriete<Objet(DiagForme), &Ancre::pclGetElementLangage>(836, 0x0D1E6C5E), Distance<kX>(837, 0x0002B5FD),  //
    Distance<kY>(838, 0x0002B5FE),                                                                              //
    Propriete<kReel, dGetPourcent<kX>, Dans<plage::kPlaceAncre, SetPourcent<kX>>>(839, 0x3F127FBA),
    Propriete<kReel, dGetPourcent<kY>, Dans<plage::kPlaceAncre, SetPourcent<kY>>>(840, 0x7005DD1B));
constexpr auto kAncres = Membres(0x48081EB200018, Enumerateur<Objet(DiagPointDAttache), ItemsDe>(853, 0xE8513D6D));

Ref<CCollectionPointsDePassageVM> pclPointsDePassage(CDiagLien& lien) {
    return Cree<CCollectionPointsDePassageVM>(lien.CreeCollectionPointsDePassage());
}

constexpr auto kProprietesLien =
    Membres(kDrapeauxDiagramme,  //
            Propriete<Objet(DiagExtremite), &CDiagLien::Debut>(842, 0xAB8B6805),
            Propriete<Objet(DiagExtremite), &CDiagLien::Fin>(843, 0x548565F3),
            Propriete<kEntier, &CDiagLien::eGetModeRoutage, &CDiagLien::ModifieModeRoutage>(844, 0x6A5FED7C),
            Propriete<Objet(CollectionDiagPointDePassage), pclPointsDePassage>(845, 0x4493A97C));

/// An end only exists as a part of its link.
Ref<IElementVM> piRefuseExtremite(CXError& erreur) {
    erreur.SetErreur(EErreur::DiagrammeInvalide);
    return nullptr;
}

constexpr std::array kConstructeurExtremite{Constructeur<piRefuseExtremite>()};
constexpr auto kProprietesExtremite =
    Membres(kDrapeauxDiagramme,  //
            Propriete<Objet(DiagPointDAttache), &Extremite::pclCreePointDAttacheAttente>(847, 0xE8513D6D),
            Propriete<kReel, dGetPosition<Extremite, kX>, &Extremite::bModifieX>(848, 0x0002B5FD),
            Propriete<kReel, dGetPosition<Extremite, kY>, &Extremite::bModifieY>(849, 0x0002B5FE),
            Propriete<kEntier, &Extremite::eGetStyle, &Extremite::ModifieStyle>(850, 0xAB8D588B),
            Propriete<kEntier, &Extremite::eGetModeAttache, &Extremite::ModifieModeAttache>(851, 0x66EAC5E7));

/// A place that would stretch the link's box beyond every number is refused as one outside the range.
template <double CPointF::*Axe>
void Deplace(Passage& point, TDans<double, plage::kPlaceDiagramme> valeur, CXError& erreur) {
    if (!point.bDeplace(Avec<Axe>(point.GetPosition(), valeur)))
        erreur.SetErreur(EErreur::ValeurInvalide, valeur.valeur);
}

constexpr auto kProprietesPassage = Membres(kDrapeauxDiagramme,  //
                                            Propriete<Objet(DiagLien), &Passage::pclGetLien>(855, 0x7C87FC0D),
                                            Propriete<kReel, dGetPosition<Passage, kX>, Deplace<kX>>(856, 0x0002B5FD),
                                            Propriete<kReel, dGetPosition<Passage, kY>, Deplace<kY>>(857, 0x0002B5FE));
constexpr auto kPassages =
    Membres(kDrapeauxDiagramme, Enumerateur<Objet(DiagPointDePassage), ItemsDe>(859, 0x4493A97C));

constexpr std::array kTypes{
    Type<ETypeModele::DiagPointDAttache>({.constructeurs = kConstructeurDe<Ancre>, .proprietes = kProprietesAncre}),
    Type<ETypeModele::DiagLien>({.constructeurs = kConstructeurDe<CDiagLien>, .proprietes = kProprietesLien}),
    Type<ETypeModele::DiagExtremite>({.constructeurs = kConstructeurExtremite, .proprietes = kProprietesExtremite}),
    Type<ETypeModele::CollectionDiagPointDAttache>({.constructeurs = kConstructeurNul, .enumerateurs = kAncres}),
    Type<ETypeModele::DiagPointDePassage>(
        {.constructeurs = kConstructeurDe<Passage>, .proprietes = kProprietesPassage}),
    // Its record names diagForme as its base, though it is no shape: the members that it inherits answer zeros. An
    // assignment through the record changes nothing; the object's own copy empties the list, as anchor points do.
    Type<ETypeModele::CollectionDiagPointDePassage>(
        {.constructeurs = kConstructeurNul, .enumerateurs = kPassages, .copie = CopieNulle}),
};

}  // namespace

extern constexpr STFamille kFamilleLiensDiagramme{.types = kTypes};

}  // namespace zo::liaison
