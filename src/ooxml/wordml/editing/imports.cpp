// ooxml/wordml/editing/imports.cpp: copies of parts, definitions and declarations, with their undo.
#include "ooxml/wordml/editing/imports.h"

#include <array>
#include <utility>

#include "ooxml/package/content_types.h"
#include "ooxml/package/package.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/definition_parts.h"
#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"

namespace zo {
namespace {

// Each record is made before its change, or the change is taken back when memory runs out halfway through it: an
// import that fails leaves the package as it was.

Ref<IRestauration> pclAnnulationAjout(CElementOOXML& ajoute) {
    return CreeRestauration(ajoute, [](CElementOOXML& element) { element.pclDetache(); });
}

/// The children that a list was given at its end, from `nombre` on, go again.
void RetireDepuis(CConteneurOOXML& liste, size_t nombre) {
    while (liste.nGetNombreEnfants() > nombre) liste.Enfant(liste.nGetNombreEnfants() - 1).pclDetache();
}

size_t NombreRelations(const CPartieOOXML* partie) {
    return partie && partie->pclGetRelations() ? partie->pclGetRelations()->nGetNombreEnfants() : 0;
}

/// Attaches a new part to the package, with its relationship and its content type, which undo takes out again. Their
/// records are made as they come, since finding them on undo would want memory.
void Rattache(CJournalEdition& journal, CPaquetDocx& paquet, CPartieOOXML& partie) {
    const auto detache = [](CElementOOXML& element) { element.pclDetache(); };
    // A relationship that memory ran out for may not lead to the part yet: it is the last of its list.
    const std::array<CPartieOOXML*, 2> sources{paquet.pclGetTypesContenu(), paquet.pclGetPartieDocument()};
    std::array<size_t, 2> nombres{};
    for (size_t i = 0; i < sources.size(); ++i) nombres[i] = NombreRelations(sources[i]);
    try {
        CElementOOXML& relation = paquet.RattachePartie(partie);
        journal.Ajoute(relation, detache);
    } catch (...) {
        for (size_t i = 0; i < sources.size(); ++i) {
            if (CPartieDocx_Relations* relations = sources[i] ? sources[i]->pclGetRelations() : nullptr)
                RetireDepuis(*relations, nombres[i]);
        }
        throw;
    }
    CPartieDocx_ContentTypes* types = paquet.pclGetTypesContenu();
    CElementOOXML* declaration =
        types && !partie.sGetTypeContenu().empty() ? types->pclChercheOverride(partie.sGetChemin()) : nullptr;
    if (!declaration) return;
    try {
        journal.Ajoute(*declaration, detache);
    } catch (...) {
        declaration->pclDetache();
        throw;
    }
}

/// Styles and lists decide which paragraphs have a label, so the lengths are counted anew both ways.
Ref<IRestauration> pclImportePartie(CPaquetDocx& paquet, const CPartieOOXML& source, ETypeElement type) {
    if (!paquet.bADocument() || source.nGetTypeElement() != type || paquet.pclGetPartie(type) ||
        paquet.bPlacePrise(type))
        return nullptr;
    const Ref<CPartieOOXML> copie = source.pclClonePartie(paquet);
    CJournalEdition journal;
    journal.Ajoute(*copie, OublieLongueursDesHistoires);
    Rattache(journal, paquet, *copie);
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

Ref<IRestauration> pclAjoutePartie(CPaquetDocx& paquet, ETypeElement type) {
    if (!paquet.bADocument() || paquet.pclGetPartie(type) || paquet.bPlacePrise(type)) return nullptr;
    const Ref<CPartieOOXML> partie = pclGenreParType(type)->cree();
    CJournalEdition journal;
    Rattache(journal, paquet, *partie);
    partie->vCreeContenuParDefaut();
    return journal.pclRestauration();
}

Ref<IRestauration> pclRemplaceTheme(CPaquetDocx& paquet, CPartieOOXML& theme) {
    CPartieOOXML* ancien = paquet.pclGetPartie(ETypeElement::PartieTheme);
    if (!paquet.bADocument() || ancien == &theme || theme.nGetTypeElement() != ETypeElement::PartieTheme ||
        (theme.pclGetPaquet() && theme.pclGetPaquet() != &paquet) ||
        (!ancien && paquet.bPlacePrise(ETypeElement::PartieTheme)))
        return nullptr;
    CJournalEdition journal;
    // Undone last, once the former theme is back.
    journal.Ajoute(paquet, [](CPaquetDocx& meme) { meme.ResoutCouleursTheme(); });
    CPartieDocx_Relations& relations = paquet.pclGetPartieDocument()->AssureRelations();
    // The relationships that led to the former theme lead to the new one, and their records give them back their
    // target. The new theme's content type stays declared on undo, and a save leaves it out with the part.
    bool bRelie = false;
    for (CElementOPC_Relationship* relation : relations.Relations()) {
        if (!ancien || relation->pclGetCible() != ancien) continue;
        journal.Ajoute(relations.pclChangeCible(*relation, theme));
        if (!std::exchange(bRelie, true)) {
            const std::string_view type = pclGenreParType(ETypeElement::PartieTheme)->typeContenu;
            theme.SetTypeContenu(type);
            paquet.pclGetTypesContenu()->AjouteOverrideTypeContenu(theme.sGetChemin(), type);
        }
    }
    if (!bRelie) Rattache(journal, paquet, theme);
    paquet.ResoutCouleursTheme();
    return journal.pclRestauration();
}

Ref<IRestauration> pclCreeAnnulationAjoutStyle(CPartieDocx_styles& styles, const CElementW_style& style) {
    auto copie = Transtype<CElementW_style>(style.pclClone(&styles));
    CJournalEdition journal;
    journal.Ajoute(pclAnnulationAjout(*copie));
    return styles.bAjouteStyle(std::move(copie)) ? journal.pclRestauration() : nullptr;
}

Ref<IRestauration> pclAjouteCopie(CConteneurOOXML& definitions, const CElementOOXML& definition) {
    ElementPossede copie = definition.pclClone(&definitions);
    CJournalEdition journal;
    journal.Ajoute(pclAnnulationAjout(*copie));
    definitions.InsereSelonSchema(std::move(copie));
    return journal.pclRestauration();
}

Ref<IRestauration> pclDeclareExtensions(CPartieDocx_ContentTypes& types, const CPartieDocx_ContentTypes& source) {
    const size_t nombre = types.nGetNombreEnfants();
    try {
        for (const CElementCT_Entree* entree : source.ListeEnfantsParType<CElementCT_Entree>()) {
            if (entree->bEstDefault()) types.AjouteDefautImage(u'.' + entree->nom);
        }
        CJournalEdition journal;
        for (const ElementPossede& entree : types.Enfants().subspan(nombre))
            journal.Ajoute(pclAnnulationAjout(*entree));
        return journal.pclRestauration();
    } catch (...) {
        RetireDepuis(types, nombre);
        throw;
    }
}

Ref<IRestauration> pclCopieRelationsPartie(CPartieOOXML& partie, const CPartieDocx_Relations& source) {
    if (source.Relations().empty() || NombreRelations(&partie) > 0) return nullptr;
    CPartieDocx_Relations& relations = partie.AssureRelations();
    try {
        CJournalEdition journal;
        for (const CElementOPC_Relationship* relation : source.Relations()) {
            journal.Ajoute(pclAnnulationAjout(relations.ImporteRelation(*relation)));
        }
        return journal.pclRestauration();
    } catch (...) {
        RetireDepuis(relations, 0);
        throw;
    }
}

Ref<IRestauration> pclFusionneDeclarations(CPartieOOXML& partie, const CPartieOOXML& source) {
    const size_t nombre = partie.Declarations().size();
    CJournalEdition journal;
    journal.Ajoute(partie, [nombre](CPartieOOXML& cible) { cible.TronqueDeclarations(nombre); });
    partie.CopieDeclarationsEspaceNoms(source);
    return partie.Declarations().size() == nombre ? nullptr : journal.pclRestauration();
}

}  // namespace zo
