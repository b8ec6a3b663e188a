// document/stories/range_registry.cpp: moving the live ranges, and putting them back.
#include "document/stories/range_registry.h"

namespace zo {

void CRegistrePlages::EnregistrePlage(CPlageDocument& plage, STAncrage ancrage) {
    const std::lock_guard garde(m_section);
    plage.m_bInscrite = m_piHistoire != nullptr;
    if (plage.m_bInscrite) m_parIdentite.emplace(plage.m_nIdentite, &plage);
    Pose(plage, ancrage);
}

void CRegistrePlages::RetireEcouteur(CPlageDocument& plage) {
    const std::lock_guard garde(m_section);
    if (!std::exchange(plage.m_bInscrite, false)) return;
    m_arbre.Retire(plage);
    m_parIdentite.erase(plage.m_nIdentite);
}

/// The range is not in the tree.
void CRegistrePlages::Pose(CPlageDocument& plage, STAncrage ancrage) {
    // One character backwards would read as "to the end".
    plage.m_bARebours = ancrage.etendue < -1;
    const CArbreIntervalles::STBornes bornes{ancrage.nMin(), ancrage.nMax()};
    if (plage.m_bInscrite) {
        m_arbre.Insere(plage, bornes);
    } else {
        CArbreIntervalles::Place(plage, bornes);
    }
}

void CRegistrePlages::Deplace(CPlageDocument& plage, STAncrage ancrage) {
    const std::lock_guard garde(m_section);
    if (plage.m_bInscrite) m_arbre.Retire(plage);
    Pose(plage, ancrage);
}

CRegistrePlages::Sauvegarde CRegistrePlages::Decale(const CModificationTexte& avis) {
    const std::lock_guard garde(m_section);
    const STAncrage zone = avis.Zone();
    // A removal reaches at least as far as it shortens the story.
    const int64_t fin = std::max(zone.nMax(), zone.nMin() - avis.delta);
    const std::vector<CArbreIntervalles::CNoeud*> noeuds = m_arbre.Cherche({zone.nMin(), fin});
    // Room for all before any leaves the tree: one left out of it when memory runs out would follow no edit, and its
    // removal would then empty the tree of the others.
    Sauvegarde touchees;
    touchees.reserve(noeuds.size());
    for (CArbreIntervalles::CNoeud* noeud : noeuds) {
        auto& plage = static_cast<CPlageDocument&>(*noeud);
        touchees.emplace_back(plage.m_nIdentite, plage.Ancrage());
        m_arbre.Retire(plage);
    }
    m_arbre.DecaleApres(fin, avis.delta);
    for (const auto& [identite, ancrage] : touchees) Pose(*m_parIdentite.at(identite), avis.DecalePlage(ancrage));
    return touchees;
}

void CRegistrePlages::Restaure(const CModificationTexte& avis, const Sauvegarde& sauvegarde) {
    const std::lock_guard garde(m_section);
    Decale(avis.Inverse());
    for (const auto& [identite, ancrage] : sauvegarde) {
        if (const auto trouvee = m_parIdentite.find(identite); trouvee != m_parIdentite.end())
            Deplace(*trouvee->second, ancrage);
    }
}

void CRegistrePlages::Visite(STEtendue etendue, const std::function<bool(CPlageDocument&)>& visiteur) {
    const std::lock_guard garde(m_section);
    for (CArbreIntervalles::CNoeud* noeud : m_arbre.Cherche({etendue.debut, etendue.fin})) {
        if (!visiteur(static_cast<CPlageDocument&>(*noeud))) return;
    }
}

void CRegistrePlages::Vide() {
    const std::lock_guard garde(m_section);
    while (!m_parIdentite.empty()) RetireEcouteur(*m_parIdentite.begin()->second);
}

void CRegistrePlages::Detache() {
    const std::lock_guard garde(m_section);
    Vide();
    m_piHistoire = nullptr;
}

}  // namespace zo
