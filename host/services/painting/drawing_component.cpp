// host/services/painting/drawing_component.cpp: the component's main object.
#include "host/services/painting/drawing_component.h"

#include "host/services/painting/border_frame.h"
#include "host/services/painting/device.h"
#include "host/services/painting/images/picture.h"

namespace zo::host {
namespace {

class DrawingComponent final : public CObjetRefCompte<IMainPnt> {
public:
    /// Every device is a bitmap that belongs to no window.
    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique, uint32_t) override {
        return Device::bitmap(size);
    }
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin*, CXError*) override { return Cree<Picture>(); }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return frames_; }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& area) override {
        const auto device = Device::svg(area);
        return device ? device->vpiCreePeintre() : nullptr;
    }

private:
    const Ref<IObjetPartagePNT> frames_ = newFrameMaker();
};

}  // namespace

Ref<IMainPnt> newDrawingComponent() {
    return Cree<DrawingComponent>();
}

}  // namespace zo::host
