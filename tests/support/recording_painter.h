// tests/support/recording_painter.h: a painter with fonts of fixed metrics, which notes what is drawn on it.
//
// At a size of S pixels every UTF-16 unit is S/2 wide, the ascent is 0.8 S, the descent 0.2 S, and there is no leading.
// The face "Missing" is not available.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abi/painting/drawing_component.h"
#include "graphics/fonts/font_descriptor.h"
#include "graphics/geometry/path.h"
#include "graphics/images/image_style.h"
#include "graphics/painting/generic_brush.h"
#include "graphics/painting/pass_through_painter.h"

namespace zo::test {

struct PaintCall {
    /// line, polyline, polygon, rectangle, rounded, ellipse, path, region, image, text, clip, exclude, save, restore or
    /// transform.
    std::string what;
    /// As given, before `matrix`. A shaped text's starts at its baseline; a laid-out text's at the position given.
    CRectF box = {};
    std::optional<CStylo> pen = {};  ///< Without its dash pattern.
    std::optional<CBrosseGenerique> fill = {};
    CPath path = {};
    std::u16string text = {};
    CDescPolice font = {};
    std::optional<CFormatTexte> format = {};  ///< Of a text laid out in a rectangle, when one is given.
    CRectangle2D source = {};                 ///< Of an image, like the style.
    std::shared_ptr<CStyleImage> style = {};
    CMatrice matrix = {};  ///< The transformation in force after the call.

    CRectF boxOnDevice() const { return matrix.RectangleEnglobant(box); }
};

class RecordingPainter : public CObjetRefCompte<CPeintreNonImplemente> {
public:
    std::vector<PaintCall> calls;

    /// The calls of one kind.
    std::vector<PaintCall> all(std::string_view what) const;
    /// The kinds of all calls, joined by spaces.
    std::string sequence() const;

    /// A device whose painters have the same metrics.
    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override;

    void SauveState() override;
    void RestaureState() override;
    void vComposeTransforme(const CMatrice& matrix) override;
    void vClipRectangle(const CXRect& rectangle, EClippingMode mode) override;
    void vClipPath(const CPath& path, EClippingMode mode) override;

    void vDessineLigne(const CStylo& pen, CXPoint from, CXPoint to) override {
        notePoints("line", nullptr, &pen, std::array{from, to});
    }
    void vDessinePolyligne(const CStylo& pen, std::span<const CXPoint> points) override {
        notePoints("polyline", nullptr, &pen, points);
    }
    void vDessinePolygone(const CStylo& pen, std::span<const CXPoint> points) override {
        notePoints("polygon", nullptr, &pen, points);
    }
    void vRemplitPolygone(const CBrosse& brush, const CStylo* pen, std::span<const CXPoint> points) override {
        notePoints("polygon", &brush, pen, points);
    }
    void vDessineRectangle(const CStylo& pen, const CXRect& r) override {
        note("rectangle", EnReels(r), nullptr, &pen);
    }
    void vRemplitRectangle(const CBrosse& brush, const CStylo* pen, const CXRect& r) override {
        note("rectangle", EnReels(r), &brush, pen);
    }
    void vDessineRectangleArrondi(const CStylo& pen, const CRectF& r, double) override {
        note("rounded", r, nullptr, &pen);
    }
    void vRemplitRectangleArrondi(const CBrosse& brush, const CStylo* pen, const CRectF& r, double) override {
        note("rounded", r, &brush, pen);
    }
    void vDessineEllipse(const CStylo& pen, const CRectF& box) override { note("ellipse", box, nullptr, &pen); }
    void vRemplitEllipse(const CBrosse& brush, const CStylo* pen, const CRectF& box) override {
        note("ellipse", box, &brush, pen);
    }
    void vDessinePath(const CStylo& pen, const CPath& path) override { notePath("path", path, nullptr, &pen); }
    void vRemplitPath(const CBrosseGenerique& brush, const CPath& path) override {
        notePath("path", path).fill = brush;
    }
    void vRemplitRegion(const CBrosseGenerique& brush, const CRegionF& region) override;

    void vDessineImageStyle(const IImagePNT&, const CStyleImage& style, const CRectangle2D& source,
                            const CRectF& to) override;
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                            const CRectangle2D& to) override {
        vDessineImageStyle(image, style, source, EnReels(to));
    }
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectF& to) override {
        vDessineImageStyle(image, style, {0, 0, image.vnGetLargeur(), image.vnGetHauteur()}, to);
    }
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& to) override {
        vDessineImageStyle(image, style, EnReels(to));
    }

    Ref<IPolice> vpclCreePolice() override;
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t) override;
    void vDessineTexteAnalyse(const IAnalyseDessinTexte& text, const CBrosse& brush, CPointF baseline) override;
    /// Breaks at line feeds, and at whichever character passes the width.
    Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view text, const IPolice& font, const CFormatTexte*,
                                         const CSizeF* room, uint32_t) override;
    Ref<IAgencementTexte> vpiAgenceTexteN(const char16_t* text, size_t length, const IPolice& font,
                                          const CFormatTexte* format, const CSizeF* room, uint32_t options) override {
        return vpiAgenceTexte({text, length}, font, format, room, options);
    }
    void vDessineTexteAgence(const IAgencementTexte& text, const CBrosseTexte& brush, CPointF position,
                             EReferencePositionTexte) override;
    void vDessineTextePNT(std::u16string_view text, const IPolice& font, const CBrosseTexte& brush, const CFormatTexte*,
                          const CRectF& rectangle, uint32_t) override;

private:
    PaintCall& note(std::string what, const CRectF& box = {}, const CBrosse* brush = nullptr,
                    const CStylo* pen = nullptr);
    PaintCall& notePath(std::string what, const CPath& path, const CBrosse* brush = nullptr,
                        const CStylo* pen = nullptr);
    void notePoints(std::string what, const CBrosse* brush, const CStylo* pen, std::span<const CXPoint> points);
    void noteText(std::u16string_view text, const CDescPolice& font, const CBrosse& brush, const CRectF& box);

    CMatrice matrix_;
    std::vector<CMatrice> saved_;
};

/// The real drawing component, but that its devices make recording painters: for `ReplacedComponent<IMainPnt>`.
Ref<IMainPnt> fixedMetricsDrawing();

/// A device that measures as `real` does but whose painters `painter` makes.
Ref<IPeripheriqueDessin> deviceWithPainters(Ref<IPeripheriqueDessin> real, std::function<Ref<IPeintre>()> painter);

}  // namespace zo::test
