// document/editing/paragraph_commands.h: what the Enter and Backspace keys do to a paragraph.
#pragma once

#include "document/editing/cell_position.h"
#include "document/undo/command.h"

namespace zo {

class CJournalEdition;

/// Ends the paragraph at a position.
class CCommandeInsereParagraphe final : public CCommandeEdition {
public:
    /// `bTouche` is for the Enter key. An empty list item then moves one level out instead; before a label, the new
    /// paragraph above is not numbered; at the end of a paragraph, the new one takes the style that is to follow.
    CCommandeInsereParagraphe(IDocument& histoire, uint32_t position, bool bTouche)
        : CCommandeEdition(histoire), m_nPosition(position), m_bTouche(bTouche) {}

    // The two halves that the last application left; null when it split nothing.
    IParagrapheDocument* pclGetAncienParagraphe() const { return m_ancien.get(); }
    IParagrapheDocument* pclGetNouveauParagraphe() const { return m_nouveau.get(); }

private:
    bool Applique() override;
    bool bScinde(CJournalEdition& journal);

    const uint32_t m_nPosition;
    const bool m_bTouche;
    Poignee<IParagrapheDocument> m_ancien;
    Poignee<IParagrapheDocument> m_nouveau;
};

/// Gives the paragraph at a position neither a left nor a first-line indent.
class CCommandeRetraitZero final : public CCommandeEdition {
public:
    CCommandeRetraitZero(IDocument& histoire, uint32_t position) : CCommandeEdition(histoire), m_nPosition(position) {}

private:
    bool Applique() override;

    const uint32_t m_nPosition;
};

/// The command that moves a list item some levels in, or out; from the first, it leaves the list. It is made under the
/// lock.
Ref<IActionAnnulable> pclCommandeDecaleNiveau(IDocument& histoire, IParagrapheDocument& paragraphe, int32_t niveaux);

}  // namespace zo
