// document/objects/text/section_breaks.h: the section break between a paragraph and its neighbour.
#pragma once

#include "document/story.h"
#include "ooxml/wordml/editing/section_edits.h"

namespace zo {

// The caller holds the lock, and the paragraph is in the story.

/// How the section after the break starts; `Aucun` when there is no break on that side.
ETypeSautSection eSautSection(const IParagrapheDocument& paragraphe, EVoisinage cote);

/// Changes how the break starts its section, or inserts one. It never removes any. False when a break cannot stand
/// there: before the first paragraph of the body, or beside one outside the body; and for `Aucun` where there is one.
bool bChangeSautSection(IDocument& histoire, IParagrapheDocument& paragraphe, EVoisinage cote, ETypeSautSection type);

}  // namespace zo
