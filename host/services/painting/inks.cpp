// host/services/painting/inks.cpp: dashes, hatches and gradients.
#include "host/services/painting/inks.h"

#include <numeric>

namespace zo::host {
namespace {

// Counted in device pixels: `use` converts it to the canvas's units before limiting a pen with it.
constexpr double kWidestLine = 1e5;
/// Dashes that repeat faster than this many pixels look solid, and would take for ever to draw.
constexpr double kShortestDashPeriod = 0.5;
// Side of the square hatch tile in pixels. The pattern in `isOnHatch` depends on it, so that
// diagonals run on from one tile to the next.
constexpr int32_t kHatchPeriod = 8;

// Lengths alternate dash and gap and count in line widths, which `setDashes` multiplies out:
// `Tirets` with a width of 2 becomes 6 on and 2 off. An empty list means a solid line.
std::vector<double> dashesOf(const CStylo& pen) {
    switch (pen.style) {
        case EStyleTrait::Tirets: return {3, 1};
        case EStyleTrait::Points: return {1, 1};
        case EStyleTrait::TiretPoint: return {3, 1, 1, 1};
        case EStyleTrait::TiretPointPoint: return {3, 1, 1, 1, 1, 1};
        case EStyleTrait::Personnalise: return {pen.tirets.begin(), pen.tirets.end()};
        default: return {};
    }
}

/// cairo adds the caps to every dash; the pen's dashes hold theirs, so that square or round dots stay apart.
void setDashes(cairo_t* canvas, std::vector<double> dashes, double unit, double caps) {
    // An odd pattern repeats with dashes and gaps swapped.
    if (dashes.size() % 2 == 1) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    // Negative lengths and NaN both fail the comparison and become 0. Cairo would answer a
    // negative dash with an error that stops all later drawing on the canvas.
    for (double& length : dashes) length = length > 0 ? length * unit : 0;
    // What the caps will add is moved from each dash to the gap after it, which keeps the period.
    // For dots with a width of 2, {2, 2} becomes {0, 4}: the caps draw 2 and leave 2 free. The
    // doubling above guarantees that each dash has a gap.
    for (size_t i = 0; caps > 0 && i < dashes.size(); i += 2) {
        const double inside = std::max(dashes[i] - caps, 0.0);
        dashes[i + 1] += dashes[i] - inside;
        dashes[i] = inside;
    }
    // The period is measured on the device: 4 units at a scale of 0.1 are 0.4 pixels, which is too
    // short. A count of 0 switches dashing off, as it does for an empty or all-zero list, and
    // clears the dashes of the previous pen.
    const double period = std::accumulate(dashes.begin(), dashes.end(), 0.0) * deviceScale(canvas);
    const bool usable = std::isfinite(period) && period >= kShortestDashPeriod;
    cairo_set_dash(canvas, dashes.data(), usable ? static_cast<int>(dashes.size()) : 0, 0);
}

cairo_line_cap_t toCairo(EExtremiteTrait cap) {
    using enum EExtremiteTrait;
    return cap == Ronde ? CAIRO_LINE_CAP_ROUND : cap == Carree ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t toCairo(EJointureTrait join) {
    using enum EJointureTrait;
    return join == Ronde ? CAIRO_LINE_JOIN_ROUND : join == Biseau ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_MITER;
}

// Takes coordinates within one tile, 0 to 7, with y downwards. The rising diagonal runs from (0,
// 7) to (7, 0), the falling one from (0, 0) to (7, 7). An unlisted hatch covers every pixel.
bool isOnHatch(EHachure hatch, int32_t x, int32_t y) {
    const bool falling = x == y, rising = x + y == kHatchPeriod - 1;
    switch (hatch) {
        case EHachure::Diagonale: return rising;
        case EHachure::DiagonaleInverse: return falling;
        case EHachure::Croix: return x == 0 || y == 0;
        case EHachure::CroixDiagonale: return rising || falling;
        case EHachure::Horizontale: return y == 0;
        case EHachure::Verticale: return x == 0;
        default: return true;
    }
}

void setHatch(cairo_t* canvas, const CBrosse& brush) {
    const Surface tile = newBitmap({kHatchPeriod, kHatchPeriod});
    const Canvas tileCanvas(cairo_create(tile.get()));
    for (int32_t y = 0; y < kHatchPeriod; ++y) {
        for (int32_t x = 0; x < kHatchPeriod; ++x) {
            if (isOnHatch(brush.hachure, x, y)) cairo_rectangle(tileCanvas.get(), x, y, 1, 1);
        }
    }
    setSourceColour(tileCanvas.get(), brush.couleur, brush.opacite);
    cairo_fill(tileCanvas.get());
    throwIfShort(tileCanvas.get());
    // The canvas takes its own reference to the tile, which therefore outlives the local owner.
    cairo_set_source_surface(canvas, tile.get(), 0, 0);
    // Repeating is a property of the pattern that the line above has just created, so it must be
    // set afterwards.
    cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_REPEAT);
}

// Cairo's pattern matrix leads from the canvas to the pattern, the opposite way to the brush's,
// hence the inversion. A brush flattened by its matrix has no inverse and paints nothing.
bool setGradient(cairo_t* canvas, const CBrosseGenerique& brush) {
    cairo_matrix_t toGradient = host::toCairo(brush.transformation);
    if (cairo_matrix_invert(&toGradient) != CAIRO_STATUS_SUCCESS) return false;

    const Pattern gradient(cairo_pattern_create_linear(brush.debut.x, brush.debut.y, brush.fin.x, brush.fin.y));
    cairo_pattern_set_matrix(gradient.get(), &toGradient);
    for (const STArretDegrade& stop : brush.arrets) {
        const CCouleur colour = plainColour(stop.couleur);
        // Stops are given in percent and cairo wants 0 to 1, so 25 becomes 0.25.
        cairo_pattern_add_color_stop_rgba(gradient.get(), stop.position / 100, nRouge(colour) / 255.0,
                                          nVert(colour) / 255.0, nBleu(colour) / 255.0,
                                          alphaOf(stop.couleur, stop.opacite));
    }
    cairo_set_source(canvas, gradient.get());
    return true;
}

}  // namespace

// The width plays no part: a pen of width 0 still paints, as a line one pixel wide.
bool paints(const CStylo& pen) {
    return pen.style != EStyleTrait::Aucun && alphaOf(pen.couleur, pen.opacite) > 0;
}

bool use(cairo_t* canvas, const CStylo& pen) {
    if (!paints(pen)) return false;
    // One device pixel in the canvas's units: 0.5 when the canvas is enlarged twice.
    const double pixel = 1 / deviceScale(canvas);
    const double width = pen.dGetEpaisseur() > 0 ? std::min(pen.dGetEpaisseur(), kWidestLine * pixel) : pixel;
    setSourceColour(canvas, pen.couleur, pen.opacite);
    cairo_set_line_width(canvas, width);
    cairo_set_line_cap(canvas, toCairo(pen.extremite));
    cairo_set_line_join(canvas, toCairo(pen.jointure));
    cairo_set_miter_limit(canvas, pen.limiteOnglet);
    const bool capped = toCairo(pen.extremite) != CAIRO_LINE_CAP_BUTT;
    // The dash unit is at least a pixel, so thin lines keep visible dashes. At a scale of 0.25 a
    // pixel is 4 units, and a pen of width 1 gets dashes of 12 and gaps of 4. Butt caps add no
    // length, hence the 0.
    setDashes(canvas, dashesOf(pen), std::max(width, pixel), capped ? width : 0);
    return true;
}

bool use(cairo_t* canvas, const CBrosse& brush) {
    if (brush.genre == EGenreBrosse::Aucune || alphaOf(brush.couleur, brush.opacite) == 0) return false;
    brush.genre == EGenreBrosse::Hachuree ? setHatch(canvas, brush)
                                          : setSourceColour(canvas, brush.couleur, brush.opacite);
    return true;
}

// A gradient without stops falls back to the brush's plain colour.
bool use(cairo_t* canvas, const CBrosseGenerique& brush) {
    if (brush.genre != EGenreBrosseGenerique::Pleine && !brush.arrets.empty()) return setGradient(canvas, brush);
    return use(canvas, CBrosse(brush.couleur, brush.opacite));
}

}  // namespace zo::host
