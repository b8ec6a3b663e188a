// diagram/commands/command.cpp: a change of a diagram that can be undone, and the scope that makes one step of several.
#include "diagram/commands/command.h"

#include <algorithm>

#include "diagram/model/model_editor.h"
#include "runtime/scope_exit.h"

namespace zo {

constinit CPorteeModification gPorteeSansEditeur(nullptr);

void CGroupeCommandes::vApplique() {
    for (const auto& commande : m_commandes) commande->vApplique();
}

void CGroupeCommandes::vAnnule() {
    for (auto commande = m_commandes.rbegin(); commande != m_commandes.rend(); ++commande) (*commande)->vAnnule();
}

bool CCommandeDiagramme::vbJoueSiRejouable(const CDiagramme& diagramme, ESensJeu sens) {
    if (!vbRejouable(diagramme)) return false;
    if (sens == ESensJeu::Annule)
        vAnnule();
    else
        vRefait();
    return true;
}

bool CGroupeCommandes::vbJoueSiRejouable(const CDiagramme& diagramme, ESensJeu sens) {
    // Asked all at once, the commands would be judged on the state that the later ones left: a point that a later one
    // gave an element that another took out would seem to be elsewhere, and one that a later one took in with its
    // element would seem to be here, though it leaves again before the earlier one puts it back in a second list.
    const size_t nombre = m_commandes.size();
    const auto commande = [&](size_t rang) -> CCommandeDiagramme& {
        return *m_commandes[sens == ESensJeu::Annule ? nombre - 1 - rang : rang];
    };
    for (size_t rang = 0; rang < nombre; ++rang) {
        if (commande(rang).vbJoueSiRejouable(diagramme, sens)) continue;
        while (rang-- > 0) {
            if (sens == ESensJeu::Annule)
                commande(rang).vRefait();
            else
                commande(rang).vAnnule();
        }
        return false;
    }
    return true;
}

void CCommandeFonctions::vApplique() {
    m_applique();
    Signale();
}

void CCommandeFonctions::vAnnule() {
    m_annule();
    Signale();
}

void CCommandeFonctions::Signale() const {
    m_editeur.NotifieTailleVue();
    // The scroll bars step by the grid, and range a step past the content.
    m_editeur.MetAJourDefilementSiBesoin();
}

void CPorteeModification::DebutePorteeModification() {
    if (bEnregistre()) ++m_nProfondeur;
}

void CPorteeModification::TerminePorteeModification() {
    if (m_nProfondeur == 0 || --m_nProfondeur > 0) return;
    EnregistreEnAttente();
}

void CPorteeModification::EnregistreEnAttente() {
    if (m_enAttente.empty()) return;
    Ref<CCommandeDiagramme> etape;
    try {
        etape = Cree<CGroupeCommandes>(std::move(m_enAttente));
    } catch (...) {
        // What was gathered has been applied and cannot be recorded. The editor drops it while the scope still holds
        // it, so that it tells the host, which was told that it could be undone.
        m_pEditeur->OublieHistorique();
        m_enAttente.clear();
        throw;
    }
    m_enAttente.clear();
    m_pEditeur->EnregistreCommande(std::move(etape));
}

void CPorteeModification::ExecuteCommande(Ref<CCommandeDiagramme> commande) {
    // What has been typed in place came before this change, and becomes a step first: so a scope whose first change
    // follows the typing stays one step.
    if (bEnregistre()) m_pEditeur->ConsigneSaisieAvantEtape();
    // Room is made first, so that a command once applied is always gathered.
    if (m_nProfondeur > 0 && m_enAttente.size() == m_enAttente.capacity())
        m_enAttente.reserve(std::max<size_t>(8, 2 * m_enAttente.size()));
    try {
        // The editor refuses an undo or a redo meanwhile, as while it makes a step of its own.
        const CValeurTemporaire enApplication(m_bApplication, true);
        commande->vApplique();
    } catch (...) {
        if (bEnregistre()) m_pEditeur->OublieHistorique();
        throw;
    }
    Enregistre(std::move(commande));
}

void CPorteeModification::Enregistre(Ref<CCommandeDiagramme> commande) {
    if (m_nProfondeur > 0) {
        const bool bPremiere = m_enAttente.empty();
        try {
            m_enAttente.push_back(std::move(commande));
        } catch (...) {
            m_pEditeur->OublieHistorique();
            throw;
        }
        // What the scope holds is the last step from its first change on: it can be undone, and nothing redone.
        if (bPremiere) m_pEditeur->SignaleEtapeOuverte();
    } else if (bEnregistre()) {
        m_pEditeur->EnregistreCommande(std::move(commande));
    }
}

}  // namespace zo
