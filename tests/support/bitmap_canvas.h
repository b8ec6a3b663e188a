// tests/support/bitmap_canvas.h: a real bitmap to draw on, and to read pixels from.
#pragma once

#include "graphics/images/image_style.h"
#include "graphics/painting/painter_access.h"

namespace zo::test {

class BitmapCanvas {
public:
    /// Transparent at first.
    explicit BitmapCanvas(CXSize size)
        : device(piCreePeripheriqueDessin(size, EGenrePeripherique::Image)), painter(device->vpiCreePeintre()) {}
    /// Holding a picture, at its own size.
    explicit BitmapCanvas(const IImagePNT& picture)
        : BitmapCanvas(CXSize{picture.vnGetLargeur(), picture.vnGetHauteur()}) {
        painter->vDessineImageStyle(picture, CStyleImage(),
                                    CRectangle2D{0, 0, picture.vnGetLargeur(), picture.vnGetHauteur()});
    }

    RGBQUAD pixel(int32_t x, int32_t y) const {
        RGBQUAD found;
        painter->vbGetPixel({x, y}, found);
        return found;
    }

    /// `kCouleurTransparente` where nothing was drawn.
    CCouleur at(int32_t x, int32_t y) const {
        const RGBQUAD found = pixel(x, y);
        return found.opacite == 0 ? kCouleurTransparente : CouleurRVB(found.rouge, found.vert, found.bleu);
    }

    /// The box of all that was drawn; empty when nothing was.
    CXRect ink() const {
        CXRect box{INT32_MAX, INT32_MAX, 0, 0};
        RGBQUAD found;
        for (int32_t y = 0; painter->vbGetPixel({0, y}, found); ++y) {
            for (int32_t x = 0; painter->vbGetPixel({x, y}, found); ++x) {
                if (found.opacite == 0) continue;
                box = {std::min(box.gauche, x), std::min(box.haut, y), std::max(box.droite, x + 1), y + 1};
            }
        }
        return box.bas == 0 ? CXRect() : box;
    }

    const Ref<IPeripheriqueDessin> device;
    const Ref<IPeintre> painter;
};

}  // namespace zo::test
