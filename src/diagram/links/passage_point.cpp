// diagram/links/passage_point.cpp: passage points and their list.
#include "diagram/links/passage_point.h"

#include <algorithm>

#include "diagram/commands/element_state.h"
#include "diagram/links/link.h"
#include "diagram/model/archive.h"

namespace zo {
namespace {

/// Version, length and position.
constexpr size_t kTailleStockee = 24;

}  // namespace

CDiagPointDePassage::CDiagPointDePassage(CDiagLien* lien, CPointF position) : m_lien(lien), m_position(position) {}

bool CDiagPointDePassage::bDeplace(CPointF position) {
    if (!m_lien) {
        m_position = position;
        return true;
    }
    // A snapshot of the link gives back this very point, which each redo moves again; a move to where it is is none,
    // where it is once a drag under way, which may be moving it, has been taken back.
    AbandonneGlisser(*m_lien);
    if (position == m_position) return true;
    if (!bTenu()) {
        // Taken off its link, it is none of the link's snapshots, which would give back the link and leave the point
        // where the change put it: the link's step writes back where it was.
        AbandonneGlisser(*m_lien);
        const auto place = [point = Ref(this)](CPointF vers) { point->m_position = vers; };
        ExecuteAvecAnnulation(
            *m_lien, [=] { place(position); }, [=, avant = m_position] { place(avant); });
        return true;
    }
    if (!m_lien->bAccepteDeplacement(this, position)) return false;
    ExecuteModificationEtat(*m_lien, [point = Ref(this), position](CDiagForme& element) {
        point->m_position = position;
        if (CDiagLien* lien = element.vpclCommeLien()) lien->RecalculeLien();
    });
    return true;
}

const CDiagLien* CDiagPointDePassage::pclGetLienTenant() const {
    return bTenu() ? m_lien.get() : nullptr;
}

bool CDiagPointDePassage::bTenu() const {
    const CDiagLien* lien = m_lien.get();
    return lien && std::ranges::find(lien->PointsDePassage(), this, &Ref<CDiagPointDePassage>::get) !=
                       lien->PointsDePassage().end();
}

// A point of a link stays that link's, which holds it in its list: only a free point takes the source's link.
void CDiagPointDePassage::vCopieDepuis(const CDiagPointDePassage& source, const STAppel& appel) {
    if (&source == this) return;
    const bool bLibre = !m_lien;
    if (!bDeplace(source.m_position)) return appel.erreur.SetErreur(EErreur::ValeurInvalide, source.m_position.x);
    if (bLibre) m_lien = source.m_lien;
}

void CDiagPointDePassage::vReinitialise(const STAppel& appel) {
    if (!bDeplace({})) appel.erreur.SetErreur(EErreur::ValeurInvalide, 0.0);
}

void CCollectionPointsDePassage::Ajoute(Ref<CDiagPointDePassage> point) {
    // In the list first: when memory runs out for it, the point stays on the link that it had.
    m_tabPoints.push_back(point);
    point->m_lien = pclGetProprietaire();
}

bool CCollectionPointsDePassage::AjouteAvecAnnulation(Ref<CDiagPointDePassage> point) {
    if (std::ranges::find(m_tabPoints, point) != m_tabPoints.end()) return false;
    CDiagLien* lien = pclGetProprietaire();
    // A point that another link holds moves: that link's list gives it up.
    CDiagLien* ancien = point->bTenu() ? point->pclGetLien() : nullptr;
    if (ancien) {
        const CDiagramme* la = lien ? lien->vpclGetDiagramme() : nullptr;
        const CDiagramme* ici = ancien->vpclGetDiagramme();
        if (!lien || (la && ici && la != ici)) return false;
    }
    if (!lien) {
        Ajoute(std::move(point));
        return true;
    }
    // Taken here, the point may lie beyond every number in the frame of this link, or of the diagram through the
    // groups around it.
    if (!lien->bAccepteDeplacement(point.get(), point->GetPosition())) return false;
    AbandonneGlisser(*lien);
    if (ancien) AbandonneGlisser(*ancien);
    // A point that a drag had put on a link has gone with the drag: it is free now, and no undo puts it back there.
    if (ancien && !point->bTenu()) ancien = nullptr;
    const Ref<CCollectionPointsDePassage> collection(this);
    const Ref<CCollectionPointsDePassage> source(ancien ? &ancien->CreeCollectionPointsDePassage() : nullptr);
    const auto place = source ? std::ranges::find(source->m_tabPoints, point) - source->m_tabPoints.begin() : 0;
    // Both links are in one diagram, or one of them in none: the step goes to the history that there is.
    CDiagForme& porteur = ancien && !lien->pclGetEditeurElement() ? *ancien : *lien;
    // Each side is added to before the other is taken from: when memory runs out, the point stays where it was.
    ExecuteAvecAnnulation(
        porteur,
        [=] {
            collection->Ajoute(point);
            if (source) std::erase(source->m_tabPoints, point);
        },
        [=, ancienLien = Ref(point->pclGetLien())] {
            auto& points = collection->m_tabPoints;
            if (source) {
                auto& origine = source->m_tabPoints;
                origine.insert(origine.begin() + std::min<ptrdiff_t>(place, std::ssize(origine)), point);
            }
            if (const auto trouve = std::ranges::find(points.rbegin(), points.rend(), point); trouve != points.rend())
                points.erase(std::prev(trouve.base()));
            point->m_lien = ancienLien.get();
        },
        // Free again, the point may have joined a link that no step of this history knows of, outside its diagram:
        // it cannot be in two lists.
        [=, sien = Ref(lien), source = Ref(ancien)](const CDiagramme& diagramme) {
            const CDiagLien* tenant = point->pclGetLienTenant();
            return !tenant || tenant == sien.get() || tenant == source.get() ||
                   tenant->vpclGetDiagramme() == &diagramme;
        });
    return true;
}

void CCollectionPointsDePassage::VideAvecAnnulation() {
    CDiagLien* lien = pclGetProprietaire();
    // Points that a drag under way has put are no step's: a link that has none of its own makes none.
    if (lien) AbandonneGlisser(*lien);
    if (m_tabPoints.empty()) return;  // No step.
    if (!lien) return Vide();
    const Ref<CCollectionPointsDePassage> collection(this);
    ExecuteAvecAnnulation(
        *lien, [=] { collection->Vide(); },
        [=, points = m_tabPoints] {
            // Free meanwhile, a point may have been another link's, which let it go without a word to it.
            collection->m_tabPoints = points;
            for (const auto& point : points) point->m_lien = collection->pclGetProprietaire();
        },
        // Free, the points may have joined a link that no step of this history knows of, outside its diagram: none
        // can be in two lists.
        [=, sien = Ref(lien), points = m_tabPoints](const CDiagramme& diagramme) {
            return std::ranges::all_of(points, [&](const auto& point) {
                const CDiagLien* tenant = point->pclGetLienTenant();
                return !tenant || tenant == sien.get() || tenant->vpclGetDiagramme() == &diagramme;
            });
        });
}

void CCollectionPointsDePassage::Insere(size_t index, CPointF position) {
    m_tabPoints.insert(m_tabPoints.begin() + std::min(index, m_tabPoints.size()),
                       Cree<CDiagPointDePassage>(pclGetProprietaire(), position));
}

void CCollectionPointsDePassage::Remet(size_t index, Ref<CDiagPointDePassage> point) {
    // In the list first: when memory runs out for it, the point stays on the link that it had.
    m_tabPoints.insert(m_tabPoints.begin() + std::min(index, m_tabPoints.size()), point);
    point->m_lien = pclGetProprietaire();
}

void CCollectionPointsDePassage::Retire(size_t index) {
    if (index < m_tabPoints.size()) m_tabPoints.erase(m_tabPoints.begin() + index);
}

std::vector<Ref<CDiagPointDePassage>> CCollectionPointsDePassage::NouveauxPoints(
    std::span<const CPointF> positions) const {
    std::vector<Ref<CDiagPointDePassage>> points;
    points.reserve(positions.size());
    for (const CPointF position : positions)
        points.push_back(Cree<CDiagPointDePassage>(pclGetProprietaire(), position));
    return points;
}

void CCollectionPointsDePassage::Restaure(std::span<const Ref<CDiagPointDePassage>> points,
                                          std::span<const CPointF> positions) {
    // The list is made first: when memory runs out for it, the points stay as they were.
    std::vector<Ref<CDiagPointDePassage>> liste(points.begin(), points.end());
    for (size_t i = 0; i < liste.size(); ++i) {
        liste[i]->m_lien = pclGetProprietaire();
        liste[i]->m_position = positions[i];
    }
    m_tabPoints.swap(liste);
}

void CCollectionPointsDePassage::Serialise(CArchiveDiagramme& archive) {
    m_tabPoints.resize(archive.nEchangeCompte(m_tabPoints.size(), kTailleStockee));
    for (Ref<CDiagPointDePassage>& point : m_tabPoints) {
        if (archive.bLit() && !archive.bInstantane()) point = Cree<CDiagPointDePassage>();
        archive.EchangeObjet(point);
        if (archive.bLit()) point->m_lien = pclGetProprietaire();

        CBlocVersion bloc(archive, {1});
        archive.EchangeFini(point->m_position);
        bloc.bTermineBlocVersion();
    }
}

}  // namespace zo
