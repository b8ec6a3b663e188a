// document/layout/boxes/run_painter.h: draws a run of text with its backgrounds, lines, leaders and formatting marks.
#pragma once

#include "document/layout/boxes/paragraph_box.h"

namespace zo {

/// With its top left corner at `origine`. The box is only read, so several threads may draw it at once.
void DessineBoiteTexte(IPeintre& peintre, const CBoiteParagraphe& boite, CPointF origine, uint8_t opacite,
                       bool marquesVisibles);

}  // namespace zo
