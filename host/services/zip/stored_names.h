// host/services/zip/stored_names.h: the names of an archive's entries as its central directory spells them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zo::host {

/// One entry's name. libzip replaces a name by the one in a "Unicode path" extra field, which the readers of packages
/// ignore: a file could show them one document, and us another.
struct StoredName {
    std::string_view name;
    /// The name of its "Unicode path" field, which libzip may answer instead; empty when it has none.
    std::string_view unicodePath;
};

/// In the directory's order; empty when it cannot be followed. The directory is found by its last end record, which
/// need not be the one that libzip follows: a comment may hold another.
std::vector<StoredName> storedNames(std::span<const uint8_t> archive);

}  // namespace zo::host
