// diagram/commands/grouping.cpp: makes the clones that grouping and ungrouping put in the place of the elements.
#include "diagram/commands/grouping.h"

#include <ranges>

#include "diagram/geometry/boxes.h"
#include "diagram/links/link.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/diagram.h"
#include "runtime/geometry/rectangles.h"

namespace zo {
namespace {

Ref<CDiagForme> pclCloneDansBoite(const CDiagForme& element, const CRectF& boite) {
    Ref<CDiagForme> clone = element.pclCloneElement();
    clone->SetRectangle(boite);
    clone->place = true;
    return clone;
}

Ref<CDiagForme> pclCreeGroupeDeClones(ListeElements elements) {
    std::ranges::stable_sort(elements, {}, [](const auto& element) { return element->nGetIndex(); });
    CRectF boite;
    for (const auto& element : elements) boite = UnionRectangles(boite, element->vGetRectangle());

    const auto groupe = Cree<CDiagGroupe>();
    groupe->StockeBoite(boite);
    groupe->place = true;
    for (const auto& element : elements)
        groupe->AjouteEnfant(pclCloneDansBoite(*element, RectangleRelatif(*element, OrigineBoite(boite))));
    groupe->RelieLiensEnfants();
    return groupe;
}

ListeElements ClonesDesEnfants(const CDiagGroupe& groupe) {
    ListeElements clones;
    for (const CDiagForme* enfant : groupe.EnfantsParIndex())
        clones.push_back(pclCloneDansBoite(*enfant, enfant->GetRectangleAbsolu()));
    return clones;
}

/// Puts `entrants` in the place of `sortants`: the ones that go are made ready to go before the others come, and go
/// whatever fails once those are in, which `suite` then holds back until it ends.
void Remplace(CPresenceElements& sortants, CPresenceElements& entrants, CSuiteModification& suite) {
    sortants.PrepareRetrait();
    try {
        entrants.Ajoute();
    } catch (...) {
        if (!entrants.bPresents()) throw;
        suite.Retient();
    }
    suite([&] { sortants.Retire(); });
}

void Selectionne(const CPresenceElements& elements) {
    elements.Selection().VideEtNotifieSelection();
    elements.Selection().AjouteElements(elements.Elements(), EDemandeur::Utilisateur);
}

}  // namespace

// Whole or not at all: the elements that go are made ready to go before the others come, and go whatever fails once
// those are in. A diagram that memory ran short for holds the one set or the other, never both nor neither.

void CCommandeRemplacement::vApplique() {
    CSuiteModification suite;
    Remplace(m_anciens, m_nouveaux, suite);
    suite([&] { RelieLiensExterieurs(); });
    suite([&] { Selectionne(m_nouveaux); });
    suite.Termine();
}

void CCommandeRemplacement::RelieLiensExterieurs() {
    m_attachesExterieures.clear();
    for (const auto& ancien : m_anciens.Elements()) {
        ancien->PourChaqueElement([&](CDiagForme& membre) {
            membre.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien bout) {
                CDiagExtremite& extremite = lien.Extremite(bout);
                if (lien.vpclGetDiagramme() == &m_diagramme)
                    m_attachesExterieures.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
            });
        });
    }
    for (const auto& [extremite, point] : m_attachesExterieures) {
        const CDiagGroupe* groupe = extremite->pclGetLien()->pclGetParent();
        extremite->SetPointDAttache(groupe->pclTrouvePointDAttache(extremite->nGetIdentifiant()),
                                    EEffetAttache::Recalcule);
    }
    m_attachesTrouvees.clear();
    m_diagramme.Racine().PourChaqueElement([&](CDiagForme& element) {
        CDiagLien* lien = element.vpclCommeLien();
        if (!lien) return;
        for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
            if (extremite->pclGetPointDAttache() ||
                extremite->nGetIdentifiant() == CDiagPointDAttache::kSansIdentifiant)
                continue;
            CDiagPointDAttache* point = lien->pclGetParent()->pclTrouvePointDAttache(extremite->nGetIdentifiant());
            if (!point) continue;
            m_attachesTrouvees.push_back({Ref(extremite), extremite->GetPosition(), CGeometrieLiens::De(*lien)});
            extremite->SetPointDAttache(point, EEffetAttache::Recalcule);
        }
    });
}

void CCommandeRemplacement::vAnnule() {
    for (const auto& attache : m_attachesTrouvees | std::views::reverse) {
        attache.extremite->ReplaceAttache({attache.position, attache.extremite->nGetIdentifiant()}, nullptr);
        attache.geometrie.Restaure();
    }
    CSuiteModification suite;
    Remplace(m_nouveaux, m_anciens, suite);
    suite([&] {
        for (const auto& [extremite, point] : m_attachesExterieures)
            extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
    });
    suite([&] { Selectionne(m_anciens); });
    suite.Termine();
}

CCommandeGroupe::CCommandeGroupe(CDiagramme& diagramme, const ListeElements& elements)
    : CCommandeRemplacement(diagramme, elements, {pclCreeGroupeDeClones(elements)}) {}

CCommandeDegroupe::CCommandeDegroupe(CDiagramme& diagramme, CDiagGroupe& groupe)
    : CCommandeRemplacement(diagramme, {Ref<CDiagForme>(&groupe)}, ClonesDesEnfants(groupe)) {}

}  // namespace zo
