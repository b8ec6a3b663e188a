// host/services/painting/text/font.cpp: sizes and metrics of a font; drawing of its glyphs.
#include "host/services/painting/text/font.h"

#include <cmath>
#include <type_traits>

#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

// The catalog knows two weights only, so each weight falls to one side: 500 is served as regular,
// 600 and 700 as bold.
constexpr int32_t kLightestBold = 600;
constexpr double kDefaultPoints = 12;

// Appends to the canvas's current path when the target is a bitmap, so a path left there earlier
// would be filled along with the glyphs.
void showGlyphs(cairo_t* canvas, const std::vector<cairo_glyph_t>& glyphs) {
    const int count = static_cast<int>(glyphs.size());
    if (!isBitmap(cairo_get_target(canvas))) {
        return cairo_show_glyphs(canvas, glyphs.data(), count);
    }
    // On a bitmap cairo would move every glyph to a whole pixel; outlines stay where they were measured.
    cairo_glyph_path(canvas, glyphs.data(), count);
    // Under the even-odd rule, overlapping contours would leave holes in the letters. The rule
    // stays set on the canvas afterwards.
    cairo_set_fill_rule(canvas, CAIRO_FILL_RULE_WINDING);
    cairo_fill(canvas);
}

}  // namespace

// The empty name still gets a family, so `family_` is never null. Catalog entries are never
// removed, so the pointer stays good.
Font::Font() : family_(&fontFamily({}, false, false)) {}

void Font::SetDescription(const CDescPolice& description, CXError* error) noexcept {
    static_assert(std::is_nothrow_move_assignable_v<CDescPolice>);
    RattrapeDansErreur(error, [&] {
        // All that takes memory comes first: a shortage leaves the font as it was.
        const bool bold = description.graisse >= kLightestBold;
        FontFamily* family = &fontFamily(description.nom, bold, description.italique);
        if (!family->isAvailable() && !description.secondNom.Vue().empty()) {
            FontFamily& second = fontFamily(description.secondNom, bold, description.italique);
            if (second.isAvailable()) family = &second;
        }
        // The copy may throw, the move after it cannot, so description and family change together
        // or not at all.
        CDescPolice given = description;
        description_ = std::move(given);
        family_ = family;
    });
}

// Zero, NaN, infinite and subnormal sizes give the default, whatever the unit. The sign is
// dropped: -16 measures as 16.
double Font::dGetTaillePoints() const {
    if (!std::isnormal(description_.taille)) return kDefaultPoints;
    const double size = std::abs(description_.taille);
    return description_.unite == EUniteTaillePolice::Pixels ? size * kPointsParPouce / kPixelsParPouce : size;
}

// For a size given in pixels the points cancel out, so at the default resolution it comes back
// unchanged.
double Font::size() const {
    return dGetTaillePoints() * resolution_ / kPointsParPouce;
}

STMetriquesPolice Font::GetMetriques(const IPeripheriqueDessin*) const noexcept {
    const STMetriquesPolice& unit = family().typeface().metrics();
    const double em = size();
    return {unit.ascension * em, unit.descente * em, family().isAvailable() ? em : 0, unit.interligne * em};
}

// The shaped text is in ems, which lets the family's cache serve every size. The size is read
// once: describing the font anew later does not alter this line.
ShapedLine::ShapedLine(Font& font, std::u16string_view text, bool kerning)
    : font_(&font), text_(font.family().shape(text, kerning)), size_(font.size()) {
    const STMetriquesPolice metrics = font.GetMetriques(nullptr);
    height_ = metrics.ascension + metrics.descente + metrics.interligne;
}

void ShapedLine::draw(cairo_t* canvas, CPointF baseline) const {
    if (!isDrawableTextSize(canvas, size_)) return;
    cairo_set_font_options(canvas, unhintedFontOptions().get());

    std::vector<cairo_glyph_t> run;
    for (auto glyph = text_->glyphs.begin(), end = text_->glyphs.end(); glyph != end; ++glyph) {
        run.push_back({glyph->id, baseline.x + glyph->x * size_, baseline.y + glyph->y * size_});
        // Glyphs are gathered while the typeface stays the same: faces A, A, B make two calls. The
        // end is tested first, so `glyph[1]` is never read past the last glyph.
        if (glyph + 1 != end && glyph[1].typeface == glyph->typeface) continue;
        cairo_set_font_face(canvas, glyph->typeface->outlines());
        glyph->typeface->setSize(canvas, size_);
        showGlyphs(canvas, run);
        run.clear();
    }
}

}  // namespace zo::host
