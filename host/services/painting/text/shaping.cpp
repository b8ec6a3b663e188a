// host/services/painting/text/shaping.cpp: cuts a text into runs of one font and script, and has HarfBuzz shape each.
#include "host/services/painting/text/shaping.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/unicode.h"

namespace zo::host {
namespace {

/// The bullets of the Symbol and Wingdings fonts, which documents store as private characters.
constexpr std::pair<char16_t, char16_t> kSymbolBullets[] = {
    {0xF06C, u'●'}, {0xF06E, u'■'}, {0xF071, u'❑'}, {0xF075, u'◆'}, {0xF076, u'❖'}, {0xF0A7, u'▪'},
    {0xF0A8, u'◻'}, {0xF0B7, u'•'}, {0xF0D8, u'➢'}, {0xF0E0, u'→'}, {0xF0FC, u'✓'}, {0xF0FE, u'☑'},
};

/// The same number of units, with something to show for those that no installed font draws.
std::u16string drawableForm(std::u16string_view text) {
    std::u16string drawable(text);
    for (char16_t& unit : drawable) {
        if (unit < u' ') unit = u' ';
        for (const auto& [symbol, bullet] : kSymbolBullets) {
            if (unit == symbol) unit = bullet;
        }
    }
    return drawable;
}

struct Run {
    size_t first, end;
    const Typeface* typeface;
    hb_script_t script;
    bool number = false;  ///< Digits, and the separators between them, which read left to right in any script.

    bool isRightToLeft() const { return !number && hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL; }
    bool isStrong() const { return !number && script != HB_SCRIPT_COMMON; }
};

bool isDigit(char32_t character) {
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), character) ==
           HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

std::vector<Run> splitIntoRuns(std::u16string_view text, const TypefaceChooser& typefaceFor) {
    std::vector<Run> runs;
    for (size_t end = 0; end < text.size();) {
        const size_t first = end;
        const char32_t character = cLitPointCode(text, end);
        const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
        const bool isMark = script == HB_SCRIPT_INHERITED && !runs.empty();
        const Typeface* typeface = isMark ? runs.back().typeface : &typefaceFor(character);
        const bool number = !isMark && isDigit(character);
        const bool neutral = !number && (isMark || script == HB_SCRIPT_COMMON);

        bool joins = !runs.empty() && runs.back().typeface == typeface;
        if (joins && runs.back().number) {
            size_t next = end;
            const bool beforeDigit = next < text.size() && isDigit(cLitPointCode(text, next));
            joins = number || isMark || (neutral && beforeDigit);  // 1,234.5 and 12:30 are one number
        } else if (joins) {
            joins = !number && (neutral || runs.back().script == script || runs.back().script == HB_SCRIPT_COMMON);
        }
        if (!joins) runs.push_back({first, end, typeface, script, number});
        runs.back().end = end;
        if (!neutral && !runs.back().number) runs.back().script = script;
    }
    return runs;
}

/// Puts the runs of one line in the order in which they are seen, as the rules of bidirectional text do when
/// nothing is embedded: the first strong character gives the line's direction, numbers read left to right.
void orderForDisplay(std::vector<Run>& runs) {
    const auto firstStrong = std::ranges::find_if(runs, &Run::isStrong);
    const int line = firstStrong != runs.end() && firstStrong->isRightToLeft() ? 1 : 0;
    std::vector<int> levels;
    bool afterLeftToRight = line == 0;
    for (const Run& run : runs) {
        if (run.isStrong()) afterLeftToRight = !run.isRightToLeft();
        const int level = run.isRightToLeft() ? 1
                          : run.number        ? (line == 0 && afterLeftToRight ? 0 : 2)
                          : run.isStrong()    ? (line == 0 ? 0 : 2)
                                              : line;
        levels.push_back(level);
    }
    // From the highest level down to the first odd one, each stretch at that level or above is reversed.
    const int highest = levels.empty() ? 0 : std::ranges::max(levels);
    for (int level = highest; level >= 1; --level) {
        for (size_t i = 0; i < runs.size();) {
            size_t end = i;
            while (end < runs.size() && levels[end] >= level) ++end;
            std::reverse(runs.begin() + i, runs.begin() + end);
            std::reverse(levels.begin() + i, levels.begin() + end);
            i = std::max(end, i + 1);
        }
    }
}

void appendRun(ShapedText& shaped, std::u16string_view text, const Run& run, bool kerning) {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.first), static_cast<int>(run.end - run.first));
    hb_buffer_set_script(buffer.get(), run.script);
    hb_buffer_set_direction(buffer.get(), run.isRightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    const auto feature = [](hb_tag_t tag, bool on) {
        return hb_feature_t{tag, on, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    };
    const hb_feature_t features[] = {feature(HB_TAG('k', 'e', 'r', 'n'), kerning),
                                     feature(HB_TAG('l', 'i', 'g', 'a'), false),
                                     feature(HB_TAG('c', 'l', 'i', 'g'), false)};
    // HarfBuzz answers its empty buffer, leaves one that it finds no memory to fill or to shape marked so, and shapes
    // nothing with a plan that it finds no memory for: each is a shortage, never a word kept that draws nothing.
    doneOrThrow(hb_shape_full(run.typeface->shaper(), buffer.get(), features, std::size(features), nullptr) &&
                hb_buffer_allocation_successful(buffer.get()));

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const double unit = 1 / run.typeface->unitsPerEm();
    for (unsigned i = 0; i < count; ++i) {
        if (i == 0 || glyphs[i].cluster != glyphs[i - 1].cluster) {
            shaped.clusters.push_back({glyphs[i].cluster, shaped.width, shaped.width});
        }
        shaped.glyphs.push_back({run.typeface, glyphs[i].codepoint, float(shaped.width + places[i].x_offset * unit),
                                 float(-places[i].y_offset * unit)});
        shaped.width += places[i].x_advance * unit;
        (run.isRightToLeft() ? shaped.clusters.back().leading : shaped.clusters.back().trailing) = shaped.width;
    }
}

}  // namespace

ShapedText shapeText(std::u16string_view text, bool kerning, const TypefaceChooser& typefaceFor) {
    const std::u16string drawable = drawableForm(text);
    std::vector<Run> runs = splitIntoRuns(drawable, typefaceFor);
    orderForDisplay(runs);

    ShapedText shaped;
    shaped.length = static_cast<uint32_t>(text.size());
    shaped.glyphs.reserve(text.size());
    shaped.clusters.reserve(text.size());
    for (const Run& run : runs) appendRun(shaped, drawable, run, kerning);
    std::ranges::sort(shaped.clusters, {}, &ShapedText::Cluster::first);
    return shaped;
}

double ShapedText::positionOf(uint32_t index) const {
    if (clusters.empty()) return 0;
    if (index >= length) return clusters.back().trailing;
    const auto next = std::ranges::upper_bound(clusters, index, {}, &Cluster::first);
    return (next == clusters.begin() ? next : next - 1)->leading;
}

STIndexTexte ShapedText::indexAt(double x) const {
    if (clusters.empty()) return {};
    const auto nearest = std::ranges::min_element(clusters, {}, [x](const Cluster& cluster) {
        const auto [left, right] = std::minmax(cluster.leading, cluster.trailing);
        return std::max({left - x, x - right, 0.0});
    });
    if (std::abs(x - nearest->leading) <= std::abs(x - nearest->trailing)) return {nearest->first, false};
    return {(nearest + 1 == clusters.end() ? length : nearest[1].first) - 1, true};
}

}  // namespace zo::host
