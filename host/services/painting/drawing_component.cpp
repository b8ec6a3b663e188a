// host/services/painting/drawing_component.cpp: the component's main object.
#include "host/services/painting/drawing_component.h"

#include "host/services/painting/border_frame.h"
#include "host/services/painting/device.h"
#include "host/services/painting/images/picture.h"
#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

class DrawingComponent final : public CObjetRefCompte<IMainPnt> {
public:
    /// Every device is a bitmap that belongs to no window.
    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique, uint32_t, CXError* error) override {
        return RattrapeDansErreur(error, [&] { return Device::bitmap(size); });
    }
    /// None when memory runs out, with the shortage in `error`: no exception goes back into the library.
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin*, CXError* error) override {
        return RattrapeDansErreur(error, [] { return Ref<IImagePNT>(Cree<Picture>()); });
    }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return frames_; }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF& area, CXError* error) override {
        return RattrapeDansErreur(error, [&]() -> Ref<IPeintre> {
            const auto device = Device::svg(area);
            return device ? device->newPainter() : nullptr;
        });
    }

private:
    const Ref<IObjetPartagePNT> frames_ = newFrameMaker();
};

}  // namespace

Ref<IMainPnt> newDrawingComponent() {
    return Cree<DrawingComponent>();
}

}  // namespace zo::host

#ifdef __SANITIZE_ADDRESS__
/// fontconfig links its blocks by offsets, which the leak checker cannot follow, cairo 1.16 loses a reference to
/// every recording that it writes as SVG, the spelling library frees nothing of a dictionary that it was reading
/// when one of its allocations is refused and the exception leaves its constructor, and the C library keeps the search
/// path that it reads from LOCPATH as it loads a locale from there. (This suppression list serves every program that
/// links the stand-in host's services.)
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libhunspell\nleak:__argz_add_sep";
}
/// The leak checker of GCC 12 guesses the bounds of a library's thread-local block, which the C library allocates as
/// the library loaded by `dlopen` first touches it, from the 16 bytes before the block when it starts 16 bytes into a
/// page. With glibc 2.26 and later those bytes belong to the allocator's own header, so one run in so many scans a
/// range from a few kilobytes above address zero and the checker's tracer crashes ("Tracer caught signal 11") as
/// the program exits. No guess of that checker gives such a block a size on this C library, so leaving out the
/// interception of `__tls_get_addr` scans nothing less.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}
#endif
