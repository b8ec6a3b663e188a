// host/services/painting/images/bitmap_codec.cpp: decodes and encodes through gdk-pixbuf.
#include "host/services/painting/images/bitmap_codec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "runtime/text/encoding.h"
#include "runtime/text/number_text.h"

namespace zo::host {
namespace {

using namespace std::string_view_literals;
using Pixbuf = Owned<GdkPixbuf, g_object_unref>;

struct Format {
    // A signature that holds zero bytes needs the `sv` suffix. A view made from a plain literal
    // stops at the first zero, which would leave the icon's signature empty, and an empty one
    // matches any input.
    std::string_view signature;
    const char* loader;
    std::u16string_view name;
};

/// The other loaders that may be installed never see a document's bytes.
constexpr Format kFormats[] = {
    {"\x89PNG", "png", u"PNG"},    {"\xFF\xD8\xFF", "jpeg", u"JPEG"}, {"GIF8", "gif", u"GIF"},
    {"BM", "bmp", u"BMP"},         {"II*\0"sv, "tiff", u"TIFF"},      {"MM\0*"sv, "tiff", u"TIFF"},
    {"\0\0\1\0"sv, "ico", u"ICO"},
};

// The answer points into the static table and needs no release. Input shorter than a signature, or
// empty, does not match it.
const Format* formatOf(std::span<const uint8_t> bytes) {
    const auto found =
        std::ranges::find_if(kFormats, [&](const Format& f) { return EnTexte(bytes).starts_with(f.signature); });
    return found == std::end(kFormats) ? nullptr : found;
}

/// A size of nothing makes the loader stop before it allocates.
void refuseIfAbsurd(GdkPixbufLoader* loader, int width, int height, bool* absurd) {
    *absurd = !isReasonableBitmap({width, height});
    if (*absurd) gdk_pixbuf_loader_set_size(loader, 0, 0);
}

uint8_t* pixbufRow(GdkPixbuf* pixbuf, int32_t y) {
    // Rows may be padded, so the step is the stride and not the width times the channels. It is
    // widened before multiplying, as a large picture could overflow 32 bits.
    return gdk_pixbuf_get_pixels(pixbuf) + ptrdiff_t{y} * gdk_pixbuf_get_rowstride(pixbuf);
}

// Goes from gdk-pixbuf's separate bytes, with colour independent of opacity, to cairo's 32-bit
// pixels, with colour multiplied by it. Null when no bitmap could be made.
Surface toSurface(GdkPixbuf* pixbuf) {
    const int32_t height = gdk_pixbuf_get_height(pixbuf), channels = gdk_pixbuf_get_n_channels(pixbuf);
    Surface bitmap = newBitmap({gdk_pixbuf_get_width(pixbuf), height});
    if (!bitmap) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = pixbufRow(pixbuf, y);
        for (uint32_t& pixel : rowOf(bitmap.get(), y)) {
            const uint32_t alpha = channels == 4 ? in[3] : kOpaque;
            // Adding 127 rounds to the nearest: 200 at an opacity of 128 gives 25,727 / 255, which
            // is 100.
            const auto scaled = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
            pixel = alpha << 24 | scaled(in[0]) << 16 | scaled(in[1]) << 8 | scaled(in[2]);
            in += channels;
        }
    }
    // cairo must be told of pixels written behind its back, or it may go on using what it had
    // noted of the surface.
    cairo_surface_mark_dirty(bitmap.get());
    return bitmap;
}

/// For a format without opacity: a pixel over white paper, or the key where nothing was drawn.
RGBQUAD flattened(uint32_t premultiplied, CCouleur key) {
    if (premultiplied == 0) return {nBleu(key), nVert(key), nRouge(key), kOpaque};
    // White shows through by what opacity lacks: 0x80400000 gains 127 in each byte and becomes
    // 0xFFBF7F7F. No byte carries into the next, because a multiplied channel never exceeds its
    // opacity. The sum is opaque, so `straightPixel` leaves its colour alone.
    return straightPixel(premultiplied + (kOpaque - (premultiplied >> 24)) * 0x01010101);
}

/// With a key, the pixbuf has no opacity.
Pixbuf toPixbuf(cairo_surface_t* bitmap, std::optional<CCouleur> key) {
    const CXSize size = sizeOf(bitmap);
    Pixbuf pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, !key, 8, size.largeur, size.hauteur));
    // Drawing that cairo still holds back must reach the memory before the rows are read directly.
    cairo_surface_flush(bitmap);
    // Without memory for the pixbuf the loop is skipped, and `save` turns the null into no answer.
    for (int32_t y = 0; pixbuf && y < size.hauteur; ++y) {
        uint8_t* out = pixbufRow(pixbuf.get(), y);
        for (uint32_t premultiplied : rowOf(bitmap, y)) {
            const RGBQUAD pixel = key ? flattened(premultiplied, *key) : straightPixel(premultiplied);
            for (uint8_t channel : {pixel.rouge, pixel.vert, pixel.bleu}) *out++ = channel;
            if (!key) *out++ = pixel.opacite;
        }
    }
    return pixbuf;
}

double numericOption(GdkPixbuf* pixbuf, const char* name) {
    return dTexteVersReel(VueDe(gdk_pixbuf_get_option(pixbuf, name)));
}

