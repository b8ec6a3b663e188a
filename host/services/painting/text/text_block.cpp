// host/services/painting/text/text_block.cpp: line breaking and drawing through pango.
#include "host/services/painting/text/text_block.h"

#include <pango/pangocairo.h>

#include "host/services/painting/text/font.h"

namespace zo::host {
namespace {

// Lays out styled text with pango and draws it on a cairo canvas. The constructor joins the spans
// into one string, gives each its attributes by byte range, and measures the lines once; drawing
// then uses those measures to place and turn the block. Sizes and widths are limited before they
// become pango's integer units. Making, drawing and releasing a layout all hold the one shared
// lock.
constexpr double kMinSize = 0.1, kMaxSize = 4000, kMaxWidth = 1e6;

/// Pango's objects serve one thread at a time, and a block may be drawn far from where it was made: all share one lock.
struct Pango {
    Pango() : context(pango_font_map_create_context(pango_cairo_font_map_new())) {
        pango_cairo_context_set_font_options(context, unhintedFontOptions().get());
        // Glyphs may stand between whole pixels, so spacing keeps its proportions when the canvas
        // is scaled.
        pango_context_set_round_glyph_positions(context, false);
    }

    std::mutex mutex;
    PangoContext* context;
};

Pango& pango() {
    // Never deleted, so that a block released while the process exits still finds the lock and the
    // context.
    static auto* const instance = new Pango;
    return *instance;
}

double sizeOf(const TextStyle& style) {
    // The comparison also sends a NaN to the smallest size.
    return style.size > kMinSize ? std::min(style.size, kMaxSize) : kMinSize;
}

Owned<PangoFontDescription, pango_font_description_free> describe(const TextStyle& style) {
    Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(),
                                      fontFamily(sDepuisUTF8(style.family), false, false).installedName().c_str());
    // An absolute size is in device units, not points: 16 pixels become 16 * 1024 = 16384.
    pango_font_description_set_absolute_size(font.get(), sizeOf(style) * PANGO_SCALE);
    pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Zero or less means that no usable weight was given. Others are held to pango's range, so 950
    // becomes 900.
    const int32_t weight =
        style.weight > 0 ? std::clamp<int32_t>(style.weight, PANGO_WEIGHT_THIN, PANGO_WEIGHT_HEAVY) : kGraisseNormale;
    pango_font_description_set_weight(font.get(), PangoWeight(weight));
    return font;
}

void addAttributes(PangoAttrList* list, const TextStyle& style, size_t first, size_t end) {
    const auto add = [&](PangoAttribute* attribute) {
        // Offsets count UTF-8 bytes, and the end is exclusive. The list takes ownership of the
        // attribute.
        attribute->start_index = static_cast<unsigned>(first);
        attribute->end_index = static_cast<unsigned>(end);
        pango_attr_list_insert(list, attribute);
    };
    const auto addColour = [&](auto make, std::optional<CCouleur> colour) {
        // Widens 8 bits to 16 so that full stays full: 255 * 0x101 = 65535.
        if (colour) add(make(nRouge(*colour) * 0x101, nVert(*colour) * 0x101, nBleu(*colour) * 0x101));
    };
    add(pango_attr_font_desc_new(describe(style).get()));
    if (style.underlined) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style.struck) add(pango_attr_strikethrough_new(true));
    if (style.rise != 0) add(pango_attr_rise_new(pango_units_from_double(std::clamp(style.rise, -kMaxSize, kMaxSize))));
    addColour(pango_attr_foreground_new, style.colour);
    addColour(pango_attr_background_new, style.background);
}

PangoAlignment toPango(EAlignementTexte alignment) {
    using enum EAlignementTexte;
    return alignment == Centre ? PANGO_ALIGN_CENTER : alignment == Fin ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
}

}  // namespace

