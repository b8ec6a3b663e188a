// document/layout/caret/caret_targets.h: where the moves of the caret that depend on the layout lead.
//
// The caller holds the read locks of the document and of the page list. The answer is nothing for a position that is
// not laid out.
#pragma once

#include "document/layout/engine/page_list.h"
#include "document/stories/caret.h"

namespace zo {

/// With `bInclusif`, the end of a line is after its paragraph mark.
std::optional<uint32_t> nPositionUnite(const CListePages& pages, IDocument& histoire, STDepartCurseur depart,
                                       EUniteCurseur unite, bool bInclusif);

/// So many lines down, or up, at the selection's preferred abscissa. One that has none takes that of its anchor, as a
/// drawing of it does, or else that of `depart`.
/// With `bEtend`, a move beyond the first or the last line leads to that end of the story.
std::optional<uint32_t> nPositionLigne(const CListePages& pages, CSuiviSelection& selection, STDepartCurseur depart,
                                       int32_t lignes, bool bEtend);

std::optional<STEtendue> EtendueDuMot(const CListePages& pages, IDocument& histoire, uint32_t position);
std::optional<STEtendue> EtendueDuParagraphe(IDocument& histoire, uint32_t position);

}  // namespace zo