template <class... Options>
std::optional<CXBuffer> save(const Pixbuf& pixbuf, const char* type, Options... options) {
    char* bytes = nullptr;
    gsize size = 0;
    // The null before the options is the unused place for an error, and the one after them ends
    // the list. The options are pairs of a name and a text.
    if (!pixbuf || !gdk_pixbuf_save_to_buffer(pixbuf.get(), &bytes, &size, type, nullptr, options..., nullptr))
        return std::nullopt;
    // The buffer comes from GLib and is released with `g_free`, even if building the answer
    // throws.
    const Owned<char, g_free> owned(bytes);
    return CXBuffer(EnOctets({bytes, size}));
}

}  // namespace

CXSize sizeOf(cairo_surface_t* bitmap) {
    return {cairo_image_surface_get_width(bitmap), cairo_image_surface_get_height(bitmap)};
}

// `y` is not checked and must lie within the bitmap. The span is valid as long as the surface;
// flush the surface before reading through it and mark it dirty after writing.
std::span<uint32_t> rowOf(cairo_surface_t* bitmap, int32_t y) {
    uint8_t* row = cairo_image_surface_get_data(bitmap) + ptrdiff_t{y} * cairo_image_surface_get_stride(bitmap);
    return {reinterpret_cast<uint32_t*>(row), static_cast<size_t>(cairo_image_surface_get_width(bitmap))};
}

RGBQUAD straightPixel(uint32_t premultiplied) {
    const uint32_t alpha = premultiplied >> 24;
    const auto channel = [&](int shift) {
        const uint32_t value = premultiplied >> shift & 0xFF;
        // Undoes the multiplication, rounding to the nearest: 64 at an opacity of 128 gives 16,384
        // / 128, which is 128. Zero opacity is set apart because it cannot divide.
        return static_cast<uint8_t>(alpha == 0 || alpha == kOpaque ? value : (value * 255 + alpha / 2) / alpha);
    };
    return {channel(0), channel(8), channel(16), static_cast<uint8_t>(alpha)};
}

void Bitmap::setAsSource(cairo_t* canvas, const CRectF& part) const {
    // On a canvas that is no bitmap the whole surface becomes the source, and the clip set by
    // `paint` limits it to the part.
    if (!isBitmap(cairo_get_target(canvas))) return cairo_set_source_surface(canvas, pixels_.get(), 0, 0);
    // The edges of an enlarged part must not blend with what lies around it.
    const Surface cut(cairo_surface_create_for_rectangle(pixels_.get(), part.x, part.y, part.largeur, part.hauteur));
    // The cut has its own origin, so it is put back where the part lies. The canvas keeps a
    // reference to it after `cut` goes.
    cairo_set_source_surface(canvas, cut.get(), part.x, part.y);
    cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
}

bool looksLikeBitmap(std::span<const uint8_t> bytes) {
    return formatOf(bytes) != nullptr;
}

Decoded decodeBitmap(std::span<const uint8_t> bytes) {
    const Format* format = formatOf(bytes);
    const Owned<GdkPixbufLoader, g_object_unref> loader(
        format ? gdk_pixbuf_loader_new_with_type(format->loader, nullptr) : nullptr);
    if (!loader) return {nullptr, "its format is unknown"};

    bool absurd = false;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(refuseIfAbsurd), &absurd);
    const bool written = gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), nullptr);
    // The loader has to be closed before it is released, even after a failed write, hence the
    // close comes first in the condition.
    const bool complete = gdk_pixbuf_loader_close(loader.get(), nullptr) && written;
    // Tested before the damage, because a refused size also makes the loader fail.
    if (absurd) return {nullptr, "it is too large"};
    // The pixbuf belongs to the loader, which must therefore live until the resolution has been
    // read from it below.
    GdkPixbuf* pixbuf = complete ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    Surface pixels = pixbuf ? toSurface(pixbuf) : nullptr;
    if (!pixels) return {nullptr, "it is damaged"};

    auto bitmap = std::make_shared<Bitmap>(std::move(pixels));
    bitmap->format = format->name;
    bitmap->dotsPerInch = {numericOption(pixbuf, "x-dpi"), numericOption(pixbuf, "y-dpi")};
    return {bitmap};
}

std::optional<CXBuffer> encodeBitmap(cairo_surface_t* bitmap, const STOptionsEncodage& options) {
    constexpr int32_t kDefaultQuality = 90;
    const std::string dpi = std::to_string(std::clamp(options.resolution, 1u, 65535u));
    // A negative parameter asks for the default; 0 stays 0 and 150 becomes 100.
    const std::string quality =
        std::to_string(options.parametreFormat < 0 ? kDefaultQuality : std::min(options.parametreFormat, 100));
    switch (options.format) {
        // PNG alone keeps opacity. The two formats below are flattened, with undrawn pixels in the
        // key colour for BMP and in white for JPEG.
        case EFormatImage::Png: return save(toPixbuf(bitmap, {}), "png", "x-dpi", dpi.c_str(), "y-dpi", dpi.c_str());
        case EFormatImage::Bmp: return save(toPixbuf(bitmap, options.couleurCle), "bmp");
        case EFormatImage::Jpeg:
            return save(toPixbuf(bitmap, kCouleurBlanche), "jpeg", "x-dpi", dpi.c_str(), "y-dpi", dpi.c_str(),
                        "quality", quality.c_str());
    }
    return std::nullopt;
}

}  // namespace zo::host
