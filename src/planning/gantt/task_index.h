// planning/gantt/task_index.h: finds the tasks of a Gantt model by their UID.
#pragma once

#include <vector>

#include "planning/events/appointment_record.h"
#include "runtime/containers/text_tables.h"

namespace zo {

/// Follows the UIDs that the language changes. Tasks that were added unchecked, or renamed, may share one.
class CIndexTaches {
public:
    /// In no particular order.
    std::vector<const CEnregistrementRendezVous*> Cherche(const CXString& uid) const;

    void Ajoute(CEnregistrementRendezVous& tache) { Range(tache); }
    /// Needs no memory: a task that the model has let go is not to come back as an error.
    void Retire(CEnregistrementRendezVous& tache) noexcept;
    void Vide() { m_taches.Vide(); }

private:
    /// A flat table rather than one node a task: a long chart is then looked up and grown without a cache miss a task.
    using Table = CTableHachageGenerique<CXString, Ref<CEnregistrementRendezVous>, STCleTexte>;

    void Range(CEnregistrementRendezVous& tache) const;
    Table& AJour() const;

    mutable Table m_taches;
    const Ref<CTemoinIndex> m_temoin = Cree<CTemoinIndex>();
};

}  // namespace zo
