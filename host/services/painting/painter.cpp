// host/services/painting/painter.cpp: the painter's operations.
#include "host/services/painting/painter.h"

#include <cstdio>

#include "graphics/images/image_style.h"
#include "host/services/painting/figures.h"
#include "host/services/painting/images/picture.h"
#include "host/services/painting/inks.h"
#include "host/services/painting/text/font.h"
#include "host/services/painting/text/rich_text.h"
#include "host/services/painting/text/text_block.h"
#include "runtime/errors/exception_error.h"

namespace zo::host {
namespace {

// A string view need not end in a null character, so its length is passed along with it.
void reportNotOffered(std::string_view operation) {
    std::fprintf(stderr, "the painter does not offer %.*s\n", static_cast<int>(operation.size()), operation.data());
}

/// What moves a line from between two pixels to where it covers whole ones.
double halfPixelFor(const CStylo* pen) {
    // Cairo centres a stroke on its path. A line of width 1 at y = 10 would cover 9.5 to 10.5 and
    // blur over two rows; moved by a half it covers 10 to 11. Width 2 already covers 9 to 11.
    // Width 0 is drawn one pixel wide and so counts as odd.
    return pen && paints(*pen) && (pen->epaisseur == 0 || pen->epaisseur % 2 == 1) ? 0.5 : 0;
}

// The rule stays on the canvas after use, and `excludeFigure` changes it, so it is set anew for
// each path that is filled or clipped to.
void useFillRuleOf(cairo_t* canvas, const CPath& path) {
    const bool winding = path.nGetReglage() == CPath::kRemplissageEnroulement;
    cairo_set_fill_rule(canvas, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
}

/// Takes cairo's current path out of the clip.
void excludeFigure(cairo_t* canvas) {
    // A rectangle around the whole clip is added to the figure. Under the even-odd rule the inside
    // of a simple figure then counts twice and drops out, while the rest of the clip counts once
    // and stays.
    double left, top, right, bottom;
    cairo_clip_extents(canvas, &left, &top, &right, &bottom);
    cairo_rectangle(canvas, left, top, right - left, bottom - top);
    cairo_set_fill_rule(canvas, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(canvas);
}

// Slack is the room left over: with a start of 10 and a slack of 40, centred text begins at 30 and
// text aligned to the end at 50. Text larger than its room has negative slack, and when centred
// sticks out equally on both sides.
double alignedStart(EAlignementTexte alignment, double start, double slack) {
    using enum EAlignementTexte;
    return start + (alignment == Centre ? slack / 2 : alignment == Fin ? slack : 0);
}

}  // namespace

// The painter's operations are noexcept, so an exception that left one would end the program. Here
// it becomes a lost drawing on the device. Operations may call each other: the inner one then
// deals with its own failure, and the outer one carries on.
template <class Drawing>
void Painter::paint(Drawing drawing) noexcept {
    try {
        drawing();
    } catch (...) {
        // The stand-in's own code throws only for want of memory. A figure that it was tracing is not left for the
        // next operation to draw.
        cairo_new_path(canvas());
        device_->loseDrawing();
    }
    // Cairo does not throw when its own memory runs out. It records that in the context's status,
    // which is therefore read after each operation.
    if (cairo_status(canvas()) == CAIRO_STATUS_NO_MEMORY) device_->loseDrawing();
}

// The canvas is made from the member, as the parameter has been moved from by then. This needs
// `device_` to be declared before `canvas_` in the class, since members are initialised in that
// order.
Painter::Painter(Ref<Device> device) : device_(std::move(device)), canvas_(device_->newCanvas()) {
    SetRappel(reportNotOffered);
}

void Painter::SauveState() noexcept {
    paint([&] {
        cairo_save(canvas());
        // Counted only after the save, to match what `RestaureState` may undo.
        ++savedStates_;
    });
}

void Painter::RestaureState() noexcept {
    paint([&] {
        // A restore without a save would put the cairo context into an error state for good, so a
        // surplus call is ignored.
        if (savedStates_ == 0) return;
        cairo_restore(canvas());
        --savedStates_;
    });
}

// The empty clip belongs to cairo's saved state, so `RestaureState` lifts it together with the
// matrix that caused it.
void Painter::vComposeTransforme(const CMatrice& matrix) noexcept {
    paint([&] {
        // What is flattened to nothing is not seen, until the state is restored.
        if (!transform(canvas(), matrix)) vClipRectangle({}, EClippingMode::Intersection);
    });
}

void Painter::vClipRectangle(const CXRect& rectangle, EClippingMode mode) noexcept {
    paint([&] { vClipPath(rectanglePath(EnReels(rectangle)), mode); });
}

void Painter::vClipPath(const CPath& path, EClippingMode mode) noexcept {
    paint([&] {
        // The path's own fill rule is not applied here, because `excludeFigure` needs the even-odd
        // rule to cut a figure out.
        if (mode == EClippingMode::Exclusion) return tracePath(canvas(), path, [this] { excludeFigure(canvas()); });
        tracePath(canvas(), path);
        useFillRuleOf(canvas(), path);
        // Cairo intersects the new clip with the present one, so clips only ever shrink until a
        // state is restored. It reads the fill rule at this moment, hence the order.
        cairo_clip(canvas());
    });
}

// Expects the source to have been set by `use`. Cairo drops its path after filling, which leaves
// the canvas ready for the next figure.
void Painter::fill(const CPath& path) {
    tracePath(canvas(), path);
    useFillRuleOf(canvas(), path);
    cairo_fill(canvas());
}

// The shape is taken by value, so moving it does not alter the caller's. Fill and outline get the
// same shift and stay aligned, and the outline comes last so that the fill does not cover its
// inner half.
void Painter::drawShape(const CBrosse* brush, const CStylo* pen, CPath shape) {
    shape.SetMatrice(CMatrice::Translation(halfPixelFor(pen), halfPixelFor(pen)));
    if (brush && use(canvas(), *brush)) fill(shape);
    if (pen) vDessinePath(*pen, shape);
}

// A horizontal line is moved only in y, a vertical one only in x, a slanting one in both. With
// width 1 and butt caps, (2, 5) to (8, 5) covers exactly 2 to 8 across and 5 to 6 down.
void Painter::vDessineLigne(const CStylo& pen, CXPoint from, CXPoint to) noexcept {
    paint([&] {
        // A straight line moves only sideways, which keeps its ends sharp too.
        CPath line = polygonPath(std::array{from, to}, false);
        line.SetMatrice(
            CMatrice::Translation(from.y == to.y ? 0 : halfPixelFor(&pen), from.x == to.x ? 0 : halfPixelFor(&pen)));
        vDessinePath(pen, line);
    });
}

void Painter::vDessinePolyligne(const CStylo& pen, std::span<const CXPoint> points) noexcept {
    // The false leaves the figure open, so first and last point are not joined; the polygons below
    // pass true.
    paint([&] { drawShape(nullptr, &pen, polygonPath(points, false)); });
}

void Painter::vDessinePolygone(const CStylo& pen, std::span<const CXPoint> points) noexcept {
    paint([&] { drawShape(nullptr, &pen, polygonPath(points, true)); });
}

void Painter::vRemplitPolygone(const CBrosse& brush, const CStylo* pen, std::span<const CXPoint> points) noexcept {
    paint([&] { drawShape(&brush, pen, polygonPath(points, true)); });
}

void Painter::vDessineRectangle(const CStylo& pen, const CXRect& rectangle) noexcept {
    paint([&] { drawShape(nullptr, &pen, rectanglePath(EnReels(rectangle))); });
}

void Painter::vRemplitRectangle(const CBrosse& brush, const CStylo* pen, const CXRect& rectangle) noexcept {
    paint([&] { drawShape(&brush, pen, rectanglePath(EnReels(rectangle))); });
}

void Painter::vDessineRectangleArrondi(const CStylo& pen, const CRectF& rectangle, double diameter) noexcept {
    paint([&] { drawShape(nullptr, &pen, roundedRectanglePath(rectangle, diameter)); });
}

void Painter::vRemplitRectangleArrondi(const CBrosse& brush, const CStylo* pen, const CRectF& rectangle,
                                       double diameter) noexcept {
    paint([&] { drawShape(&brush, pen, roundedRectanglePath(rectangle, diameter)); });
}

void Painter::vDessineEllipse(const CStylo& pen, const CRectF& box) noexcept {
    paint([&] { drawShape(nullptr, &pen, ellipsePath(box)); });
}

void Painter::vRemplitEllipse(const CBrosse& brush, const CStylo* pen, const CRectF& box) noexcept {
    paint([&] { drawShape(&brush, pen, ellipsePath(box)); });
}

// The path is stroked where it lies, with no half-pixel shift: `drawShape` and `vDessineLigne`
// have applied theirs before they call this.
void Painter::vDessinePath(const CStylo& pen, const CPath& path) noexcept {
    paint([&] {
        // Asked before tracing, so that a pen that paints nothing leaves no path behind to be
        // drawn with the next figure.
        if (!use(canvas(), pen)) return;
        tracePath(canvas(), path);
        cairo_stroke(canvas());
    });
}

void Painter::vRemplitPath(const CBrosseGenerique& brush, const CPath& path) noexcept {
    paint([&] {
        if (use(canvas(), brush)) fill(path);
    });
}

// All rectangles are filled as one path, so a translucent brush covers an overlap only once and a
// gradient runs across the whole region.
void Painter::vRemplitRegion(const CBrosseGenerique& brush, const CRegionF& region) noexcept {
    paint([&] {
        CPath path;
        // Under the even-odd rule the overlap of two rectangles would be left as a hole.
        path.SetReglage(CPath::kRemplissageEnroulement);
        for (const CRectF& rectangle : region.rectangles) path.AjouteRectangleF(rectangle);
        vRemplitPath(brush, path);
    });
}

void Painter::vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                                 const CRectF& destination) noexcept {
    paint([&] {
        // Drawing needs the artwork inside a `Picture`; another implementation of the interface is
        // passed over without a mark. The other overloads all end up here.
        if (const auto* picture = dynamic_cast<const Picture*>(&image))
            picture->draw(canvas(), style, EnReels(source), destination);
    });
}

void Painter::vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                                 const CRectangle2D& destination) noexcept {
    paint([&] { vDessineImageStyle(image, style, source, EnReels(destination)); });
}

void Painter::vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectF& destination) noexcept {
    // The source is the whole picture. An empty one gives 0 by 0, which does no harm as
    // `Picture::draw` returns before it divides by these sizes.
    paint([&] { vDessineImageStyle(image, style, {0, 0, image.vnGetLargeur(), image.vnGetHauteur()}, destination); });
}

