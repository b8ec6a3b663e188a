// host/services/painting/device.cpp: makes cairo's surfaces, and reads back what was drawn on them.
#include "host/services/painting/device.h"

#include <cairo-svg.h>

#include <new>

#include "graphics/geometry/path.h"
#include "host/services/painting/images/bitmap_codec.h"
#include "host/services/painting/images/picture.h"
#include "host/services/painting/painter.h"
#include "runtime/errors/exception_error.h"
#include "runtime/rounding.h"

namespace zo::host {
namespace {

// Wraps one cairo surface, either a bitmap or an SVG stream, hands out canvases and painters for
// it, and gives back the result. A bitmap is read as a picture or pixel by pixel; an SVG is
// collected as text while cairo writes it, and is complete only once the surface is finished.
// Memory lost on the way is remembered in the device and thrown when the result is asked for, so
// that a partial drawing is not returned as whole.
class SvgDocument final : public CObjetRefCompte<IDessinVectoriel> {
public:
    explicit SvgDocument(std::string text) : text_(std::move(text)) {}
    std::string_view vsGetTexte() const override { return text_; }

private:
    std::string text_;
};

}  // namespace

cairo_status_t Device::append(void* device, const unsigned char* bytes, unsigned length) {
    auto& written = *static_cast<Device*>(device);
    // cairo calls this from C code, through which no exception may pass. The write error that it
    // gets does not say that memory ran out, so `lost_` keeps the reason for `finishDocument`.
    try {
        written.document_.append(reinterpret_cast<const char*>(bytes), length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        written.lost_ = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

Ref<Device> Device::bitmap(CXSize size) {
    auto device = Cree<Device>();
    device->surface_ = newBitmap(size);
    return device->surface_ ? device : nullptr;
}

Ref<Device> Device::svg(const CRectF& area) {
    constexpr double kMaxSide = 4e6;
    // A side that is not a number fails both comparisons, and is refused with the rest.
    const auto isReasonable = [](double side) { return side > 0 && side <= kMaxSide; };
    if (!isReasonable(area.largeur) || !isReasonable(area.hauteur)) return nullptr;

    auto device = Cree<Device>();
    // cairo keeps the device's bare address and writes to it until the surface is finished, so the
    // device must not go away before its surface.
    device->surface_.reset(cairo_svg_surface_create_for_stream(append, device.get(), area.largeur, area.hauteur));
    // One unit of the area is then one pixel of the document.
    cairo_svg_surface_set_document_unit(device->surface_.get(), CAIRO_SVG_UNIT_PX);
    device->origin_ = {area.x, area.y};
    return device;
}

Canvas Device::newCanvas() const {
    Canvas canvas(cairo_create(surface_.get()));
    // A canvas that cairo found no memory for would draw nothing, ever.
    throwIfShort(canvas.get());
    // Brings the area's corner to the surface's origin: for an area at (10, 20), what is drawn at
    // (10, 20) lands on (0, 0). Bitmaps do not set an origin here.
    transform(canvas.get(), CMatrice::Translation(-origin_.x, -origin_.y));
    return canvas;
}

Ref<IPeintre> Device::newPainter() {
    return Cree<Painter>(Ref(this));
}

Ref<IPeintre> Device::vpiCreePeintre() noexcept {
    return RattrapeDansErreur(nullptr, [&] { return newPainter(); });
}

Ref<IImagePNT> Device::vpiGetImage(CXError* error) const noexcept {
    // An SVG surface has no pixels to read: the answer is null, and `error` is left as it was.
    if (!isBitmap(surface_.get())) return nullptr;
    return RattrapeDansErreur(error, [&]() -> Ref<IImagePNT> {
        if (lost_) throw std::bad_alloc();
        // The new owner releases what it is given, so it needs a reference of its own; without
        // one, the device's surface would be released twice.
        return Picture::rasterise(Bitmap(Surface(cairo_surface_reference(surface_.get()))), sizeOf(surface_.get()));
    });
}

CRectangle2D Device::GetLimitesPath(const CPath& path, const CMatrice& matrix) const {
    // Works on a copy, because `Transforme` changes the path it is called on.
    CPath placed = path;
    placed.Transforme(matrix * path.GetMatrice());
    return RectangleEnglobantEntier(placed.GetRectangleEnglobant());
}

bool Device::readPixel(CXPoint point, RGBQUAD& pixel) const {
    if (!isBitmap(surface_.get())) return false;
    const CXSize size = sizeOf(surface_.get());
    if (point.x < 0 || point.y < 0 || point.x >= size.largeur || point.y >= size.hauteur) return false;
    // cairo may still hold back drawing, so it must be flushed before its pixels are read
    // directly.
    cairo_surface_flush(surface_.get());
    pixel = straightPixel(rowOf(surface_.get(), point.y)[point.x]);
    return true;
}

Ref<IDessinVectoriel> Device::finishDocument() {
    if (isBitmap(surface_.get())) return nullptr;
    // Finishing makes cairo write the remaining bytes through `append`, so both `lost_` and
    // `document_` may only be read after it. Nothing can be drawn on the surface from then on.
    cairo_surface_finish(surface_.get());
    if (lost_ || cairo_surface_status(surface_.get()) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    return Cree<SvgDocument>(document_);
}

Ref<IDessinVectoriel> Device::finishDocument(CXError* error) noexcept {
    // The same for callers that take no exceptions: a failure is caught here and goes to `error`.
    return RattrapeDansErreur(error, [&] { return finishDocument(); });
}

}  // namespace zo::host
