// diagram/drawing/diagram_drawing.h: draws a whole diagram, in a view or on a printed page.
#pragma once

#include <optional>

#include "diagram/drawing/context.h"
#include "diagram/model/model_editor.h"
#include "graphics/geometry/transformation.h"

namespace zo {

class CDiagramme;

struct STDemandeDessinDiagramme {
    IPeintre& peintre;
    CTransformation2D transformation = {};  ///< From diagram units to the device.
    bool sansGrille = false;
    bool sansPages = false;
    std::optional<CCouleur> couleurFond = {};  ///< Instead of the diagram's.
    /// What the background fills, in diagram units; without it, what the editor shows.
    std::optional<CRectF> rectangle = {};
    EModeDessinDiagramme mode = EModeDessinDiagramme::Ecran;
};

void DessineFond(const CDiagramme& diagramme, const STDemandeDessinDiagramme& demande);

/// The background, the editor's grid and pages, then the elements that touch `clip`, which is in device units.
/// Answers false when some formatted text waits for its layout: see `bLivreMisesEnPage`.
bool DessineDiagramme(CDiagramme& diagramme, const STDemandeDessinDiagramme& demande,
                      const std::optional<CRectF>& clip = {});

/// Repaints the texts whose layouts other threads have finished. The diagram's own thread calls it from time to time,
/// until it answers true: none is awaited any more.
bool bLivreMisesEnPage(CDiagramme& diagramme);

/// Drops the layouts of an element's text and of its descendants', as a change of zoom must.
void ViderCachesTexte(CDiagForme& element);

/// Draws a rectangle of the diagram at the device's origin, at scale 1 and without anything of the editor's.
void DessineExtrait(CDiagramme& diagramme, IPeintre& peintre, const CRectF& rectangle,
                    std::optional<CCouleur> couleurFond, const std::optional<CRectF>& clip = {});

/// Pages count from 0, along a row first, then down.
void ImprimePage(CDiagramme& diagramme, IPeintre& peintre, int32_t page);

/// While it lives, line widths ignore the zoom of the editor, if there is one.
class [[nodiscard]] CDessinHorsEcran {
public:
    explicit CDessinHorsEcran(IEditeurModele* editeur) : m_editeur(editeur) {
        if (m_editeur) m_editeur->SetDessinHorsEcran(true);
    }
    CDessinHorsEcran(const CDessinHorsEcran&) = delete;
    CDessinHorsEcran& operator=(const CDessinHorsEcran&) = delete;
    ~CDessinHorsEcran() {
        if (m_editeur) m_editeur->SetDessinHorsEcran(false);
    }

private:
    Ref<IEditeurModele> m_editeur;
};

}  // namespace zo
