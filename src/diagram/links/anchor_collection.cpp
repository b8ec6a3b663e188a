// diagram/links/anchor_collection.cpp: finding, adding, storing and restoring the anchor points of an element.
#include "diagram/links/anchor_collection.h"

#include <cmath>
#include <unordered_set>

#include "diagram/commands/element_state.h"
#include "diagram/links/link.h"
#include "diagram/model/archive.h"

namespace zo {
namespace {

/// Percentages closer than this name the same point.
constexpr double kEcartMemePoint = 1.0;
/// Version, length, identifier and position.
constexpr size_t kTailleStockee = 32;

}  // namespace

CDiagPointDAttache* CCollectionPointsDAttache::pclCherche(CPointF pourcent) const {
    const auto trouve = std::ranges::find_if(m_tabPoints, [&](const auto& point) {
        const CPointF position = point->GetPositionPourcent();
        return std::abs(position.x - pourcent.x) < kEcartMemePoint &&
               std::abs(position.y - pourcent.y) < kEcartMemePoint;
    });
    return trouve == m_tabPoints.end() ? nullptr : trouve->get();
}

CDiagPointDAttache* CCollectionPointsDAttache::pclSousPoint(CPointF point) const {
    const auto trouve =
        std::ranges::find_if(m_tabPoints, [&](const auto& candidat) { return candidat->bTestPoint(point); });
    return trouve == m_tabPoints.end() ? nullptr : trouve->get();
}

CDiagPointDAttache& CCollectionPointsDAttache::pclAjouteSiAbsent(CPointF pourcent, bool bTemporaire) {
    if (CDiagPointDAttache* present = pclCherche(pourcent)) return *present;
    const auto point = Cree<CDiagPointDAttache>();
    point->SetPositionPourcent(pourcent);
    point->SetTemporaire(bTemporaire);
    Ajoute(point);
    return *point;
}

void CCollectionPointsDAttache::Ajoute(Ref<CDiagPointDAttache> point) {
    CDiagForme* element = pclGetProprietaire();
    // In the group's index, then in the list: when memory runs out for either, the point stays as it was, and a look-up
    // passes over an entry of the index whose element does not hold the point.
    if (element) element->SignalePointDAttache(point->nGetIdentifiant());
    m_tabPoints.push_back(point);
    point->m_element = element;
}

void CCollectionPointsDAttache::Echange(CCollectionPointsDAttache& autre) {
    // The handles are made first, for making one may run out of memory; what follows cannot.
    const Poignee<CDiagForme> proprietaire(pclGetProprietaire()), autreProprietaire(autre.pclGetProprietaire());
    m_tabPoints.swap(autre.m_tabPoints);
    for (const auto& point : m_tabPoints) point->m_element = proprietaire;
    for (const auto& point : autre.m_tabPoints) point->m_element = autreProprietaire;
}

void CCollectionPointsDAttache::PrendPoints(CCollectionPointsDAttache& autre) {
    // The room, the handle and the group's index first, for making any of them may run out of memory; what follows
    // cannot. An entry of the index whose element does not hold the point is passed over, as `Ajoute` leaves it.
    CDiagForme* element = pclGetProprietaire();
    const Poignee<CDiagForme> proprietaire(element);
    m_tabPoints.reserve(m_tabPoints.size() + autre.m_tabPoints.size());
    if (element) {
        for (const auto& point : autre.m_tabPoints) element->SignalePointDAttache(point->nGetIdentifiant());
    }
    for (auto& point : autre.m_tabPoints) {
        point->m_element = proprietaire;
        m_tabPoints.push_back(std::move(point));
    }
    autre.m_tabPoints.clear();
}

void CCollectionPointsDAttache::Retire(int64_t identifiant) {
    const auto trouve = std::ranges::find(m_tabPoints.rbegin(), m_tabPoints.rend(), identifiant,
                                          [](const auto& point) { return point->nGetIdentifiant(); });
    if (trouve != m_tabPoints.rend()) m_tabPoints.erase(std::prev(trouve.base()));
}

bool CCollectionPointsDAttache::AjouteAvecAnnulation(Ref<CDiagPointDAttache> point) {
    if (std::ranges::find(m_tabPoints, point) != m_tabPoints.end()) return false;
    CDiagForme* proprietaire = pclGetProprietaire();
    // A point that another element holds moves: that element's list gives it up, and the ends on it follow.
    CDiagForme* ancien = point->bTenu() ? point->pclGetElement() : nullptr;
    if (ancien && (!proprietaire || !point->bPeutPasserA(*proprietaire))) return false;
    // The point that the language was handed for a link end becomes the end's anchor on the element that takes it: the
    // end names it, so that it is drawn, routed and saved on that point. An end of another diagram cannot name it.
    const bool bAttente = point->m_bEnAttente && !point->m_element;
    if (bAttente && proprietaire && !point->bLiensPeuventSuivre(*proprietaire)) return false;
    std::vector<std::pair<Ref<CDiagExtremite>, int64_t>> extremites;
    if (bAttente && proprietaire) {
        point->PourChaqueLien([&](CDiagLien& lien, EBoutLien bout) {
            extremites.emplace_back(&lien.Extremite(bout), lien.Extremite(bout).nGetIdentifiant());
        });
    }
    // Ends of a diagram that hang on it keep it in that diagram: an element in none would take them out of it.
    if (ancien && !proprietaire->vpclGetDiagramme()) {
        bool bLiesAuDiagramme = false;
        point->PourChaqueLien([&](CDiagLien& lien, EBoutLien) {
            bLiesAuDiagramme = bLiesAuDiagramme || lien.vpclGetDiagramme() != nullptr;
        });
        if (bLiesAuDiagramme) return false;
    }
    if (!proprietaire) {
        Ajoute(std::move(point));
        return true;
    }
    AbandonneGlisser(*proprietaire);
    if (ancien) AbandonneGlisser(*ancien);
    // A point that an element showed only for a dragged end has gone with the drag: it is free now, and joins this
    // list as a point of its own, which no later hiding of anchor points takes away.
    if (ancien && !point->bTenu()) ancien = nullptr;
    // A point that no element holds may bear the identifier of one that an element does, which an assignment gives it:
    // two points of a diagram under one identifier would hand a link's end to the wrong one once the diagram is read
    // again. Joining, it takes an identifier of its own, and the ends on it follow.
    const int64_t identifiantAvant = point->nGetIdentifiant();
    const int64_t identifiant = ancien || bAttente ? identifiantAvant : CDiagPointDAttache::nNouvelIdentifiant();
    // Named without a word to any group: the list that it joins tells its own, and naming takes no memory.
    const auto nomme = [point](int64_t nom) {
        point->m_nIdentifiant = nom;
        point->PourChaqueLien([&](CDiagLien& lien, EBoutLien bout) { lien.Extremite(bout).SetIdentifiant(nom); });
    };
    const bool bTemporaire = point->bEstTemporaire();
    const Ref<CCollectionPointsDAttache> collection(this);
    const Ref<CCollectionPointsDAttache> source(ancien ? &ancien->CreeCollectionPointsDAttache() : nullptr);
    const auto place = source ? std::ranges::find(source->m_tabPoints, point) - source->m_tabPoints.begin() : 0;
    // Both owners are in one diagram, or one of them in none: the step goes to the history that there is.
    CDiagForme& porteur = ancien && !proprietaire->pclGetEditeurElement() ? *ancien : *proprietaire;
    // A snapshot of the owner keeps the points that were added since it was taken, so an undo takes this one away.
    // Each side is added to before the other is taken from: when memory runs out, the point stays where it was.
    ExecuteAvecAnnulation(
        porteur,
        [=] {
            nomme(identifiant);
            try {
                collection->Ajoute(point);
            } catch (...) {
                nomme(identifiantAvant);
                throw;
            }
            // Only a point that has joined is its new owner's own: one that memory ran short for stays shown for the
            // drag, and goes with it.
            point->SetTemporaire(false);
            if (source) std::erase(source->m_tabPoints, point);
            for (const auto& [extremite, avant] : extremites) extremite->SetIdentifiant(point->nGetIdentifiant());
        },
        [=, element = Ref(point->pclGetElement())] {
            auto& points = collection->m_tabPoints;
            if (source) {
                if (element) element->SignalePointDAttache(point->nGetIdentifiant());
                auto& origine = source->m_tabPoints;
                origine.insert(origine.begin() + std::min<ptrdiff_t>(place, std::ssize(origine)), point);
            }
            if (const auto trouve = std::ranges::find(points.rbegin(), points.rend(), point); trouve != points.rend())
                points.erase(std::prev(trouve.base()));
            point->m_element = element.get();
            point->SetTemporaire(bTemporaire);
            nomme(identifiantAvant);
            for (const auto& [extremite, avant] : extremites) extremite->SetIdentifiant(avant);
        },
        // Free again, the point may have joined an element that no step of this history knows of, outside its
        // diagram: it cannot be in two lists.
        [=, sien = Ref(proprietaire), source = Ref(ancien)](const CDiagramme& diagramme) {
            const CDiagForme* element = point->pclGetElementTenant();
            return !element || element == sien.get() || element == source.get() ||
                   element->vpclGetDiagramme() == &diagramme;
        });
    return true;
}

void CCollectionPointsDAttache::VideAvecAnnulation() {
    if (m_tabPoints.empty()) return;  // No step.
    CDiagForme* proprietaire = pclGetProprietaire();
    if (!proprietaire) return Vide();
    // The points that a link end dragged over the element shows are no step's: an element that has none of its own
    // makes none.
    AbandonneGlisser(*proprietaire);
    if (m_tabPoints.empty()) return;
    // The ends on these points go free where they are, in the same step: the element no longer stores the points, so
    // a saved diagram would have them free, and an element that took a point later would take them along.
    std::vector<Ref<CDiagExtremite>> extremites;
    PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien bout) { extremites.emplace_back(&lien.Extremite(bout)); });
    const Ref<CCollectionPointsDAttache> collection(this);
    const CGardePortee etape(proprietaire->pclGetPorteeModification());
    for (const auto& extremite : extremites) {
        extremite->ModifieAvecAnnulation(
            [](CDiagExtremite& bout) { bout.SetPointDAttache(nullptr, EEffetAttache::PrendIdentifiant); });
    }
    ExecuteAvecAnnulation(
        *proprietaire, [=] { collection->Vide(); },
        [=, points = m_tabPoints] {
            collection->Vide();
            for (const auto& point : points) collection->Ajoute(point);
        },
        // Free, the points may have joined an element that no step of this history knows of, outside its diagram:
        // none can be in two lists.
        [=, sien = Ref(proprietaire), points = m_tabPoints](const CDiagramme& diagramme) {
            return std::ranges::all_of(points, [&](const auto& point) {
                const CDiagForme* element = point->pclGetElementTenant();
                return !element || element == sien.get() || element->vpclGetDiagramme() == &diagramme;
            });
        });
}

