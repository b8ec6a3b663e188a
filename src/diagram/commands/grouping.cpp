// diagram/commands/grouping.cpp: makes the clones that grouping and ungrouping put in the place of the elements.
#include "diagram/commands/grouping.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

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

/// The ends of the links that stay in the diagram and hang on one of `anciens` or on what it holds.
std::vector<STAttacheSuspendue> AttachesExterieures(const CDiagramme& diagramme, const ListeElements& anciens) {
    const auto bPart = [&](const CDiagForme& lien) {
        for (const CDiagForme* element = &lien; element; element = element->pclGetParent()) {
            if (std::ranges::count(anciens, element, [](const auto& ancien) { return ancien.get(); }) > 0) return true;
        }
        return false;
    };
    std::vector<STAttacheSuspendue> attaches;
    for (const auto& ancien : anciens) {
        ancien->PourChaqueElement([&](CDiagForme& membre) {
            membre.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien bout) {
                CDiagExtremite& extremite = lien.Extremite(bout);
                if (lien.vpclGetDiagramme() == &diagramme && !bPart(lien))
                    attaches.push_back({Ref(&extremite), Ref(extremite.pclGetPointDAttache())});
            });
        });
    }
    return attaches;
}

/// Hangs each of `attaches` on the point of `nouveaux` that bears its identifier, if any: the copies keep those of the
/// elements that they replace. Moving an end from one point to another takes no memory, so that the ends can be put
/// back, or looked up again, whatever fails once the new elements are in.
void AccrocheAuxNouveaux(std::span<const STAttacheSuspendue> attaches, const ListeElements& nouveaux) {
    std::unordered_map<int64_t, CDiagPointDAttache*> points;
    for (const auto& nouveau : nouveaux) {
        nouveau->PourChaqueElement([&](CDiagForme& membre) {
            for (const auto& point : membre.PointsDAttache()) points.emplace(point->nGetIdentifiant(), point.get());
        });
    }
    for (const auto& [extremite, ancien] : attaches) {
        if (const auto trouve = points.find(extremite->nGetIdentifiant()); trouve != points.end())
            extremite->SetPointDAttache(trouve->second, EEffetAttache::Aucun);
    }
}

/// Puts `entrants` in the place of `sortants`: the ones that go are made ready to go before the others come, and go
/// whatever fails once those are in, which `suite` then holds back until it ends. The ends of `suivantes` move to the
/// entrants once the routes of the links are kept for an undo, and go back should the entrants not come.
void Remplace(CPresenceElements& sortants, CPresenceElements& entrants, CSuiteModification& suite,
              std::span<const STAttacheSuspendue> suivantes = {}) {
    sortants.PrepareRetrait();
    try {
        AccrocheAuxNouveaux(suivantes, entrants.Elements());
        entrants.Ajoute();
    } catch (...) {
        if (!entrants.bPresents()) {
            for (const auto& [extremite, point] : suivantes)
                extremite->SetPointDAttache(point.get(), EEffetAttache::Aucun);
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

// Whole or not at all: the elements that go are made ready to go before the others come, and go whatever fails once
// those are in. A diagram that memory ran short for holds the one set or the other, never both nor neither.

void CCommandeRemplacement::vApplique() {
    // The links from outside move to the new elements as those come in.
    m_attachesExterieures = AttachesExterieures(m_diagramme, m_anciens.Elements());
    CSuiteModification suite;
    Remplace(m_anciens, m_nouveaux, suite, m_attachesExterieures);
    // An end that found no point on the new elements lets go of the one that has left, which takes no memory either.
    for (const auto& [extremite, point] : m_attachesExterieures) {
        const CDiagForme* element = extremite->pclGetElementAttache();
        if (element && element->vpclGetDiagramme() != &m_diagramme)
            extremite->SetPointDAttache(nullptr, EEffetAttache::Aucun);
    }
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
