// diagram/model/guide_object.h: all that the alignment guides know of an element.
#pragma once

#include <functional>

#include "abi/geometry.h"

namespace zo {

class IObjetGuides {
public:
    virtual bool vbContientObjets() const = 0;
    /// In the frame of the object's container.
    virtual CXRect vGetRectangleGuide() const = 0;
    /// The children in list order; of a diagram's top level, only those that are in view.
    virtual void vPourChaqueObjetGuide(const std::function<void(const IObjetGuides&)>& action) const = 0;

protected:
    ~IObjetGuides() = default;
};

}  // namespace zo
