// document/layout/drawing/frozen_boxes.h: copies of boxes that the host may keep and draw later.
#pragma once

#include "document/layout/boxes/label_box.h"
#include "document/layout/drawing/views.h"

namespace zo {

// A text and a label keep the formatting marks as they were shown when they were frozen.

Ref<IDessinablePartage> piFige(const CBoiteParagraphe& boite, bool marquesVisibles);
Ref<IDessinablePartage> piFige(const CBoiteLibelleNumerotation& libelle);
Ref<IDessinablePartage> piFige(const CBoiteFlottante& objet);

}  // namespace zo
