// diagram/editor/guides/snapping.h: what pulls a dragged element: the grid, its links and the guides, which it shows.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "diagram/editor/guides/guide_manager.h"
#include "graphics/geometry/transformation.h"

namespace zo {

class CDiagForme;
class CEditeurDiagramme;
class IPeintre;

/// Appends `element`, its descendants and the links that hang on any of them: what a drag of it moves or reshapes.
void AjouteEmportes(CDiagForme& element, std::vector<const CDiagForme*>& emportes);

class CAccrochage {
public:
    explicit CAccrochage(CEditeurDiagramme& editeur) : m_editeur(editeur) {}

    /// Builds the guides for a drag of `element`, unless it is in no group. `avecLui` are the others that the drag
    /// moves or reshapes along with it: like it, they give no guides, for they leave the places where those would
    /// stand.
    void DemarreGuidesAlignement(const CDiagForme& element, std::span<const CDiagForme* const> avecLui = {});
    void TermineGuidesAlignement();

    /// The guides that are shown.
    const ListeGuides& GetListeGuides() const { return m_liste; }
    void SetListeGuides(ListeGuides liste);
    void DessineListeGuides(IPeintre& peintre) const;

    // In both, `boite` is the element's when the drag began, and guides in reach win over the grid.

    ListeGuides AjusteDeplacement(const CDiagForme& element, const CRectF& boite, CPointF& decalage);
    /// `code` is that of the dragged handle; only the edges that it drags snap.
    ListeGuides AjusteRedimension(const CDiagForme& element, const CRectF& boite, uint32_t code, CRectF& deltas);

private:
    void AjusteRedimensionGrille(const CRectF& boite, uint32_t code, CRectF& deltas) const;

    CEditeurDiagramme& m_editeur;
    std::unique_ptr<CGestionnaireGuides> m_gestionnaire;
    /// Where the guides of the drag lie in the diagram.
    CTransformation2D m_repere;
    ListeGuides m_liste;
    /// Where those shown lie, perhaps of an earlier drag.
    CTransformation2D m_repereListe;
};

}  // namespace zo