TextBlock::TextBlock(const StyledText& text, double width) {
    // Taken first, so that the owners declared below release their pango objects before it is let
    // go. The mutex is not recursive: nothing called from here may take it again.
    const std::lock_guard lock(pango().mutex);
    const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
    std::string characters;
    for (const auto& [part, style] : text.spans) {
        // Called before the part is added, so the size so far is where it starts: parts of 2 and 3
        // bytes get 0 to 2 and 2 to 5.
        addAttributes(attributes.get(), style, characters.size(), characters.size() + part.size());
        characters += part;
        largestSize_ = std::max(largestSize_, sizeOf(style));
    }
    // An empty last line takes its height from this font.
    const auto lastFont = text.spans.empty() ? nullptr : describe(text.spans.back().style);

    // Made once nothing more can throw, as only the destructor lets it go.
    layout_ = pango_layout_new(pango().context);
    if (lastFont) pango_layout_set_font_description(layout_, lastFont.get());
    pango_layout_set_text(layout_, characters.c_str(), -1);
    pango_layout_set_attributes(layout_, attributes.get());
    pango_layout_set_alignment(layout_, toPango(text.alignment));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    // A smaller width, or a NaN, leaves the layout without one, and only the text's own breaks end
    // a line. The upper limit keeps the units, 1024 to the pixel, within an int.
    if (width >= 1) pango_layout_set_width(layout_, pango_units_from_double(std::min(width, kMaxWidth)));

    PangoRectangle lines;
    pango_layout_get_extents(layout_, nullptr, &lines);
    lines_ = {pango_units_to_double(lines.x), 0, pango_units_to_double(lines.width),
              pango_units_to_double(lines.height)};
    baseline_ = pango_units_to_double(pango_layout_get_baseline(layout_));
}

TextBlock::~TextBlock() {
    const std::lock_guard lock(pango().mutex);
    g_object_unref(layout_);
}

Ref<TextBlock> TextBlock::plain(std::u16string_view text, const Font& font, const CFormatTexte& format, CSizeF room) {
    const CDescPolice& description = font.description();
    const TextStyle style{font.family().installedName(),
                          font.size(),
                          description.graisse,
                          description.italique,
                          format.souligne || description.souligne,
                          format.barre || description.barre};
    // Vertical text is laid out as ordinary lines and turned afterwards, so the height of the room
    // limits their length.
    auto block = Cree<TextBlock>(
        StyledText{{{sVersUTF8(font.family().inOwnEncoding(text)), style}}, format.alignementHorizontal},
        format.vertical ? room.hauteur : room.largeur);
    block->vertical_ = format.vertical;
    block->angle_ = description.angle + (format.vertical ? 90 : 0);
    return block;
}

void TextBlock::draw(cairo_t* canvas, CPointF position, EReferencePositionTexte reference) const {
    if (reference == EReferencePositionTexte::LigneDeBase) position.y -= baseline_;
    const CSizeF size = vGetTaille();
    // Brings the middle of the lines to the middle of the block's box. Lines of 100 by 30,
    // vertical at (10, 20), fill a box of 30 by 100 whose middle is (25, 70). Taking off
    // `lines_.x` cancels the alignment's indent. The angle changes sign because y grows downwards.
    const CMatrice placement = CMatrice::Translation(position.x + size.largeur / 2, position.y + size.hauteur / 2) *
                               CMatrice::Rotation(dEnRadians(-angle_)) *
                               CMatrice::Translation(-lines_.x - lines_.largeur / 2, -lines_.hauteur / 2);
    const SavedState saved(canvas);
    if (!transform(canvas, placement) || !isDrawableTextSize(canvas, largestSize_)) return;

    const std::lock_guard lock(pango().mutex);
    cairo_set_fill_rule(canvas, CAIRO_FILL_RULE_WINDING);
    pango_cairo_show_layout(canvas, layout_);
    // The path is not part of cairo's saved state, so it is cleared here for whoever draws next.
    cairo_new_path(canvas);
}

}  // namespace zo::host