void Painter::vDessineImageStyle(const IImagePNT& image, const CStyleImage& style,
                                 const CRectangle2D& destination) noexcept {
    paint([&] { vDessineImageStyle(image, style, EnReels(destination)); });
}

Ref<IPolice> Painter::vpclCreePolice() {
    return RattrapeDansErreur(nullptr, [] { return Ref<IPolice>(Cree<Font>()); });
}

Ref<IAnalyseDessinTexte> Painter::vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t options) {
    auto* ours = dynamic_cast<Font*>(&font);
    if (!ours) return nullptr;
    return RattrapeDansErreur(nullptr, [&] {
        // Of the options, only the `kAnalyseTexteCourant` bit is handed on.
        return Ref<IAnalyseDessinTexte>(Cree<ShapedLine>(*ours, text, options & kAnalyseTexteCourant));
    });
}

void Painter::vDessineTexteAnalyse(const IAnalyseDessinTexte& text, const CBrosse& brush, CPointF baseline) noexcept {
    paint([&] {
        const auto* line = dynamic_cast<const ShapedLine*>(&text);
        // `use` must come first, as it sets the colour that the glyphs are drawn in; a brush that
        // paints nothing skips the drawing.
        if (line && use(canvas(), brush)) line->draw(canvas(), baseline);
    });
}

