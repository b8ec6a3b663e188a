// ooxml/drawingml/fills/fill.cpp: the tables of the fills, and what each does to a pen and a brush.
#include "ooxml/drawingml/fills/fill.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ooxml/drawingml/colours/colour_transform.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/objects/picture_fill.h"
#include "ooxml/tree/tables.h"

namespace zo {
namespace {

constexpr STEnfant kMembresLigne[] = {
    Liste<CElementA_noFill>("a:noFill"),
    Liste<CElementA_solidFill>("a:solidFill"),
    Liste<CElementA_gradFill>("a:gradFill"),
    Liste<CElementA_pattFill>("a:pattFill"),
};
constexpr STEnfant kMembres[] = {
    Famille(kRemplissagesLigne),
    Liste<CElementA_blipFill>("a:blipFill"),
    Liste<CElementA_grpFill>("a:grpFill"),
};

constexpr STEnfant kEnfantsPlein[] = {Choix<&CElementA_solidFill::couleur>(kChoixCouleur)};

constexpr STAttribut kAttributsArret[] = {Attribut<&CElementA_gs::position, kPourcentage>("pos")};
constexpr STEnfant kEnfantsArret[] = {Choix<&CElementA_gs::couleur>(kChoixCouleur)};
constexpr STEnfant kEnfantsArrets[] = {Liste<CElementA_gs>("a:gs")};
constexpr STEnfant kEnfantsDegrade[] = {Emplacement<&CElementA_gradFill::arrets>("a:gsLst")};

/// A pattern that the file did not name is not written: an empty name is none that the format has.
constexpr STAttribut kAttributsMotif[] = {Attribut<&CElementA_pattFill::motif>("prst").SiNonVide()};
constexpr STEnfant kEnfantsMotif[] = {
    Emplacement<&CElementA_pattFill::premierPlan, ETypeElement::A_fgClr>("a:fgClr"),
    Emplacement<&CElementA_pattFill::arrierePlan, ETypeElement::A_bgClr>("a:bgClr"),
};

}  // namespace

const FamilleEnfants kRemplissages = kMembres, kRemplissagesLigne = kMembresLigne;

const STSchema CElementA_solidFill::kSchema{.enfants = kEnfantsPlein};
const STSchema CElementA_gs::kSchema{.attributs = kAttributsArret, .enfants = kEnfantsArret};
const STSchema CElementA_gsLst::kSchema{.enfants = kEnfantsArrets};
const STSchema CElementA_gradFill::kSchema{.enfants = kEnfantsDegrade};
const STSchema CElementA_pattFill::kSchema{.attributs = kAttributsMotif, .enfants = kEnfantsMotif};

void CElementA_noFill::vAppliqueRemplissageAuStylo(STDescTrait& description, const CChoixCouleur*) const {
    description.stylo.style = EStyleTrait::Aucun;
    description.stylo.opacite = 0;
    description.bSansContour = true;
}

void CElementA_noFill::vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF&,
                                                     const CChoixCouleur*) const {
    description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(kCouleurNoire, 0);
    description.bSansRemplissage = true;
}

void CElementA_solidFill::vAppliqueRemplissageAuStylo(STDescTrait& description, const CChoixCouleur* substitut) const {
    const STCouleurRVBA resolue = ResoutCouleurDrawingML(couleur.get(), substitut);
    CStylo& stylo = description.stylo;
    stylo.couleur = resolue.Couleur();
    stylo.opacite = resolue.alpha;
    // The theme's style, applied before, may have had no line.
    if (stylo.style == EStyleTrait::Aucun) stylo.style = EStyleTrait::Plein;
    description.bSansContour = false;
}

namespace {

constexpr ETypeElement kTransformationsAlpha[] = {ETypeElement::A_alpha, ETypeElement::A_alphaOff,
                                                  ETypeElement::A_alphaMod};

/// The per cent of the one alpha transform of `choix`, when it is a plain a:alpha that gives `octet`.
std::optional<float> PourcentageAlphaDonnant(const CChoixCouleur* choix, uint8_t octet) {
    const CTransformationCouleur* seule = nullptr;
    for (size_t i = 0; choix && i < choix->nGetNombreEnfants(); ++i) {
        const auto* transformation = choix->Enfant(i).pclEn<CTransformationCouleur>();
        if (!transformation || std::ranges::find(kTransformationsAlpha, transformation->nGetTypeElement()) ==
                                   std::end(kTransformationsAlpha))
            continue;
        if (seule || transformation->nGetTypeElement() != ETypeElement::A_alpha) return std::nullopt;
        seule = transformation;
    }
    constexpr double kPourCent = 100;
    if (!seule || nOctetDepuisFraction(seule->pourcentage / kPourCent) != octet) return std::nullopt;
    return seule->pourcentage;
}

}  // namespace

void CElementA_solidFill::vSetCouleurRemplissage(STCouleurRVBA nouvelle) {
    SetCouleurRemplissage(nouvelle, couleur.get());
}

void CElementA_solidFill::SetCouleurRemplissage(STCouleurRVBA nouvelle, const CChoixCouleur* ancienne) {
    // An alpha that already gives the byte is written back as it was read: 50% is the byte 128, which is 50.2% again.
    const std::optional<float> gardee = PourcentageAlphaDonnant(ancienne, nouvelle.alpha);
    if (!couleur) pclPlace(couleur, pclCree<CElementA_srgbClr>());
    couleur->vSetCouleur(nouvelle);
    // The alpha asked for replaces whatever the transforms made of it.
    for (const ETypeElement type : kTransformationsAlpha) {
        while (couleur->pclRetireEnfantParType(type)) continue;
    }
    if (nouvelle.alpha == kOpaque) return;
    auto alpha = couleur->pclCree<CTransformationCouleur>(ETypeElement::A_alpha);
    // To the hundredth of a per cent, which tells every byte apart and which a Strict part takes as it is: 128 in 255
    // is 50.2%, where 50.196% is no value of that attribute.
    constexpr double kCentiemesParFraction = 100 * 100, kCentiemesParPourcent = 100;
    const double centiemes = std::round(dFractionDepuisOctet(nouvelle.alpha) * kCentiemesParFraction);
    alpha->pourcentage = gardee.value_or(static_cast<float>(centiemes / kCentiemesParPourcent));
    couleur->AjouteEnFin(std::move(alpha));
}

void CElementA_solidFill::vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF&,
                                                        const CChoixCouleur* substitut) const {
    const STCouleurRVBA resolue = ResoutCouleurDrawingML(couleur.get(), substitut);
    description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(resolue.Couleur(), resolue.alpha);
    description.bSansRemplissage = false;
}

void CElementA_gsLst::AjouteArretsDegrade(STDescTrait& description, const CChoixCouleur* substitut) const {
    for (const CElementA_gs* arret : ListeEnfantsParType<CElementA_gs>()) {
        const STCouleurRVBA resolue = ResoutCouleurDrawingML(arret->couleur.get(), substitut);
        description.brosse.arrets.push_back({arret->position, resolue.Couleur(), resolue.alpha});
    }
}

void CElementA_gradFill::vAppliqueRemplissageALaBrosse(STDescTrait& description, const CRectF& boite,
                                                       const CChoixCouleur* substitut) const {
    if (!arrets) return;
    description.brosse = {.genre = EGenreBrosseGenerique::DegradeLineaire,
                          .debut = {boite.x, boite.y},
                          .fin = {boite.x + boite.largeur, boite.y}};
    description.bSansRemplissage = false;
    arrets->AjouteArretsDegrade(description, substitut);
}

}  // namespace zo
