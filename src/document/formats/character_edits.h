// document/formats/character_edits.h: the undoable steps that change the character format of one element.
//
// The element is a run or its content, a simple field, a paragraph (its mark), a style or a list level. It is first
// given properties of its own, so that no style changes on its behalf. A format that is in no document is simply
// written, and leaves nothing in the journal.
#pragma once

#include "ooxml/wordml/editing/journal.h"
#include "ooxml/wordml/formatting/character_format.h"

namespace zo {

/// Undoing it writes a value that was inherited back as direct formatting, unless the properties had to be made.
void EcritCaractere(CJournalEdition& journal, IFormatCaractereResolu& format, EProprieteCaractere propriete,
                    const ValeurCaractere& valeur);

/// Makes `format` look like `modele`, and gives it its character style.
void CopieFormatCaractere(CJournalEdition& journal, IFormatCaractereResolu& format,
                          const IFormatCaractereResolu& modele);

/// The shading of a run or a paragraph mark, made when it has none; the journal holds its former state.
ITrame* piTrameAModifier(CJournalEdition& journal, IFormatCaractereResolu& format);

}  // namespace zo
