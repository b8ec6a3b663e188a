// diagram/commands/geometry.cpp: moving, resizing and turning, and their undo.
#include "diagram/commands/geometry.h"

#include <algorithm>

#include "diagram/model/model_editor.h"

namespace zo {

ListeElements ElementsDeplacables(const ListeElements& elements) {
    ListeElements deplacables;
    std::ranges::copy_if(elements, back_inserter(deplacables), [](const auto& element) {
        return element->vbDeplacable() && element->bAutorise(EAction::Deplacer);
    });
    // The partition is stable, so links and shapes each keep their order from the selection. The
    // order set here also pairs each moved element with its saved box.
    std::ranges::stable_partition(deplacables, [](const auto& element) { return element->bEstLien(); });
    return deplacables;
}

void RespecteMinimum(double taille, double minimum, bool bParLeDebut, double& dDebut, double& dTaille) {
    // Growth, or a shrink that stays at or above the minimum, passes unchanged.
    if (dTaille >= 0 || taille + dTaille >= minimum) return;
    // With size 10, minimum 4 and a change of -15, the change becomes -6 and a start handle moves
    // by 6. With size 3 the inner difference is +1, which the cap at 0 turns into no change rather
    // than growth.
    dTaille = std::min(minimum - taille, 0.0);
    if (bParLeDebut) dDebut = -dTaille;
}

CCommandeDeplacement::CCommandeDeplacement(IEditeurModele& editeur, ListeElements selection, double dx, double dy)
    : m_editeur(editeur),
      m_selection(std::move(selection)),
      m_deplaces(ElementsDeplacables(m_selection)),
      m_dx(dx),
      m_dy(dy) {
    for (const auto& element : m_deplaces) m_liens.Capture(*element);
}

void CCommandeDeplacement::vApplique() {
    // A redo fills the list afresh, so that index i still matches element i of the moved ones.
    m_boitesAvant.clear();
    for (const auto& element : m_deplaces) {
        m_boitesAvant.push_back(element->vGetRectangle());
        element->DeplaceElement(m_dx, m_dy);
    }
    CDiagSelection& selection = m_editeur.Selection();
    if (std::ranges::any_of(m_deplaces, [&](const auto& element) { return selection.bContient(*element); }))
        selection.SignaleSelectionRemplacee();
    m_editeur.MetAJourDefilementSiBesoin();
}

void CCommandeDeplacement::vAnnule() {
    // A link follows its shapes back; its own points are put back by the captured geometry.
    for (size_t i = 0; i < m_deplaces.size(); ++i) {
        CDiagForme& element = *m_deplaces[i];
        element.bEstLien() ? element.DeplaceElement(-m_dx, -m_dy) : element.SetRectangle(m_boitesAvant[i]);
    }
    // This comes after the loop, since each shape put back may drag its links along again.
    m_liens.Restaure();
    m_editeur.Selection().CopieSelection(m_selection);
    m_editeur.MetAJourDefilementSiBesoin();
}

CCommandeRedimension::CCommandeRedimension(IEditeurModele& editeur, CDiagForme& element, const CRectF& deltas)
    : m_editeur(editeur), m_avant(element), m_deltas(deltas) {}

void CCommandeRedimension::vApplique() {
    CDiagForme& element = m_avant.Element();
    // A refusal leaves the box as it is and signals nothing.
    if (!element.vbPeutDeplacer()) return;
    element.SetRectangle(BoitePlusDeltas(element.vGetRectangle(), m_deltas));
    SignaleSelection();
}

void CCommandeRedimension::vAnnule() {
    {
        // The inner block ends the modification before the selection is signalled.
        const CModificationElement modification(m_avant.Element());
        m_avant.Restaure();
    }
    SignaleSelection();
}

void CCommandeRedimension::SignaleSelection() const {
    if (m_editeur.Selection().bContient(m_avant.Element())) m_editeur.Selection().SignaleSelectionRemplacee();
}

// Both angles are absolute, so repeated redos do not add up.
CCommandeRotation::CCommandeRotation(IEditeurModele& editeur, CDiagForme& element, double angle)
    : m_editeur(editeur), m_element(&element), m_dAvant(element.vdGetRotation()), m_dApres(angle) {
    m_liens.Capture(element);
}

void CCommandeRotation::vAnnule() {
    SetAngle(m_dAvant);
    m_liens.Restaure();
}

void CCommandeRotation::SetAngle(double angle) {
    // Apply and undo both pass through this check; on a refused undo, the link geometry is still
    // restored.
    if (!m_element->vbPeutPivoter()) return;
    m_element->SetRotation(angle);
    m_editeur.Selection().SignaleSelectionRemplacee();
}

}  // namespace zo
