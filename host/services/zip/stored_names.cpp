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

}  // namespace

std::vector<std::string_view> storedNames(std::span<const uint8_t> archive) {
    const size_t end = EnTexte(archive).rfind(kEndSignature);
    if (end == std::string_view::npos) return {};

    CLecteurOctets reader(archive);
    reader.Positionne(end + kEndDirectoryOffset);
    reader.Positionne(reader.Lit<uint32_t>());

    std::vector<std::string_view> names;
    while (reader.bOk() && reader.Lit<uint32_t>() == kHeaderSignature) {
        reader.Saute(kHeaderBeforeLengths);
        const size_t nameLength = reader.Lit<uint16_t>();
        const size_t extraLength = reader.Lit<uint16_t>();
        const size_t commentLength = reader.Lit<uint16_t>();
        reader.Saute(kHeaderAfterLengths);
        names.push_back(EnTexte(reader.LitOctets(nameLength)));
        reader.Saute(extraLength + commentLength);
    }
    if (!reader.bOk()) names.clear();
    return names;
}

}  // namespace zo::host
