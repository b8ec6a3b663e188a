// diagram/editor/guides/snapping.h: what pulls a dragged element: the grid, its links and the guides, which it shows.
#pragma once

#include "diagram/editor/guides/guide_manager.h"

namespace zo {

class CDiagForme;
class CEditeurDiagramme;

using GuidesTrouves = std::optional<CListeGuides>;

class CAccrochage {
public:
    explicit CAccrochage(CEditeurDiagramme& editeur) : m_editeur(editeur) {}

    /// Builds the guides for a drag of `element`, unless it is in no group.
    void DemarreGuidesAlignement(const CDiagForme& element);
    void TermineGuidesAlignement();

    /// The guides that are shown.
    const GuidesTrouves& ListeGuides() const { return m_liste; }
    void SetListeGuides(GuidesTrouves liste);

    // In both, `boite` is the element's when the drag began, and guides in reach win over the grid.

    GuidesTrouves AjusteDeplacement(const CDiagForme& element, const CRectF& boite, CPointF& decalage);
    /// `code` is that of the dragged handle.
    GuidesTrouves AjusteRedimension(const CRectF& boite, uint32_t code, CRectF& deltas);

private:
    void AjusteRedimensionGrille(const CRectF& boite, uint32_t code, CRectF& deltas) const;
    /// `ecarts` are added to the left, top, right and bottom edges.
    GuidesTrouves ChercheGuides(const CRectF& boite, const CRectF& ecarts, STBordsBoite bords = {});

    CEditeurDiagramme& m_editeur;
    std::optional<CGestionnaireGuides> m_gestionnaire;
    GuidesTrouves m_liste;
};

}  // namespace zo
