// tests/support/recording_painter.cpp: the fixed fonts, and the notes.
#include "tests/support/recording_painter.h"

#include <gtest/gtest.h>

#include "host/services/painting/drawing_component.h"
#include "runtime/rounding.h"

namespace zo::test {
namespace {

// Text measured by arithmetic alone, and a painter that notes calls and draws nothing. A character
// is half as wide as the font size and a row is as high as it, so expected positions can be worked
// out by hand. The drawing component wraps the real one and replaces its painters with recording
// ones. Fonts, lines and blocks made by the painter come back to it for measuring or drawing, and
// are cast to the fixed types: one of another type throws `std::bad_cast`. Each note carries the
// matrix in force when it was made.
struct FixedFont final : CObjetRefCompte<IPolice> {
    void SetDescription(const CDescPolice& given, CXError*) override { description = given; }
    void SetResolution(double dotsPerInch) override { zoom = dotsPerInch / kPixelsParPouce; }
    // The zoom is divided out again, so the size in points stays the same at any resolution.
    double dGetTaillePoints() const override { return size() / zoom * kPointsParPouce / kPixelsParPouce; }
    STMetriquesPolice GetMetriques(const IPeripheriqueDessin*) const override {
        // A size of 10 gives 8 and 2, which add up to the row height. The font name "Missing" gets
        // a zero third figure, which lets a test ask for a font without it.
        return {size() * 4 / 5, size() / 5, description.nom == u"Missing" ? 0 : size(), 0};
    }
    // The size in pixels after zoom. The sign of `taille` is dropped, and a size not given in
    // pixels is converted from points.
    double size() const {
        const double size = std::abs(description.taille) * zoom;
        return description.unite == EUniteTaillePolice::Pixels ? size : size * kPixelsParPouce / kPointsParPouce;
    }

    CDescPolice description;
    double zoom = 1;
};

// Shares the font and does not copy it, so a later change to the font's description or resolution
// changes what this line measures.
struct FixedLine final : CObjetRefCompte<IAnalyseDessinTexte> {
    FixedLine(IPolice& given, std::u16string_view characters)
        : font(&dynamic_cast<FixedFont&>(given)), text(characters) {}

    CSizeF GetTaille() const override { return {dGetPositionX(nGetNombreCaracteres()), font->size()}; }
    double dGetPositionX(uint32_t index) const override {
        // An index past the end counts as the end: at size 10, "abc" puts index 2 at 10 and index
        // 7 at 15.
        return std::min(index, nGetNombreCaracteres()) * font->size() / 2;
    }
    STIndexTexte nGetIndexDepuisX(double x) const override {
        // With no characters the upper bound below would be -1, under the lower one, which
        // `std::clamp` does not allow.
        if (text.empty()) return {};
        // At size 10, x = 13 is 2.6 characters in: index 2, and true because 0.6 is past the
        // middle. On "abc", x = 40 gives the last character and true, and x = -4 the first and
        // false.
        const double units = x / (font->size() / 2), index = std::clamp(std::floor(units), 0.0, text.size() - 1.0);
        return {static_cast<uint32_t>(index), units - index > 0.5};
    }
    uint32_t nGetNombreCaracteres() const override { return static_cast<uint32_t>(text.size()); }
    Ref<IPolice> piGetPolice() const override { return font; }

    Ref<FixedFont> font;
    std::u16string text;
};

// Measured once, when it is made: unlike a line, it copies the font's description and does not
// follow later changes to the font.
struct FixedBlock final : CObjetRefCompte<IAgencementTexte> {
    FixedBlock(const FixedFont& given, std::u16string_view characters, double width)
        : font(given.description), text(characters), size{0, given.size()} {
        double x = 0;
        for (char16_t c : text) {
            if (c == u'\r') continue;
            // Rows break between any two characters, not at words. At size 10 and width 12, "abc"
            // puts "c" on a second row, as 10 + 5 is over 12, for a block of 10 by 20. A width
            // under 1 means no wrapping, and `x > 0` keeps a character wider than the room from
            // leaving an empty row before it.
            if (c == u'\n' || (x > 0 && width >= 1 && x + given.size() / 2 > width)) {
                x = 0;
                size.hauteur += given.size();
            }
            if (c != u'\n') x += given.size() / 2;
            size.largeur = std::max(size.largeur, x);
        }
    }
    CSizeF vGetTaille() const override { return size; }