void CCollectionPointsDAttache::RetireTemporaires() {
    std::erase_if(m_tabPoints, [](const auto& point) { return point->bEstTemporaire(); });
}

void CCollectionPointsDAttache::RecalculeLiens() const {
    for (const auto& point : m_tabPoints) point->RecalculeLiens();
}

void CCollectionPointsDAttache::SerialisePoint(CArchiveDiagramme& archive, CDiagPointDAttache& point) {
    CBlocVersion bloc(archive, {1});
    int64_t identifiant = point.nGetIdentifiant();
    archive.Echange(identifiant);
    archive.EchangeFini(point.m_position);
    // A file may put it anywhere: beyond a wide box it would lie beyond every number, and the end on it nowhere.
    if (archive.bLit()) point.m_position = CDiagPointDAttache::PourcentsBornes(point.m_position);
    if (!bloc.bTermineBlocVersion() || identifiant == point.nGetIdentifiant()) return;
    // That identifier names no point: an end that took it would be free, and a link drawn to the point saved free. The
    // point keeps the one that it was made with.
    if (identifiant == CDiagPointDAttache::kSansIdentifiant) return;

    point.SetIdentifiant(identifiant);
    // Only a restored point has links here. They must go on naming it.
    point.PourChaqueLien([&](CDiagLien& lien, EBoutLien bout) { lien.Extremite(bout).SetIdentifiant(identifiant); });
}

