// document/editing/language_command.h: gives a range of text its language.
#pragma once

#include "document/stories/range.h"
#include "document/undo/command.h"
#include "runtime/text/host_string.h"

namespace zo {

class CJournalEdition;

/// An empty tag takes the language away; one that the host does not know is refused. It keeps the range's span rather
/// than the live range: the language moves a fragment's range outside the history, and redo must reach the text that
/// the command changed, which stands at those positions again when redo comes.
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
