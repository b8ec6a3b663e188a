// host/services/zip/deflated_source.h: entries compressed on every core, which is several times faster than libzip's
// own compression on one.
#pragma once

#include <zip.h>

#include <cstdint>
#include <span>

namespace zo::host {

/// A source that libzip stores as it is. Null when the bytes do not shrink.
zip_source_t* deflatedSource(std::span<const uint8_t> bytes);

}  // namespace zo::host
