// diagram/links/anchor_collection.h: the anchor points of an element.
#pragma once

#include "diagram/links/anchor_point.h"
#include "diagram/links/point_collection.h"

namespace zo {

class CCollectionPointsDAttache final : public CCollectionPointsDiagramme<CDiagPointDAttache, CDiagForme> {
public:
    using CCollectionPointsDiagramme::CCollectionPointsDiagramme;

    /// The first point less than 1 from `pourcent` on both axes.
    CDiagPointDAttache* pclCherche(CPointF pourcent) const;
    /// The first point whose marker holds `point`.
    CDiagPointDAttache* pclSousPoint(CPointF point) const;
    /// The point at that position, which is made when there is none.
    CDiagPointDAttache& pclAjouteSiAbsent(CPointF pourcent, bool bTemporaire);

    /// Appends a point, which from now on belongs to the owner. No link is computed again.
    void Ajoute(Ref<CDiagPointDAttache> point);
    /// Removes the last point of that identifier. Ends that hold a removed point stay attached to it.
    void Retire(int64_t identifiant);
    void RetireTemporaires();
    void Vide() { m_tabPoints.clear(); }
    /// Takes the points of `autre`, which takes these; each then belongs to its new owner. Whole or not at all.
    void Echange(CCollectionPointsDAttache& autre);
    /// Appends the points of `autre`, which is left empty; each then belongs to this owner. Whole or not at all.
    void PrendPoints(CCollectionPointsDAttache& autre);
    /// The language's changes: the same, as undo steps of the owner; the ends on the points that an emptying removes
    /// go free where they are, in the same step. A point that another element holds moves here,
    /// with the ends on it, in one step; false, and nothing changes, when this list holds it already, or when the
    /// point lies in another diagram, or ends on it do.
    bool AjouteAvecAnnulation(Ref<CDiagPointDAttache> point);
    void VideAvecAnnulation();

    /// See `CDiagPointDAttache::PourChaqueLien`.
    template <class Action>
    void PourChaqueLienAttache(Action&& action) const {
        for (const auto& point : m_tabPoints) point->PourChaqueLien(action);
    }
    void RecalculeLiens() const;

    /// The count, then the points. A file's points are appended. A snapshot's are the very ones that it was taken from,
    /// so their links stay attached; points added since, which no undo step records, stay behind them.
    bool bSerialise(CArchiveDiagramme& archive);

private:
    static void SerialisePoint(CArchiveDiagramme& archive, CDiagPointDAttache& point);
    void Restaure(CArchiveDiagramme& archive, uint32_t nombre);
};

}  // namespace zo
