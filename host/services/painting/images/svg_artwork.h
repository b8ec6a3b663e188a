// host/services/painting/images/svg_artwork.h: pictures in SVG.
#pragma once

#include <span>

#include "host/services/painting/images/artwork.h"

namespace zo::host {

/// The document has no address, so it can refer to no file and to nothing on a network.
Decoded decodeSvg(std::span<const uint8_t> bytes);

}  // namespace zo::host
