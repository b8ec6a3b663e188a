// runtime/base64.h: standard base64, with "=" padding.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zo {

/// On one line.
std::string EncodeBase64(std::span<const uint8_t> octets);
/// With CR LF after every 72 characters of full groups, even at the very end.
std::string EncodeBase64Lignes(std::span<const uint8_t> octets);

/// Reads either form. Characters outside the alphabet are skipped rather than read for values, so that they never
/// become bytes, and bits that make no whole byte are dropped: a text cut short gives no made-up zeros.
std::vector<uint8_t> DecodeBase64(std::string_view texte);
std::vector<uint8_t> DecodeBase64(std::u16string_view texte);

}  // namespace zo
