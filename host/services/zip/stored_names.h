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

/// What libzip tells of the end record that it followed.
struct FollowedEnd {
    std::span<const uint8_t> comment;
    uint64_t entries;
};

/// In the directory's order; empty when it cannot be followed. An archive may hold several end records, in a comment
/// or after the last one, and libzip does not say where the one that it followed is: the directory is walked only when
/// every end record with that comment and count points to the same one.
std::vector<StoredName> storedNames(std::span<const uint8_t> archive, const FollowedEnd& followed);

}  // namespace zo::host
