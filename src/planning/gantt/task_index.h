// planning/gantt/task_index.h: finds the tasks of a Gantt model by their UID.
#pragma once

#include <unordered_map>
#include <vector>

#include "planning/events/appointment_record.h"

namespace zo {

/// Follows the UIDs that the language changes. Tasks that were added unchecked, or renamed, may share one.
class CIndexTaches {
public:
    /// In no particular order.
    std::vector<const CEnregistrementRendezVous*> Cherche(const CXString& uid) const;

    void Ajoute(CEnregistrementRendezVous& tache) { Range(tache); }
    void Retire(const CEnregistrementRendezVous& tache);
    void Vide() { m_taches.clear(); }

private:
    using Table = std::unordered_multimap<CXString, Ref<CEnregistrementRendezVous>>;

    void Range(CEnregistrementRendezVous& tache) const;
    Table& AJour() const;

    mutable Table m_taches;
    const Ref<CTemoinIndex> m_temoin = Cree<CTemoinIndex>();
};

}  // namespace zo
