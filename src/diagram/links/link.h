// diagram/links/link.h: the element that joins two points by a line, the language's diagLien.
#pragma once

#include "diagram/links/link_end.h"
#include "diagram/links/passage_point.h"
#include "diagram/model/elements/element.h"
#include "graphics/geometry/arc.h"

namespace zo {

enum class EModeRoutage : int32_t { Mixte = -1, Droit = 0, Orthogonal = 1 };

/// Its box is computed from its ends and its route. Its border is the pen of the line; its fill fills hollow marks.
class CDiagLien final : public CDiagForme {
public:
    using TChangement = std::function<void(CDiagLien&)>;

    /// With a selection, the link is in no diagram and stands for the selected links: its changes go to them.
    explicit CDiagLien(CDiagSelection* selection = nullptr);
    ~CDiagLien() override;

    CDiagSelection* pclGetSelection() const { return m_selection.get(); }
    CDiagExtremite& Debut() const { return *m_debut; }
    CDiagExtremite& Fin() const { return *m_fin; }
    CDiagExtremite& Extremite(EBoutLien bout) const { return bout == EBoutLien::Depart ? *m_debut : *m_fin; }
    /// The size of the marks on a line of width 1.
    double dGetTailleFlecheDefaut() const { return m_dTailleFleche; }
    double dGetPlusGrandeFleche() const { return std::max(m_debut->dGetTailleFleche(), m_fin->dGetTailleFleche()); }

    EModeRoutage eGetModeRoutage() const { return m_eModeRoutage; }
    /// Writes the field, and nothing more.
    void SetModeRoutage(EModeRoutage mode) { m_eModeRoutage = mode; }

    // Passage points. See also passage_editing.h.

    std::span<const Ref<CDiagPointDePassage>> PointsDePassage() const;
    CTableauPointF PositionsDePassage() const;
    CCollectionPointsDePassage& CreeCollectionPointsDePassage();
    void VidePointsDePassage();

    // Following the elements. The route itself is in route.h.

    /// Attaches each end to the anchor point that it names, as the parent finds it, or detaches it.
    void RelieExtremites();
    /// Brings the attached ends to their elements, then the box to the route. Nothing of this link is repainted; when
    /// the box changes, the links that hang on it or on its groups are computed and repainted.
    void RecalculeLien();
    /// Every change of geometry lies between the two moments; the second computes the link first.
    void NotifieEtRecalculeLien(EMoment moment);
    /// Both moments, after a change of what the link depends on.
    void Actualise();

    // Changes with undo.

    /// `changement` is kept for redo. For a selection, it goes to each of its links, except those that already hold
    /// what it gives them, as `bGarde` tells.
    void ModifieLienAvecAnnulation(const TChangement& changement, const GardeElement& bGarde = {});
    /// Also removes the passage points. An unknown mode is ignored.
    void ModifieModeRoutage(EModeRoutage mode);

    /// The ends are free afterwards.
    void CopieDepuis(const CDiagLien& source);
    /// Takes the routing and end styles of `lien` where this copy of what stands for a selection holds the mixed ones.
    /// Only such a copy is meant: a link that a file gives may hold the same values as its own, which its copies keep.
    void RemplaceValeursMixtes(const CDiagLien& lien);

    /// Whether the box still ends at places that a number holds once `point`, an end or a passage point of this
    /// link, or one that it is to take, lies at `position`: two finite places far enough apart are no finite width.
    bool bAccepteDeplacement(const void* point, CPointF position) const;

    ETypeModele veGetTypeModele() const override { return ETypeModele::DiagLien; }
    ETypeForme vnGetType() const override { return ETypeForme::Lien; }
    CDiagLien* vpclCommeLien() override { return this; }
    void vSetParent(CDiagGroupe* parent) override;
    /// Moves and stretches the free ends and the passage points with the box.
    void SetRectangle(CRectF boite, EModeBoite mode = EModeBoite::Geometrie) override;
    double vdGetRotation() const override { return 0; }
    bool bTestPoint(CPointF point, EModeBoite mode) const override;
    std::optional<uint32_t> bTestPoigneeRedimension(CPointF, const CTransformation2D&) const override { return {}; }
    std::optional<EBoutLien> vbTestExtremite(CPointF point) const override;
    bool vbPeutDeplacer() const override { return !m_debut->bEstAttachee() && !m_fin->bEstAttachee(); }
    /// Whether its ends hold it where it is: both are attached, and no passage point lies between them, so that no box
    /// that it is given moves or stretches it.
    bool bTenuParSesExtremites() const;
    bool vbPeutRedimensionner() const override { return false; }
    bool vbPeutPivoter() const override { return false; }
    void vTexteModifie() override;
    CSizeF vGetTailleMaxTexte(const CRectF& boite) const override;
    /// Centres the box on a corner of an orthogonal route.
    void vPlaceRectangleTexte(CRectF& boite) const override;
    bool bSerialiseElement(CArchiveDiagramme& archive) override;
    void vApresChargement() override;
    void vCopieElement(const CDiagForme& source) override;
    /// A new link, which keeps the ends and the list of passage points that the language may hold.
    void vReinitialiseElement() override;

protected:
    void vDessineForme(IPeintre& peintre, const CTransformation2D& transformation, const CRectF& boite,
                       const STDescCadre& cadre) override;

private:
    static constexpr double kTailleFlecheDefaut = 12.0;

    void CalculeBoiteLien();
    /// The ends and passage points with `point` at `position`, widened by the pen, the room and the marks. A `point`
    /// that the link does not hold is added at `position`.
    CRectF BoiteRoute(const void* point, CPointF position) const;

    Ref<CDiagSelection> m_selection;
    Ref<CDiagExtremite> m_debut, m_fin;
    Ref<CCollectionPointsDePassage> m_pointsDePassage;
    double m_dMarge = 0;  ///< Only a file sets it: room around the route, and no marks on the ends.
    double m_dTailleFleche = kTailleFlecheDefaut;
    EModeRoutage m_eModeRoutage = EModeRoutage::Orthogonal;
    /// Set by reading an undo snapshot, which gives the ends back the very points that they held, or none: the next
    /// `vApresChargement` looks nothing up, or an end that waited for its point would find one that it did not hold.
    bool m_bInstantaneLu = false;
    /// While the links that hang on this one, or on its groups, follow a change of its box.
    bool m_bSuitLiens = false;
};

}  // namespace zo
