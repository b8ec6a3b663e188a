// host/services/database/cell_text.cpp: bytes that are no UTF-8 kept apart, one unit each.
#include "host/services/database/cell_text.h"

#include <algorithm>
#include <cstdint>

#include "runtime/text/encoding.h"

namespace zo::host {
namespace {

constexpr char16_t kFirstByteUnit = 0xDC80, kLastByteUnit = 0xDCFF;

/// The size of the well-formed sequence that starts at `at`, or 0: no overlong form, surrogate or point past Unicode.
size_t sequenceSize(std::string_view bytes, size_t at) {
    const auto lead = static_cast<uint8_t>(bytes[at]);
    if (lead < 0x80) return 1;
    if (lead < 0xC2 || lead > 0xF4) return 0;
    const size_t size = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (bytes.size() - at < size) return 0;
    // The bounds of the second byte rule the forms out; the others are plain continuations.
    const uint8_t min = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const uint8_t max = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (size_t i = 1; i < size; ++i) {
        const auto next = static_cast<uint8_t>(bytes[at + i]);
        if (next < (i == 1 ? min : 0x80) || next > (i == 1 ? max : 0xBF)) return 0;
    }
    return size;
}

bool isByteUnit(std::u16string_view text, size_t at) {
    const bool afterHigh = at > 0 && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
    return text[at] >= kFirstByteUnit && text[at] <= kLastByteUnit && !afterHigh;
}

}  // namespace

std::u16string wideOfCell(std::string_view bytes) {
    size_t at = 0;
    for (size_t size; at < bytes.size() && (size = sequenceSize(bytes, at)) != 0;) at += size;
    // Nearly every text is UTF-8 whole.
    if (at == bytes.size()) return sDepuisUTF8(bytes);
    std::u16string text = sDepuisUTF8(bytes.substr(0, at));
    while (at < bytes.size()) {
        const size_t start = at;
        for (size_t size; at < bytes.size() && (size = sequenceSize(bytes, at)) != 0;) at += size;
        text += sDepuisUTF8(bytes.substr(start, at - start));
        if (at < bytes.size()) text += static_cast<char16_t>(0xDC00 + static_cast<uint8_t>(bytes[at++]));
    }
    return text;
}

std::string bytesOfCell(std::u16string_view text) {
    const auto isUnitRange = [](char16_t c) { return c >= kFirstByteUnit && c <= kLastByteUnit; };
    if (std::ranges::none_of(text, isUnitRange)) return sVersUTF8(text);
    std::string bytes;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (!isByteUnit(text, at)) continue;
        bytes += sVersUTF8(text.substr(start, at - start));
        bytes += static_cast<char>(text[at] - 0xDC00);
        start = at + 1;
    }
    return bytes + sVersUTF8(text.substr(start));
}

}  // namespace zo::host
