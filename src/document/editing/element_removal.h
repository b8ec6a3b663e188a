// document/editing/element_removal.h: the command that takes a paragraph, a table or any other element out of a story.
#pragma once

#include "document/undo/command.h"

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

}  // namespace zo
