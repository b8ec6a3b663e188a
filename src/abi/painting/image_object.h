// abi/painting/image_object.h: the model interface of the language's Image, a type of the host.
#pragma once

#include "abi/painting/image.h"
#include "abi/vm_element.h"

namespace zo {

class IImageVM : public IModeleVM {
public:
    /// Null while the object holds no picture.
    virtual Ref<IImagePNT> vpiGetImage() const = 0;
    virtual void vSetImage(Ref<IImagePNT> image) = 0;  // 11

protected:
    ~IImageVM() = default;
};

}  // namespace zo
