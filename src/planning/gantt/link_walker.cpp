// planning/gantt/link_walker.cpp: the index of the UIDs, and the walk.
#include "planning/gantt/link_walker.h"

#include "planning/gantt/refusal.h"

namespace zo {

std::unique_ptr<CParcoursLiens> CParcoursLiens::pclCree(IModelePlanning& modele, const CListeLiens& liens,
                                                        CXError* erreur) {
    std::unique_ptr<CParcoursLiens> parcours(new CParcoursLiens(modele, liens));
    return parcours->bIndexeTaches(erreur) ? std::move(parcours) : nullptr;
}

bool CParcoursLiens::bIndexeTaches(CXError* erreur) {
    const int32_t nombre = m_modele->nGetNbRendezVous();
    m_rangs.reserve(static_cast<size_t>(nombre));
    for (int32_t i = 0; i < nombre; ++i) {
        CEnregistrementRendezVous* tache = m_modele->pclGetRendezVous(i);
        const auto [entree, bNouvelle] = m_rangs.try_emplace(tache->uid.Texte(), m_taches.size());
        if (!bNouvelle) {
            return bRefuse(erreur, EErreur::IdentifiantsTachesEnDouble, tache->uid.Texte(), tache->titre,
                           m_taches[entree->second]->titre);
        }
        m_taches.emplace_back(tache);
    }
    return true;
}

auto CParcoursLiens::Predecesseurs(const CEnregistrementRendezVous& tache) const -> std::vector<STPredecesseur> {
    std::vector<STPredecesseur> predecesseurs;
    for (const auto& lien : m_liens.VersTache(tache.uid.Vue())) {
        const auto entree = m_rangs.find(lien->predecesseur.Texte());
        if (entree != m_rangs.end()) predecesseurs.push_back({entree->second, lien->genre});
    }
    return predecesseurs;
}

void CParcoursLiens::Parcourt(IActionLien& action) const {
    for (const auto& tache : m_taches) ParcourtTache(*tache, action);
}

void CParcoursLiens::ParcourtTache(CEnregistrementRendezVous& tache, IActionLien& action) const {
    for (const auto [rang, genre] : Predecesseurs(tache)) action.Applique(tache, *m_taches[rang], genre);
}

}  // namespace zo
