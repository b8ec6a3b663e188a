// document/fields/field_update.h: gives the fields of a story their current results.
//
// The caller holds the story's write lock, and makes one step of the edits if it wants to. `classes` is a mask of
// `EClasseChamp`; the answer is that of the fields whose update was tried.
#pragma once

#include "document/visitors/position_records.h"

namespace zo {

class IDocument;

/// With those of its text boxes and, if asked, of its headers and footers.
uint32_t nMetAJourChamps(IDocument& histoire, uint32_t classes, bool bAvecEntetes);
/// Those that meet a range.
uint32_t nMetAJourChampsPlage(IDocument& histoire, uint32_t classes, STEtendue plage);

}  // namespace zo
