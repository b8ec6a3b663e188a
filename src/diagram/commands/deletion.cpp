// diagram/commands/deletion.cpp: finds what a delete removes, and which links it sets free.
#include "diagram/commands/deletion.h"

#include "diagram/links/link.h"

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
    CDiagSelection& selection = m_supprimes.Selection();
    selection.SignaleSelectionRemplacee();
    if (!selection.bVide()) selection.VideSelection();
    m_supprimes.Retire();

    // The deleted links have let go by now; those that stay may hang on a shape within a deleted group.
    for (const auto& element : m_supprimes.Elements()) {
        PourChaqueLienExterieur(*element, [&](CDiagLien& lien, EBoutLien bout) {
            if (lien.vpclGetDiagramme() != &m_diagramme) return;
            CDiagExtremite& extremite = lien.Extremite(bout);
            m_attaches.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
        });
    }
    for (const auto& attache : m_attaches) attache.extremite->SetPointDAttache(nullptr, EEffetAttache::Recalcule);
}

void CCommandeSuppression::vAnnule() {
    for (const auto& [extremite, point] : std::exchange(m_attaches, {}))
        extremite->SetPointDAttache(point.get(), EEffetAttache::Recalcule);
    m_supprimes.Ajoute();
    m_supprimes.Selection().CopieSelection(m_selection);
}

}  // namespace zo
