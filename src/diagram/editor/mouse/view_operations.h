// diagram/editor/mouse/view_operations.h: the drags that begin on an empty place: the rubber band, and panning.
#pragma once

#include "diagram/editor/mouse/operation.h"

namespace zo {

/// Adds the top-level elements that lie wholly inside the band to the selection.
class COperationSelectionRectangle final : public COperationSouris {
public:
    using COperationSouris::COperationSouris;

    ECurseurDiagramme nGetCurseur() const override { return ECurseurDiagramme::Normal; }
    void vDeplace(const STEvenementSouris& evenement) override { SetRectangleSelection(RectangleNormalise(evenement)); }
    void vTermine(const STEvenementSouris& evenement) override;
    void vAbandonne() override { SetRectangleSelection({}); }

private:
    CRectF RectangleNormalise(const STEvenementSouris& evenement) const;
    void SetRectangleSelection(const CRectF& rectangle);
};

/// The content follows the pointer.
class COperationDefilement final : public COperationSouris {
public:
    using COperationSouris::COperationSouris;

    ECurseurDiagramme nGetCurseur() const override { return ECurseurDiagramme::Deplacement; }
    void vDeplace(const STEvenementSouris& evenement) override;
};

}  // namespace zo
