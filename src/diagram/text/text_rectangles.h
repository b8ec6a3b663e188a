// diagram/text/text_rectangles.h: the room that a plain text takes in an element.
#pragma once

#include <string_view>

#include "graphics/geometry/transformation.h"

namespace zo {

class CDiagForme;
class IPeintre;

/// On the device, unless the transformation turns: then in the frame of the element's parent.
CRectF GetRectangleTexte(const CDiagForme& element, IPeintre& peintre, const CTransformation2D& transformation,
                         std::u16string_view texte);
/// In the frame of the element's parent.
CRectF GetRectangleTexteAvecMarge(const CDiagForme& element, IPeintre& peintre, std::u16string_view texte);
/// Where the editor of the element's plain text opens, in the diagram's frame; all zeros outside a diagram.
CRectF GetRectangleEditionTexte(const CDiagForme& element, IPeintre& peintre);

}  // namespace zo
