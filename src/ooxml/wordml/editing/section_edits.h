// ooxml/wordml/editing/section_edits.h: section breaks, and keeping the body's markers in step with its blocks.
#pragma once

#include "ooxml/tree/node.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// How the section that follows a break starts.
enum class ETypeSautSection : uint32_t { Aucun = 0, PageSuivante = 1, PagePaire = 2, PageImpaire = 3, Continu = 4 };

/// Ends a section with this paragraph. That section takes the headers and footers, and the next one inherits them. When
/// the paragraph ends a section already, only the start of the next one changes. Null unless it is a child of the body.
Ref<IRestauration> pclSautSection(IParagrapheDocument& paragraphe, ETypeSautSection type);
/// The same for the paragraph before this one. Null for its container's first: no section can end before it.
Ref<IRestauration> pclSautSectionAvant(IParagrapheDocument& paragraphe, ETypeSautSection type);

/// To be called before a block, or its section properties, leave the body: each section that ends in it becomes part of
/// the next.
void RetireMarquesSection(CJournalEdition& journal, CElementOOXML& bloc);
/// The same, when those section properties are to be destroyed: the next section also takes their headers and footers,
/// for the kinds of page that it has none for.
void SupprimeSections(CJournalEdition& journal, CElementOOXML& bloc);
/// To be called once a block has arrived with section properties. Among the children of the body, each gets its marker;
/// anywhere else, they are removed.
void AccueilleSections(CJournalEdition& journal, CElementOOXML& bloc);

}  // namespace zo
