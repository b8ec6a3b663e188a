// host/services/painting/cairo_support.h: owners for the C libraries' objects, and what every drawing on cairo shares.
#pragma once

#include <cairo.h>

#include <memory>

#include "abi/painting/colour.h"
#include "graphics/geometry/matrix.h"

namespace zo::host {

template <auto Release>
struct Releaser {
    template <class T>
    void operator()(T* object) const {
        Release(object);
    }
};

template <class T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

using Canvas = Owned<cairo_t, cairo_destroy>;
using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Pattern = Owned<cairo_pattern_t, cairo_pattern_destroy>;
using FontOptions = Owned<cairo_font_options_t, cairo_font_options_destroy>;

class SavedState {
public:
    explicit SavedState(cairo_t* canvas) : canvas_(canvas) { cairo_save(canvas); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    ~SavedState() { cairo_restore(canvas_); }

private:
    cairo_t* canvas_;
};

inline bool isBitmap(cairo_surface_t* surface) {
    return cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}
/// Whether a bitmap of that size is one that a sane input can ask for.
bool isReasonableBitmap(CXSize size);
/// Transparent; null for an unreasonable size. Memory that cairo runs out of is thrown.
Surface newBitmap(CXSize size);
/// What cairo found no memory to draw is missing from what the canvas drew on: that is thrown, so that the drawing is
/// never taken as whole, nor as damaged.
void throwIfShort(cairo_t* canvas);

/// The special colours are black, but for the transparent ones, which show the white paper.
CCouleur plainColour(CCouleur colour);
/// Only the low byte of an opacity counts.
double alphaOf(CCouleur colour, uint32_t opacity);
void setSourceColour(cairo_t* canvas, CCouleur colour, uint32_t opacity);

cairo_matrix_t toCairo(const CMatrice& matrix);
/// False, with nothing changed, when the result would be flat or infinite: cairo would never draw again.
bool transform(cairo_t* canvas, const CMatrice& matrix);
/// How many device pixels one unit covers, on average.
double deviceScale(cairo_t* canvas);

/// Fractional advances and unhinted outlines, so that text is the same at every zoom.
FontOptions unhintedFontOptions();
/// The glyph rasteriser fails, for good, on text far larger than any page.
bool isDrawableTextSize(cairo_t* canvas, double size);

}  // namespace zo::host
