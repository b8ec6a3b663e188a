// document/objects/operations/field_operations.h: inserting and removing a table of contents, and updating fields.
#pragma once

#include "document/objects/operations/insertions.h"

namespace zo {

class CDocTableDesMatieresVM;

/// Of the headings of the first levels.
Insertion InsertionDeTableDesMatieres(int32_t niveaux);
Insertion InsertionDeTableDesMatieres(const CDocTableDesMatieresVM& reglages);

// Each of these is one step to undo.

/// The one at the start of the range, along with a content control that holds it.
void SupprimeTableDesMatieres(const CPlageDocument& plage, CXError& erreur);

/// Without a span, in the whole story and, for the body, in the headers and footers. A span must touch one. Both are
/// refused while a step is under way.
void MetAJourTablesDesMatieres(IDocument& histoire, std::optional<STEtendue> etendue, CXError& erreur);
/// The same for all the other fields, of which there need be none.
void MetAJourAutresChamps(IDocument& histoire, std::optional<STEtendue> etendue, CXError& erreur);

}  // namespace zo
