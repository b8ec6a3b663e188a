// diagram/editor/mouse/move_operation.h: the drag that moves the selected elements.
#pragma once

#include "diagram/editor/mouse/operation.h"
#include "diagram/links/link_geometry.h"
#include "diagram/model/selection.h"

namespace zo {

/// The first modifier keeps the move along the guides that are shown; the second turns snapping off.
class COperationDeplaceSelection : public COperationSouris {
public:
    /// Moves the selection as it is when the drag starts. `saisi` is the element under the pointer; `bCurseurAjout`
    /// shows the cursor of an addition instead of the one of a move.
    COperationDeplaceSelection(STEtatSouris& etat, CDiagForme& saisi, bool bCurseurAjout = false)
        : COperationSouris(etat), m_saisi(&saisi), m_bCurseurAjout(bCurseurAjout) {}

    ECurseurDiagramme nGetCurseur() const override {
        return m_bCurseurAjout ? ECurseurDiagramme::Ajout : ECurseurDiagramme::Deplacement;
    }
    bool bDemarre(const STEvenementSouris& evenement) override;
    void vDeplace(const STEvenementSouris& evenement) override;
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override;
    const COperationDeplaceSelection* pclGetDeplacementSelection() const override { return this; }
    /// The element under the pointer when the operation was made.
    const CDiagForme& Saisi() const { return *m_saisi; }

    /// The positions of the dragged elements in the diagram's top level, whatever has been selected since the start;
    /// before the start, of those that it would take.
    std::vector<uint32_t> GetIndicesElements() const;

protected:
    /// Starts to move those of `elements` that permit it; false when there is none.
    bool bSaisit(const ListeElements& elements, const STEvenementSouris& evenement);
    virtual bool bAccrochageAutorise(const STEvenementSouris& evenement) const { return !evenement.secondModificateur; }

    const Ref<CDiagForme> m_saisi;

private:
    struct STElementSaisi {
        Ref<CDiagForme> element;
        CRectF boite;           ///< When the drag began.
        CTableauPointF points;  ///< A link's ends, then its passage points, when the drag began.
    };
    struct STAxeFixe {
        double CPointF::*axe;
        double valeur;
    };

    CPointF PointeurContraint(const STEvenementSouris& evenement);
    /// Also shows the guides. Nothing while the pointer has not left the start point.
    std::optional<CPointF> CalculeDecalage(const STEvenementSouris& evenement);
    void PlaceElements(CPointF decalage);
    void RestaurePositions();

    /// The selection when the drag began, which the release moves and its undo selects again: the host may select
    /// others meanwhile, which were not dragged.
    ListeElements m_selectionDepart;
    std::vector<STElementSaisi> m_elements;
    CGeometrieLiens m_liens;
    std::optional<CPointF> m_decalage;  ///< As the elements now lie; nothing before the first move.
    std::optional<STAxeFixe> m_axeFixe;
    bool m_bCurseurAjout;
};

/// Moves the provisional copy of a library's model, whatever is selected. It is never recorded.
class COperationDeplaceModele final : public COperationDeplaceSelection {
public:
    using COperationDeplaceSelection::COperationDeplaceSelection;

    bool bDemarre(const STEvenementSouris& evenement) override { return bSaisit({m_saisi}, evenement); }

private:
    /// Not while the pointer is left of the view.
    bool bAccrochageAutorise(const STEvenementSouris& evenement) const override {
        return evenement.point.x >= 0 && COperationDeplaceSelection::bAccrochageAutorise(evenement);
    }
};

}  // namespace zo
