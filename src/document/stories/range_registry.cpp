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

CArbreIntervalles::STBornes CRegistrePlages::Oriente(CPlageDocument& plage, STAncrage ancrage) {
    // One that runs back over one character stays one: its length reads -1, as that of a range to the end does, but
    // its bounds are its own.
    plage.m_bARebours = ancrage.etendue < 0;
    return {ancrage.nMin(), ancrage.nMax()};
}

/// The range is not in the tree.
void CRegistrePlages::Pose(CPlageDocument& plage, STAncrage ancrage) {
    const CArbreIntervalles::STBornes bornes = Oriente(plage, ancrage);
    if (plage.m_bInscrite) {
        m_arbre.Insere(plage, bornes);
    } else {
        CArbreIntervalles::Place(plage, bornes);
    }
}

void CRegistrePlages::Deplace(CPlageDocument& plage, STAncrage ancrage, bool bParSonPossesseur) {
    const std::lock_guard garde(m_section);
    // A range set where it already is has not moved: the undo of an earlier edit still puts it back.
    if (bParSonPossesseur && plage.Ancrage() != ancrage) ++plage.m_nDeplacements;
    if (plage.m_bInscrite) m_arbre.Retire(plage);
    Pose(plage, ancrage);
}

namespace {

/// What an edit meets. A removal reaches at least as far as it shortens the story.
CArbreIntervalles::STBornes ZoneTouchee(const CModificationTexte& avis) {
    const STAncrage zone = avis.Zone();
    return {zone.nMin(), std::max(zone.nMax(), zone.nMin() - avis.delta)};
}

}  // namespace

/// The ranges that an edit meets leave the tree and come back at their new places, and the others shift together.
/// `touchee` is told of each range that the edit meets, before it moves, and may not ask for memory.
template <class Fonction>
void CRegistrePlages::Redistribue(const CModificationTexte& avis, Fonction&& touchee) {
    m_arbre.Redistribue(ZoneTouchee(avis), avis.delta, [&](CArbreIntervalles::CNoeud& noeud) {
        auto& plage = static_cast<CPlageDocument&>(noeud);
        const STAncrage ancrage = plage.Ancrage();
        touchee(plage, ancrage);
        return Oriente(plage, avis.DecalePlage(ancrage));
    });
}

CRegistrePlages::Sauvegarde CRegistrePlages::Decale(const CModificationTexte& avis) {
    const std::lock_guard garde(m_section);
    // Room is made before any range moves, so that none is left out of the tree, nor moved without its record.
    Sauvegarde touchees;
    touchees.reserve(m_arbre.nCompte(ZoneTouchee(avis)));
    Redistribue(avis, [&touchees](const CPlageDocument& plage, STAncrage ancrage) {
        touchees.push_back({plage.m_nIdentite, ancrage, plage.m_nDeplacements});
    });
    return touchees;
}

void CRegistrePlages::Restaure(const CModificationTexte& avis, const Sauvegarde& sauvegarde) {
    const std::lock_guard garde(m_section);
    // An undo that ran out of memory here would leave its text put back and the ranges where the edit moved them: the
    // inverse move keeps no record, and asks for none. A range that its owner has moved since stays where the inverse
    // move takes it: the place that the edit found is no longer the range's, and putting it back there would have the
    // owner read and write other characters than those it chose.
    Redistribue(avis.Inverse(), [](const CPlageDocument&, STAncrage) {});
    for (const auto& [identite, ancrage, deplacements] : sauvegarde) {
        const auto trouvee = m_parIdentite.find(identite);
        if (trouvee != m_parIdentite.end() && trouvee->second->m_nDeplacements == deplacements)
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
