// host/services/painting/text/text_block.h: a text broken into lines, by pango. Safe on any thread.
#pragma once

#include "host/services/painting/cairo_support.h"
#include "host/services/painting/text/styled_text.h"

using PangoLayout = struct _PangoLayout;

namespace zo::host {

class Font;

class TextBlock final : public CObjetRefCompte<IAgencementTexte> {
public:
    /// Lines are broken at `width`, when that is one pixel or more.
    TextBlock(const StyledText& text, double width);
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;
    ~TextBlock() override;

    static Ref<TextBlock> plain(std::u16string_view text, const Font& font, const CFormatTexte& format, CSizeF room);

    CSizeF vGetTaille() const override {
        return vertical_ ? CSizeF{lines_.hauteur, lines_.largeur} : CSizeF{lines_.largeur, lines_.hauteur};
    }
    /// How far the alignment puts the lines from the left of the width given.
    double indent() const { return lines_.x; }

    /// In the canvas's source, where the text has no colour of its own.
    void draw(cairo_t* canvas, CPointF position, EReferencePositionTexte reference) const;

private:
    PangoLayout* layout_;
    CRectF lines_;
    double baseline_, largestSize_ = 0;
    double angle_ = 0;  ///< Degrees anticlockwise, about the middle of the lines.
    bool vertical_ = false;
};

}  // namespace zo::host
