// planning/gantt/link_walker.h: the links of a Gantt model, resolved against its tasks.
#pragma once

#include "abi/planning/gantt.h"
#include "planning/events/appointment_record.h"
#include "planning/gantt/link_list.h"
#include "runtime/containers/text_tables.h"

namespace zo {

class CParcoursLiens final : public IParcoursLiens {
public:
    /// A link seen from its successor.
    struct STPredecesseur {
        size_t rang;  ///< In `Taches`.
        EGenreLien genre;
    };

    /// Null, with 700048 raised, when two tasks share a UID. `modele` owns `liens`.
    static std::unique_ptr<CParcoursLiens> pclCree(IModelePlanning& modele, const CListeLiens& liens, CXError* erreur);

    const CTableauRendezVous& Taches() const { return m_taches; }
    /// In the order of the links.
    std::vector<STPredecesseur> Predecesseurs(const CEnregistrementRendezVous& tache) const;

    void Parcourt(IActionLien& action) const override;
    void ParcourtTache(CEnregistrementRendezVous& tache, IActionLien& action) const override;

private:
    CParcoursLiens(IModelePlanning& modele, const CListeLiens& liens) : m_modele(&modele), m_liens(liens) {}

    bool bIndexeTaches(CXError* erreur);

    const Ref<IModelePlanning> m_modele;
    const CListeLiens& m_liens;
    CTableauRendezVous m_taches;
    /// The rank of each UID in `m_taches`.
    CTableHachageGenerique<CXString, size_t, STCleTexte> m_rangs;
};

}  // namespace zo
