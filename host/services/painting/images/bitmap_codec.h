// host/services/painting/images/bitmap_codec.h: pictures made of pixels, and their file formats.
#pragma once

#include <optional>
#include <span>

#include "abi/painting/image.h"
#include "abi/painting/painter.h"
#include "host/services/painting/images/artwork.h"
#include "runtime/text/host_string.h"

namespace zo::host {

CXSize sizeOf(cairo_surface_t* bitmap);
std::span<uint32_t> rowOf(cairo_surface_t* bitmap, int32_t y);
/// From cairo's pixel, whose colour is multiplied by its opacity.
RGBQUAD straightPixel(uint32_t premultiplied);

class Bitmap final : public Artwork {
public:
    explicit Bitmap(Surface pixels) : pixels_(std::move(pixels)) {}

    CXSize size() const override { return sizeOf(pixels_.get()); }
    bool isVector() const override { return false; }

private:
    void setAsSource(cairo_t* canvas, const CRectF& part) const override;

    Surface pixels_;
};

/// Whether the bytes start like a PNG, JPEG, GIF, BMP, TIFF or icon file.
bool looksLikeBitmap(std::span<const uint8_t> bytes);
Decoded decodeBitmap(std::span<const uint8_t> bytes);
std::optional<CXBuffer> encodeBitmap(cairo_surface_t* bitmap, const STOptionsEncodage& options);

}  // namespace zo::host
