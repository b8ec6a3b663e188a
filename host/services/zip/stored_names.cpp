// host/services/zip/stored_names.cpp: walks the central directory.
#include "host/services/zip/stored_names.h"

#include <algorithm>

#include "runtime/byte_reader.h"
#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

constexpr std::string_view kEndSignature = "PK\5\6";
constexpr size_t kEndLength = 22;
constexpr size_t kEndEntriesAt = 10;
/// A zip64 end record, whose directory a later end record only names through this locator, just before it.
constexpr std::string_view kLocatorSignature = "PK\6\7";
constexpr size_t kLocatorLength = 20;
/// libzip looks for the end record no further back than the longest comment allows.
constexpr size_t kEndSearched = 0xFFFF + kEndLength + kLocatorLength;
constexpr uint32_t kHeaderSignature = 0x02014B50;
constexpr size_t kHeaderBeforeLengths = 24;
constexpr size_t kHeaderAfterLengths = 12;
constexpr uint16_t kUnicodePathTag = 0x7075;
constexpr uint8_t kUnicodePathVersion = 1;
constexpr size_t kUnicodePathBeforeName = 5;  ///< The version and the checksum of the name.

/// The name that an entry's extra fields give it as its "Unicode path"; empty when they give none.
std::string_view unicodePath(std::span<const uint8_t> extra) {
    CLecteurOctets reader(extra);
    while (reader.nReste() >= 4) {
        const uint16_t tag = reader.Lit<uint16_t>();
        const auto field = reader.LitOctets(reader.Lit<uint16_t>());
        if (!reader.bOk()) break;
        if (tag == kUnicodePathTag && field.size() >= kUnicodePathBeforeName && field[0] == kUnicodePathVersion)
            return EnTexte(field.subspan(kUnicodePathBeforeName));
    }
    return {};
}

struct Directory {
    uint32_t size, offset;
    bool operator==(const Directory&) const = default;
};

/// The directories of the end records that libzip could have followed, each once; none when one belongs to a zip64
/// end record.
std::vector<Directory> followedDirectories(std::span<const uint8_t> archive, const FollowedEnd& followed) {
    const std::string_view text = EnTexte(archive);
    std::vector<Directory> found;
    for (size_t end = text.find(kEndSignature, text.size() > kEndSearched ? text.size() - kEndSearched : 0);
         end != std::string_view::npos; end = text.find(kEndSignature, end + 1)) {
        CLecteurOctets reader(archive.subspan(end));
        reader.Saute(kEndEntriesAt);
        const uint16_t entries = reader.Lit<uint16_t>();
        const Directory directory{reader.Lit<uint32_t>(), reader.Lit<uint32_t>()};
        const auto comment = reader.LitOctets(reader.Lit<uint16_t>());
        if (!reader.bOk() || entries != followed.entries || !std::ranges::equal(comment, followed.comment)) continue;
        if (end >= kLocatorLength && text.substr(end - kLocatorLength, kLocatorSignature.size()) == kLocatorSignature)
            return {};
        if (std::ranges::find(found, directory) == found.end()) found.push_back(directory);
    }
    return found;
}

std::vector<StoredName> namesAt(std::span<const uint8_t> archive, const Directory& directory, uint64_t entries) {
    CLecteurOctets reader(archive);
    reader.Positionne(directory.offset);
    std::vector<StoredName> names;
    while (names.size() < entries && reader.bExige(reader.Lit<uint32_t>() == kHeaderSignature)) {
        reader.Saute(kHeaderBeforeLengths);
        const size_t nameLength = reader.Lit<uint16_t>();
        const size_t extraLength = reader.Lit<uint16_t>();
        const size_t commentLength = reader.Lit<uint16_t>();
        reader.Saute(kHeaderAfterLengths);
        const std::string_view name = EnTexte(reader.LitOctets(nameLength));
        names.push_back({name, unicodePath(reader.LitOctets(extraLength))});
        reader.Saute(commentLength);
    }
    if (!reader.bOk()) names.clear();
    return names;
}

}  // namespace

std::vector<std::vector<StoredName>> storedNames(std::span<const uint8_t> archive, const FollowedEnd& followed) {
    std::vector<std::vector<StoredName>> directories;
    for (const Directory& directory : followedDirectories(archive, followed)) {
        directories.push_back(namesAt(archive, directory, followed.entries));
        if (directories.back().size() != followed.entries) return {};
    }
    return directories;
}

}  // namespace zo::host
