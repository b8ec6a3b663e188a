// ooxml/drawingml/vml/vml_placement.cpp: the size, position and wrapping of a VML shape, which its style holds.
#include "ooxml/drawingml/objects/transform.h"
#include "ooxml/drawingml/vml/vml_shape.h"
#include "ooxml/package/package.h"
#include "ooxml/values/vocabulary.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr float kPointsParMicron = 0.002835f;

constexpr std::string_view kOrdreZ = "z-index";
constexpr std::string_view kOrdreDerriere = "-251658752";
constexpr std::string_view kOrdreDevant = "251658240";
/// Without it a shape stands in the line, whatever its wrap and its z-index say, for any reader that lays out VML.
constexpr std::string_view kPosition = "position";
constexpr std::string_view kPositionFlottante = "absolute";

/// A property whose value is a word. Its vocabulary, in lower case, says what an unknown or absent word means. The
/// words are CSS keywords, which ignore ASCII case as the names of the properties do.
template <class Code, size_t N>
struct STProprieteMot {
    std::string_view nom;
    STVocabulaire<Code, N> mots;

    Code Lit(const CStyleCSSForme& style) const {
        return *mots.CodeDe(sMinusculesASCII(style.szGetProprieteStyle(nom).value_or("")));
    }
    void Ecrit(CStyleCSSForme& style, Code code) const {
        if (const TexteAttribut mot = mots.MotDe(code)) style.SetProprieteStyle(nom, *mot);
    }
};

constexpr STProprieteMot kReferenceH{
    "mso-position-horizontal-relative",
    Vocabulaire(EReferenceH::Marge, {"margin", "page", "text", "char", "left-margin-area", "right-margin-area",
                                     "inner-margin-area", "outer-margin-area"})
        .LuSinon(EReferenceH::Colonne)};
constexpr STProprieteMot kReferenceV{
    "mso-position-vertical-relative",
    Vocabulaire(EReferenceV::Marge, {"margin", "page", "text", "line", "top-margin-area", "bottom-margin-area",
                                     "inner-margin-area", "outer-margin-area"})
        .LuSinon(EReferenceV::Paragraphe)};
constexpr STProprieteMot kAlignementH{
    "mso-position-horizontal",
    Vocabulaire(EAlignementH::Gauche, {"left", "right", "center", "inside", "outside", "absolute"})
        .Sinon(EAlignementH::Absolu)};
constexpr STProprieteMot kAlignementV{
    "mso-position-vertical",
    Vocabulaire(EAlignementV::Haut, {"top", "bottom", "center", "inside", "outside", "absolute"})
        .Sinon(EAlignementV::Absolu)};

std::string sIdentifiantTire(CPaquetDocx& paquet) {
    return "_x0000_s" + std::to_string(paquet.IdentifiantsDessin().NouvelIdentifiantDessin());
}

}  // namespace

std::string CFormeVML::sNouvelIdentifiant(CPaquetDocx& paquet, std::set<std::string>& pris) {
    std::string nouveau = sIdentifiantTire(paquet);
    while (!pris.insert(sMinusculesASCII(nouveau)).second) {
        std::string suivant = sIdentifiantTire(paquet);
        if (suivant == nouveau) break;  // The package has no number left, and hands out the same one again.
        nouveau = std::move(suivant);
    }
    return nouveau;
}

void CFormeVML::RenouvelleIdentifiant() {
    if (CPaquetDocx* paquet = pclGetPaquet(); paquet && !id.empty()) PrendIdentifiant(sIdentifiantTire(*paquet));
}

void CFormeVML::PrendIdentifiant(std::string nouveau) {
    const std::string ancien = std::exchange(id, std::move(nouveau));
    // An embedded object names the shape that shows it by ShapeID (o:OLEObject) or w:shapeId (w:objectEmbed,
    // w:objectLink), a control (w:control) by w:shapeid; each stands beside it, in a w:object or a w:pict. A name is
    // the id exactly, as the file reads it; only the choice of a new id looks past case (`sNouvelIdentifiant`), so
    // that no two shapes have ids that differ in case alone.
    CElementOOXML* parent = pclGetParent();
    if (!parent || (!parent->pclEn<CElementW_object>() && !parent->pclEn<CElementW_pict>())) return;
    for (const ElementPossede& enfant : parent->Enfants()) {
        auto* conteneur = enfant->pclEn<CConteneurOOXML>();
        if (!conteneur || conteneur == this) continue;
        for (const STNom nom : {STNom("ShapeID"), STNom("w:shapeId"), STNom("w:shapeid")}) {
            bool bNomme = false;
            conteneur->AttributsConserves().PourChaque(
                [&](const STAttributXML& attribut) { bNomme |= attribut.nom == nom && attribut.valeur == ancien; });
            if (bNomme) conteneur->AttributsConserves().Definit(nom, id);
        }
    }
}

