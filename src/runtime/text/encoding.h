// runtime/text/encoding.h: conversions between wide text and its encoded forms. `sVersUTF8`, `sDepuisUTF8`, `sVers1252`
// and `sDepuis1252`, which are what most callers want, come with this header, and so do the number texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/code_pages.h"
#include "runtime/text/number_text.h"

namespace zo {

/// The bytes of a text, and back.
inline std::span<const uint8_t> EnOctets(std::string_view texte) {
    return {reinterpret_cast<const uint8_t*>(texte.data()), texte.size()};
}
inline std::span<const uint8_t> EnOctets(std::u16string_view texte) {
    return {reinterpret_cast<const uint8_t*>(texte.data()), texte.size() * sizeof(char16_t)};
}
inline std::string_view EnTexte(std::span<const uint8_t> octets) {
    return {reinterpret_cast<const char*>(octets.data()), octets.size()};
}

/// Encodes in any code page, the UTF-16 and UTF-32 ones included. Empty for an unknown page.
std::string sVersPageCode(std::u16string_view texte, uint32_t pageCode);
/// Decodes any code page; an incomplete last UTF-16 or UTF-32 unit is dropped. Empty for an unknown page.
std::u16string sDepuisPageCode(std::string_view octets, uint32_t pageCode);
/// Whether the two above know the page. A text that converts to nothing tells no more: an incomplete unit, or a shift
/// of state alone, is a text of no characters.
bool bPageCodeConnue(uint32_t pageCode);

/// Takes one sequence off the front of `reste`, by the lenient six-byte definition of UTF-8. A continuation byte gives
/// "?"; so does a sequence that `reste` cannot hold, which empties it. A zero byte ends a sequence early.
char32_t nDecodeUTF8(std::string_view& reste);

// The forms that write into the caller's buffer. Each answers the number of elements written,
// or the number needed when the buffer is empty. None adds a terminator.

/// Answers 0 when the buffer is too small for a byte-oriented page, as the system does.
size_t nUnicodeVersMultiOctet(uint32_t pageCode, std::u16string_view texte, std::span<char> sortie = {});
/// Answers 0 when the buffer is too small for a byte-oriented page, as the system does.
size_t nMultiOctetVersUnicode(uint32_t pageCode, std::string_view octets, std::span<char16_t> sortie = {});
/// Unlike `sVersUTF8`, keeps a lone surrogate, as its own three-byte sequence.
size_t nUTF16VersUTF8(std::u16string_view texte, std::span<char> sortie = {});
/// Answers bytes, four a code point.
size_t nUTF16VersUTF32(std::u16string_view texte, std::span<char32_t> sortie = {});
size_t nUTF32VersUTF16(std::u32string_view points, std::span<char16_t> sortie = {});
size_t nCopieUTF16(std::u16string_view texte, std::span<char16_t> sortie = {});
size_t nWindows1252VersUnicode(std::string_view octets, std::span<char16_t> sortie = {});

}  // namespace zo
