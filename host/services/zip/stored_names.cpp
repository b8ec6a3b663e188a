// host/services/zip/stored_names.cpp: walks the central directory.
#include "host/services/zip/stored_names.h"

#include "runtime/byte_reader.h"
#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

constexpr std::string_view kEndSignature = "PK\5\6";
constexpr size_t kEndDirectoryOffset = 16;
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

}  // namespace

std::vector<StoredName> storedNames(std::span<const uint8_t> archive) {
    const size_t end = EnTexte(archive).rfind(kEndSignature);
    if (end == std::string_view::npos) return {};

    CLecteurOctets reader(archive);
    reader.Positionne(end + kEndDirectoryOffset);
    reader.Positionne(reader.Lit<uint32_t>());

    std::vector<StoredName> names;
    while (reader.bOk() && reader.Lit<uint32_t>() == kHeaderSignature) {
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

}  // namespace zo::host