int32_t CFormeVML::nLongueur(std::string_view propriete) const {
    return nLitLongueurVML(style.szGetProprieteStyle(propriete).value_or(""));
}

void CFormeVML::SetLongueur(std::string_view propriete, int32_t microns) {
    style.SetStyleMesurePoints(propriete, microns * static_cast<double>(kPointsParMicron));
}

CXRect CFormeVML::GetRectangleForme(const CXRect& cadre) const {
    const CXRect large = style.szGetProprieteStyle("width") ? AvecLargeur(cadre, nGetLargeur()) : cadre;
    return style.szGetProprieteStyle("height") ? AvecHauteur(large, nGetHauteur()) : large;
}

EModeHabillage CFormeVML::nGetModeHabillage() const {
    const auto* habillage = pclChercheEnfant<CElementW10_wrap>();
    if (habillage && habillage->mode && *habillage->mode != CElementW10_wrap::kSelonOrdreZ) return *habillage->mode;
    const std::string_view ordre = style.szGetProprieteStyle(kOrdreZ).value_or("");
    if (ordre.empty()) return EModeHabillage::EnLigne;
    return LitEntier(ordre).value_or(0) < 0 ? EModeHabillage::DerriereTexte : EModeHabillage::DevantTexte;
}

void CFormeVML::SetModeHabillage(EModeHabillage mode) {
    using enum EModeHabillage;
    const bool bSelonOrdreZ = mode == DerriereTexte || mode == DevantTexte;
    auto* habillage = pclChercheEnfant<CElementW10_wrap>();
    if (!habillage) {
        habillage = &AjouteEnFin(std::make_unique<CElementW10_wrap>());
        habillage->cote = ECoteHabillage::LesDeux;
    }
    habillage->mode = bSelonOrdreZ ? CElementW10_wrap::kSelonOrdreZ : mode;
    if (mode != EnLigne) {
        style.SetProprieteStyle(kPosition, kPositionFlottante);
        if (bSelonOrdreZ) style.SetProprieteStyle(kOrdreZ, mode == DerriereTexte ? kOrdreDerriere : kOrdreDevant);
        return;
    }
    // No wrap type is written for it, so a z-index would make it float again when it is next read.
    style.RetireProprieteStyle(kOrdreZ);
    if (bEgalSansCasseASCII(style.szGetProprieteStyle(kPosition).value_or(""), kPositionFlottante))
        style.RetireProprieteStyle(kPosition);
}

ECoteHabillage CFormeVML::nGetCoteHabillage() const {
    const auto* habillage = pclChercheEnfant<CElementW10_wrap>();
    return habillage ? habillage->cote.value_or(ECoteHabillage::LesDeux) : ECoteHabillage::LesDeux;
}

EReferenceH CFormeVML::nGetReferenceH() const {
    return kReferenceH.Lit(style);
}

EReferenceV CFormeVML::nGetReferenceV() const {
    return kReferenceV.Lit(style);
}

EAlignementH CFormeVML::nGetAlignementH() const {
    return kAlignementH.Lit(style);
}

EAlignementV CFormeVML::nGetAlignementV() const {
    return kAlignementV.Lit(style);
}

void CFormeVML::SetReferenceH(EReferenceH reference) {
    kReferenceH.Ecrit(style, reference);
}

void CFormeVML::SetReferenceV(EReferenceV reference) {
    kReferenceV.Ecrit(style, reference);
}

void CFormeVML::SetAlignementH(EAlignementH alignement) {
    kAlignementH.Ecrit(style, alignement);
}

void CFormeVML::SetAlignementV(EAlignementV alignement) {
    kAlignementV.Ecrit(style, alignement);
}

}  // namespace zo
