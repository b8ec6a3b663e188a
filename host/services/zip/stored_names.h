// host/services/zip/stored_names.h: the names of an archive's entries as its central directory spells them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zo::host {

/// In the directory's order; empty when it cannot be followed. libzip replaces a name by the one in a "Unicode path"
/// extra field, which the readers of packages ignore: a file could show them one document, and us another.
std::vector<std::string_view> storedNames(std::span<const uint8_t> archive);

}  // namespace zo::host