    CDescPolice font;
    std::u16string text;
    CSizeF size;
};

// Answers as the real device does, except that painters come from the given function, called anew
// for each request, and that it offers no collector of destinations.
class PainterDevice final : public CObjetRefCompte<IPeripheriqueDessin> {
public:
    PainterDevice(Ref<IPeripheriqueDessin> real, std::function<Ref<IPeintre>()> painter)
        : real_(std::move(real)), painter_(std::move(painter)) {}

    Ref<IPeintre> vpiCreePeintre() override { return painter_(); }
    Ref<IImagePNT> vpiGetImage(CXError* error) const override { return real_->vpiGetImage(error); }
    bool vbImageUtilisable(const IImagePNT& image) const override { return real_->vbImageUtilisable(image); }
    CRectangle2D GetLimitesPath(const CPath& path, const CMatrice& m) const override {
        return real_->GetLimitesPath(path, m);
    }
    CCouleur vcrConvertitCouleur(CCouleur colour) const override { return real_->vcrConvertitCouleur(colour); }
    Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() override { return nullptr; }

private:
    Ref<IPeripheriqueDessin> real_;
    std::function<Ref<IPeintre>()> painter_;
};

class FixedDrawing final : public CObjetRefCompte<IMainPnt> {
public:
    Ref<IPeripheriqueDessin> vpiCreePeripherique(CXSize size, EGenrePeripherique kind, uint32_t options,
                                                 CXError* error) override {
        auto device = real_->vpiCreePeripherique(size, kind, options, error);
        return device ? deviceWithPainters(device, []() -> Ref<IPeintre> { return Cree<RecordingPainter>(); })
                      : nullptr;
    }
    Ref<IImagePNT> vpiCreeImage(IPeripheriqueDessin*, CXError* error) override {
        // The device is not passed on: those handed out here are wrappers, not the real
        // component's own.
        return real_->vpiCreeImage(nullptr, error);
    }
    Ref<IObjetPartagePNT> vpiGetObjetPartage() override { return real_->vpiGetObjetPartage(); }
    Ref<IPeintre> vpiCreeSurfaceVectorielle(const CRectF&, CXError*) override { return Cree<RecordingPainter>(); }

private:
    Ref<IMainPnt> real_ = host::newDrawingComponent();
};

const char* nameOf(EClippingMode mode) {
    return mode == EClippingMode::Exclusion ? "exclude" : "clip";
}

}  // namespace

Ref<IPeripheriqueDessin> deviceWithPainters(Ref<IPeripheriqueDessin> real, std::function<Ref<IPeintre>()> painter) {
    return Cree<PainterDevice>(std::move(real), std::move(painter));
}

Ref<IMainPnt> fixedMetricsDrawing() {
    return Cree<FixedDrawing>();
}

// Copies, in the order they were noted, so the result does not change when more calls are noted.
std::vector<PaintCall> RecordingPainter::all(std::string_view what) const {
    std::vector<PaintCall> found;
    std::ranges::copy_if(calls, std::back_inserter(found), [&](const PaintCall& call) { return call.what == what; });
    return found;
}

// Names joined by single spaces, as in "save clip restore"; empty when nothing was noted.
std::string RecordingPainter::sequence() const {
    std::string joined;
    for (const PaintCall& call : calls) joined += (joined.empty() ? "" : " ") + call.what;
    return joined;
}

// The box is kept as given, with the current matrix beside it and not applied. Of the brush only
// colour and opacity are kept, and of the pen all but its `tirets`. Callers complete the returned
// entry at once, before anything else is noted.
PaintCall& RecordingPainter::note(std::string what, const CRectF& box, const CBrosse* brush, const CStylo* pen) {
    PaintCall& call = calls.emplace_back(PaintCall{.what = std::move(what), .box = box, .matrix = matrix_});
    if (brush) call.fill = CBrosseGenerique{.couleur = brush->couleur, .opacite = brush->opacite};
    if (pen) call.pen.emplace(*pen).tirets = {};
    return call;
}

// The box is the path's own bounding rectangle, before the matrix.
PaintCall& RecordingPainter::notePath(std::string what, const CPath& path, const CBrosse* brush, const CStylo* pen) {
    PaintCall& call = note(std::move(what), path.GetRectangleEnglobant(), brush, pen);
    call.path = path;
    return call;
}

void RecordingPainter::notePoints(std::string what, const CBrosse* brush, const CStylo* pen,
                                  std::span<const CXPoint> points) {
    CTableauPointF reals;
    for (CXPoint point : points) reals.push_back({double(point.x), double(point.y)});
    CPath path;
    path.AjoutePolyligne(reals);
    notePath(std::move(what), path, brush, pen);
}

void RecordingPainter::noteText(std::u16string_view text, const CDescPolice& font, const CBrosse& brush,
                                const CRectF& box) {
    PaintCall& call = note("text", box, &brush);
    call.text = text;
    call.font = font;
}

Ref<IPeripheriqueDessin> RecordingPainter::piGetPeripheriqueDessin() {
    // A new component and device at each call: painters made from it keep their own notes, and add
    // none to this one's.
    return fixedMetricsDrawing()->vpiCreePeripherique({1, 1}, EGenrePeripherique::Mesure, 0, nullptr);
}

void RecordingPainter::SauveState() {
    // Only the matrix is saved, as clips are noted but not tracked.
    saved_.push_back(matrix_);
    note("save");
}

void RecordingPainter::RestaureState() {
    // On failure this also returns from the method, so the empty stack is not popped and no
    // "restore" is noted.
    ASSERT_FALSE(saved_.empty()) << "a state is restored that was never saved";
    // Set before the note, so that the "restore" entry carries the matrix that is back in force.
    matrix_ = saved_.back();
    saved_.pop_back();
    note("restore");
}

void RecordingPainter::vComposeTransforme(const CMatrice& matrix) {
    matrix_.Compose(matrix);
    note("transform");
}

void RecordingPainter::vClipRectangle(const CXRect& rectangle, EClippingMode mode) {
    note(nameOf(mode), EnReels(rectangle));
}

void RecordingPainter::vClipPath(const CPath& path, EClippingMode mode) {
    notePath(nameOf(mode), path);
}

void RecordingPainter::vRemplitRegion(const CBrosseGenerique& brush, const CRegionF& region) {
    CPath path;
    for (const CRectF& rectangle : region.rectangles) path.AjouteRectangleF(rectangle);
    // The brush is already of the generic type, so it is kept whole, where `note` would reduce it
    // to colour and opacity.
    notePath("region", path).fill = brush;
}

// The picture itself is not noted, only where it is taken from, where it goes and its style,
// copied so that it outlives the call.
void RecordingPainter::vDessineImageStyle(const IImagePNT&, const CStyleImage& style, const CRectangle2D& source,
                                          const CRectF& to) {
    PaintCall& call = note("image", to);
    call.source = source;
    call.style = std::make_shared<CStyleImage>(style);
}

Ref<IPolice> RecordingPainter::vpclCreePolice() {
    return Cree<FixedFont>();
}

Ref<IAnalyseDessinTexte> RecordingPainter::vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t) {
    return Cree<FixedLine>(font, text);
}

