// diagram/editor/mouse/style_operation.cpp: copying a style, as one undo step.
#include "diagram/editor/mouse/style_operation.h"

#include "diagram/editor/editor.h"

namespace zo {

bool COperationCopieStyle::bDemarre(const STEvenementSouris&) {
    if (m_editeur.Selection().bVide()) {
        // With no style left to copy, the mode would swallow every click.
        vAbandonne();
        return false;
    }
    m_style = Cree<CDiagForme>();
    m_style->CopieStyle(*m_editeur.Selection().Elements().front(), false);
    return true;
}

void COperationCopieStyle::vTermine(const STEvenementSouris& evenement) {
    if (m_cible) {
        // A snapshot, for the children of a group each have a style to get back.
        const auto copie = [style = m_style](CDiagForme& cible) {
            cible.CopieStyle(*style, false);
            // A link's box holds its pen and its marks, which grow with the width of its line.
            cible.PourChaqueElement([](CDiagForme& membre) { membre.vTexteModifie(); });
        };
        m_editeur.ExecuteEtEmpileCommande(Cree<CCommandeEtatElement>(*m_cible, copie, false));
    }
    if (evenement.premierModificateur) return;
    vAbandonne();
    if (m_cible)
        m_editeur.Selection().SelectionneSeul(*m_cible, EDemandeur::Utilisateur);
    else
        m_editeur.Selection().VideEtNotifieSelection();
}

}  // namespace zo
