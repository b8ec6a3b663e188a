// diagram/commands/presence.cpp: adds and removes a list of elements, with one pass over each group concerned.
#include "diagram/commands/presence.h"

#include <unordered_set>

#include "diagram/links/anchor_collection.h"
#include "diagram/links/link.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "runtime/containers/room.h"

namespace zo {
namespace {

/// The page lines and the scroll bars follow what changes while it lives. Neither end fails: when memory runs out for
/// either, the view is repainted whole, or brought up to date at the next change.
class CSuiviEtendue {
public:
    explicit CSuiviEtendue(CDiagramme& diagramme) : m_diagramme(diagramme) {
        try {
            m_pages = diagramme.nGetNombrePages();
        } catch (const std::bad_alloc&) {
        }
    }
    ~CSuiviEtendue() {
        try {
            IEditeurModele& editeur = *m_diagramme.pGetEditeur();
            if (!m_pages || m_diagramme.nGetNombrePages() != *m_pages) editeur.NotifieTailleVue();
            editeur.MetAJourDefilementSiBesoin();
        } catch (const std::bad_alloc&) {
        }
    }

private:
    CDiagramme& m_diagramme;
    std::optional<STNombrePages> m_pages;
};

/// Ends that hold a point already keep it: the language may attach a link to a shape that it has not added yet. The
/// links inside a new group look too, for those that hang on elements outside it.
void RelieExtremitesLibres(CDiagForme& element) {
    element.PourChaqueElement([](CDiagForme& membre) {
        CDiagLien* lien = membre.vpclCommeLien();
        if (!lien) return;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            if (extremite->pclGetPointDAttache()) continue;
            CDiagPointDAttache* point = lien->pclGetParent()->pclTrouvePointDAttache(extremite->nGetIdentifiant());
            extremite->SetPointDAttache(point, EEffetAttache::Recalcule);
        }
    });
}

/// The ends of the links inside `element` that hang on a point outside it: the element leaves without them.
template <class Action>
void PourChaqueAttacheSortante(CDiagForme& element, Action&& action) {
    element.PourChaqueElement([&](CDiagForme& membre) {
        CDiagLien* lien = membre.vpclCommeLien();
        if (!lien || &membre == &element) return;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            const CDiagForme* porteur = extremite->pclGetElementAttache();
            if (porteur && !bEstDans(*porteur, element)) action(*extremite);
        }
    });
}

}  // namespace

bool bEstDans(const CDiagForme& element, const CDiagForme& ensemble) {
    for (const CDiagForme* membre = &element; membre; membre = membre->pclGetParent())
        if (membre == &ensemble) return true;
    return false;
}

CDiagSelection& CPresenceElements::Selection() const {
    return m_diagramme.pGetEditeur()->Selection();
}

void CPresenceElements::Ajoute() {
    const CSuiviEtendue suivi(m_diagramme);
    CSuiteModification suite;
    if (m_bDejaRetires)
        Replace(suite);
    else
        AjouteNouveaux(suite);
    for (const auto& element : m_elements) suite([&] { element->InvalideElementMode(EModeBoite::Dessin); });
    suite.Termine();
}

void CPresenceElements::AjouteNouveaux(CSuiteModification& suite) {
    if (m_elements.empty()) return;
    const int64_t depuis = m_nPointsDepuis.value_or(CDiagPointDAttache::nProchainIdentifiant());
    CDiagGroupe& racine = m_diagramme.Racine();
    racine.ReserveEnfants(m_elements.size());
    // Each is in once its place is taken, whatever the editor then fails to do with it.
    for (const auto& element : m_elements) suite([&] { m_diagramme.AjouteElementDiagramme(element); });

    suite([&] {
        const size_t premier = racine.nGetPosition(*m_elements.front()).value_or(racine.Enfants().size());
        m_elements.assign(racine.Enfants().begin() + premier, racine.Enfants().end());
    });
    for (const auto& element : m_elements) suite([&] { RelieExtremitesLibres(*element); });
    suite([&] { NotePointsAjoutes(depuis); });
}

// The editor gives the links that it places a point on each shape that they join. Undoing the addition takes those
// points away with the links, so that the shapes are again as they were.
void CPresenceElements::NotePointsAjoutes(int64_t depuis) {
    const auto bNouveau = [&](const CDiagForme& element) {
        for (const CDiagForme* ancetre = &element; ancetre; ancetre = ancetre->pclGetParent()) {
            if (std::ranges::count(m_elements, ancetre, [](const auto& nouveau) { return nouveau.get(); }) > 0)
                return true;
        }
        return false;
    };
    for (const auto& element : m_elements) {
        const CDiagLien* lien = element->vpclCommeLien();
        if (!lien) continue;
        for (const CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            CDiagPointDAttache* point = extremite->pclGetPointDAttache();
            CDiagForme* porteur = point ? point->pclGetElement() : nullptr;
            if (!porteur || point->bEstTemporaire() || point->nGetIdentifiant() < depuis || bNouveau(*porteur) ||
                std::ranges::count(m_pointsAjoutes, point, [](const auto& ajoute) { return ajoute.point.get(); }) > 0)
                continue;
            m_pointsAjoutes.push_back({Ref(porteur), Ref(point)});
        }
    }
}

