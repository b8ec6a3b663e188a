// diagram/editor/undo_stack.cpp: moves through the undo steps, and keeps track of the saved one.
#include "diagram/editor/undo_stack.h"

#include <algorithm>

namespace zo {

void CPileAnnulation::EmpileCommande(Ref<CCommandeDiagramme> commande) {
    m_commandes.resize(m_nAppliquees);
    if (m_nSauvegardees > m_nAppliquees) m_nSauvegardees.reset();

    if (m_commandes.size() == kEtapesMax) {
        m_commandes.pop_front();
        m_nSauvegardees = m_nSauvegardees > 0u ? std::optional(*m_nSauvegardees - 1) : std::nullopt;
    }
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

void CPileAnnulation::ViderPileAnnulation() {
    *this = {};
}

// Both hold the command: it calls out to the host, which may empty the stack.

void CPileAnnulation::Annule() {
    Ref(m_commandes[--m_nAppliquees])->vAnnule();
}

void CPileAnnulation::Refait() {
    Ref(m_commandes[m_nAppliquees++])->vRefait();
}

}  // namespace zo
