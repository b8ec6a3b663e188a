// host/vm/objects/image_object.h: the language's Image.
#pragma once

#include <new>

#include "abi/painting/image_object.h"
#include "abi/vm_arguments.h"
#include "graphics/images/image_holder.h"
#include "host/vm/host_object.h"
#include "runtime/values/value.h"

namespace zo::host {

class ImageObject final : public CAvecInterfacesVM<HostObject, IImageVM, ISourceImage> {
public:
    using CAvecInterfacesVM::CAvecInterfacesVM;

    IImageVM* vpiImage() override { return this; }
    Ref<IImagePNT> vpiGetImage() const override { return picture_; }
    void vSetImage(Ref<IImagePNT> picture) override { picture_ = std::move(picture); }
    void vGetValeurImage(CValeurVM& value) override {
        const auto holder = Cree<CImage>();
        holder->SetSource(picture_);
        value = CValeurVM::Objet(holder.get(), ETypeVM::Image);
    }

private:
    bool vbCopieObjet(CObjetVM& source, const STAppel&) override {
        const IImageVM* other = source.vpiImage();
        if (!other) return false;
        const auto picture = other->vpiGetImage();
        picture_ = picture ? picture->vpiCopie() : nullptr;
        // The component answers no copy only when memory runs out.
        if (picture && !picture_) throw std::bad_alloc();
        return true;
    }

    Ref<IImagePNT> picture_;
};

}  // namespace zo::host
