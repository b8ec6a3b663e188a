// diagram/drawing/marks.h: what is drawn over a diagram to show the selection, its handles and the anchor points.
#pragma once

#include "abi/geometry.h"
#include "abi/painting/colour.h"

namespace zo {

class CDiagForme;
class CDiagSelection;
class IPeintre;
struct CTransformation2D;

/// Of handles and anchor markers.
inline constexpr CCouleur kCouleurMarque = 0xF2B629;
/// Of the anchor point that a dragged link end would attach to.
inline constexpr CCouleur kCouleurCible = 0x63D04C;

struct STOptionsSurbrillance {
    bool bMasquePoignees = false;  ///< While the selection is being moved.
    bool bDessineCadres = true;    ///< Not while a text is edited in place.
};

/// The marks of each selected element, in order. `vue` goes from the diagram to the screen.
void DessineSurbrillanceSelection(const CDiagSelection& selection, IPeintre& peintre, const CTransformation2D& vue,
                                  STOptionsSurbrillance options);
/// A dashed frame and the handles that the element permits; for a link, its dashed route and a handle on each
/// passage point. `transformation` includes the element's rotation.
void DessineSurbrillanceElement(IPeintre& peintre, const CTransformation2D& transformation,
                                STOptionsSurbrillance options, CDiagForme& element);

/// A disc in `rectangle`, which is in pixels.
void DessinePoignee(IPeintre& peintre, const CRectF& rectangle);
/// The marker of an anchor point: larger than `rectangle` when highlighted, else smaller and translucent.
void DessineCadreSurbrillance(IPeintre& peintre, const CRectF& rectangle, bool bSurbrillance);

}  // namespace zo
