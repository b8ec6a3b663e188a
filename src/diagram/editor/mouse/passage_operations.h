// diagram/editor/mouse/passage_operations.h: the drags that bend a link, by one passage point or by a whole segment.
#pragma once

#include "diagram/commands/link_drag.h"
#include "diagram/editor/mouse/operation.h"

namespace zo {

/// What both have in common: the passage points as they were, to which the link returns before anything is recorded.
class COperationPointsDePassage : public COperationSouris {
public:
    COperationPointsDePassage(STEtatSouris& etat, CDiagLien& lien) : COperationSouris(etat), m_lien(&lien) {}

    bool bDemarre(const STEvenementSouris& evenement) override;
    void vAbandonne() override;

protected:
    struct STPointSaisi {
        Ref<CDiagPointDePassage> point;
        int32_t index = kSansPointDePassage;  ///< Where it was when it was taken.
    };

    STPointSaisi InserePoint(CPointF position);
    /// At `index`, or last when there are fewer points.
    STPointSaisi InserePoint(CPointF position, size_t index);
    /// Lays the link out again and repaints it, after `changement` has moved its points.
    void ModifieTrace(const std::function<void()>& changement);
    void Enregistre(std::vector<STChangementPassage> changements);

    const Ref<CDiagLien> m_lien;

private:
    /// The points as the drag found them, and where they were.
    std::vector<Ref<CDiagPointDePassage>> m_pointsAvant;
    CTableauPointF m_avant;
    CGeometrieLiens m_geometrie;  ///< Computing the link again with its points back need not give it back.
    bool m_bGarde = false;        ///< Once both are kept whole.
};

/// The point snaps to the route unless the second modifier is held, and is dropped when it adds nothing to it.
class COperationDeplacePointDePassage : public COperationPointsDePassage {
public:
    /// Without an index, the point is made when the drag starts.
    COperationDeplacePointDePassage(STEtatSouris& etat, CDiagLien& lien, int32_t index)
        : COperationPointsDePassage(etat, lien), m_origine{.position = {}, .index = index} {}

    ECurseurDiagramme nGetCurseur() const override {
        return m_origine.index == kSansPointDePassage ? ECurseurDiagramme::Ajout : ECurseurDiagramme::Point;
    }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;

private:
    STBoutSegment m_origine;
    STPointSaisi m_saisi;
};

/// Two new points stand at the ends of the segment, and move across it together.
class COperationDeplaceSegment : public COperationPointsDePassage {
public:
    COperationDeplaceSegment(STEtatSouris& etat, CDiagLien& lien, CPointF point);

    ECurseurDiagramme nGetCurseur() const override {
        return m_bVertical ? ECurseurDiagramme::Horizontal : ECurseurDiagramme::Vertical;
    }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;

private:
    struct STBout {
        STBoutSegment origine;
        STPointSaisi saisi;
    };

    CPointF GetPositionPoint(const STBout& bout, const STEvenementSouris& evenement) const;

    std::array<STBout, 2> m_bouts;
    bool m_bVertical;
};

}  // namespace zo
