// document/editing/language_command.h: gives a range of text its language.
#pragma once

#include "document/stories/range.h"
#include "document/undo/command.h"
#include "runtime/text/host_string.h"

namespace zo {

class CJournalEdition;

/// An empty tag takes the language away; one that the host does not know is refused. It keeps the range's span rather
/// than the live range: redo finds the text as it stood when the command applied, at those very positions, where a live
/// range could have been moved by a later edit of the fragment's owner that the history does not replay.
class CCommandeLangueFragment final : public CCommandeEdition {
public:
    CCommandeLangueFragment(const CPlageDocument& plage, std::u16string_view langue)
        : CCommandeEdition(plage.piGetHistoire()), m_etendue(plage.Etendue()), m_sLangue(langue) {}

private:
    bool Applique() override;
    void AppliqueAuTexte(CJournalEdition& journal, INoeudTexte& texte, const STSegmentTexte& segment);

    const STEtendue m_etendue;
    const CXString m_sLangue;
};

}  // namespace zo
