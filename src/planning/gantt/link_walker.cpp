// planning/gantt/link_walker.cpp: the index of the UIDs, and the walk.
#include "planning/gantt/link_walker.h"

#include "planning/gantt/refusal.h"

namespace zo {

// Ranks the tasks of a model in list order, indexes their UIDs, and resolves links into ranks for
// the scheduler or an action. The tasks and their UIDs are taken once, in pclCree, while the links
// are read from the list at each call.
std::unique_ptr<CParcoursLiens> CParcoursLiens::pclCree(IModelePlanning& modele, const CListeLiens& liens,
                                                        CXError* erreur) {
    std::unique_ptr<CParcoursLiens> parcours(new CParcoursLiens(modele, liens));
    return parcours->bIndexeTaches(erreur) ? std::move(parcours) : nullptr;
}

bool CParcoursLiens::bIndexeTaches(CXError* erreur) {
    const int32_t nombre = m_modele->nGetNbRendezVous();
    for (int32_t i = 0; i < nombre; ++i) {
        CEnregistrementRendezVous* tache = m_modele->pclGetRendezVous(i);
        const size_t avant = m_rangs.size();
        // An unchanged size means the UID was there already: with A, B, A, the third task finds
        // rank 0, which names the first one in the error.
        size_t* rang = m_rangs.pclTrouveOuAjoute(tache->uid.Vue());
        if (m_rangs.size() == avant) {
            return bRefuse(erreur, EErreur::IdentifiantsTachesEnDouble, tache->uid.Texte(), tache->titre,
                           m_taches[*rang]->titre);
        }
        *rang = m_taches.size();
        m_taches.emplace_back(tache);
    }
    return true;
}

auto CParcoursLiens::Predecesseurs(const CEnregistrementRendezVous& tache) const -> std::vector<STPredecesseur> {
    std::vector<STPredecesseur> predecesseurs;
    for (const auto& lien : m_liens.VersTache(tache.uid.Vue())) {
        // A link whose predecessor matches no task is passed over.
        if (const size_t* rang = m_rangs.pclCherche(lien->predecesseur.Vue()))
            predecesseurs.push_back({*rang, lien->genre});
    }
    return predecesseurs;
}

void CParcoursLiens::Parcourt(IActionLien& action) const {
    for (const auto& tache : m_taches) ParcourtTache(*tache, action);
}

// The predecessors are collected before the first call, so an action that changes the links does
// not disturb this loop.
void CParcoursLiens::ParcourtTache(CEnregistrementRendezVous& tache, IActionLien& action) const {
    for (const auto [rang, genre] : Predecesseurs(tache)) action.Applique(tache, *m_taches[rang], genre);
}

}  // namespace zo
