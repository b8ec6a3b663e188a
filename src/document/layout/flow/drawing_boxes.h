// document/layout/flow/drawing_boxes.h: the box of a drawing, chosen by what it holds.
#pragma once

#include "document/layout/flow/flow_context.h"
#include "document/layout/flow/frame.h"

namespace zo {

/// A picture, a shape with its text, a group or a canvas, sized and not yet placed.
std::unique_ptr<CBoite> pclCreeBoiteDessin(CContexteFlux& contexte, IObjetDessin& objet, EModeHabillage mode,
                                           const STHeritageCadre& heritage, uint32_t position,
                                           ElementsAttaches attaches);
/// Whether the box of a drawing is sized by its text, and not by its extent: a shape that fits itself to its text.
bool bTailleSelonTexte(IObjetDessin& objet);

}  // namespace zo
