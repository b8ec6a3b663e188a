// diagram/editor/undo_stack.h: the steps that can be undone and redone, and the one at which the file was saved.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "diagram/commands/command.h"

namespace zo {

class CPileAnnulation {
public:
    static constexpr size_t kEtapesMax = 1001;

    /// Drops what could be redone and the oldest step of a full stack, and takes the memory of one more step, so that
    /// `EmpileCommande` cannot fail after a command has been applied.
    void PrepareEmpilement();
    /// `commande` has been applied. What could be redone is dropped, and the oldest step of a full stack.
    void EmpileCommande(Ref<CCommandeDiagramme> commande);
    /// Drops a step that the caller is about to revert; false when it is not among those applied.
    bool bOublie(const CCommandeDiagramme& commande);
    /// Takes no memory, so that it can follow a failure for the want of it.
    void ViderPileAnnulation() noexcept;
    /// Drops every step after a change that the history does not hold: the diagram is no longer the saved one.
    void OublieHistorique() noexcept;

    bool bPeutAnnuler() const { return m_nAppliquees > 0; }
    bool bPeutRefaire() const { return m_nAppliquees < m_commandes.size(); }
    /// The step that an undo would take back; none when there is none.
    const CCommandeDiagramme* pclDerniereAppliquee() const {
        return m_nAppliquees > 0 ? m_commandes[m_nAppliquees - 1].get() : nullptr;
    }
    /// The step that a redo would make again; none when there is none.
    const CCommandeDiagramme* pclProchaineARefaire() const {
        return bPeutRefaire() ? m_commandes[m_nAppliquees].get() : nullptr;
    }
    /// Each requires its test above. False, with the step where it was and the diagram as it was, when the step can
    /// no longer play in `diagramme` (`CCommandeDiagramme::vbJoueSiRejouable`).
    bool bAnnule(const CDiagramme& diagramme);
    bool bRefait(const CDiagramme& diagramme);

    void MarqueSauvegarde() { m_nSauvegardees = m_nAppliquees; }
    /// The diagram is no longer the saved one, and no undo or redo leads back to it.
    void OublieSauvegarde() { m_nSauvegardees.reset(); }
    bool bEstModifie() const { return m_nSauvegardees != m_nAppliquees; }

private:
    std::vector<Ref<CCommandeDiagramme>> m_commandes;
    size_t m_nAppliquees = 0;
    /// How many were applied at the last save; nothing once no undo or redo leads back there.
    std::optional<size_t> m_nSauvegardees = 0;
};

}  // namespace zo