Ref<IAgencementTexte> Painter::vpiAgenceTexte(std::u16string_view text, const IPolice& font, const CFormatTexte* format,
                                              const CSizeF* room, uint32_t) {
    const auto* ours = dynamic_cast<const Font*>(&font);
    if (!ours) return nullptr;
    return RattrapeDansErreur(nullptr, [&]() -> Ref<IAgencementTexte> {
        // A missing format or room is replaced by a default-constructed one, so both pointers may
        // be null.
        return TextBlock::plain(text, *ours, format ? *format : CFormatTexte(), room ? *room : CSizeF());
    });
}

Ref<IAgencementTexte> Painter::vpiAgenceTexteN(const char16_t* text, size_t length, const IPolice& font,
                                               const CFormatTexte* format, const CSizeF* room, uint32_t options) {
    // The length sets the end of the text, so it needs no terminating null character.
    return vpiAgenceTexte({text, length}, font, format, room, options);
}

void Painter::vDessineTexteAgence(const IAgencementTexte& text, const CBrosseTexte& brush, CPointF position,
                                  EReferencePositionTexte reference) noexcept {
    paint([&] {
        const auto* block = dynamic_cast<const TextBlock*>(&text);
        // Only the brush's colour and opacity are used.
        if (block && use(canvas(), CBrosse(brush.couleur, brush.opacite))) block->draw(canvas(), position, reference);
    });
}

// Lays the text out in the size of the rectangle, measures the result, then places the block by
// the room left over. In a rectangle 200 wide at x = 10, a centred block of width 120 has a slack
// of 80 and starts at x = 50.
void Painter::vDessineTextePNT(std::u16string_view text, const IPolice& font, const CBrosseTexte& brush,
                               const CFormatTexte* format, const CRectF& rectangle, uint32_t) noexcept {
    paint([&] {
        const auto* ours = dynamic_cast<const Font*>(&font);
        if (!ours) return;
        const CFormatTexte placement = format ? *format : CFormatTexte();
        const CSizeF room{rectangle.largeur, rectangle.hauteur};
        const Ref<TextBlock> block = TextBlock::plain(text, *ours, placement, room);
        const CSizeF size = block->vGetTaille();
        const CPointF corner{alignedStart(placement.alignementHorizontal, rectangle.x, room.largeur - size.largeur),
                             alignedStart(placement.alignementVertical, rectangle.y, room.hauteur - size.hauteur)};
        // The alignment is already worked into the corner, so the block must be placed by its top
        // left.
        vDessineTexteAgence(*block, brush, corner, EReferencePositionTexte::HautGauche);
    });
}

Ref<IContexteDessinateurHTML> Painter::vpiCreeContexteDessinateurHtml(CXError* error) noexcept {
    return RattrapeDansErreur(error, [&]() -> Ref<IContexteDessinateurHTML> { return newRichTextContext(); });
}

}  // namespace zo::host
