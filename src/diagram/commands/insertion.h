// diagram/commands/insertion.h: the commands that add elements to a diagram's top level.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/commands/presence.h"

namespace zo {

/// Adds an element and selects it, with whatever the editor adds as it places it.
class CCommandeAjouteElements final : public CCommandeDiagramme {
public:
    /// Here and in the other commands, `diagramme` has an editor, which owns the command.
    CCommandeAjouteElements(CDiagramme& diagramme, Ref<CDiagForme> element, bool bIndicateurHote);

    /// See `CPresenceElements::PrendPointsDepuis`: for a link drawn out of a shape, which got its point first.
    void PrendPointsDepuis(int64_t identifiant) { m_elements.PrendPointsDepuis(identifiant); }

    void vApplique() override;
    void vAnnule() override;
    bool vbIndicateurHote() const override { return m_bIndicateurHote; }
    bool vbRejouable(const CDiagramme&) const override { return !m_elements.bAilleurs(); }

private:
    CPresenceElements m_elements;
    bool m_bIndicateurHote;
};

/// Adds copies, and selects them.
class CCommandeDupliqueSelection final : public CCommandeDiagramme {
public:
    /// `copies` are in no diagram. They are moved by `decalage`, and their anchor points are renumbered.
    /// A `lien`, which is not placed yet, is added too, and joins `sources` and the copies in that order.
    CCommandeDupliqueSelection(CDiagramme& diagramme, ListeElements copies, CPointF decalage,
                               Ref<CDiagForme> lien = nullptr, ListeElements sources = {});

    void vApplique() override;
    void vAnnule() override;
    bool vbRejouable(const CDiagramme&) const override { return !m_copies.bAilleurs() && !m_lien.bAilleurs(); }

private:
    CPresenceElements m_copies, m_lien;
    ListeElements m_sources;
};

}  // namespace zo
