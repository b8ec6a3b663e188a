// diagram/links/link_geometry.cpp: lets an undo put links back exactly as they were.
#include "diagram/links/link_geometry.h"

#include <cmath>
#include <unordered_set>

#include "diagram/geometry/boxes.h"
#include "diagram/model/group.h"

namespace zo {
namespace {

/// What an end that follows no point stands on: a place of its own, which the restore gives back, wherever the end
/// went meanwhile. A link that leaves the diagram follows the shapes that are out of it, and comes back without them.
constexpr CPointF kPlacePropre{NAN, NAN};

/// An anchor beyond every number in the link's frame counts as such: the end on it kept the place that it had then,
/// which computing it again would not give back.
CTableauPointF Appuis(const CDiagLien& lien) {
    CTableauPointF appuis = lien.PositionsDePassage();
    for (const CDiagExtremite* extremite : {&lien.Debut(), &lien.Fin()})
        appuis.push_back(extremite->bSuitPointDAttache() ? extremite->GetPositionAncrageBrute() : kPlacePropre);
    return appuis;
}

bool bMemePlace(CPointF a, CPointF b) {
    const auto axe = [](double u, double v) { return std::isfinite(u) ? bProches(u, v) : !std::isfinite(v); };
    return axe(a.x, b.x) && axe(a.y, b.y);
}

}  // namespace

void CGeometrieLiens::Retient(CDiagLien& lien) {
    const auto place = [](const CDiagExtremite& bout) { return std::pair(bout.GetPosition(), bout.eGetCote()); };
    m_geometries.push_back(
        {Ref<CDiagLien>(&lien), Appuis(lien), lien.BoiteStockee(), {place(lien.Debut()), place(lien.Fin())}});
}

void CGeometrieLiens::Capture(CDiagForme& element) {
    element.PourChaqueElement([&](CDiagForme& membre) {
        if (CDiagLien* lien = membre.vpclCommeLien()) Retient(*lien);
        membre.PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien) { Retient(lien); });
    });
    // The element's outline is part of each enclosing group's, which cuts the links on that group.
    for (CDiagGroupe* groupe = element.pclGetParent(); groupe; groupe = groupe->pclGetParent())
        groupe->PourChaqueLienAttache([&](CDiagLien& lien, EBoutLien) { Retient(lien); });
    RetientSuivants();
}

CGeometrieLiens CGeometrieLiens::De(CDiagLien& lien) {
    CGeometrieLiens geometrie;
    geometrie.Retient(lien);
    geometrie.RetientSuivants();
    return geometrie;
}

void CGeometrieLiens::RetientSuivants() {
    // A link's box is its outline, part of each enclosing group's, and places its anchor points: the links on them
    // follow it, and those on them in turn.
    std::unordered_set<const CDiagLien*> retenus;
    for (const auto& geometrie : m_geometries) retenus.insert(geometrie.lien.get());
    const auto retient = [&](CDiagLien& lien, EBoutLien) {
        if (retenus.insert(&lien).second) Retient(lien);
    };
    for (size_t i = 0; i < m_geometries.size(); ++i) {
        const CDiagLien& lien = *m_geometries[i].lien;
        lien.PourChaqueLienAttache(retient);
        for (const CDiagGroupe* groupe = lien.pclGetParent(); groupe; groupe = groupe->pclGetParent())
            groupe->PourChaqueLienAttache(retient);
    }
}

void CGeometrieLiens::Restaure() const {
    for (const auto& [lien, appuis, boite, extremites] : m_geometries) {
        const CModificationElement modification(*lien);
        if (!std::ranges::equal(Appuis(*lien), appuis, bMemePlace)) {
            lien->RecalculeLien();
            continue;
        }
        // Moved there and back, a point may be a rounding away from where it was.
        const auto passages = lien->PointsDePassage();
        for (size_t i = 0; i < passages.size(); ++i) passages[i]->SetPosition(appuis[i]);
        lien->StockeBoite(boite);
        lien->Debut().Replace(extremites[0].first, extremites[0].second);
        lien->Fin().Replace(extremites[1].first, extremites[1].second);
    }
}

}  // namespace zo