void CCollectionPointsDAttache::Restaure(CArchiveDiagramme& archive, uint32_t nombre) {
    // The points in place stay until the whole list is read: when memory runs out, the element keeps them.
    std::vector<Ref<CDiagPointDAttache>> points;
    std::unordered_set<const CDiagPointDAttache*> restaures;
    while (nombre-- > 0) {
        Ref<CDiagPointDAttache> point;
        archive.EchangeObjet(point);
        SerialisePoint(archive, *point);
        // A temporary point lasts as long as the display of anchor points, whatever the snapshot saw.
        if (point->bEstTemporaire()) continue;
        restaures.insert(point.get());
        points.push_back(std::move(point));
    }
    const size_t nRestaures = points.size();
    // Of the points in place that the snapshot did not see, those shown for a while and those that a link hangs on
    // stay; the others came with the change that the restore undoes, such as an assignment's.
    const auto bReste = [](const CDiagPointDAttache& point) {
        return point.bEstTemporaire() || !point.m_liensEntrants.empty() || !point.m_liensSortants.empty();
    };
    for (const auto& point : m_tabPoints)
        if (!restaures.contains(point.get()) && bReste(*point)) points.push_back(point);

    m_tabPoints.swap(points);
    CDiagForme* element = pclGetProprietaire();
    for (size_t i = 0; i < nRestaures; ++i) {
        m_tabPoints[i]->m_element = element;
        if (element) element->SignalePointDAttache(m_tabPoints[i]->nGetIdentifiant());
    }
}

bool CCollectionPointsDAttache::bSerialise(CArchiveDiagramme& archive) {
    const uint32_t nombre = archive.nEchangeCompte(m_tabPoints.size(), kTailleStockee);
    if (!archive.bLit()) {
        for (auto& point : m_tabPoints) {
            archive.EchangeObjet(point);
            SerialisePoint(archive, *point);
        }
    } else if (archive.bInstantane()) {
        Restaure(archive, nombre);
    } else {
        for (uint32_t i = 0; i < nombre && archive.bOk(); ++i) {
            const auto point = Cree<CDiagPointDAttache>();
            SerialisePoint(archive, *point);
            Ajoute(point);
        }
    }
    return archive.bOk();
}

}  // namespace zo
