// host/services/painting/painter.h: the painter, on cairo.
#pragma once

#include "graphics/painting/pass_through_painter.h"
#include "host/services/painting/device.h"

namespace zo::host {

/// Offers what the library calls; any other operation says on standard error that it is not offered.
class Painter final : public CObjetRefCompte<CPeintreNonImplemente> {
public:
    // The device comes as a counted reference, so it lives at least as long as the painter that
    // draws on it.
    explicit Painter(Ref<Device> device);

    Ref<IPeripheriqueDessin> piGetPeripheriqueDessin() override { return device_; }
    // The point goes to the device as it was given: no transform is applied to it here.
    bool vbGetPixel(CXPoint point, RGBQUAD& pixel) override { return device_->readPixel(point, pixel); }
    Ref<IDessinVectoriel> vpiGetDessin(CXError* error) override { return device_->finishDocument(error); }

    // Drawing throws nothing back into the library: what memory runs out for is lost from the picture, which the
    // device then tells as a shortage.
    void SauveState() noexcept override;
    // Like the other drawing methods this is `noexcept`: an exception that got out would end the
    // process through std::terminate, so each body has to deal with its own.
    void RestaureState() noexcept override;
    void vComposeTransforme(const CMatrice& matrix) noexcept override;
    void vClipRectangle(const CXRect& rectangle, EClippingMode mode) noexcept override;
    void vClipPath(const CPath& path, EClippingMode mode) noexcept override;

    void vDessineLigne(const CStylo& pen, CXPoint from, CXPoint to) noexcept override;
    void vDessinePolyligne(const CStylo& pen, std::span<const CXPoint> points) noexcept override;
    void vDessinePolygone(const CStylo& pen, std::span<const CXPoint> points) noexcept override;
    // The brush is a reference and the pen a pointer, so a fill can be asked for without an
    // outline.
    void vRemplitPolygone(const CBrosse& brush, const CStylo* pen, std::span<const CXPoint> points) noexcept override;
    void vDessineRectangle(const CStylo& pen, const CXRect& rectangle) noexcept override;
    void vRemplitRectangle(const CBrosse& brush, const CStylo* pen, const CXRect& rectangle) noexcept override;
    // The corners are given by diameter, not radius: 10 means corners of radius 5, the same on
    // both axes.
    void vDessineRectangleArrondi(const CStylo& pen, const CRectF& rectangle, double diameter) noexcept override;
    void vRemplitRectangleArrondi(const CBrosse& brush, const CStylo* pen, const CRectF& rectangle,
                                  double diameter) noexcept override;
    void vDessineEllipse(const CStylo& pen, const CRectF& box) noexcept override;
    void vRemplitEllipse(const CBrosse& brush, const CStylo* pen, const CRectF& box) noexcept override;
    void vDessinePath(const CStylo& pen, const CPath& path) noexcept override;
    void vRemplitPath(const CBrosseGenerique& brush, const CPath& path) noexcept override;
    void vRemplitRegion(const CBrosseGenerique& brush, const CRegionF& region) noexcept override;

    // The four forms differ in whether a source rectangle is given and in the type of the
    // destination. They stay together because a name declared in a derived class hides the base's
    // other overloads of that name.
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                            const CRectF& destination) noexcept override;
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style, const CRectangle2D& source,
                            const CRectangle2D& destination) noexcept override;
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style,
                            const CRectF& destination) noexcept override;
    void vDessineImageStyle(const IImagePNT& image, const CStyleImage& style,
                            const CRectangle2D& destination) noexcept override;

    Ref<IPolice> vpclCreePolice() override;
    Ref<IAnalyseDessinTexte> vpiAnalyseDessinTexte(IPolice& font, std::u16string_view text, uint32_t options) override;
    // The point lies on the baseline, not at the top left: ShapedLine::draw adds each glyph's
    // offset to it, so most letters rise above `baseline.y`.
    void vDessineTexteAnalyse(const IAnalyseDessinTexte& text, const CBrosse& brush,
                              CPointF baseline) noexcept override;
    Ref<IAgencementTexte> vpiAgenceTexte(std::u16string_view text, const IPolice& font, const CFormatTexte* format,
                                         const CSizeF* room, uint32_t) override;
    // The length travels apart from the pointer and counts UTF-16 units, so a character outside
    // the basic plane counts for two.
    Ref<IAgencementTexte> vpiAgenceTexteN(const char16_t* text, size_t length, const IPolice& font,
                                          const CFormatTexte* format, const CSizeF* room, uint32_t options) override;
    // What `position` means depends on `reference`. RichLayout, for one, passes the top left
    // corner together with HautGauche.
    void vDessineTexteAgence(const IAgencementTexte& text, const CBrosseTexte& brush, CPointF position,
                             EReferencePositionTexte reference) noexcept override;
    void vDessineTextePNT(std::u16string_view text, const IPolice& font, const CBrosseTexte& brush,
                          const CFormatTexte* format, const CRectF& rectangle, uint32_t options) noexcept override;
    /// None when memory runs out, with the shortage in `error`: no exception goes back into the library.
    Ref<IContexteDessinateurHTML> vpiCreeContexteDessinateurHtml(CXError* error) noexcept override;

private:
    // Lends the cairo context without giving it away: `canvas_` still owns it, so callers must not
    // destroy it.
    cairo_t* canvas() const { return canvas_.get(); }
    // Only declared here, so it can be instantiated only where its definition is visible. Being
    // `noexcept`, it must catch what `drawing` throws.
    template <class Drawing>
    void paint(Drawing drawing) noexcept;
    /// Fills, then outlines, a shape whose coordinates name pixels.
    void drawShape(const CBrosse* brush, const CStylo* pen, CPath shape);
    void fill(const CPath& path);

    // Declared before `canvas_`, so it is built first and released last: the canvas goes while the
    // painter still holds the device.
    Ref<Device> device_;
    Canvas canvas_;
    // Unsigned: taking one from zero would wrap to the largest value, so check for zero before
    // lowering it.
    size_t savedStates_ = 0;
};

}  // namespace zo::host
