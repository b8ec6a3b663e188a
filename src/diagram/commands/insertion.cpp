// diagram/commands/insertion.cpp: adds new elements and copies, and selects them.
#include "diagram/commands/insertion.h"

#include "diagram/links/copied_anchors.h"

namespace zo {

// Both commands add elements through presence lists and leave what they added selected. Applying
// puts the elements in first and selects them after; undoing takes them out and empties the
// selection. The copies are renumbered and moved once, in the constructor, so a redo brings back
// the same objects without moving them again.
CCommandeAjouteElements::CCommandeAjouteElements(CDiagramme& diagramme, Ref<CDiagForme> element, bool bIndicateurHote)
    : m_elements(diagramme, {std::move(element)}), m_bIndicateurHote(bIndicateurHote) {}

void CCommandeAjouteElements::vApplique() {
    m_elements.Ajoute();
    CDiagSelection& selection = m_elements.Selection();
    if (!selection.bVide()) selection.VideSelection();
    // Read after the addition, which may have lengthened the list with elements that the editor
    // put in beside the first.
    selection.AjouteElements(m_elements.Elements(), EDemandeur::Programme);
}

void CCommandeAjouteElements::vAnnule() {
    m_elements.Retire();
    m_elements.Selection().VideEtNotifieSelection();
}

CCommandeDupliqueSelection::CCommandeDupliqueSelection(CDiagramme& diagramme, ListeElements copies, CPointF decalage,
                                                       Ref<CDiagForme> lien, ListeElements sources)
    : m_copies(diagramme, std::move(copies)),
      m_lien(diagramme, lien ? ListeElements{lien} : ListeElements{}),
      m_sources(std::move(sources)) {
    RenumeroteAncresCopiees(m_copies.Elements());
    for (const auto& copie : m_copies.Elements()) {
        copie->DeplaceElement(decalage.x, decalage.y);
        copie->place = true;  // Also a group without area, which does not move.
    }
}

void CCommandeDupliqueSelection::vApplique() {
    CDiagSelection& selection = m_copies.Selection();
    selection.VideEtNotifieSelection();
    for (const auto& source : m_sources) selection.nAjouteElement(*source, EDemandeur::Programme);
    m_copies.Ajoute();
    selection.AjouteElements(m_copies.Elements(), EDemandeur::Utilisateur);
    // As it places the link, the editor attaches it to what is selected.
    m_lien.Ajoute();
    // The sources were selected only for the link's sake; once it is placed, the copies stay
    // selected.
    selection.RetireElementsSelection(m_sources, EDemandeur::Programme);
}

void CCommandeDupliqueSelection::vAnnule() {
    // The link goes first, in the reverse order of the addition: it lets go of the copies while
    // they are still in the diagram.
    m_lien.Retire();
    m_copies.Retire();
    m_copies.Selection().VideEtNotifieSelection();
}

}  // namespace zo
