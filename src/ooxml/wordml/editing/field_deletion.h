// ooxml/wordml/editing/field_deletion.h: removes a complex field with its instruction and its result.
#pragma once

#include "ooxml/tree/node.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// Removes the whole field that a character belongs to, wherever it leads in its story, and the links and paragraphs
/// that this leaves empty, except a container's last paragraph and those that end a section. Bookmark marks, tables and
/// content controls stay. A character without its counterpart goes alone.
void SupprimeChamp(CJournalEdition& journal, ICaractereChamp& caractere);

}  // namespace zo
