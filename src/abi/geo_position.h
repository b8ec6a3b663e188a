// abi/geo_position.h: the language's position on the globe, which markers and overlays hold.
#pragma once

#include "abi/vm_element.h"

namespace zo {

/// `kDescripteurGeoPosition`, in degrees. It checks no range; a new one is at 0, 0.
class IGeoPosition : public IModeleVM {
public:
    virtual double vdGetLatitude() const = 0;          // 8
    virtual void vSetLatitude(double latitude) = 0;    // 9
    virtual double vdGetLongitude() const = 0;         // 10
    virtual void vSetLongitude(double longitude) = 0;  // 11

protected:
    ~IGeoPosition() = default;
};

}  // namespace zo
