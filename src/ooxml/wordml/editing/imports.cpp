// ooxml/wordml/editing/imports.cpp: copies of parts, definitions and declarations, with their undo.
#include "ooxml/wordml/editing/imports.h"

#include "ooxml/package/content_types.h"
#include "ooxml/package/package.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

Ref<IRestauration> pclAnnulationAjout(CElementOOXML& ajoute) {
    return CreeRestauration(ajoute, [](CElementOOXML& element) { element.pclDetache(); });
}

/// Styles and lists decide which paragraphs have a label, so the lengths are counted anew both ways.
Ref<IRestauration> pclImportePartie(CPaquetDocx& paquet, const CPartieOOXML& source, ETypeElement type) {
    if (!paquet.bADocument() || source.nGetTypeElement() != type || paquet.pclGetPartie(type)) return nullptr;
    const Ref<CPartieOOXML> copie = source.pclClonePartie(paquet);
    CJournalEdition journal;
    journal.Ajoute(pclAnnulationAjout(paquet.RattachePartie(*copie)));
    journal.Ajoute(*paquet.pclGetTypesContenu(),
                   [chemin = copie->sGetChemin()](CPartieDocx_ContentTypes& types) { types.RetireOverride(chemin); });
    journal.Ajoute(*copie, OublieLongueursDesHistoires);
    OublieLongueursDesHistoires(*copie);
    return journal.pclRestauration();
}

}  // namespace

Ref<IRestauration> pclImporteNumerotation(CPaquetDocx& paquet, const CPartieOOXML& source) {
    return pclImportePartie(paquet, source, ETypeElement::PartieNumbering);
}

Ref<IRestauration> pclCreeAnnulationInsertion(CPaquetDocx& paquet, const CPartieOOXML& source) {
    return pclImportePartie(paquet, source, ETypeElement::PartieStyles);
}

Ref<IRestauration> pclCreeAnnulationAjoutStyle(CPartieDocx_styles& styles, const CElementW_style& style) {
    auto copie = Transtype<CElementW_style>(style.pclClone(&styles));
    CElementW_style& ajoute = *copie;
    return styles.bAjouteStyle(std::move(copie)) ? pclAnnulationAjout(ajoute) : nullptr;
}

Ref<IRestauration> pclAjouteCopie(CConteneurOOXML& definitions, const CElementOOXML& definition) {
    return pclAnnulationAjout(definitions.InsereSelonSchema(definition.pclClone(&definitions)));
}

Ref<IRestauration> pclDeclareExtensions(CPartieDocx_ContentTypes& types, const CPartieDocx_ContentTypes& source) {
    const size_t nombre = types.nGetNombreEnfants();
    for (const CElementCT_Entree* entree : source.ListeEnfantsParType<CElementCT_Entree>()) {
        if (entree->bEstDefault()) types.AjouteDefautImage(u'.' + entree->nom);
    }
    CJournalEdition journal;
    for (const ElementPossede& entree : types.Enfants().subspan(nombre)) journal.Ajoute(pclAnnulationAjout(*entree));
    return journal.pclRestauration();
}

Ref<IRestauration> pclCopieRelationsPartie(CPartieOOXML& partie, const CPartieDocx_Relations& source) {
    if (partie.pclGetRelations() && !partie.pclGetRelations()->Enfants().empty()) return nullptr;
    CJournalEdition journal;
    for (const CElementOPC_Relationship* relation : source.Relations()) {
        journal.Ajoute(pclAnnulationAjout(partie.AssureRelations().ImporteRelation(*relation)));
    }
    return journal.pclRestauration();
}

Ref<IRestauration> pclFusionneDeclarations(CPartieOOXML& partie, const CPartieOOXML& source) {
    const size_t nombre = partie.Declarations().size();
    partie.CopieDeclarationsEspaceNoms(source);
    if (partie.Declarations().size() == nombre) return nullptr;
    return CreeRestauration(partie, [nombre](CPartieOOXML& cible) { cible.TronqueDeclarations(nombre); });
}

}  // namespace zo
