// host/services/painting/device.h: a bitmap or an SVG document that painters draw on.
#pragma once

#include <string>

#include "abi/painting/image.h"
#include "abi/painting/painter.h"
#include "host/services/painting/cairo_support.h"

namespace zo::host {

class Device final : public CObjetRefCompte<IPeripheriqueDessin> {
public:
    /// Both answer nothing for an empty or unreasonable size.
    static Ref<Device> bitmap(CXSize size);
    static Ref<Device> svg(const CRectF& area);

    /// None when memory runs out, or ran out for something drawn on it, with the shortage in `error`: no exception goes
    /// back into the library.
    Ref<IImagePNT> vpiGetImage(CXError* error) const noexcept override;
    /// Pictures belong to no device.
    bool vbImageUtilisable(const IImagePNT& image) const override { return image.vnGetLargeur() > 0; }
    /// None when memory runs out: no exception goes back into the library.
    Ref<IPeintre> vpiCreePeintre() noexcept override;
    Ref<IPeintre> newPainter();
    CRectangle2D GetLimitesPath(const CPath& path, const CMatrice& matrix) const override;
    CCouleur vcrConvertitCouleur(CCouleur colour) const override { return plainColour(colour); }
    Ref<ICollecteurDestinations> vpiGetCollecteurDestinations() override { return nullptr; }

    /// Whose units are the device's. Memory that cairo runs out of is thrown.
    Canvas newCanvas() const;
    bool readPixel(CXPoint point, RGBQUAD& pixel) const;
    /// Closes an SVG document to further drawing, and answers it; nothing from a bitmap. Throws `std::bad_alloc` when
    /// the document could not be written whole for want of memory, nor drawn whole.
    Ref<IDessinVectoriel> finishDocument();
    /// The same, with a shortage told in `error` rather than thrown.
    Ref<IDessinVectoriel> finishDocument(CXError* error) noexcept;
    /// Something drawn on it found no memory: it is not whole, and it is never answered as if it were.
    void loseDrawing() noexcept { lost_ = true; }

private:
    /// Where cairo writes an SVG document, which an exception must not leave in the middle of its work.
    static cairo_status_t append(void* device, const unsigned char* bytes, unsigned length);

    std::string document_;  // Outlives the surface, which writes to it as it closes.
    bool lost_ = false;     ///< Whether a drawing, or the document's text, found no memory.
    Surface surface_;
    CPointF origin_;
};

}  // namespace zo::host
