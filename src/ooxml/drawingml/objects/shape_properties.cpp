// ooxml/drawingml/objects/shape_properties.cpp: describing a shape for the painter, and changing it with a way back.
#include "ooxml/drawingml/objects/shape_properties.h"

#include "ooxml/drawingml/fills/line.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/fills/style_reference.h"
#include "ooxml/drawingml/geometry/preset_shapes.h"
#include "ooxml/drawingml/objects/default_content.h"
#include "ooxml/drawingml/objects/shape.h"
#include "ooxml/tree/tables.h"
#include "runtime/restore_list.h"

namespace zo {
namespace {

constexpr STCouleurRVBA kSansCouleur{.alpha = 0};

constexpr STAttribut kAttributsGeometrie[] = {Attribut<&CElementA_prstGeom::forme>("prst")};
constexpr STEnfant kEnfantsGeometrie[] = {Emplacement<&CElementA_prstGeom::ajustements>("a:avLst")};

constexpr STEnfant kEnfantsForme[] = {
    Emplacement<&CProprietesForme::transformation>("a:xfrm"),
    // A shape's properties hold one geometry in a valid file. Beside a custom one, which is the one drawn, the preset
    // is not written.
    Emplacement<&CProprietesForme::geometriePredefinie>("a:prstGeom").Si<&CProprietesForme::bEstPredefinie>(),
    Emplacement<&CProprietesForme::geometrieLibre>("a:custGeom"),
    Choix<&CProprietesForme::remplissage>(kRemplissages),
    Emplacement<&CProprietesForme::ligne>("a:ln"),
};

constexpr STEnfant kEnfantsGroupe[] = {
    Emplacement<&CElementWpg_grpSpPr::transformation>("a:xfrm"),
    Choix<&CElementWpg_grpSpPr::remplissage>(kRemplissages),
};

/// Nothing is drawn until a style, a fill or a line says so.
void Efface(STDescTrait& description) {
    description.stylo.opacite = 0;
    description.stylo.SetEpaisseur(0);
    description.stylo.visible = 1;
    description.stylo.extremite = EExtremiteTrait::Carree;
    description.brosse = CBrosseGenerique::CBrosseGeneriqueCouleur(kCouleurNoire, 0);
}

const CElementWps_style* pclStyleDe(const CProprietesForme& proprietes) {
    const auto* forme = proprietes.pclGetParent() ? proprietes.pclGetParent()->pclEn<CElementWps_wsp>() : nullptr;
    return forme ? forme->style.get() : nullptr;
}

/// The shape's style gives it a line, which its own line need only override. A reference to a line that the theme
/// lacks gives none: the shape's own line must then have a colour and a width of its own, or it is not drawn.
bool bStyleDonneLigne(const CProprietesForme& proprietes) {
    const CElementWps_style* style = pclStyleDe(proprietes);
    return style && style->ligne && style->ligne->pclGetStyleLigne();
}

/// The same for a fill: a shape without one of its own shows the style's.
bool bStyleDonneRemplissage(const CProprietesForme& proprietes) {
    const CElementWps_style* style = pclStyleDe(proprietes);
    return style && style->remplissage && style->remplissage->pclGetStyleRemplissage();
}

/// Whether the shape is drawn with a line, its style's or its own.
bool bMontreLigne(const CProprietesForme& proprietes) {
    STDescTrait description;
    Efface(description);
    const CElementWps_style* style = pclStyleDe(proprietes);
    if (style && style->ligne) style->ligne->AppliqueStyleLigne(description);
    if (proprietes.ligne) proprietes.ligne->AppliqueLigneAuStylo(description);
    return description.stylo.opacite != 0;
}

std::unique_ptr<CElementA_ln> pclCopieLigne(CProprietesForme& proprietes) {
    return proprietes.ligne ? Transtype<CElementA_ln>(proprietes.ligne->pclClone(&proprietes))
                            : std::make_unique<CElementA_ln>();
}

}  // namespace

const STSchema CElementA_prstGeom::kSchema{.attributs = kAttributsGeometrie, .enfants = kEnfantsGeometrie};
const STSchema CProprietesForme::kSchema{.enfants = kEnfantsForme, .bDeplieAlternatives = true};
const STSchema CElementWpg_grpSpPr::kSchema{.enfants = kEnfantsGroupe, .bDeplieAlternatives = true};

void CElementA_prstGeom::vCreeContenuParDefaut() {
    forme = "rect";
    pclPlace(ajustements, nullptr);
}

void CProprietesForme::vCreeContenuParDefaut() {
    Assure(geometriePredefinie).vCreeContenuParDefaut();
}

void CProprietesForme::DefinitXfrm(CXPoint origine, CXSize taille) {
    CElementA_xfrm& place = Assure(transformation);
    place.pclPlace(place.origine, nullptr);
    place.pclPlace(place.etendue, nullptr);
    if (origine != CXPoint()) {
        place.Assure(place.origine).x = nMicronsVersEmu(origine.x);
        place.origine->y = nMicronsVersEmu(origine.y);
    }
    if (taille != CXSize()) {
        place.Assure(place.etendue).cx = nMicronsVersEmu(taille.largeur);
        place.etendue->cy = nMicronsVersEmu(taille.hauteur);
    }
    Assure(geometriePredefinie).vCreeContenuParDefaut();
}

CXRect CProprietesForme::GetRectangleForme(const CXRect& cadre) const {
    return transformation ? transformation->Place(cadre) : cadre;
}

void CProprietesForme::ConstruitDessin(STDescTrait& description, CSizeF taille) const {
    const CElementA_prstGeom* predefinie = geometrieLibre ? nullptr : geometriePredefinie.get();
    const CElementA_custGeom* geometrie =
        predefinie ? pclChercheFormePredefinie(predefinie->forme) : geometrieLibre.get();
    if (!geometrie) return;

    const CElementWps_style* style = pclStyleDe(*this);
    const CRectF boite{0, 0, taille.largeur, taille.hauteur};
    Efface(description);
    if (style && style->remplissage) style->remplissage->AppliqueStyleRemplissage(description, boite);
    if (remplissage) remplissage->vAppliqueRemplissageALaBrosse(description, boite, nullptr);
    if (style && style->ligne) style->ligne->AppliqueStyleLigne(description);
    if (ligne) ligne->AppliqueLigneAuStylo(description);
    geometrie->ConstruitCheminsGeometrie(description, predefinie ? predefinie->ajustements.get() : nullptr, taille);
}

Ref<IRestauration> CProprietesForme::Remplace(CEmplacement& emplacement, ElementPossede nouveau) {
    // The record is made first: one that memory runs out for leaves the former element in place, not destroyed.
    auto ancien = std::make_shared<ElementPossede>();
    Ref<IRestauration> restauration = CreeRestauration(
        *this, [&emplacement, ancien](CElementOOXML& parent) { parent.pclPlace(emplacement, std::move(*ancien)); });
    *ancien = pclPlace(emplacement, std::move(nouveau));
    return restauration;
}

CXString CProprietesForme::sGetFormePredefinie() const {
    return geometriePredefinie ? CXString::CXStringDepuisUTF8(geometriePredefinie->forme) : CXString();
}

// A name that no preset of the library defines is kept as given: a copy of a drawing carries the name that its file
// held, which another producer may know, and a drawing whose preset is unknown is drawn as nothing.
Ref<IRestauration> CProprietesForme::SetFormePredefinie(std::u16string_view nom) {
    if (!geometriePredefinie && nom.empty()) return nullptr;
    auto nouvelle = geometriePredefinie ? Transtype<CElementA_prstGeom>(geometriePredefinie->pclClone(this))
                                        : pclCree<CElementA_prstGeom>();
    nouvelle->forme = sVersUTF8(nom);
    if (nom.empty()) nouvelle->vCreeContenuParDefaut();
    return Remplace(geometriePredefinie, std::move(nouvelle));
}

STCouleurRVBA CProprietesForme::GetCouleurFond() const {
    const auto* uni = remplissage ? remplissage->pclEn<CElementA_solidFill>() : nullptr;
    return uni ? ResoutCouleurDrawingML(uni->couleur.get()) : kSansCouleur;
}

Ref<IRestauration> CProprietesForme::SetCouleurFond(STCouleurRVBA couleur) {
    const auto* ancien = remplissage ? remplissage->pclEn<CElementA_solidFill>() : nullptr;
    auto uni = pclCree<CElementA_solidFill>();
    uni->SetCouleurRemplissage(couleur, ancien ? ancien->couleur.get() : nullptr);
    return Remplace(remplissage, std::move(uni));
}

// A shape whose style gives it a fill would show that one, in the layout as in every reader of the file, where the
// caller asked for none: it says that it has none. One that shows none already is left as it is.
Ref<IRestauration> CProprietesForme::SupprimeFond() {
    const bool bStyle = bStyleDonneRemplissage(*this);
    if (remplissage ? remplissage->pclEn<CElementA_noFill>() != nullptr : !bStyle) return nullptr;
    return Remplace(remplissage, bStyle ? pclCree<CElementA_noFill>() : nullptr);
}

STDescTrait CProprietesForme::DecritLigne() const {
    STDescTrait description;
    if (ligne) ligne->AppliqueLigneAuStylo(description);
    return description;
}

STCouleurRVBA CProprietesForme::GetCouleurTrait() const {
    if (!ligne) return kSansCouleur;
    const STDescTrait description = DecritLigne();
    return STCouleurRVBA::De(description.stylo.couleur, static_cast<uint8_t>(description.stylo.opacite));
}

int32_t CProprietesForme::nGetEpaisseurTrait() const {
    return ligne ? nTronqueConversion<int32_t>(DecritLigne().stylo.dGetEpaisseur() / kPixelsParMicron) : 0;
}

// A shape whose style gives it a line shows that one until its own hides it. One that shows none is left as it is.
Ref<IRestauration> CProprietesForme::SetCouleurTrait(STCouleurRVBA couleur) {
    if (couleur.alpha == 0 && !bMontreLigne(*this)) return nullptr;
    STDescTrait description = DecritLigne();
    description.stylo.couleur = couleur.Couleur();
    description.stylo.opacite = couleur.alpha;
    auto nouvelle = pclCopieLigne(*this);
    // A line that is hidden, or graded or patterned, would not show the colour: it becomes a plain one.
    if (nouvelle->remplissage && !nouvelle->remplissage->pclEn<CElementA_solidFill>())
        nouvelle->pclPlace(nouvelle->remplissage, nullptr);
    // Only the colour changes: the width stays as it was written, and a line that had none keeps its style's.
    const std::optional<int64_t> largeur = nouvelle->largeur;
    nouvelle->SetLigneDepuisStylo(description.stylo);
    if (largeur || bStyleDonneLigne(*this)) nouvelle->largeur = largeur;

    // A colour that is given by a name takes no value, and transforms would alter the one that was asked for.
    auto* uni = nouvelle->remplissage->pclEn<CElementA_solidFill>();
    if (uni && ResoutCouleurDrawingML(uni->couleur.get()).Couleur() != couleur.Couleur()) {
        const ElementPossede ancienne = uni->pclPlace(uni->couleur, nullptr);
        uni->SetCouleurRemplissage(couleur, ancienne ? ancienne->pclEn<CChoixCouleur>() : nullptr);
    }
    return Remplace(ligne, std::move(nouvelle));
}

Ref<IRestauration> CProprietesForme::SetEpaisseurTrait(int32_t epaisseur) {
    const double pixels = epaisseur * kPixelsParMicron;
    auto nouvelle = pclCopieLigne(*this);
    if (nouvelle->remplissage || bStyleDonneLigne(*this)) {
        nouvelle->largeur = nPixelsVersEmu(pixels);
    } else {
        nouvelle->SetLigneDepuisStylo(CStylo::Plein(kCouleurNoire, pixels));
    }
    return Remplace(ligne, std::move(nouvelle));
}

}  // namespace zo
