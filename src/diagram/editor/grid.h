// diagram/editor/grid.h: the grid and the page lines that the editor draws under the elements.
#pragma once

#include "abi/geometry.h"

namespace zo {

class CDiagramme;
class IPeintre;
struct CTransformation2D;

/// Only the lines that cross `visible`, which is in diagram units, are drawn.
struct STFondEditeur {
    const CDiagramme& diagramme;
    IPeintre& peintre;
    const CTransformation2D& transformation;
    CRectF visible;
};

/// Over the pages, or over all that is visible without a page format. Every fourth line is stronger.
void DessineGrille(const STFondEditeur& fond, bool bDiagonale);
/// The outline of all the pages, and the lines between them.
void DessineBordsPages(const STFondEditeur& fond);

}  // namespace zo
