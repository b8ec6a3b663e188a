// document/sections/section_break.h: puts a section break beside a paragraph, undoably.
#pragma once

#include "ooxml/wordml/editing/section_edits.h"

namespace zo {

class IDocument;

/// Takes the write lock and records one command. False unless the paragraph is a child of the body.
bool bInsereSautSection(IDocument& histoire, IParagrapheDocument& paragraphe, EVoisinage cote, ETypeSautSection type);

}  // namespace zo
