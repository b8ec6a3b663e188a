// ooxml/wordml/definition_parts.cpp: the package's access to its styles, lists, settings and fonts.
#include "ooxml/wordml/definition_parts.h"

#include <new>
#include <vector>

#include "ooxml/package/relationships.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/settings/font_table.h"
#include "ooxml/wordml/settings/settings.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {

void DeclareEspacesNomsUsuels(CPartieOOXML& partie) {
    partie.AjouteDeclarationEspaceNoms(EEspaceNoms::W);
    partie.AjouteDeclarationEspaceNoms(EEspaceNoms::R);
}

namespace {

void OublieSiHistoire(CPartieOOXML& partie) {
    using enum ETypeElement;
    const ETypeElement type = partie.nGetTypeElement();
    if (type == PartieDocument || type == PartieHeader || type == PartieFooter) partie.OublieLongueurs();
}

/// Takes no memory. A part that two relationships lead to is seen twice.
void OublieDepuis(CPartieOOXML& partie, int profondeur) {
    OublieSiHistoire(partie);
    const CPartieDocx_Relations* relations = profondeur > 0 ? partie.pclGetRelations() : nullptr;
    for (size_t i = 0; relations && i < relations->nGetNombreEnfants(); ++i) {
        const auto* relation = relations->Enfant(i).pclEn<CElementOPC_Relationship>();
        if (CPartieOOXML* cible = relation ? relation->pclGetCible() : nullptr) OublieDepuis(*cible, profondeur - 1);
    }
}

}  // namespace

void OublieLongueursDesHistoires(const CPartieOOXML& partie) {
    const CPaquetDocx* paquet = partie.pclGetPaquet();
    if (!paquet || paquet->pclGetPartie(partie.nGetTypeElement()) != &partie) return;
    // While a package is being filled, its definitions come before any story.
    CPartieOOXML* document = paquet->pclGetPartieDocument();
    if (!document || document->Enfants().empty()) return;

    std::vector<CPartieOOXML*> parties;
    try {
        parties = PartiesAtteignables(*document);
    } catch (const std::bad_alloc&) {
        // A definition comes or goes, and its part must not fail for want of memory to list the stories: those that
        // the document leads to, two steps away at most, which is where headers, footers and a glossary's stand.
        return OublieDepuis(*document, 2);
    }
    for (CPartieOOXML* histoire : parties) OublieSiHistoire(*histoire);
}

CPartieDocx_styles* CPaquetDocx::piGetStyles() const {
    return pclGetPartie<CPartieDocx_styles>();
}

CPartieDocx_numbering* CPaquetDocx::piGetNumerotations() const {
    return pclGetPartie<CPartieDocx_numbering>();
}

CPartieDocx_numbering* CPaquetDocx::piGetOuCreeNumerotations() {
    return pclAssurePartie<CPartieDocx_numbering>();
}

CPartieDocx_fontTable* CPaquetDocx::piGetTablePolices() const {
    return pclGetPartie<CPartieDocx_fontTable>();
}

int32_t CPaquetDocx::nGetTabulationDefaut() const {
    const auto* reglages = pclGetPartie<CPartieDocx_settings>();
    return nTwipsVersMicrons(reglages ? reglages->nGetTabulationDefautTwips()
                                      : CElementW_defaultTabStop::kTwipsParDefaut);
}

bool CPaquetDocx::bSuiviRevisions() const {
    const auto* reglages = pclGetPartie<CPartieDocx_settings>();
    return reglages && reglages->bSuiviRevisions();
}

bool CPaquetDocx::bEntetesPairesImpaires() const {
    const auto* reglages = pclGetPartie<CPartieDocx_settings>();
    return reglages && reglages->bEntetesPairesImpaires();
}

void CPaquetDocx::SetEntetesPairesImpaires(bool bActif) {
    auto* reglages = bActif ? pclAssurePartie<CPartieDocx_settings>() : pclGetPartie<CPartieDocx_settings>();
    if (reglages) reglages->SetEntetesPairesImpaires(bActif);
}

}  // namespace zo
