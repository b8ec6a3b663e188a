// document/objects/operations/searches.h: finding text, and drawings by name, as objects of the language.
#pragma once

#include "document/objects/text/element.h"
#include "document/objects/text/fragment.h"
#include "document/visitors/text_search.h"

namespace zo {

/// The options of the language; it may set others, which mean nothing here. The lenient search ignores accents as well
/// as case: "ete" finds "Été". It maps with the host's flags that the platform's own search passes, whose
/// `kMappeSansAccents` takes off the accents: a search that folded the case alone would miss what that one finds.
enum EOptionRecherche : uint32_t { kRechercheMotsEntiers = 2, kRechercheSansCasseNiAccents = 4 };

STRecherche RechercheDe(std::u16string_view texte, uint32_t options);

/// Every occurrence, in the stories that `CVisiteurRechercheTexte` takes in.
std::vector<Ref<CDocFragmentVM>> Occurrences(IDocument& histoire, const STRecherche& recherche,
                                             std::optional<STEtendue> restriction);

/// The first drawing that has this name; null when there is none.
Ref<CDocElementVM> pclChercheElement(CDocument& document, std::u16string_view nom);

}  // namespace zo
