// host/services/painting/images/outlines.h: a vector picture as a list of filled and stroked paths.
#pragma once

#include "abi/painting/image.h"
#include "host/services/painting/images/artwork.h"

namespace zo::host {

/// Text becomes the outlines of its glyphs, and a gradient its first colour. Clips, masks and pixels are left out.
Ref<IImageVectorielle> outlinesOf(const Artwork& artwork);

}  // namespace zo::host
