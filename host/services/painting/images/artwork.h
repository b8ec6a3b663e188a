// host/services/painting/images/artwork.h: what a picture shows. It never changes, so pictures and threads share it.
#pragma once

#include <mutex>
#include <string>

#include "host/services/painting/cairo_support.h"

namespace zo::host {

class Artwork {
public:
    virtual ~Artwork() = default;

    virtual CXSize size() const = 0;
    virtual bool isVector() const = 0;
    CRectF area() const { return {0, 0, double(size().largeur), double(size().hauteur)}; }

    /// Paints `part` of it where it lies, a unit of the canvas to a pixel.
    void paint(cairo_t* canvas, const CRectF& part, double alpha = 1) const;

    std::u16string format;
    CSizeF dotsPerInch;  ///< Zero when unknown.

private:
    virtual void setAsSource(cairo_t* canvas, const CRectF& part) const = 0;

    mutable std::mutex mutex_;  // cairo notes things in the surfaces that it draws from.
};

/// The artwork, or else the reason.
struct Decoded {
    std::shared_ptr<const Artwork> artwork;
    std::string failure = {};
};

}  // namespace zo::host
