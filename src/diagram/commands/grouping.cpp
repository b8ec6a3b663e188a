// diagram/commands/grouping.cpp: makes the clones that grouping and ungrouping put in the place of the elements.
#include "diagram/commands/grouping.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <unordered_map>

#include "diagram/geometry/boxes.h"
#include "diagram/links/link.h"
#include "diagram/model/change_sequel.h"
#include "diagram/model/diagram.h"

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
    const CRectF boite = BoiteDuGroupe(elements);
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

/// Whether `element` is one of `elements` or lies inside one.
bool bDansUnDe(const CDiagForme& element, const ListeElements& elements) {
    for (const CDiagForme* membre = &element; membre; membre = membre->pclGetParent()) {
        if (std::ranges::count(elements, membre, [](const auto& autre) { return autre.get(); }) > 0) return true;
    }
    return false;
}

/// The ends of the links that stay in the diagram and hang on one of `anciens` or on what it holds.
std::vector<STAttacheSuspendue> AttachesExterieures(const CDiagramme& diagramme, const ListeElements& anciens) {
    std::vector<STAttacheSuspendue> attaches;
    for (const auto& ancien : anciens) {
        ancien->PourChaqueElement([&](CDiagForme& membre) {
            membre.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien bout) {
                CDiagExtremite& extremite = lien.Extremite(bout);
                if (lien.vpclGetDiagramme() == &diagramme && !bDansUnDe(lien, anciens))
                    attaches.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
            });
        });
    }
    return attaches;
}

// Hanging an end takes memory, which may run out once the new elements are in: the ends that are to hang on them, or
// that they bring, are hung before. Moving an end from one point to another takes none, so that the ends can still go
// back, or be looked up again, whatever fails once the new elements are in.

using PointsParIdentifiant = std::unordered_map<int64_t, CDiagPointDAttache*>;

/// The anchor points of `elements` and of what they hold; the copies keep the identifiers of those that they replace.
PointsParIdentifiant PointsDe(const ListeElements& elements) {
    PointsParIdentifiant points;
    for (const auto& element : elements) {
        element->PourChaqueElement([&](CDiagForme& membre) {
            for (const auto& point : membre.PointsDAttache()) points.emplace(point->nGetIdentifiant(), point.get());
        });
    }
    return points;
}

/// Hangs each of `attaches` on the point of `points` that bears its identifier, if any.
void AccrocheAuxNouveaux(std::span<const STAttacheSuspendue> attaches, const PointsParIdentifiant& points) {
    for (const auto& [extremite, ancien] : attaches) {
        if (const auto trouve = points.find(extremite->nGetIdentifiant()); trouve != points.end())
            extremite->SetPointDAttache(trouve->second, EEffetAttache::Aucun);
    }
}

/// Hangs the free ends of the links among `nouveaux` on the points that they will find once those are in: within their
/// new group, then on the new elements, then in the diagram, but never on an element of `anciens`. Puts each end that
/// it hangs in `accrochees` first.
void AccrocheExtremitesLibres(const ListeElements& nouveaux, const ListeElements& anciens,
                              const PointsParIdentifiant& points, const CDiagGroupe& racine,
                              std::vector<Ref<CDiagExtremite>>& accrochees) {
    for (const auto& nouveau : nouveaux) {
        nouveau->PourChaqueElement([&](CDiagForme& membre) {
            const CDiagLien* lien = membre.vpclCommeLien();
            if (!lien) return;
            for (CDiagExtremite* extremite : {&lien->Debut(), &lien->Fin()}) {
                const int64_t identifiant = extremite->nGetIdentifiant();
                if (extremite->pclGetPointDAttache() || identifiant == CDiagPointDAttache::kSansIdentifiant) continue;
                const CDiagGroupe* groupe = lien->pclGetParent();
                CDiagPointDAttache* point = groupe ? groupe->pclTrouvePointDAttache(identifiant) : nullptr;
                if (const auto trouve = points.find(identifiant); !point && trouve != points.end())
                    point = trouve->second;
                if (!point) point = racine.pclTrouvePointDAttache(identifiant);
                if (!point || !point->pclGetElement() || bDansUnDe(*point->pclGetElement(), anciens)) continue;
                accrochees.push_back(Ref(extremite));
                extremite->SetPointDAttache(point, EEffetAttache::Aucun);
            }
        });
    }
}

