// host/services/painting/text/typeface.h: one font file, opened for shaping and for drawing. Safe on any thread.
#pragma once

#include <hb.h>

#include <string>

#include "abi/painting/text.h"
#include "host/services/painting/cairo_support.h"

namespace zo::host {

struct FontFile {
    std::string path;
    int index = 0;
    bool embolden = false;  ///< Bold was asked of a family that has none.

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

private:
    Owned<hb_font_t, hb_font_destroy> shaper_;
    Owned<cairo_font_face_t, cairo_font_face_destroy> outlines_;
    double unitsPerEm_;
    STMetriquesPolice metrics_;
};

}  // namespace zo::host
