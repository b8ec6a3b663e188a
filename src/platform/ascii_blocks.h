// platform/ascii_blocks.h: tests and copies several characters at once, for the runs of ASCII that most texts are
// made of.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zo {

/// Four UTF-16 units in one word. The shifts below give the same result whatever the order of the bytes in memory.
inline uint64_t nQuatreUnites(const char16_t* unites) {
    uint64_t bloc;
    std::memcpy(&bloc, unites, sizeof bloc);
    return bloc;
}

/// Whether the four units of `bloc` are all below 0x80.
constexpr bool bUnitesASCII(uint64_t bloc) {
    return (bloc & 0xFF80'FF80'FF80'FF80u) == 0;
}

/// Of four units below 0x80: whether one of them is below `seuil`, itself at most 0x80.
constexpr bool bUniteSous(uint64_t bloc, uint16_t seuil) {
    // A unit below the threshold borrows from the one above it, which can only add to the answer that it gives itself.
    return ((bloc - seuil * 0x0001'0001'0001'0001u) & 0x8000'8000'8000'8000u) != 0;
}

/// Of four units below 0x80: whether one of them is `unite`, itself below 0x80.
constexpr bool bUniteEgale(uint64_t bloc, char16_t unite) {
    return bUniteSous(bloc ^ (unite * 0x0001'0001'0001'0001u), 1);
}

/// Writes four units below 0x80 as four bytes.
inline void EcritQuatreOctets(uint64_t bloc, char* octets) {
    const auto quatre = static_cast<uint32_t>((bloc & 0xFFu) | ((bloc >> 8) & 0xFF00u) | ((bloc >> 16) & 0xFF'0000u) |
                                              ((bloc >> 24) & 0xFF00'0000u));
    std::memcpy(octets, &quatre, sizeof quatre);
}

/// How many units below 0x80 open `texte`.
inline size_t nUnitesASCII(std::u16string_view texte) {
    size_t n = 0;
    while (n + 4 <= texte.size() && bUnitesASCII(nQuatreUnites(texte.data() + n))) n += 4;
    while (n < texte.size() && texte[n] < 0x80) ++n;
    return n;
}

/// Narrows units below 0x80 into bytes.
inline void CopieUnitesASCII(std::u16string_view texte, char* octets) {
    size_t n = 0;
    for (; n + 4 <= texte.size(); n += 4) EcritQuatreOctets(nQuatreUnites(texte.data() + n), octets + n);
    for (; n < texte.size(); ++n) octets[n] = static_cast<char>(texte[n]);
}

/// How many bytes below 0x80 open `octets`.
inline size_t nOctetsASCII(std::string_view octets) {
    size_t n = 0;
    for (uint64_t bloc; n + sizeof bloc <= octets.size(); n += sizeof bloc) {
        std::memcpy(&bloc, octets.data() + n, sizeof bloc);
        if (bloc & 0x8080'8080'8080'8080u) break;
    }
    while (n < octets.size() && static_cast<uint8_t>(octets[n]) < 0x80) ++n;
    return n;
}

/// Widens bytes below 0x80 into units.
inline void CopieOctetsASCII(std::string_view octets, char16_t* unites) {
    size_t n = 0;
    for (uint32_t quatre; n + sizeof quatre <= octets.size(); n += sizeof quatre) {
        std::memcpy(&quatre, octets.data() + n, sizeof quatre);
        const uint64_t bloc = (quatre & 0xFFu) | (uint64_t{quatre & 0xFF00u} << 8) |
                              (uint64_t{quatre & 0xFF'0000u} << 16) | (uint64_t{quatre & 0xFF00'0000u} << 24);
        std::memcpy(unites + n, &bloc, sizeof bloc);
    }
    for (; n < octets.size(); ++n) unites[n] = static_cast<char16_t>(static_cast<uint8_t>(octets[n]));
}

}  // namespace zo
