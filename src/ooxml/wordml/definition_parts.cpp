// ooxml/wordml/definition_parts.cpp: the package's access to its styles, lists, settings and fonts.
#include "ooxml/wordml/definition_parts.h"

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

void OublieLongueursDesHistoires(const CPartieOOXML& partie) {
    const CPaquetDocx* paquet = partie.pclGetPaquet();
    if (!paquet || paquet->pclGetPartie(partie.nGetTypeElement()) != &partie) return;
    // While a package is being filled, its definitions come before any story.
    const CPartieOOXML* document = paquet->pclGetPartieDocument();
    if (!document || document->Enfants().empty()) return;

    for (CPartieOOXML* histoire : PartiesAtteignables(*document)) {
        using enum ETypeElement;
        const ETypeElement type = histoire->nGetTypeElement();
        if (type == PartieDocument || type == PartieHeader || type == PartieFooter) histoire->OublieLongueurs();
    }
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