void CPresenceElements::Replace(CSuiteModification& suite) {
    // Before anything comes back: a failure part of the way leaves the elements out, and the step is then dropped.
    for (auto& instantane : std::exchange(m_instantanes, {})) instantane.Restaure();
    for (const auto& [porteur, point] : m_pointsAjoutes) {
        CCollectionPointsDAttache& points = porteur->CreeCollectionPointsDAttache();
        if (std::ranges::count(points.Points(), point) == 0) points.Ajoute(point);
    }
    // Kept until the elements are back, for a failure before that leaves them to come back later.
    for (const auto& [extremite, point] : m_attaches) extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
    bool bRevenus = false;
    for (const auto& [groupe, retrait] : m_retraits) {
        try {
            groupe->ReplaceEnfants(retrait.Places());
        } catch (...) {
            const auto& places = retrait.Places();
            // Nothing has changed yet: the elements are still out, and can come back later.
            if (!bRevenus && (places.empty() || places.front().element->pclGetParent() != groupe.get())) throw;
            suite.Retient();
        }
        bRevenus = true;
    }
    m_retraits.clear();
    m_attaches.clear();
    suite([&] { std::exchange(m_geometrie, {}).Restaure(); });
}

void CPresenceElements::PrepareRetrait() {
    // The children that a group gives up are held only by the record of where they were.
    PrevoitPlace(m_retraits, m_elements.size());
    size_t nAttaches = 2 * m_elements.size();
    for (const auto& element : m_elements) {
        m_geometrie.Capture(*element);
        PourChaqueAttacheSortante(*element, [&](CDiagExtremite&) { ++nAttaches; });
    }
    PrevoitPlace(m_attaches, nAttaches);
    // An element inside another of the list goes with it, and stays in its group.
    std::unordered_set<const CDiagForme*> liste;
    for (const auto& element : m_elements) liste.insert(element.get());
    const auto bDansUnAutre = [&](const CDiagForme& element) {
        for (const CDiagForme* groupe = element.pclGetParent(); groupe; groupe = groupe->pclGetParent()) {
            if (liste.contains(groupe)) return true;
        }
        return false;
    };
    for (const auto& element : m_elements) {
        CDiagGroupe* groupe = element->pclGetParent();
        if (!groupe || groupe->vpclGetDiagramme() != &m_diagramme || bDansUnAutre(*element)) continue;
        // The first element of a group takes all the others with it.
        if (std::ranges::count(m_retraits, groupe, [](const auto& retrait) { return retrait.groupe.get(); }) == 0)
            m_retraits.push_back({Ref(groupe), groupe->PrepareRetrait(m_elements)});
    }
    m_bPrepare = true;
}

void CPresenceElements::Retire() {
    const CSuiviEtendue suivi(m_diagramme);
    if (!m_bPrepare) PrepareRetrait();
    m_bPrepare = false;
    m_bDejaRetires = true;
    CSuiteModification suite;
    for (auto& [groupe, retrait] : m_retraits) suite([&] { groupe->RetireEnfants(retrait); });
    const auto lache = [&](CDiagExtremite& extremite) {
        m_attaches.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
        extremite.SetPointDAttache(nullptr, EEffetAttache::Aucun);
    };
    for (const auto& element : m_elements) {
        if (element->pclGetParent()) continue;  // It stays in its group: inside another of the list, or elsewhere.
        // The links within let go too of what stays outside: held by an undo step, they must not be reached from the
        // diagram, whose later steps would change them out of any history.
        PourChaqueAttacheSortante(*element, lache);
        CDiagLien* lien = element->vpclCommeLien();
        if (!lien) continue;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) lache(*extremite);
    }
    for (const auto& [porteur, point] : m_pointsAjoutes) {
        CCollectionPointsDAttache& points = porteur->CreeCollectionPointsDAttache();
        if (std::ranges::count(points.Points(), point) > 0) points.Retire(point->nGetIdentifiant());
    }
    // Once the links that leave have let go; an undo gives back the routes that the capture kept.
    for (const auto& [groupe, retrait] : m_retraits) suite([&] { groupe->RecalculeLiensAutour(); });
    suite([&] { GardeRetires(); });
    suite.Termine();
}

void CPresenceElements::GardeRetires() {
    m_instantanes.clear();
    try {
        m_instantanes.reserve(m_elements.size());
        for (const auto& element : m_elements) {
            if (!element->pclGetParent()) m_instantanes.emplace_back(*element);
        }
    } catch (...) {
        m_instantanes.clear();
        throw;
    }
}

bool CPresenceElements::bAilleurs() const {
    // One in no diagram, alone or in a group of none, is in no history: the step takes it back from there.
    const auto bAilleurs = [&](const Ref<CDiagForme>& element) {
        const CDiagramme* sien = element->vpclGetDiagramme();
        return sien && sien != &m_diagramme;
    };
    // The points made for the new links are free while the links are out, and a redo would put one that another
    // element's list took since in a second list.
    const auto bPointAilleurs = [&](const STPointAjoute& ajoute) {
        const CDiagForme* tenant = ajoute.point->pclGetElementTenant();
        return tenant && tenant != ajoute.porteur.get() && tenant->vpclGetDiagramme() != &m_diagramme;
    };
    return std::ranges::any_of(m_elements, bAilleurs) ||
           std::ranges::any_of(m_instantanes,
                               [&](const auto& etat) { return etat.bTientAilleurs(&m_diagramme, m_instantanes); }) ||
           std::ranges::any_of(m_pointsAjoutes, bPointAilleurs);
}

bool CPresenceElements::bPresents() const {
    return std::ranges::all_of(m_elements,
                               [&](const auto& element) { return element->vpclGetDiagramme() == &m_diagramme; });
}

}  // namespace zo
