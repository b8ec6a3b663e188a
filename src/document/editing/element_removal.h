// document/editing/element_removal.h: the command that takes a paragraph, a table or any other element out of a story.
#pragma once

#include "document/undo/command.h"
#include "ooxml/wordml/editing/journal.h"

namespace zo {

/// A cell, a header or a text box that no longer ends with a paragraph is given an empty one, as the format demands.
class CCommandeSupprimeElement final : public CCommandeEdition {
public:
    /// To be made under the lock.
    CCommandeSupprimeElement(IDocument& histoire, CElementOOXML& element)
        : CCommandeEdition(histoire), m_element(element) {}

private:
    bool Applique() override;

    TRepere<CElementOOXML> m_element;
};

/// A bookmark, a comment's range or a permission that reaches out of an element that is to go keeps what is left of its
/// span: its mark there moves, for a paragraph or a table, to the start of the paragraph after or else to the end of
/// the one before, and for an element within a paragraph, or a block alone in its container, to where that element
/// stands. One that the element holds whole goes with it.
void GardeLesSignetsQuiSortent(CJournalEdition& journal, CElementOOXML& element);

}  // namespace zo
