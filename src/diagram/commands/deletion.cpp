// diagram/commands/deletion.cpp: finds what a delete removes, and which links it sets free.
#include "diagram/commands/deletion.h"

#include <unordered_set>

#include "diagram/links/link.h"
#include "diagram/model/change_sequel.h"

namespace zo {
namespace {

/// The links from outside `element` that hang on it or on what it holds.
void PourChaqueLienExterieur(CDiagForme& element, const std::function<void(CDiagLien&, EBoutLien)>& action) {
    element.PourChaqueElement([&](CDiagForme& membre) {
        membre.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien bout) {
            if (!bEstDans(lien, element)) action(lien, bout);
        });
    });
}

ListeElements ElementsASupprimer(const CDiagramme& diagramme, const ListeElements& selection, bool bAvecLiens) {
    CDiagSelection supprimes;
    const auto retient = [&](CDiagForme& element) {
        if (element.vpclGetDiagramme() == &diagramme) supprimes.nAjouteElement(element, EDemandeur::Programme);
    };
    for (const auto& element : selection) {
        if (!element->bAutorise(EAction::Supprimer)) continue;
        retient(*element);
        if (bAvecLiens && !element->bEstLien())
            PourChaqueLienExterieur(*element, [&](CDiagLien& lien, EBoutLien) { retient(lien); });
    }
    return supprimes.Elements();
}

}  // namespace

CCommandeSuppression::CCommandeSuppression(CDiagramme& diagramme, const ListeElements& selection, bool bAvecLiens)
    : m_diagramme(diagramme),
      m_selection(selection),
      m_supprimes(diagramme, ElementsASupprimer(diagramme, selection, bAvecLiens)) {}

void CCommandeSuppression::vApplique() {
    // The links that stay are found while the elements are in: walking them takes memory, and once they are out the
    // links must let go of them whatever memory is left, so as to hang on no element that is gone. Those that go are
    // among the elements or inside one; they let go as they leave.
    std::unordered_set<const CDiagForme*> supprimes;
    for (const auto& element : m_supprimes.Elements()) supprimes.insert(element.get());
    const auto bSupprime = [&](const CDiagForme& lien) {
        for (const CDiagForme* membre = &lien; membre; membre = membre->pclGetParent())
            if (supprimes.contains(membre)) return true;
        return false;
    };
    std::vector<STAttacheSuspendue> attaches;
    for (const auto& element : m_supprimes.Elements()) {
        PourChaqueLienExterieur(*element, [&](CDiagLien& lien, EBoutLien bout) {
            if (lien.vpclGetDiagramme() != &m_diagramme || bSupprime(lien)) return;
            CDiagExtremite& extremite = lien.Extremite(bout);
            attaches.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
        });
    }
    m_supprimes.PrepareRetrait();
    CDiagSelection& selection = m_supprimes.Selection();
    selection.SignaleSelectionRemplacee();
    if (!selection.bVide()) selection.VideSelection();
    m_attaches = std::move(attaches);
    // Once prepared, the elements go whatever fails after; the links let go of them with no memory, and are then
    // computed and repainted each.
    CSuiteModification suite;
    suite([&] { m_supprimes.Retire(); });
    for (const auto& attache : m_attaches) attache.extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
    for (const auto& attache : m_attaches) suite([&] { attache.extremite->pclGetLien()->Actualise(); });
    suite.Termine();
}

void CCommandeSuppression::vAnnule() {
    const std::vector<STAttacheSuspendue> attaches = std::exchange(m_attaches, {});
    try {
        for (const auto& [extremite, point] : attaches)
            extremite->SetPointDAttache(point.get(), EEffetAttache::Recalcule);
        m_supprimes.Ajoute();
    } catch (...) {
        // The links let go again of the elements that have not come back, which nothing holds once the history that
        // the failure drops is gone. That takes no memory.
        for (const auto& [extremite, point] : attaches) {
            const CDiagForme* element = point ? point->pclGetElement() : nullptr;
            if (element && element->vpclGetDiagramme() != &m_diagramme)
                extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
        }
        throw;
    }
    m_supprimes.Selection().CopieSelection(m_selection);
}

}  // namespace zo
