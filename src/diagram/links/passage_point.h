// diagram/links/passage_point.h: a point at which a link bends, the language's diagPointDePassage, and their list.
#pragma once

#include <span>

#include "abi/geometry.h"
#include "diagram/links/point_collection.h"
#include "module/language_object.h"

namespace zo {

class CArchiveDiagramme;
class CDiagLien;

/// Its position is in the coordinates of its link's parent. It does not keep its link alive.
class CDiagPointDePassage final : public CObjetLangage<CDiagPointDePassage, ETypeModele::DiagPointDePassage> {
public:
    explicit CDiagPointDePassage(CDiagLien* lien = nullptr, CPointF position = {});

    CDiagLien* pclGetLien() const { return m_lien.get(); }
    /// Whether its link holds it in its list.
    bool bTenu() const;
    /// The link whose list holds it; none when it is free.
    const CDiagLien* pclGetLienTenant() const;
    CPointF GetPosition() const { return m_position; }
    /// Leaves the link as it is, for a caller that computes it afterwards.
    void SetPosition(CPointF position) { m_position = position; }
    /// The language's setter: computes and repaints the link, as one undo step. False, and nothing changes, when the
    /// link's box would end beyond every number there.
    bool bDeplace(CPointF position);

    /// Takes the position of `source`, as a move.
    void vCopieDepuis(const CDiagPointDePassage& source, const STAppel& appel) override;
    /// Moves the point to (0, 0); it stays on its link, which holds it in its list: let go, the point and the list
    /// would disagree on whose it is.
    void vReinitialise(const STAppel& appel) override;

private:
    friend class CCollectionPointsDePassage;

    Poignee<CDiagLien> m_lien;
    CPointF m_position;
};

/// In the order of the route. None of these changes computes the link again.
class CCollectionPointsDePassage final : public CCollectionPointsDiagramme<CDiagPointDePassage, CDiagLien> {
public:
    using CCollectionPointsDiagramme::CCollectionPointsDiagramme;

    /// Appends a point, which from now on belongs to the link.
    void Ajoute(Ref<CDiagPointDePassage> point);
    /// Makes a point; an index past the end appends it.
    void Insere(size_t index, CPointF position);
    /// Puts `point` there, which from now on belongs to the link.
    void Remet(size_t index, Ref<CDiagPointDePassage> point);
    /// Nothing for an index past the end.
    void Retire(size_t index);
    void Vide() { m_tabPoints.clear(); }
    /// The language's changes: the same, as undo steps of the link. A point that another link holds moves here in one
    /// step; false, and nothing changes, when this list holds it already, or when the other link lies in another
    /// diagram.
    bool AjouteAvecAnnulation(Ref<CDiagPointDePassage> point);
    void VideAvecAnnulation();
    /// Replaces all the points by new ones.
    void Remplace(std::span<const CPointF> positions) { Remplace(NouveauxPoints(positions)); }
    /// New points of the link at `positions`, which the list does not hold yet.
    std::vector<Ref<CDiagPointDePassage>> NouveauxPoints(std::span<const CPointF> positions) const;
    /// Holds `points` in place of its own, which takes no memory.
    void Remplace(std::vector<Ref<CDiagPointDePassage>> points) { m_tabPoints.swap(points); }
    /// Puts back `points`, the very objects, at `positions`, one each: the language may hold them.
    void Restaure(std::span<const Ref<CDiagPointDePassage>> points, std::span<const CPointF> positions);

    /// The count, then the points, which replace those held. A snapshot's are the very ones that it was taken from.
    void Serialise(CArchiveDiagramme& archive);
};

}  // namespace zo
