// host/services/painting/inks.h: sets cairo up from the module's pens and brushes. Each answers whether it would paint.
#pragma once

#include "abi/painting/pen.h"
#include "graphics/painting/generic_brush.h"
#include "host/services/painting/cairo_support.h"

namespace zo::host {

bool paints(const CStylo& pen);

bool use(cairo_t* canvas, const CStylo& pen);
bool use(cairo_t* canvas, const CBrosse& brush);
bool use(cairo_t* canvas, const CBrosseGenerique& brush);

}  // namespace zo::host
