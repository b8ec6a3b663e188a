// diagram/commands/insertion.h: the commands that add elements to a diagram's top level.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/model/selection.h"

namespace zo {

/// Adds an element and selects it, with whatever the editor adds as it places it.
class CCommandeAjouteElements final : public CCommandeDiagramme {
public:
    /// Here and in the other commands, `diagramme` has an editor, which owns the command.
    CCommandeAjouteElements(CDiagramme& diagramme, Ref<CDiagForme> element, bool bIndicateurHote);

    void vApplique() override;
    void vAnnule() override;
    bool vbIndicateurHote() const override { return m_bIndicateurHote; }

private:
    CDiagramme& m_diagramme;
    ListeElements m_elements;
    bool m_bIndicateurHote;
};

/// Adds copies, and selects them.
class CCommandeDupliqueSelection final : public CCommandeDiagramme {
public:
    /// `copies` are in no diagram. They are moved by `decalage`, and their anchor points are renumbered.
    CCommandeDupliqueSelection(CDiagramme& diagramme, ListeElements copies, CPointF decalage);
    /// Also adds `lien`, which is not placed yet, between `sources` and the copies.
    void SetLien(Ref<CDiagForme> lien, ListeElements sources);

    void vApplique() override;
    void vAnnule() override;

private:
    CDiagramme& m_diagramme;
    ListeElements m_copies, m_sources;
    Ref<CDiagForme> m_lien;
};

/// Gives every anchor point of `copies` and of their descendants a new identifier, and makes the links among them name
/// those. An end whose anchor point was not copied becomes free.
void RenumeroteAncresCopiees(const ListeElements& copies);

}  // namespace zo
