// host/services/painting/text/font.h: the painter's font, and a line of text shaped in it.
#pragma once

#include "graphics/fonts/font_descriptor.h"
#include "host/services/painting/text/font_catalog.h"

namespace zo::host {

/// Described first, then only read: from then on any thread may use it.
class Font final : public CObjetRefCompte<IPolice> {
public:
    /// Found as the family that serves fonts not yet described, so that no measure takes memory.
    Font();

    /// None when memory runs out, with the shortage in `error`: no exception goes back into the library.
    void SetDescription(const CDescPolice& description, CXError* error) noexcept override;
    void SetResolution(double dotsPerInch) override { resolution_ = dotsPerInch; }
    double dGetTaillePoints() const override;
    STMetriquesPolice GetMetriques(const IPeripheriqueDessin*) const noexcept override;

    const CDescPolice& description() const { return description_; }
    FontFamily& family() const { return *family_; }
    /// The em, in pixels.
    double size() const;

private:
    CDescPolice description_;
    FontFamily* family_;
    double resolution_ = kPixelsParPouce;
};

class ShapedLine final : public CObjetRefCompte<IAnalyseDessinTexte> {
public:
    ShapedLine(Font& font, std::u16string_view text, bool kerning);

    CSizeF GetTaille() const override { return {text_->width * size_, height_}; }
    double dGetPositionX(uint32_t index) const override { return text_->positionOf(index) * size_; }
    STIndexTexte nGetIndexDepuisX(double x) const override { return text_->indexAt(x / size_); }
    uint32_t nGetNombreCaracteres() const override { return text_->length; }
    Ref<IPolice> piGetPolice() const override { return font_; }

    /// In the canvas's source.
    void draw(cairo_t* canvas, CPointF baseline) const;

private:
    Ref<Font> font_;
    std::shared_ptr<const ShapedText> text_;
    double size_, height_;
};

}  // namespace zo::host
