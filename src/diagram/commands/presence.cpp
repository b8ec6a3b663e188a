// diagram/commands/presence.cpp: adds and removes a list of elements, with one pass over each group concerned.
#include "diagram/commands/presence.h"

#include "diagram/links/anchor_collection.h"
#include "diagram/links/link.h"
#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"

namespace zo {
namespace {

/// The page lines and the scroll bars follow what changes while it lives.
class CSuiviEtendue {
public:
    explicit CSuiviEtendue(CDiagramme& diagramme) : m_diagramme(diagramme), m_pages(diagramme.nGetNombrePages()) {}
    ~CSuiviEtendue() {
        IEditeurModele& editeur = *m_diagramme.pGetEditeur();
        if (m_diagramme.nGetNombrePages() != m_pages) editeur.NotifieTailleVue();
        editeur.MetAJourDefilementSiBesoin();
    }

private:
    CDiagramme& m_diagramme;
    const STNombrePages m_pages;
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

}  // namespace

CDiagSelection& CPresenceElements::Selection() const {
    return m_diagramme.pGetEditeur()->Selection();
}

void CPresenceElements::Ajoute() {
    const CSuiviEtendue suivi(m_diagramme);
    if (m_bDejaRetires)
        Replace();
    else
        AjouteNouveaux();
    for (const auto& element : m_elements) element->InvalideElementMode(EModeBoite::Dessin);
}

void CPresenceElements::AjouteNouveaux() {
    if (m_elements.empty()) return;
    const int64_t depuis = m_nPointsDepuis.value_or(CDiagPointDAttache::nProchainIdentifiant());
    for (const auto& element : m_elements) m_diagramme.AjouteElementDiagramme(element);

    const CDiagGroupe& racine = m_diagramme.Racine();
    const size_t premier = racine.nGetPosition(*m_elements.front()).value_or(racine.Enfants().size());
    m_elements.assign(racine.Enfants().begin() + premier, racine.Enfants().end());
    for (const auto& element : m_elements) RelieExtremitesLibres(*element);
    NotePointsAjoutes(depuis);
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

void CPresenceElements::Replace() {
    for (const auto& [porteur, point] : m_pointsAjoutes) {
        CCollectionPointsDAttache& points = porteur->CreeCollectionPointsDAttache();
        if (std::ranges::count(points.Points(), point) == 0) points.Ajoute(point);
    }
    for (const auto& [extremite, point] : std::exchange(m_attaches, {}))
        extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
    for (const auto& [groupe, places] : std::exchange(m_retraits, {})) groupe->ReplaceEnfants(places);
    std::exchange(m_geometrie, {}).Restaure();
}

void CPresenceElements::Retire() {
    const CSuiviEtendue suivi(m_diagramme);
    m_bDejaRetires = true;
    // Room is made first: the children that a group gives up are held only by the record of where they were.
    m_retraits.reserve(m_retraits.size() + m_elements.size());
    m_attaches.reserve(m_attaches.size() + 2 * m_elements.size());
    for (const auto& element : m_elements) m_geometrie.Capture(*element);
    for (const auto& element : m_elements) {
        CDiagGroupe* groupe = element->pclGetParent();
        // The first element of a group takes all the others with it.
        if (groupe && groupe->vpclGetDiagramme() == &m_diagramme)
            m_retraits.push_back({Ref(groupe), groupe->RetireEnfants(m_elements)});
    }
    for (const auto& element : m_elements) {
        CDiagLien* lien = element->vpclCommeLien();
        if (!lien || lien->pclGetParent()) continue;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            m_attaches.push_back({Ref(extremite), Ref(extremite->pclGetPointDAttache())});
            extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
        }
    }
    for (const auto& [porteur, point] : m_pointsAjoutes) {
        CCollectionPointsDAttache& points = porteur->CreeCollectionPointsDAttache();
        if (std::ranges::count(points.Points(), point) > 0) points.Retire(point->nGetIdentifiant());
    }
}

}  // namespace zo
