// document/editing/steps/range_removal.h: takes the content of a range out of its story.
#pragma once

#include <span>

#include "document/editing/edit_options.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

struct STSuppression {
    STEtendue etendue;
    /// Of the text that is to take its place. While there is one, the first text of the range stays, even emptied.
    uint32_t longueurRemplacement = 0;
    bool bGardeSignets = false;
};

/// Removes the segments of a range, and joins what is left of its first and last paragraphs. A bookmark goes only when
/// both its marks are in the range, and not both at one of its edges. Tables stay, each cell keeps a paragraph, and the
/// text of a cell stays in its cell. Answers what changed, in the positions before: the range, or the whole of both
/// paragraphs when their join moved text over a table or into one.
STEtendue SupprimeSegments(CJournalEdition& journal, std::span<const STSegmentTexte> segments,
                           const STSuppression& suppression);

/// Where a removal has brought together a text that ends with the high half of a pair and, in another run, one that
/// starts with the low half, moves that half into the first text, as typing it there would put it: split between two
/// runs, each half would be saved as a replacement character. The run that held that half alone goes with it.
void JointMoitiesSeparees(CJournalEdition& journal, const CRacineHistoire& racine, uint32_t position, uint32_t options);

/// Whether a story has at most one paragraph, and no text, drawing or field.
bool bEstHistoireVide(const CRacineHistoire& racine);

}  // namespace zo
