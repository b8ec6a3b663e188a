// diagram/editor/mouse/passage_operations.cpp: dragging passage points and segments, and recording the result.
#include "diagram/editor/mouse/passage_operations.h"

#include <algorithm>

#include "diagram/editor/editor.h"

namespace zo {

bool COperationPointsDePassage::bDemarre(const STEvenementSouris&) {
    const auto& points = m_lien->PointsDePassage();
    m_pointsAvant.assign(points.begin(), points.end());
    m_avant = m_lien->PositionsDePassage();
    m_geometrie = CGeometrieLiens::De(*m_lien);
    m_bGarde = true;
    return true;
}

void COperationPointsDePassage::vAbandonne() {
    // Without them, the link is as the drag found it.
    if (!m_bGarde) return;
    ModifieTrace([this] { m_lien->CreeCollectionPointsDePassage().Restaure(m_pointsAvant, m_avant); });
    m_geometrie.Restaure();
}

COperationPointsDePassage::STPointSaisi COperationPointsDePassage::InserePoint(CPointF position) {
    const uint32_t index = nInserePointDePassage(*m_lien, position);
    return {m_lien->PointsDePassage()[index], static_cast<int32_t>(index)};
}

COperationPointsDePassage::STPointSaisi COperationPointsDePassage::InserePoint(CPointF position, size_t index) {
    CCollectionPointsDePassage& points = m_lien->CreeCollectionPointsDePassage();
    index = std::min(index, points.Points().size());
    points.Insere(index, position);
    m_lien->RecalculeLien();
    return {m_lien->PointsDePassage()[index], static_cast<int32_t>(index)};
}

void COperationPointsDePassage::ModifieTrace(const std::function<void()>& changement) {
    {
        const CModificationElement modification(*m_lien);
        changement();
        m_lien->RecalculeLien();
    }
    m_editeur.MetAJourDefilementSiBesoin();
}

void COperationPointsDePassage::Enregistre(std::vector<STChangementPassage> changements) {
    m_editeur.ExecuteEtEmpileCommande(Cree<CCommandePointsDePassage>(*m_lien, std::move(changements)));
}

bool COperationDeplacePointDePassage::bDemarre(const STEvenementSouris& evenement) {
    // The point may have gone since the pointer hovered over it.
    if (m_origine.index >= std::ssize(m_lien->PointsDePassage())) return false;
    COperationPointsDePassage::bDemarre(evenement);
    m_saisi = m_origine.index == kSansPointDePassage
                  ? InserePoint(Pointeur(evenement))
                  : STPointSaisi{m_lien->PointsDePassage()[m_origine.index], m_origine.index};
    m_origine.position = m_saisi.point->GetPosition();
    return true;
}

void COperationDeplacePointDePassage::vDeplace(const STEvenementSouris& evenement) {
    ModifieTrace([&] {
        m_saisi.point->SetPosition(Pointeur(evenement));
        CPointF aimante;
        if (!evenement.secondModificateur &&
            nTesteMagnetismePointDePassage(*m_lien, m_saisi.index, aimante) != EMagnetisme::Aucun)
            m_saisi.point->SetPosition(aimante);
    });
}

void COperationDeplacePointDePassage::vTermine(const STEvenementSouris& evenement) {
    STBoutSegment arrivee{Pointeur(evenement), m_saisi.index};
    if (nTesteMagnetismePointDePassage(*m_lien, m_saisi.index, arrivee.position) == EMagnetisme::Superflu)
        arrivee.index = kSansPointDePassage;
    vAbandonne();
    // A new point that is dropped, or a point put back where it stood, changes nothing.
    const bool bAucunPoint = m_origine.index == kSansPointDePassage && arrivee.index == kSansPointDePassage;
    const bool bRemis = arrivee.index == m_origine.index && arrivee.position == m_origine.position;
    if (!bAucunPoint && !bRemis) Enregistre({{m_origine, arrivee}});
}

COperationDeplaceSegment::COperationDeplaceSegment(STEtatSouris& etat, CDiagLien& lien, CPointF point)
    : COperationPointsDePassage(etat, lien) {
    STBoutSegment &a = m_bouts[0].origine, &b = m_bouts[1].origine;
    a.position = b.position = point;
    bGetSegmentSousPoint(lien, point, a, b);
    m_bVertical = std::abs(a.position.x - b.position.x) <= lien.dGetPlusGrandeFleche();
}

CPointF COperationDeplaceSegment::GetPositionPoint(const STBout& bout, const STEvenementSouris& evenement) const {
    const CPointF pointeur = Pointeur(evenement), origine = bout.origine.position;
    return m_bVertical ? CPointF{pointeur.x, origine.y} : CPointF{origine.x, pointeur.y};
}

bool COperationDeplaceSegment::bDemarre(const STEvenementSouris& evenement) {
    COperationPointsDePassage::bDemarre(evenement);
    // Both points take the segment's place along the route, the second right after the first. Ranked each on its own,
    // the second would go ahead of a first that stands on the start or on a passage point, since the route passes
    // there on both sides of it, and the moved segment would run back.
    STBout &premier = m_bouts[0], &second = m_bouts[1];
    const CPointF position = GetPositionPoint(premier, evenement);
    if (premier.origine.index != kSansPointDePassage)
        premier.saisi = InserePoint(position, premier.origine.index + 1);
    else if (second.origine.index != kSansPointDePassage)
        premier.saisi = InserePoint(position, second.origine.index);
    else
        premier.saisi = InserePoint(position);
    second.saisi = InserePoint(GetPositionPoint(second, evenement), premier.saisi.index + 1);
    return true;
}

void COperationDeplaceSegment::vDeplace(const STEvenementSouris& evenement) {
    ModifieTrace([&] {
        for (const STBout& bout : m_bouts) bout.saisi.point->SetPosition(GetPositionPoint(bout, evenement));
    });
}

void COperationDeplaceSegment::vTermine(const STEvenementSouris& evenement) {
    // The second point is dropped when the route passes there without it. It is judged where the release leaves both
    // points, before the link gets back its former points: it is the last one made, so its index still holds.
    vDeplace(evenement);
    CPointF projection;
    const bool bSecondSuperflu =
        nTesteMagnetismePointDePassage(*m_lien, m_bouts[1].saisi.index, projection) == EMagnetisme::Superflu;
    vAbandonne();
    std::vector<STChangementPassage> creations;
    for (size_t i = 0; i < (bSecondSuperflu ? 1 : m_bouts.size()); ++i)
        creations.push_back({{}, {GetPositionPoint(m_bouts[i], evenement), m_bouts[i].saisi.index}});
    Enregistre(std::move(creations));
}

}  // namespace zo
