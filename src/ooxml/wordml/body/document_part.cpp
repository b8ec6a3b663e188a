// ooxml/wordml/body/document_part.cpp: the children of the document's root.
#include "ooxml/wordml/body/document_part.h"

#include <ranges>

#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/package/package.h"
#include "ooxml/values/color_forms.h"
#include "ooxml/wordml/body/revisions.h"
#include "ooxml/wordml/inline/bookmark.h"

namespace zo {
namespace {

// Finds the body and the page background under the document's root, and answers the package's
// questions about its story and background colour from them. The root may hold several children of
// a kind; reads and edits both go through the getters that take the last, so they meet the same
// element. A part or child that is absent gives null or the automatic colour.
constexpr STAttribut kAttributsBackground[] = {Groupe<&CElementW_background::couleur>(kAttributsCouleur)};
constexpr STEnfant kEnfantsBackground[] = {Liste<CElementW_drawing>("w:drawing")};

constexpr STEnfant kEnfantsDocument[] = {
    Liste<CElementW_background>("w:background"),
    Liste<CElementW_body>("w:body"),
};

// Searching from the end makes the last match win: of two bodies, the second is returned.
template <class T>
T* pclDernierEnfant(const CConteneurOOXML& conteneur) {
    for (const ElementPossede& enfant : conteneur.Enfants() | std::views::reverse) {
        if (T* trouve = enfant->pclEn<T>()) return trouve;
    }
    return nullptr;
}

}  // namespace

const STSchema CElementW_background::kSchema{.attributs = kAttributsBackground, .enfants = kEnfantsBackground};

// The older vector shapes of a background may come before its one drawing, which ends it: those are kept as read, and
// what follows the drawing is dropped.
void CElementW_background::vAjouteEnfant(ElementPossede enfant) {
    // Only children already held are looked at, so the first drawing itself still gets in: of a
    // shape, a drawing and another shape, the first two stay.
    const bool bDessinLu =
        std::ranges::any_of(Enfants(), [](const auto& fils) { return fils->template pclEn<CElementW_drawing>(); });
    if (!bDessinLu) AjouteEnFin(std::move(enfant));
}

// `vApresChargement` comes here too, so a theme colour is resolved on either path.
void CElementW_background::vApresLecture() {
    ResoutCouleurTheme(couleur, *this);
}

const STSchema CPartieDocx_document::kSchema{.enfants = kEnfantsDocument};

CElementW_body* CPartieDocx_document::pclGetCorps() const {
    return pclDernierEnfant<CElementW_body>(*this);
}

CElementW_background* CPartieDocx_document::pclGetFond() const {
    return pclDernierEnfant<CElementW_background>(*this);
}

void CPartieDocx_document::vCreeContenuParDefaut() {
    AjouteDeclarationEspaceNoms(EEspaceNoms::W);
    AjouteDeclarationEspaceNoms(EEspaceNoms::R);
    AjouteEnFin(std::make_unique<CElementW_body>()).vCreeContenuParDefaut();
}

IConteneurHistoire* CPaquetDocx::piGetConteneurHistoire() const {
    const auto* document = pclGetPartie<CPartieDocx_document>();
    return document ? document->pclGetCorps() : nullptr;
}

uint32_t CPaquetDocx::nGetCouleurFond() const {
    const auto* document = pclGetPartie<CPartieDocx_document>();
    const CElementW_background* fond = document ? document->pclGetFond() : nullptr;
    return fond ? fond->couleur.nAffichee() : STCouleurOOXML::kAutomatique;
}

// Does nothing without a document part. The background is fetched again through `pclGetFond` once
// it is sure to exist, so that the colour lands on the one that `nGetCouleurFond` reads.
void CPaquetDocx::SetCouleurFond(uint32_t couleur) {
    auto* document = pclGetPartie<CPartieDocx_document>();
    if (!document) return;
    document->AssureEnfant<CElementW_background>();
    document->pclGetFond()->couleur.SetExplicite(couleur);
}

void CPartieDocx_document::vApresLecture() {
    RenumeroteSignetsLus(*this);
    RetireJumeauxLaisses(*this);
}

}  // namespace zo
