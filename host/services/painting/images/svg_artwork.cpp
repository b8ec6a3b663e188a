// host/services/painting/images/svg_artwork.cpp: reads and renders through librsvg.
#include "host/services/painting/images/svg_artwork.h"

#include <librsvg/rsvg.h>

#include <bit>

#include "abi/painting/text.h"
#include "runtime/rounding.h"

namespace zo::host {
namespace {

using Document = Owned<RsvgHandle, g_object_unref>;

/// What the document states, else its view box, else the default size of an embedded picture on the web.
CXSize naturalSize(RsvgHandle* document) {
    CSizeF size;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(document, &size.largeur, &size.hauteur)) {
        gboolean hasViewBox = false;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(document, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        size = hasViewBox ? CSizeF{viewBox.width, viewBox.height} : CSizeF{300, 150};
    }
    return {nEntierBorne(std::ceil(size.largeur)), nEntierBorne(std::ceil(size.hauteur))};
}

/// The document is rendered once, into a recording: what goes wrong then cannot spoil a painter's canvas.
class SvgArtwork final : public Artwork {
public:
    explicit SvgArtwork(CXSize size)
        : size_(size),
          zoom_(std::bit_ceil(kSmallestRecording / static_cast<uint32_t>(std::max(size.largeur, size.hauteur)))) {
        format = u"SVG";
    }

    /// cairo 1.16 keeps a reference to a recording that was drawn into an SVG document; finishing frees its content.
    ~SvgArtwork() override {
        if (recording_) cairo_surface_finish(recording_.get());
    }

    bool record(RsvgHandle* document) {
        const cairo_rectangle_t extents{0, 0, size_.largeur * zoom_, size_.hauteur * zoom_};
        recording_.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
        const Canvas canvas(cairo_create(recording_.get()));
        cairo_scale(canvas.get(), zoom_, zoom_);
        const RsvgRectangle viewport{0, 0, area().largeur, area().hauteur};
        const bool rendered = rsvg_handle_render_document(document, canvas.get(), &viewport, nullptr);
        throwIfShort(canvas.get());
        return rendered && cairo_status(canvas.get()) == CAIRO_STATUS_SUCCESS;
    }

    CXSize size() const override { return size_; }
    bool isVector() const override { return true; }

private:
    /// cairo rounds to 1/256 of a unit, which is too coarse for a picture of a few units.
    /// Enlarging by a power of two adds no rounding of its own.
    static constexpr uint32_t kSmallestRecording = 256;

    void setAsSource(cairo_t* canvas, const CRectF&) const override {
        cairo_scale(canvas, 1 / zoom_, 1 / zoom_);
        cairo_set_source_surface(canvas, recording_.get(), 0, 0);
    }

    CXSize size_;
    double zoom_;
    Surface recording_;
};

}  // namespace

Decoded decodeSvg(std::span<const uint8_t> bytes) {
    GError* failure = nullptr;
    Document document(bytes.empty() ? nullptr : rsvg_handle_new_from_data(bytes.data(), bytes.size(), &failure));
    g_clear_error(&failure);
    if (!document) return {nullptr, "its format is unknown"};

    rsvg_handle_set_dpi(document.get(), kPixelsParPouce);
    const CXSize size = naturalSize(document.get());
    if (!isReasonableBitmap(size)) return {nullptr, "it is empty or too large"};
    auto artwork = std::make_shared<SvgArtwork>(size);
    if (!artwork->record(document.get())) return {nullptr, "it is damaged"};
    return {artwork};
}

}  // namespace zo::host
