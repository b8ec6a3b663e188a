// planning/gantt/task_index.cpp: the table of UIDs, rebuilt after a rename.
#include "planning/gantt/task_index.h"

#include <new>

namespace zo {

void CIndexTaches::Range(CEnregistrementRendezVous& tache) const {
    tache.uid.Surveille(m_temoin);
    m_taches.pAjoute(tache.uid.Texte(), Ref(&tache));
}

CIndexTaches::Table& CIndexTaches::AJour() const {
    if (std::exchange(m_temoin->perime, false)) {
        Table anciennes = std::exchange(m_taches, {});
        try {
            for (const auto& [uid, tache] : anciennes) Range(*tache);
        } catch (...) {
            // Memory ran out: the tasks stay as they were, to be sorted at the next use.
            m_taches = std::move(anciennes);
            m_temoin->perime = true;
            throw;
        }
    }
    return m_taches;
}

std::vector<const CEnregistrementRendezVous*> CIndexTaches::Cherche(const CXString& uid) const {
    std::vector<const CEnregistrementRendezVous*> taches;
    for (const auto& tache : AJour().ValeursDe(uid)) taches.push_back(tache.get());
    return taches;
}

void CIndexTaches::Retire(CEnregistrementRendezVous& tache) noexcept {
    try {
        AJour().bSupprimePaire(tache.uid.Vue(), Ref(&tache));
    } catch (const std::bad_alloc&) {
        // The task stays in the table, which is harmless: the model checks that a task found here is one it lists.
    }
}

}  // namespace zo
