// diagram/commands/command.cpp: a change of a diagram that can be undone, and the scope that makes one step of several.
#include "diagram/commands/command.h"

#include "diagram/model/model_editor.h"

namespace zo {

constinit CPorteeModification gPorteeSansEditeur(nullptr);

void CGroupeCommandes::vApplique() {
    for (const auto& commande : m_commandes) commande->vApplique();
}

void CGroupeCommandes::vAnnule() {
    for (auto commande = m_commandes.rbegin(); commande != m_commandes.rend(); ++commande) (*commande)->vAnnule();
}

void CCommandeFonctions::vApplique() {
    m_applique();
    m_editeur.NotifieTailleVue();
}

void CCommandeFonctions::vAnnule() {
    m_annule();
    m_editeur.NotifieTailleVue();
}

void CPorteeModification::DebutePorteeModification() {
    if (bEnregistre()) ++m_nProfondeur;
}

void CPorteeModification::TerminePorteeModification() {
    if (m_nProfondeur == 0 || --m_nProfondeur > 0 || m_enAttente.empty()) return;
    m_pEditeur->EnregistreCommande(Cree<CGroupeCommandes>(std::exchange(m_enAttente, {})));
}

void CPorteeModification::ExecuteCommande(Ref<CCommandeDiagramme> commande) {
    commande->vApplique();
    Enregistre(std::move(commande));
}

void CPorteeModification::Enregistre(Ref<CCommandeDiagramme> commande) {
    if (m_nProfondeur > 0)
        m_enAttente.push_back(std::move(commande));
    else if (bEnregistre())
        m_pEditeur->EnregistreCommande(std::move(commande));
}

}  // namespace zo
