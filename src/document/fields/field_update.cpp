// document/fields/field_update.cpp: collects the fields, then updates them from the last to the first.
#include "document/fields/field_update.h"

#include <ranges>

#include "document/fields/field_results.h"
#include "document/fields/result_edits.h"
#include "document/fields/toc_rebuild.h"
#include "document/undo/undo_manager.h"
#include "module/thread_flags.h"

namespace zo {
namespace {

/// The field's class; 0 when it is not one to update.
uint32_t MetAJourChamp(CContexteChamps& contexte, IDocument& histoire, const STChamp& champ, uint32_t classes) {
    STParametresChamp parametres;
    const STDefinitionChamp* definition = AnalyseInstructionChamp(champ.instruction, parametres);
    const auto etendue = definition && (definition->classe & classes) ? champ.Etendue(histoire) : std::nullopt;
    if (!etendue) return 0;

    STCalculChamp calcul{contexte, histoire, etendue->debut, parametres, {parametres, champ.langue, contexte.langues}};
    if (!definition->calcule) {
        ReconstruitTOC(histoire, champ, LitOptionsTOC(parametres));
    } else if (const ResultatChamp resultat = definition->calcule(calcul)) {
        // The refresh that follows a load, and the page numbers that the layout writes, change what a result says,
        // not how it looks: no one asked for them. Each part of it keeps the format that the file gives it, as with
        // the merge format, so that a plain open and save rewrites no run's properties (the instruction's format would
        // leave out those that it does not copy, such as the spelling's).
        const bool bGardeFormat = parametres.bGardeFormat || CDrapeauxThread::bEstActif(EDrapeauThread::Chargement) ||
                                  CDrapeauxThread::bEstActif(EDrapeauThread::MiseEnPage);
        RemplaceResultatChamp(histoire, champ, *resultat, bGardeFormat);
    }
    return definition->classe;
}

uint32_t nMetAJour(CContexteChamps& contexte, IDocument& histoire, uint32_t classes, std::optional<STEtendue> plage,
                   bool bAvecEntetes) {
    const CCollecteurChamps collecte(histoire, plage, bAvecEntetes);
    uint32_t faites = 0;
    for (const auto& autre : collecte.sousDocuments)
        faites |= nMetAJour(contexte, *autre, classes, std::nullopt, false);
    for (const STChamp& champ : collecte.champs | std::views::reverse)
        faites |= MetAJourChamp(contexte, histoire, champ, classes);
    return faites;
}

uint32_t nMetAJour(IDocument& histoire, uint32_t classes, std::optional<STEtendue> plage, bool bAvecEntetes) {
    CDocument* document = histoire.pclGetDocumentPrincipal();
    if (!document) return 0;
    // An update that its caller keeps out of the history (the page numbers of a layout or of a header) rewrites results
    // that its steps may be over: it joins the last step, which it follows from.
    const CPorteeSuiteDerniereEtape suite;
    CContexteChamps contexte(*document);
    return nMetAJour(contexte, histoire, classes, plage, bAvecEntetes);
}

}  // namespace

uint32_t nMetAJourChamps(IDocument& histoire, uint32_t classes, bool bAvecEntetes) {
    return nMetAJour(histoire, classes, std::nullopt, bAvecEntetes);
}

uint32_t nMetAJourChampsPlage(IDocument& histoire, uint32_t classes, STEtendue plage) {
    return nMetAJour(histoire, classes, plage, false);
}

}  // namespace zo
