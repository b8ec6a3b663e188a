// diagram/commands/geometry.h: the commands that move, resize and turn elements.
#pragma once

#include "diagram/commands/command.h"
#include "diagram/model/selection.h"

namespace zo {

/// Whether the user may move `element`, and the mouse take it along.
bool bElementDeplacable(const CDiagForme& element);
/// Those of `elements` that a move takes along. Links come first, for they also follow their shapes at once.
ListeElements ElementsDeplacables(const ListeElements& elements);
/// Gives `element` a box of the same size, and repaints both places.
void PlaceElement(IEditeurModele& editeur, CDiagForme& element, const CRectF& boite);

/// Here and below, `editeur` owns the command.
class CCommandeDeplacement final : public CCommandeDiagramme {
public:
    /// Moves those of `selection` that permit it; undo selects them all again.
    CCommandeDeplacement(IEditeurModele& editeur, ListeElements selection, double dx, double dy);

    void vApplique() override;
    void vAnnule() override;

private:
    void Deplace(double dx, double dy);

    IEditeurModele& m_editeur;
    ListeElements m_selection, m_deplaces;
    double m_dx, m_dy;
};

class CCommandeRedimension final : public CCommandeDiagramme {
public:
    /// Each field of `deltas` is added to that of the element's box.
    CCommandeRedimension(IEditeurModele& editeur, CDiagForme& element, const CRectF& deltas);

    void vApplique() override { SetBoite(m_apres); }
    void vAnnule() override { SetBoite(m_avant); }

private:
    void SetBoite(const CRectF& boite);

    IEditeurModele& m_editeur;
    Ref<CDiagForme> m_element;
    CRectF m_avant, m_apres;
};

class CCommandeRotation final : public CCommandeDiagramme {
public:
    CCommandeRotation(IEditeurModele& editeur, CDiagForme& element, double angle);

    void vApplique() override { SetAngle(m_dApres); }
    void vAnnule() override { SetAngle(m_dAvant); }

private:
    void SetAngle(double angle);

    IEditeurModele& m_editeur;
    Ref<CDiagForme> m_element;
    double m_dAvant, m_dApres;
};

}  // namespace zo