void RecordingPainter::vDessineTexteAnalyse(const IAnalyseDessinTexte& text, const CBrosse& brush, CPointF baseline) {
    const auto& line = dynamic_cast<const FixedLine&>(text);
    // The box starts on the baseline and has no height, unlike that of a block, which has its full
    // size.
    noteText(line.text, line.font->description, brush, {baseline.x, baseline.y, line.GetTaille().largeur, 0});
}

Ref<IAgencementTexte> RecordingPainter::vpiAgenceTexte(std::u16string_view text, const IPolice& font,
                                                       const CFormatTexte*, const CSizeF* room, uint32_t) {
    // Without a room the width is 0, which turns wrapping off. The room's height and the format do
    // not affect the measure.
    return Cree<FixedBlock>(dynamic_cast<const FixedFont&>(font), text, room ? room->largeur : 0);
}

void RecordingPainter::vDessineTexteAgence(const IAgencementTexte& text, const CBrosseTexte& brush, CPointF position,
                                           EReferencePositionTexte) {
    const auto& block = dynamic_cast<const FixedBlock&>(text);
    noteText(block.text, block.font, CBrosse(brush.couleur, brush.opacite),
             {position.x, position.y, block.size.largeur, block.size.hauteur});
}

void RecordingPainter::vDessineTextePNT(std::u16string_view text, const IPolice& font, const CBrosseTexte& brush,
                                        const CFormatTexte* format, const CRectF& rectangle, uint32_t) {
    // The box is the rectangle that the caller gave, not the extent of the text, which is not
    // measured here.
    noteText(text, dynamic_cast<const FixedFont&>(font).description, CBrosse(brush.couleur, brush.opacite), rectangle);
    // `noteText` returns nothing, so the entry it has just added is reached as the last one.
    if (format) calls.back().format = *format;
}

}  // namespace zo::test
