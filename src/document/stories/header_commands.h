// document/stories/header_commands.h: giving a section a header or a footer, and taking it away.
#pragma once

#include "ooxml/wordml/sections/section.h"

namespace zo {

class CDocument;

/// Those of every section, in order. The caller holds the lock.
std::vector<IReferenceEntetePied*> ReferencesEntetesPieds(CDocument& document);

/// Records the creation of a section's own header or footer for such pages, or the removal of every one it has of that
/// type, as one step. Its content outlives either, so undo and redo bring the same story back. False when nothing
/// changed.
bool ModifieEntetePied(CDocument& document, CElementW_sectPr& section, EGenrePage page, bool bEntete, bool bCree);

/// The header or footer in force on such pages. When there is none, its creation in the first section, which every
/// section up to this one then inherits, is recorded first.
IReferenceEntetePied* pclGetEntetePied(CDocument& document, CElementW_sectPr& section, bool bEntete, EGenrePage page);

}  // namespace zo
