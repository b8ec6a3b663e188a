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

/// The names of each directory that an end record with that comment and count points to, in the directory's order:
/// libzip followed one of them, and does not say which. An archive may hold several, in a comment or after the last
/// end record. None when one of them cannot be followed.
std::vector<std::vector<StoredName>> storedNames(std::span<const uint8_t> archive, const FollowedEnd& followed);

}  // namespace zo::host
