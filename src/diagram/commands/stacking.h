// diagram/commands/stacking.h: the command that changes the order in which a group's children are drawn.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/model/selection.h"

namespace zo {

class CCommandeOrdre final : public CCommandeDiagramme {
public:
    /// Acts on the group of the first selected element, which must have one, and tells the editor of its diagram.
    /// `courant` is the lowest index in the selection: a `cible` next to it moves every selected element by one step,
    /// any other gathers them there.
    CCommandeOrdre(const CDiagSelection& selection, int32_t courant, int32_t cible);

    /// Whether the new order differs from the present one.
    bool bChangeOrdre() const { return m_apres != m_avant; }

    void vApplique() override { Ordonne(m_apres); }
    void vAnnule() override { Ordonne(m_avant); }

private:
    void Ordonne(const ListeElements& ordre) const;

    Poignee<IEditeurModele> m_editeur;
    ListeElements m_avant, m_apres;  ///< Bottom first.
};

}  // namespace zo
