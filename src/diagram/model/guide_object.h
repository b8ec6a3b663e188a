// diagram/model/guide_object.h: all that the alignment guides know of an element.
#pragma once

#include <functional>

#include "abi/constant_slots.h"
#include "abi/geometry.h"

namespace zo {

/// Identifies an object that takes part in a drag without being one of the dragged ones.
inline constexpr uint32_t kIdentifiantGuideNonInscrit = 127;
inline constexpr uint32_t kIdentifiantGuideOrdinaire = 0xFFFFFFFF;

/// Rectangles are whole diagram units, in the frame of the object's container.
class IObjetGuides {
public:
    /// `kIdentifiantGuideNonInscrit` keeps the object out of the dragged ones; `vObjetNonInscrit` is called instead.
    virtual uint32_t vnGetIdentifiantGuide() const = 0;
    /// Its children are walked as a nested container.
    virtual bool vbContientObjets() const = 0;
    virtual CXRect vGetRectangleGuide() const = 0;
    virtual void vObjetNonInscrit() const = 0;
    ZO_CONSTANTES(4, 1, 0)
    /// The children in list order; of a diagram's top level, only those that are in view.
    virtual void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const = 0;
    virtual bool vbSansGuides() const = 0;
    /// As a child it then gives no guides at all; as a container, its children are not limited to its rectangle.
    virtual bool vbSansGuidesInterieurs() const = 0;
    ZO_CONSTANTES(8, 1, 0)
    /// False when nothing may snap to the object.
    virtual bool vbGetRectangleAccroche(CXRect& rectangle) const = 0;
    /// Its descendants give no guides.
    virtual bool vbExclutDescendants() const = 0;
    /// Non-zero: a query does not walk the object's children for the excluded ones.
    virtual uint32_t vnSansParcours(uint32_t raison) const = 0;
    ZO_CONSTANTES(12, 1, 0)
    /// Where the frame of its children begins, in its own container's frame; nothing for an element.
    virtual CXPoint vGetOrigineObjetsGuides() const = 0;

protected:
    ~IObjetGuides() = default;
};

}  // namespace zo
