// platform/unicode.cpp: code points: how UTF-16 and UTF-8 spell them, and which are letters, digits and spaces.
#include "platform/unicode.h"

#include <algorithm>
#include <span>

namespace zo {
namespace {

struct STPlagePointsCode {
    char32_t premier;
    char32_t dernier;
};

#include "platform/unicode_classes.inc"

constexpr STPlagePointsCode kEspaces[] = {
    {0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},     {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

constexpr char32_t kFinASCII = 0x80;

bool bContient(std::span<const STPlagePointsCode> plages, char32_t c) {
    const auto plage = std::partition_point(plages.begin(), plages.end(), [c](const auto& p) { return p.dernier < c; });
    return plage != plages.end() && plage->premier <= c;
}

}  // namespace

void AjoutePointCode(std::u16string& texte, char32_t c) {
    if (c < kPremierSupplementaire) {
        texte += static_cast<char16_t>(c);
    } else if (c <= kPointCodeMax) {
        texte += static_cast<char16_t>(0xD800 + ((c - kPremierSupplementaire) >> 10));
        texte += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        texte += kCaractereRemplacement;
    }
}

void AjoutePointCode(std::string& texte, char32_t c) {
    if (c < kFinASCII) {
        texte += static_cast<char>(c);
        return;
    }
    if (c > kPointCodeMax) c = kCaractereRemplacement;
    constexpr char32_t kTetes[] = {0, 0xC0, 0xE0, 0xF0};
    int suites = c < 0x800 ? 1 : c < kPremierSupplementaire ? 2 : 3;
    texte += static_cast<char>(kTetes[suites] | (c >> (6 * suites)));
    while (suites-- > 0) texte += static_cast<char>(0x80 | ((c >> (6 * suites)) & 0x3F));
}

bool bEstLettre(char32_t c) {
    return c < kFinASCII ? bEstLettreASCII(c) : bContient(kLettres, c);
}

bool bEstChiffre(char32_t c) {
    return c < kFinASCII ? bEstChiffreASCII(c) : bContient(kChiffres, c);
}

bool bEstSigneCombinant(char32_t c) {
    return c >= kFinASCII && bContient(kSignesCombinants, c);
}

bool bEstSigneSansChasse(char32_t c) {
    return c >= kFinASCII && bContient(kSignesSansChasse, c);
}

bool bEstCaractereFormat(char32_t c) {
    return c >= kFinASCII && bContient(kFormats, c);
}

bool bEstAlphabetique(char32_t c) {
    return c < kFinASCII ? bEstLettreASCII(c) : bContient(kAlphabetiques, c);
}

bool bEstEspace(char32_t c) {
    return bContient(kEspaces, c);
}

}  // namespace zo
