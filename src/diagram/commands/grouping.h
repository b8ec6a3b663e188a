// diagram/commands/grouping.h: the commands that replace elements by a group of their clones, and the reverse.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/commands/presence.h"

namespace zo {

/// Selects the new elements; an undo selects the former ones. Links from outside that hang on a former element look
/// their anchor point up again, as a reading of the diagram would; an undo gives them back the former points. So do
/// the ends that name an anchor point which they could not reach: ungrouping may bring it within their reach.
class CCommandeRemplacement : public CCommandeDiagramme {
public:
    void vApplique() final;
    void vAnnule() final;
    bool vbRejouable(const CDiagramme&) const final { return !m_anciens.bAilleurs() && !m_nouveaux.bAilleurs(); }

protected:
    CCommandeRemplacement(CDiagramme& diagramme, ListeElements anciens, ListeElements nouveaux)
        : m_diagramme(diagramme),
          m_anciens(diagramme, std::move(anciens)),
          m_nouveaux(diagramme, std::move(nouveaux)) {}

private:
    void RelieLiensExterieurs();

    CDiagramme& m_diagramme;
    CPresenceElements m_anciens, m_nouveaux;
    bool m_bApplique = false;
    std::vector<STAttacheSuspendue> m_attachesExterieures;
    /// The ends that were waiting for their point and found it, with where they lay and how their links ran.
    struct STAttacheTrouvee {
        Ref<CDiagExtremite> extremite;
        CPointF position;
        CGeometrieLiens geometrie;
    };
    std::vector<STAttacheTrouvee> m_attachesTrouvees;
};

/// The box of a group of `elements`, which holds each of their boxes, one of no size too: a group holds its children,
/// however it got them.
CRectF BoiteDuGroupe(const ListeElements& elements);

class CCommandeGroupe final : public CCommandeRemplacement {
public:
    CCommandeGroupe(CDiagramme& diagramme, const ListeElements& elements);
};

class CCommandeDegroupe final : public CCommandeRemplacement {
public:
    CCommandeDegroupe(CDiagramme& diagramme, CDiagGroupe& groupe);
};

}  // namespace zo
