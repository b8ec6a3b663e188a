// planning/gantt/task_index.cpp: the table of UIDs, rebuilt after a rename.
#include "planning/gantt/task_index.h"

#include <algorithm>

namespace zo {

void CIndexTaches::Range(CEnregistrementRendezVous& tache) const {
    tache.uid.Surveille(m_temoin);
    m_taches.emplace(tache.uid.Texte(), Ref(&tache));
}

CIndexTaches::Table& CIndexTaches::AJour() const {
    if (std::exchange(m_temoin->perime, false)) {
        for (const auto& [uid, tache] : std::exchange(m_taches, {})) Range(*tache);
    }
    return m_taches;
}

std::vector<const CEnregistrementRendezVous*> CIndexTaches::Cherche(const CXString& uid) const {
    std::vector<const CEnregistrementRendezVous*> taches;
    for (auto [i, fin] = AJour().equal_range(uid); i != fin; ++i) taches.push_back(i->second.get());
    return taches;
}

void CIndexTaches::Retire(const CEnregistrementRendezVous& tache) {
    const auto [debut, fin] = AJour().equal_range(tache.uid.Texte());
    const auto entree = std::find_if(debut, fin, [&](const auto& candidate) { return candidate.second == &tache; });
    if (entree != fin) m_taches.erase(entree);
}

}  // namespace zo