/// Puts `entrants` in the place of `sortants`: the ones that go are made ready to go before the others come, and go
/// whatever fails once those are in, which `suite` then holds back until it ends. `accroche` runs once the routes of
/// the links are kept for an undo, just before the entrants come, and `decroche` should they then not come.
void Remplace(
    CPresenceElements& sortants, CPresenceElements& entrants, CSuiteModification& suite,
    const std::function<void()>& accroche = [] {}, const std::function<void()>& decroche = [] {}) {
    sortants.PrepareRetrait();
    try {
        accroche();
        entrants.Ajoute();
    } catch (...) {
        if (!entrants.bPresents()) {
            decroche();
            throw;
        }
        suite.Retient();
    }
    suite([&] { sortants.Retire(); });
}

void Selectionne(const CPresenceElements& elements) {
    elements.Selection().VideEtNotifieSelection();
    elements.Selection().AjouteElements(elements.Elements(), EDemandeur::Utilisateur);
}

}  // namespace

CRectF BoiteDuGroupe(const ListeElements& elements) {
    if (elements.empty()) return {};
    CRectF boite = elements.front()->vGetRectangle();
    for (const auto& element : elements) boite = BoiteEnglobante(boite, element->vGetRectangle());
    return boite;
}

// Whole or not at all: the elements that go are made ready to go before the others come, and go whatever fails once
// those are in. A diagram that memory ran short for holds the one set or the other, never both nor neither.

void CCommandeRemplacement::vApplique() {
    // The links from outside move to the new elements as those come in. The first time, the links that come with them
    // hang their free ends too; later, they come back with the points that they held.
    m_attachesExterieures = AttachesExterieures(m_diagramme, m_anciens.Elements());
    std::vector<Ref<CDiagExtremite>> accrochees;
    const auto accroche = [&] {
        const PointsParIdentifiant points = PointsDe(m_nouveaux.Elements());
        AccrocheAuxNouveaux(m_attachesExterieures, points);
        if (!m_bApplique)
            AccrocheExtremitesLibres(m_nouveaux.Elements(), m_anciens.Elements(), points, m_diagramme.Racine(),
                                     accrochees);
    };
    const auto decroche = [&] {
        for (const auto& [extremite, point] : m_attachesExterieures)
            extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
        for (const auto& extremite : accrochees) extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
    };
    CSuiteModification suite;
    Remplace(m_anciens, m_nouveaux, suite, accroche, decroche);
    m_bApplique = true;
    // An end that found no point on the new elements lets go of the one that has left, which takes no memory either.
    for (const auto& [extremite, point] : m_attachesExterieures) {
        const CDiagForme* element = extremite->pclGetElementAttache();
        if (element && element->vpclGetDiagramme() != &m_diagramme)
            extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
    }
    suite([&] {
        for (const auto& extremite : accrochees) extremite->pclGetLien()->Actualise();
    });
    suite([&] { RelieLiensExterieurs(); });
    suite([&] { Selectionne(m_nouveaux); });
    suite.Termine();
}

void CCommandeRemplacement::RelieLiensExterieurs() {
    for (const auto& [extremite, point] : m_attachesExterieures) {
        CDiagLien& lien = *extremite->pclGetLien();
        CDiagPointDAttache* trouve = lien.pclGetParent()->pclTrouvePointDAttache(extremite->nGetIdentifiant());
        if (trouve == extremite->pclGetPointDAttache())
            lien.Actualise();
        else
            extremite->SetPointDAttache(trouve, EEffetAttache::Recalcule);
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
    // The links from outside go back to their former points as those come back, and stay should they not.
    std::vector<STAttacheSuspendue> quittees;
    const auto accroche = [&] {
        quittees.reserve(m_attachesExterieures.size());
        for (const auto& [extremite, point] : m_attachesExterieures) {
            quittees.push_back({extremite, Ref(extremite->pclGetPointDAttache())});
            extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
        }
    };
    const auto decroche = [&] {
        for (const auto& [extremite, point] : quittees) extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
    };
    CSuiteModification suite;
    Remplace(m_nouveaux, m_anciens, suite, accroche, decroche);
    suite([&] { Selectionne(m_anciens); });
    suite.Termine();
}

CCommandeGroupe::CCommandeGroupe(CDiagramme& diagramme, const ListeElements& elements)
    : CCommandeRemplacement(diagramme, elements, {pclCreeGroupeDeClones(elements)}) {}

CCommandeDegroupe::CCommandeDegroupe(CDiagramme& diagramme, CDiagGroupe& groupe)
    : CCommandeRemplacement(diagramme, {Ref<CDiagForme>(&groupe)}, ClonesDesEnfants(groupe)) {}

}  // namespace zo
