// document/objects/operations/searches.cpp: binds what the search finds to the holders of its stories.
#include "document/objects/operations/searches.h"

#include "document/document.h"
#include "runtime/text/encoding.h"
#include "runtime/text/locale_text.h"

namespace zo {

STRecherche RechercheDe(std::u16string_view texte, uint32_t options) {
    return {std::u16string(texte), (options & kRechercheSansCasseNiAccents) != 0 ? kMappeRecherche : 0,
            (options & kRechercheMotsEntiers) != 0, std::nullopt};
}

std::vector<Ref<CDocFragmentVM>> Occurrences(IDocument& histoire, const STRecherche& recherche,
                                             std::optional<STEtendue> restriction) {
    const CVerrouLectureDocument verrou(histoire);
    CDocument* document = histoire.pclGetDocument();
    if (!document) return {};
    std::vector<Ref<CDocFragmentVM>> fragments;
    for (const STOccurrence& trouve :
         CVisiteurRechercheTexte(histoire.pclGetRacine(), recherche, restriction).Execute())
        fragments.push_back(pclCreeDocFragmentVM(document->piGetPorteurDe(trouve.racine), trouve.etendue));
    return fragments;
}

Ref<CDocElementVM> pclChercheElement(CDocument& document, std::u16string_view nom) {
    const CVerrouLectureDocument verrou(document);
    // In UTF-8, as the file keeps the names, rather than in the host's code page, which would lose those that it has
    // no characters for.
    const STRecherche recherche{.texte = {}, .nom = sVersUTF8(nom)};
    const std::vector<STOccurrence> trouves = CVisiteurRechercheTexte(document.pclGetRacine(), recherche).Execute();
    if (trouves.empty()) return nullptr;
    return pclCreeAttache<CDocElementVM>(document.piGetPorteurDe(trouves.front().racine),
                                         STPlaceElement::De(trouves.front().segments.front().format));
}

}  // namespace zo
