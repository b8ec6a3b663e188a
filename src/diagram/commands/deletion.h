// diagram/commands/deletion.h: the command that deletes elements, with or without the links that hang on them.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/commands/presence.h"

namespace zo {

class CCommandeSuppression final : public CCommandeDiagramme {
public:
    /// Deletes what permits it of `selection`, which an undo selects again as a whole.
    CCommandeSuppression(CDiagramme& diagramme, const ListeElements& selection, bool bAvecLiens);

    void vApplique() override;
    void vAnnule() override;
    bool vbRejouable(const CDiagramme&) const override { return !m_supprimes.bAilleurs(); }

private:
    CDiagramme& m_diagramme;
    ListeElements m_selection;
    CPresenceElements m_supprimes;
    std::vector<STAttacheSuspendue> m_attaches;  ///< Of the links that stay.
};

}  // namespace zo
