// host/services/painting/images/artwork.cpp: what painting has in common for every kind of artwork.
#include "host/services/painting/images/artwork.h"

#include <cmath>

namespace zo::host {
namespace {

/// cairo's fixed-point sampling fails, for good, on a picture that is shrunk to nothing.
bool isShrunkToNothing(cairo_t* canvas) {
    constexpr double kSmallestScale = 1e-4;
    cairo_matrix_t m;
    cairo_get_matrix(canvas, &m);
    return std::min(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy)) < kSmallestScale;
}

}  // namespace

void Artwork::paint(cairo_t* canvas, const CRectF& part, double alpha) const {
    const double left = std::max(part.x, 0.0), top = std::max(part.y, 0.0);
    const CRectF inside{left, top, std::min(part.dDroite(), area().largeur) - left,
                        std::min(part.dBas(), area().hauteur) - top};
    if (inside.largeur <= 0 || inside.hauteur <= 0 || isShrunkToNothing(canvas)) return;

    const std::lock_guard lock(mutex_);
    const SavedState saved(canvas);
    cairo_rectangle(canvas, inside.x, inside.y, inside.largeur, inside.hauteur);
    cairo_clip(canvas);
    setAsSource(canvas, inside);
    cairo_paint_with_alpha(canvas, alpha);
}

}  // namespace zo::host
