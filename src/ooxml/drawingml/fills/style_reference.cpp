// ooxml/drawingml/fills/style_reference.cpp: what the references of a shape's style find in the theme.
#include "ooxml/drawingml/fills/style_reference.h"

#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/tree/tables.h"
#include "ooxml/values/vocabulary.h"

namespace zo {
namespace {

// Follows the references of a shape's style into the theme of its package. An index finds a line
// or a fill there, which is applied to a description with the reference's own colour as the
// substitute. The font reference instead answers as a character format: `bEstDefini` tells whether
// it has a say in a property, while `GetValeurCaractere` gives a value even when it has none. The
// theme is looked up again at each call, so no result is held between them.
constexpr auto kCollections = Vocabulaire(ECollectionPolices::Majeure, {"major", "minor", "none"});

constexpr STAttribut kAttributsReference[] = {Attribut<&CElementA_lnRef::indice>("idx")};
constexpr STAttribut kAttributsPolice[] = {Attribut<&CElementA_fontRef::collection, kCollections>("idx")};
constexpr STEnfant kEnfantsReference[] = {Choix<&CPorteurCouleur::couleur>(kChoixCouleur)};

// The line, fill and effect references share one class whose element type varies, so each slot has
// to state its type. The font reference has a type of its own and needs none.
constexpr STEnfant kEnfantsStyle[] = {
    Emplacement<&CElementWps_style::ligne, ETypeElement::A_lnRef>("a:lnRef"),
    Emplacement<&CElementWps_style::remplissage, ETypeElement::A_fillRef>("a:fillRef"),
    Emplacement<&CElementWps_style::effet, ETypeElement::A_effectRef>("a:effectRef"),
    Emplacement<&CElementWps_style::police>("a:fontRef"),
};

// Expects a font property, which callers check with `bEstPolice` first: any property without a
// case of its own gives the East Asian font. `PoliceCs` in the major collection gives
// `MajeureBidi`.
EPoliceTheme eReferenceDe(EProprieteCaractere police, bool bMajeure) {
    using enum EPoliceTheme;
    switch (police) {
        case EProprieteCaractere::PoliceAscii: return bMajeure ? MajeureAscii : MineureAscii;
        case EProprieteCaractere::PoliceHAnsi: return bMajeure ? MajeureHAnsi : MineureHAnsi;
        case EProprieteCaractere::PoliceCs: return bMajeure ? MajeureBidi : MineureBidi;
        default: return bMajeure ? MajeureAsieEst : MineureAsieEst;
    }
}

}  // namespace

const STSchema CElementA_lnRef::kSchema{.attributs = kAttributsReference, .enfants = kEnfantsReference};
const STSchema CElementA_fontRef::kSchema{.attributs = kAttributsPolice, .enfants = kEnfantsReference};
const STSchema CElementWps_style::kSchema{.enfants = kEnfantsStyle};

const CElementA_ln* CElementA_lnRef::pclGetStyleLigne() const {
    const CElementA_fmtScheme* formats = pclGetSchemaFormatsTheme(*this);
    return formats ? formats->pclGetStyleLigne(indice) : nullptr;
}

void CElementA_lnRef::AppliqueStyleLigne(STDescTrait& description) const {
    // Without a style at that index the description keeps the pen it had. The substitute is null
    // when the reference has no colour.
    if (const CElementA_ln* style = pclGetStyleLigne()) style->AppliqueLigneAuStylo(description, couleur.get());
}

const CRemplissage* CElementA_lnRef::pclGetStyleRemplissage() const {
    const CElementA_fmtScheme* formats = pclGetSchemaFormatsTheme(*this);
    return formats ? formats->pclGetStyleRemplissage(indice) : nullptr;
}

void CElementA_lnRef::AppliqueStyleRemplissage(STDescTrait& description, const CRectF& boite) const {
    // The index is looked up among the fills because of the method called, not because of the
    // element's name: the class does not check that it is an a:fillRef.
    if (const CRemplissage* style = pclGetStyleRemplissage())
        style->vAppliqueRemplissageALaBrosse(description, boite, couleur.get());
}

std::optional<CXString> CElementA_fontRef::Police(EProprieteCaractere propriete) const {
    const CElementA_fontScheme* polices = pclGetSchemaPolicesTheme(*this);
    // "none" is also the collection of a reference that states no idx, so both give no font, as a
    // package without a font scheme does.
    if (!polices || collection == ECollectionPolices::Aucune) return std::nullopt;
    return polices->GetPoliceTheme(eReferenceDe(propriete, collection == ECollectionPolices::Majeure));
}

bool CElementA_fontRef::bEstDefini(EProprieteCaractere propriete, EPortee) const {
    // An empty name counts as undefined, just like a missing one. The scope is ignored, so the
    // answer is the same for each.
    if (bEstPolice(propriete)) return !Police(propriete).value_or(CXString()).empty();
    return propriete == EProprieteCaractere::Couleur && couleur;
}

ValeurCaractere CElementA_fontRef::GetValeurCaractere(EProprieteCaractere propriete, EPortee) const {
    // A font that the scheme lacks is the default one, as where there is no scheme: an empty name would name no font.
    if (bEstPolice(propriete)) return Police(propriete).value_or(CXString(kPoliceParDefaut));
    switch (propriete) {
        case EProprieteCaractere::Couleur: return ResoutCouleurDrawingML(couleur.get()).Couleur();
        // These have no source in the reference, and `bEstDefini` says no for them. The values
        // only fill the answer; the underline does not follow the text colour.
        case EProprieteCaractere::CouleurSoulignement:
        case EProprieteCaractere::Surlignage: return kCouleurNoire;
        case EProprieteCaractere::Taille: return 0.0;
        case EProprieteCaractere::Langue: return CXString();
        default: return ValeurParDefaut(propriete);
    }
}

}  // namespace zo
