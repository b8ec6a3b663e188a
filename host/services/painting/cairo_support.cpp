// host/services/painting/cairo_support.cpp: limits, colours and matrices in cairo's terms.
#include "host/services/painting/cairo_support.h"

#include <cmath>
#include <new>

namespace zo::host {

// Translates sizes, colours, opacities and matrices into what cairo expects, and guards the calls
// after which cairo would stop drawing. Bitmaps pass the size limits before any memory is asked
// for. Shortages of memory are thrown, whereas refused sizes, matrices and text sizes are told by
// the returned value, which the caller has to check.
bool isReasonableBitmap(CXSize size) {
    constexpr int32_t kMaxSide = 32767;
    // That is 134,217,728 pixels, or 512 MiB at four bytes each. A bitmap of 16384 by 8192 just
    // fits, while one of 20000 by 20000 is refused although both its sides are allowed.
    constexpr int64_t kMaxPixels = 128 << 20;
    return size.largeur > 0 && size.hauteur > 0 && size.largeur <= kMaxSide && size.hauteur <= kMaxSide &&
           int64_t{size.largeur} * size.hauteur <= kMaxPixels;
}

Surface newBitmap(CXSize size) {
    if (!isReasonableBitmap(size)) return nullptr;
    Surface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.largeur, size.hauteur));
    // Pixels that cairo finds no memory for are a shortage, and no size that is refused: a page would leave its
    // picture out for one, and a reader take the picture for one that cannot be read.
    if (cairo_surface_status(bitmap.get()) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    // cairo answers a failure with a surface in an error state and not with null, so only the
    // status tells; the owner releases that surface too.
    return cairo_surface_status(bitmap.get()) == CAIRO_STATUS_SUCCESS ? std::move(bitmap) : nullptr;
}

void throwIfShort(cairo_t* canvas) {
    // A context keeps its first error, so one check after a series of drawing calls covers them
    // all.
    if (cairo_status(canvas) == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
}

CCouleur plainColour(CCouleur colour) {
    if (colour == kCouleurAutomatique || colour == kCouleurNonDefinie) return kCouleurNoire;
    return bCouleurVisible(colour) ? colour & kCouleurBlanche : kCouleurBlanche;
}

double alphaOf(CCouleur colour, uint32_t opacity) {
    // The cast wraps and does not clamp: 255 gives 1, but 256 gives 0.
    return bCouleurVisible(colour) ? static_cast<uint8_t>(opacity) / 255.0 : 0;
}

void setSourceColour(cairo_t* canvas, CCouleur colour, uint32_t opacity) {
    const CCouleur plain = plainColour(colour);
    cairo_set_source_rgba(canvas, nRouge(plain) / 255.0, nVert(plain) / 255.0, nBleu(plain) / 255.0,
                          alphaOf(colour, opacity));
}

cairo_matrix_t toCairo(const CMatrice& matrix) {
    const auto& m = matrix.m;
    // cairo lists its fields by column (xx, yx, xy, yy, x0, y0) and `m` goes by row, so a
    // translation is read from `m[2]` and `m[5]`.
    return {m[0], m[3], m[1], m[4], m[2], m[5]};
}

bool transform(cairo_t* canvas, const CMatrice& matrix) {
    const cairo_matrix_t step = toCairo(matrix);
    cairo_matrix_t result;
    cairo_get_matrix(canvas, &result);
    // The new step applies first and the canvas's present matrix after it; the reverse order would
    // move the step into device space.
    cairo_matrix_multiply(&result, &step, &result);
    // `isnormal` refuses a determinant that is zero, infinite or not a number: scaling by 2 and 0
    // gives 0. The sum of the offsets is finite only if both are.
    if (!std::isnormal(result.xx * result.yy - result.xy * result.yx) || !std::isfinite(result.x0 + result.y0))
        return false;
    cairo_set_matrix(canvas, &result);
    return true;
}

double deviceScale(cairo_t* canvas) {
    cairo_matrix_t m;
    cairo_get_matrix(canvas, &m);
    // The determinant is the factor by which areas grow, so its root is the mean scale: 2 across
    // and 8 down give 4. The absolute value lets mirrored canvases through.
    return std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
}

FontOptions unhintedFontOptions() {
    FontOptions options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    return options;
}

bool isDrawableTextSize(cairo_t* canvas, double size) {
    constexpr double kMinPixels = 0.01, kMaxPixels = 10'000;
    cairo_matrix_t m;
    cairo_get_matrix(canvas, &m);
    // The lower limit takes the mean scale, the upper one the axis stretched most. At size 12,
    // scaled by 1 across and 1000 down, the mean gives only about 379 pixels, but the long axis
    // reaches 12,000 and the text is refused.
    return size * deviceScale(canvas) > kMinPixels &&
           size * std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy)) < kMaxPixels;
}

}  // namespace zo::host
