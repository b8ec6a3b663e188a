// ooxml/wordml/editing/field_deletion.h: removes a complex field with its instruction and its result.
#pragma once

#include "ooxml/tree/node.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

class CElementW_p;

/// What becomes of the paragraph where a field ends, when the field leaves it empty. Its mark follows the field: a
/// removal of the field as an element takes it, one of a range that stops before that mark keeps it, unless a
/// paragraph where the field began stays, whose mark then takes its place. Such a range holds the marks inside the
/// field too: with `Garde`, the paragraph where the field ends joins the one where it began when nothing but emptied
/// paragraphs stands between them.
enum class EParagrapheDeFin { Retire, Garde };

/// How a field goes. With `bOuvreLaPlage`, the range that takes it starts with it, and the paragraph where it begins
/// stays, even emptied, since the new text goes there.
struct STFinChamp {
    EParagrapheDeFin paragraphe = EParagrapheDeFin::Retire;
    bool bOuvreLaPlage = false;
};

/// The paragraph that a field deletion joined to another, which holds its content and its mark now; null when none.
struct STJonctionChamp {
    const CElementW_p* absorbe = nullptr;
    CElementW_p* dans = nullptr;
};

/// Whether an element holds runs of the paragraph that holds it, which a field may run through: a link, a simple field,
/// a wrapper, or a content control or its content.
bool bEnglobeDesRuns(const CElementOOXML& element);

/// Removes the whole field that a character belongs to, wherever it leads in its story, and the links and paragraphs
/// that this leaves empty, except a container's last paragraph, those that end a section and, with `Garde`, the one
/// where the field ends, or the one where it begins when the range starts with it. Bookmark marks stay, and so do the
/// tables and content controls that the field holds whole, with all that they hold. A character without its counterpart
/// goes alone.
STJonctionChamp SupprimeChamp(CJournalEdition& journal, ICaractereChamp& caractere, const STFinChamp& fin = {});

}  // namespace zo
