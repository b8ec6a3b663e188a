// platform/code_pages.h: the system's conversions between UTF-16 and the 8-bit code pages, which go by their Windows
// numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zo {

inline constexpr uint32_t kPageCodeSysteme = 0;  ///< the system's own page, which is 1252
inline constexpr uint32_t kPageCodeUTF16LE = 1200;
inline constexpr uint32_t kPageCodeUTF16BE = 1201;
inline constexpr uint32_t kPageCode1252 = 1252;
inline constexpr uint32_t kPageCodeUTF32LE = 12000;
inline constexpr uint32_t kPageCodeUTF8 = 65001;

/// Always well-formed: a lone surrogate becomes U+FFFD.
std::string sVersUTF8(std::u16string_view texte);
/// Each ill-formed sequence becomes U+FFFD.
std::u16string sDepuisUTF8(std::string_view octets);

/// A character that Windows-1252 lacks becomes "?".
std::string sVers1252(std::u16string_view texte);
/// The five unassigned bytes become the control characters of the same value.
std::u16string sDepuis1252(std::string_view octets);

/// Whether the system converts a byte-oriented page.
bool bPageSystemeConnue(uint32_t pageCode);
/// Converts to a byte-oriented page; what it lacks becomes "?". Empty when the system does not know the page.
std::string sVersPageSysteme(std::u16string_view texte, uint32_t pageCode);
/// Converts from a byte-oriented page; bad bytes become U+FFFD. Empty when the system does not know the page.
std::u16string sDepuisPageSysteme(std::string_view octets, uint32_t pageCode);

}  // namespace zo
