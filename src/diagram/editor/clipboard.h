// diagram/editor/clipboard.h: copies selected elements to the host's clipboard, and pastes elements, texts and
// pictures.
#pragma once

#include <optional>

#include "abi/diagram/clipboard.h"

namespace zo {

class CEditeurDiagramme;

/// Both act on the selected elements that may be copied. False when there is none, or the clipboard does not open.
bool bCopieVersPressePapier(CEditeurDiagramme& editeur, IPressePapierEcriture& pressePapier);
bool bCoupeVersPressePapier(CEditeurDiagramme& editeur, IPressePapierEcriture& pressePapier);

/// A text is preferred to a picture, and that to elements. What cannot be read changes nothing.
void CollePressePapier(CEditeurDiagramme& editeur, IPressePapierLecture& pressePapier, std::optional<CXPoint> point);

}  // namespace zo
