// diagram/editor/undo_stack.cpp: moves through the undo steps, and keeps track of the saved one.
#include "diagram/editor/undo_stack.h"

#include <algorithm>

namespace zo {

void CPileAnnulation::PrepareEmpilement() {
    m_commandes.resize(m_nAppliquees);
    if (m_nSauvegardees > m_nAppliquees) m_nSauvegardees.reset();

    if (m_commandes.size() == kEtapesMax) {
        m_commandes.erase(m_commandes.begin());
        --m_nAppliquees;
        m_nSauvegardees = m_nSauvegardees > 0u ? std::optional(*m_nSauvegardees - 1) : std::nullopt;
    }
    if (m_commandes.size() == m_commandes.capacity())
        m_commandes.reserve(std::min(kEtapesMax, std::max<size_t>(20, 2 * m_commandes.size())));
}

void CPileAnnulation::EmpileCommande(Ref<CCommandeDiagramme> commande) {
    PrepareEmpilement();
    m_commandes.push_back(std::move(commande));
    m_nAppliquees = m_commandes.size();
}

bool CPileAnnulation::bOublie(const CCommandeDiagramme& commande) {
    const auto trouvee = std::find(m_commandes.begin(), m_commandes.end(), &commande);
    const auto position = static_cast<size_t>(trouvee - m_commandes.begin());
    if (position >= m_nAppliquees) return false;
    m_commandes.erase(trouvee);
    --m_nAppliquees;
    if (m_nSauvegardees > position) m_nSauvegardees.reset();
    return true;
}

void CPileAnnulation::ViderPileAnnulation() noexcept {
    m_commandes.clear();
    m_nAppliquees = 0;
    m_nSauvegardees = 0;
}

void CPileAnnulation::OublieHistorique() noexcept {
    ViderPileAnnulation();
    m_nSauvegardees.reset();
}

// Both hold the command: it calls out to the host, which may empty the stack. A step that fails in part has been
// replayed in part: it fits neither side, nor do the steps around it, and the whole history goes.

bool CPileAnnulation::bAnnule(const CDiagramme& diagramme) {
    const Ref commande = m_commandes[--m_nAppliquees];
    try {
        if (commande->vbJoueSiRejouable(diagramme, ESensJeu::Annule)) return true;
    } catch (...) {
        OublieHistorique();
        throw;
    }
    ++m_nAppliquees;
    return false;
}

bool CPileAnnulation::bRefait(const CDiagramme& diagramme) {
    const Ref commande = m_commandes[m_nAppliquees++];
    try {
        if (commande->vbJoueSiRejouable(diagramme, ESensJeu::Refait)) return true;
    } catch (...) {
        OublieHistorique();
        throw;
    }
    --m_nAppliquees;
    return false;
}

}  // namespace zo
