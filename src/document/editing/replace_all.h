// document/editing/replace_all.h: replaces every occurrence of a text.
#pragma once

#include "document/story.h"
#include "document/visitors/text_search.h"

namespace zo {

class CXError;

/// Replaces what `CVisiteurRechercheTexte` finds from a story, in one undo step, and answers how many were. Each new
/// text takes the format of its occurrence's first character. One that starts inside the result of a field is left.
/// With `erreur`, occurrences that the history refuses to replace, as it does while a step is under way, are told
/// there.
uint32_t nRemplaceOccurrences(IDocument& histoire, const STRecherche& recherche, std::u16string_view remplacement,
                              std::optional<STEtendue> restriction = std::nullopt, CXError* erreur = nullptr);

}  // namespace zo
