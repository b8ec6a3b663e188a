// document/formats/paragraph_edits.h: the undoable steps that change the paragraph format of one element.
//
// The element is a paragraph, a style or a list level. It is first given properties of its own, so that no style
// changes on its behalf. A format that is in no document is simply written, and leaves nothing in the journal.
#pragma once

#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/formatting/paragraph_format.h"

namespace zo {

/// For an indent, a spacing, the alignment, or the flag of one of these groups.
void EcritParagraphe(CJournalEdition& journal, IFormatParagraphe& format, EValeurParagraphe code,
                     const ValeurParagraphe& valeur);

void CopieFormatParagraphe(CJournalEdition& journal, IFormatParagraphe& format, const IFormatParagraphe& modele);

// After one of these, that part of the format may be changed directly: the journal holds its former state.
void PrepareBordures(CJournalEdition& journal, IFormatParagraphe& format);
/// An inherited shading becomes the element's own, so that a change to its fill leaves its pattern as it was.
void PrepareOmbrage(CJournalEdition& journal, IFormatParagraphe& format);
void PrepareNumerotation(CJournalEdition& journal, IFormatParagraphe& format);
/// Inherited stops become the element's own, at the same indexes.
void PrepareTabulations(CJournalEdition& journal, IFormatParagraphe& format);

/// Adds a stop that cancels the inherited one at a position, unless there is none or an own stop hides it. A step that
/// is redone gives it the same `identite` each time.
void AnnuleTabulationHeritee(IFormatParagraphe& format, int32_t position, EIdentiteTabulation identite);

}  // namespace zo
