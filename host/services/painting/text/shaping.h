// host/services/painting/text/shaping.h: turns characters into placed glyphs. Lengths are for a size of 1.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "host/services/painting/text/typeface.h"

namespace zo::host {

struct ShapedText {
    struct Glyph {
        const Typeface* typeface;
        uint32_t id;
        float x, y;
    };
    /// Characters between which no caret goes, such as a letter and its accents.
    struct Cluster {
        uint32_t first;
        double leading, trailing;  ///< In right-to-left text the leading edge is the right one.
    };

    std::vector<Glyph> glyphs;
    std::vector<Cluster> clusters;  ///< In the order of the text.
    uint32_t length = 0;
    double width = 0;

    double positionOf(uint32_t index) const;
    STIndexTexte indexAt(double x) const;
};

using TypefaceChooser = std::function<const Typeface&(char32_t)>;

/// Optional ligatures stay off, as in word processors: the caret can stand between any two letters.
ShapedText shapeText(std::u16string_view text, bool kerning, const TypefaceChooser& typefaceFor);

}  // namespace zo::host
