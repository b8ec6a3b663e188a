// host/services/painting/figures.h: adds the module's shapes to cairo's current path.
#pragma once

#include <functional>
#include <span>

#include "graphics/geometry/path.h"
#include "host/services/painting/cairo_support.h"

namespace zo::host {

/// `afterFigure`, when given, is called as each figure is complete, and may consume cairo's path.
void tracePath(cairo_t* canvas, const CPath& path, const std::function<void()>& afterFigure = {});

CPath rectanglePath(const CRectF& rectangle);
CPath roundedRectanglePath(const CRectF& rectangle, double diameter);
CPath ellipsePath(const CRectF& box);
CPath polygonPath(std::span<const CXPoint> points, bool closed);

}  // namespace zo::host
