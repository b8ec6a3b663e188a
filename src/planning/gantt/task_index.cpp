// planning/gantt/task_index.cpp: the table of UIDs, rebuilt after a rename.
#include "planning/gantt/task_index.h"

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
    const Ref<CEnregistrementRendezVous> retiree(&tache);
    if (!m_temoin->perime) {
        m_taches.bSupprimePaire(tache.uid.Vue(), retiree);
        return;
    }
    // A rename has left the task under its old UID. Sorting the table again would take memory; finding it does not.
    for (const auto& [uid, rangee] : m_taches) {
        if (rangee == retiree) {
            m_taches.bSupprimePaire(uid.Vue(), retiree);
            return;
        }
    }
}

}  // namespace zo
