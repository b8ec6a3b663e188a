// host/services/painting/text/typeface.h: one font file, opened for shaping and for drawing. Safe on any thread.
#pragma once

#include <hb.h>

#include <new>
#include <string>

#include "abi/painting/text.h"
#include "host/services/painting/cairo_support.h"

namespace zo::host {

/// fontconfig and cairo answer none, or false, where they find no memory: that is a shortage, never a font that is not
/// installed, which the catalog would remember.
template <class T>
T* madeOrThrow(T* made) {
    if (!made) throw std::bad_alloc();
    return made;
}
inline void doneOrThrow(bool done) {
    if (!done) throw std::bad_alloc();
}

struct FontFile {
    std::string path;
    int index = 0;
    bool embolden = false;  ///< Bold was asked of a family that has none.
    double slant = 0;       ///< Italic was asked of one that has none: x grows by this much of the height.

    auto operator<=>(const FontFile&) const = default;
};

class Typeface {
public:
    explicit Typeface(const FontFile& file);

    bool has(char32_t character) const;
    /// For a size of 1.
    const STMetriquesPolice& metrics() const { return metrics_; }
    /// What `shaper()` measures in.
    double unitsPerEm() const { return unitsPerEm_; }
    hb_font_t* shaper() const { return shaper_.get(); }
    cairo_font_face_t* outlines() const { return outlines_.get(); }
    /// Draws the outlines at that size, slanted when the italics are made up.
    void setSize(cairo_t* canvas, double size) const;

private:
    Owned<hb_font_t, hb_font_destroy> shaper_;
    Owned<cairo_font_face_t, cairo_font_face_destroy> outlines_;
    double unitsPerEm_;
    double slant_;
    STMetriquesPolice metrics_;
};

}  // namespace zo::host
