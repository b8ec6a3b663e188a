// runtime/text/encoding.cpp: conversions between wide text and its encoded forms.
#include "runtime/text/encoding.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/unicode.h"

namespace zo {
namespace {

// Each conversion first builds its whole result as a string, and the functions that fill a
// caller's buffer then pass it to `nLivre`, which copies what fits or, for an empty buffer,
// answers the size needed. Conversions between Unicode forms of different widths go through a
// string of code points, while the byte forms are plain copies of memory, which is why the byte
// order is checked here. Pages that are not UTF-16 or UTF-32 go to the system's conversions.
// `nDecodeUTF8` stands apart: it decodes one sequence and moves its caller's view forward.
static_assert(std::endian::native == std::endian::little, "wide text is stored as UTF-16LE");

bool bEstPageUnicode(uint32_t pageCode) {
    return pageCode == kPageCodeUTF16LE || pageCode == kPageCodeUTF16BE || pageCode == kPageCodeUTF32LE;
}

std::u16string sOctetsEchanges(std::u16string texte) {
    // The shifts work on int, so the cast must drop the bits above 16: 0x20AC gives 0x20AC20, then
    // 0xAC20.
    for (char16_t& c : texte) c = static_cast<char16_t>(c << 8 | c >> 8);
    return texte;
}

template <class Car>
std::string sOctetsDe(std::basic_string_view<Car> unites) {
    return {reinterpret_cast<const char*>(unites.data()), unites.size() * sizeof(Car)};
}

template <class Car>
std::basic_string<Car> sUnitesDe(std::string_view octets) {
    // The division drops an incomplete last unit: 5 bytes give two char16_t.
    std::basic_string<Car> unites(octets.size() / sizeof(Car), Car{});
    if (!unites.empty()) std::memcpy(unites.data(), octets.data(), unites.size() * sizeof(Car));
    return unites;
}

std::u32string sPointsCode(std::u16string_view texte) {
    std::u32string points;
    // `i` moves inside `cLitPointCode`, by one unit or by a pair.
    for (size_t i = 0; i < texte.size();) points += cLitPointCode(texte, i);
    return points;
}

template <class Car>
std::basic_string<Car> sEncode(std::u32string_view points) {
    std::basic_string<Car> texte;
    for (const char32_t c : points) AjoutePointCode(texte, c);
    return texte;
}

/// Copies what fits, stopping before a character of which `bContinue` says that the cut would split it.
template <class Car, class Predicat>
size_t nLivre(std::basic_string_view<Car> resultat, std::span<Car> sortie, Predicat bContinue) {
    if (sortie.empty()) return resultat.size();
    // The predicate is only asked about cuts strictly inside the result, so it may read both `i -
    // 1` and `i`. In UTF-8, 61 E2 82 AC into 3 bytes backs up from AC and 82 to E2, and writes
    // only 61.
    size_t n = std::min(resultat.size(), sortie.size());
    while (n > 0 && n < resultat.size() && bContinue(resultat, n)) --n;
    return resultat.copy(sortie.data(), n);
}

// The cut stays where the buffer ends, so a plain UTF-16 copy can end between the halves of a
// pair.
constexpr auto kUnitesSeules = [](auto, size_t) { return false; };
constexpr auto kPaires = [](std::u16string_view texte, size_t i) {
    return bEstSubstitutHaut(texte[i - 1]) && bEstSubstitutBas(texte[i]);
};

}  // namespace

std::string sVersPageCode(std::u16string_view texte, uint32_t pageCode) {
    switch (pageCode) {
        case kPageCodeUTF16LE: return sOctetsDe(texte);
        case kPageCodeUTF16BE: return sOctetsDe<char16_t>(sOctetsEchanges(std::u16string(texte)));
        case kPageCodeUTF32LE: return sOctetsDe<char32_t>(sPointsCode(texte));
        default: return sVersPageSysteme(texte, pageCode);
    }
}

std::u16string sDepuisPageCode(std::string_view octets, uint32_t pageCode) {
    switch (pageCode) {
        case kPageCodeUTF16LE: return sUnitesDe<char16_t>(octets);
        case kPageCodeUTF16BE: return sOctetsEchanges(sUnitesDe<char16_t>(octets));
        case kPageCodeUTF32LE: return sEncode<char16_t>(sUnitesDe<char32_t>(octets));
        default: return sDepuisPageSysteme(octets, pageCode);
    }
}

bool bPageCodeConnue(uint32_t pageCode) {
    return bEstPageUnicode(pageCode) || bPageSystemeConnue(pageCode);
}

char32_t nDecodeUTF8(std::string_view& reste) {
    constexpr size_t kLongueurMax = 6;
    if (reste.empty()) return U'?';
    const auto tete = static_cast<uint8_t>(reste.front());
    // The leading one bits give the length: 0xE2 gives 3, and 0xFF gives 8, capped to 6.
    const size_t longueur = std::min<size_t>(std::countl_one(tete), kLongueurMax);
    if (longueur <= 1) {
        reste.remove_prefix(1);
        return longueur == 0 ? tete : U'?';
    }
    if (reste.size() < longueur) {
        reste = reste.substr(0, 0);
        return U'?';
    }
    // For E2 82 AC the mask is 0x0F: 2, then 0x82, then 0x20AC.
    char32_t c = tete & (0x7Fu >> longueur);
    size_t lus = 1;
    // A zero byte is not consumed: it stays at the front for the next call.
    for (; lus < longueur && reste[lus] != '\0'; ++lus) c = (c << 6) | (static_cast<uint8_t>(reste[lus]) & 0x3Fu);
    reste.remove_prefix(lus);
    return c;
}

size_t nUnicodeVersMultiOctet(uint32_t pageCode, std::u16string_view texte, std::span<char> sortie) {
    const std::string octets = sVersPageCode(texte, pageCode);
    // For a byte-oriented page the unit is the whole result, so any shorter cut falls back to 0.
    // An empty result never reaches the modulo.
    const size_t unite = !bEstPageUnicode(pageCode)     ? octets.size()
                         : pageCode == kPageCodeUTF32LE ? sizeof(char32_t)
                                                        : sizeof(char16_t);
    return nLivre<char>(octets, sortie, [unite](auto, size_t i) { return i % unite != 0; });
}

size_t nMultiOctetVersUnicode(uint32_t pageCode, std::string_view octets, std::span<char16_t> sortie) {
    const std::u16string texte = sDepuisPageCode(octets, pageCode);
    // Tested before `nLivre`, which would deliver a part; an empty buffer still asks for the size.
    if (!bEstPageUnicode(pageCode) && !sortie.empty() && sortie.size() < texte.size()) return 0;
    return nLivre<char16_t>(texte, sortie, kPaires);
}

size_t nUTF16VersUTF8(std::u16string_view texte, std::span<char> sortie) {
    return nLivre<char>(sEncode<char>(sPointsCode(texte)), sortie,
                        [](std::string_view octets, size_t i) { return (octets[i] & 0xC0) == 0x80; });
}

size_t nUTF16VersUTF32(std::u16string_view texte, std::span<char32_t> sortie) {
    // The buffer counts code points but the answer counts bytes, so a size query must be divided
    // by 4 before allocating.
    return nLivre<char32_t>(sPointsCode(texte), sortie, kUnitesSeules) * sizeof(char32_t);
}

size_t nUTF32VersUTF16(std::u32string_view points, std::span<char16_t> sortie) {
    return nLivre<char16_t>(sEncode<char16_t>(points), sortie, kPaires);
}

size_t nCopieUTF16(std::u16string_view texte, std::span<char16_t> sortie) {
    return nLivre(texte, sortie, kUnitesSeules);
}

size_t nWindows1252VersUnicode(std::string_view octets, std::span<char16_t> sortie) {
    return nCopieUTF16(sDepuis1252(octets), sortie);
}

}  // namespace zo
