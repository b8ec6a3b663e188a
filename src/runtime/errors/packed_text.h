// runtime/errors/packed_text.h: the packed form of message texts: three base-40 symbols in every two bytes.
//
// Symbols 0 to 3 shift to an alphabet for one letter, 4 to 7 lock one, and 8 to 39 are the 32 letters of the alphabet
// in effect. In the last alphabet, 38 and 39 are escapes instead: one raw byte, or a counted run, follows the pair.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zo {

/// How the unpacked bytes spell the text.
enum class EFormeTexte : int32_t { UTF8 = 1, UTF16 = 2 };

struct STTexteCompacte {
    std::span<const uint8_t> octets;
    EFormeTexte forme = EFormeTexte::UTF8;
};

enum class EDecodageTexte : int32_t { Reussi = 0, DonneesInvalides = 4, EchappementTronque = 5 };

/// `texte` is only changed by a success.
EDecodageTexte nDecodeTexteCompacte(const STTexteCompacte& compacte, std::u16string& texte);

}  // namespace zo
