// diagram/editor/mouse/link_end_operation.h: the drag of a link's end, by which new links are drawn too.
#pragma once

#include "diagram/editor/mouse/operation.h"
#include "diagram/links/link_geometry.h"

namespace zo {

/// The element under the pointer shows its anchor points, and the end takes the one that is hit, or else the centre.
class COperationDeplaceExtremite final : public COperationSouris {
public:
    /// With an `origine`, the link is being drawn out of that shape. It joins the diagram at the release, as a step of
    /// its own; until then only its selection marks show it. The anchor points made from `premierPoint` on, on which
    /// it hangs, were made for it: they go with it, on an undo or a cancel.
    COperationDeplaceExtremite(STEtatSouris& etat, CDiagLien& lien, EBoutLien bout, CDiagForme* origine = nullptr,
                               int64_t premierPoint = 0)
        : COperationSouris(etat),
          m_lien(&lien),
          m_extremite(lien.Extremite(bout)),
          m_origine(origine),
          m_nPremierPoint(premierPoint) {}

    ECurseurDiagramme nGetCurseur() const override { return ECurseurDiagramme::Point; }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override;

private:
    STPositionAttache CalculeCibleExtremite(const STEvenementSouris& evenement);
    void PlaceExtremite(const STPositionAttache& cible);
    /// Where it was when the drag began, on what it held.
    void RemetExtremite();
    void SetElementSurvole(CDiagForme* element);
    void SetPointVise(CDiagPointDAttache* point);

    const Ref<CDiagLien> m_lien;
    CDiagExtremite& m_extremite;
    const Ref<CDiagForme> m_origine;
    const int64_t m_nPremierPoint;
    STPositionAttache m_avant;
    /// What the end held: the waiting point that the language was handed is none that an identifier finds.
    Ref<CDiagPointDAttache> m_pointAvant;
    CGeometrieLiens m_geometrie;  ///< Computing the link again with the end back need not give it back.
    Ref<CDiagForme> m_survole;
    Ref<CDiagPointDAttache> m_pointVise;
};

}  // namespace zo
