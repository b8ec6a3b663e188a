// document/editing/replace_all.cpp: one search, then the replacements from the last to the first.
#include "document/editing/replace_all.h"

#include <ranges>

#include "document/document.h"
#include "document/editing/replace_command.h"
#include "document/editing/rich_text.h"
#include "document/undo/undo_manager.h"

namespace zo {

uint32_t nRemplaceOccurrences(IDocument& histoire, const STRecherche& recherche, std::u16string_view remplacement,
                              std::optional<STEtendue> restriction, CXError* erreur) {
    CDocument* document = histoire.pclGetDocument();
    if (!document) return 0;
    const CVerrouEcritureDocument verrou(histoire);
    const CPorteeGroupe groupe(histoire);
    const auto occurrences = CVisiteurRechercheTexte(histoire.pclGetRacine(), recherche, restriction).Execute();
    if (!occurrences.empty() && erreur && bSignaleRefus(&histoire, *erreur)) return 0;

    uint32_t remplacees = 0;
    for (const STOccurrence& occurrence : occurrences | std::views::reverse) {
        IDocument* porteur = document->piGetPorteurDe(occurrence.racine.pclGetHistoire()->Blocs());
        const auto longueur = static_cast<int32_t>(occurrence.etendue.nLongueur());
        if (!porteur) continue;
        // An occurrence that is just what a bookmark holds, as a name in a form often is, stays in its bookmark.
        const std::vector<STSegmentTexte> segments = RecupereElementsPlage(
            occurrence.racine, occurrence.etendue.debut, longueur, kPlageSansMarques | kPlageSansExtension);
        if (TexteRicheDe(*porteur).Remplace(remplacement, occurrence.etendue.debut, longueur,
                                            nOptionsRemplacementDe(segments)))
            ++remplacees;
    }
    return remplacees;
}

}  // namespace zo
