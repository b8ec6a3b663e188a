// platform/unicode.h: code points: how UTF-16 and UTF-8 spell them, and which are letters, digits and spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zo {

inline constexpr char16_t kCaractereRemplacement = 0xFFFD;
inline constexpr char32_t kPointCodeMax = 0x10FFFF;
inline constexpr char32_t kPremierSupplementaire = 0x10000;

constexpr bool bEstSubstitutHaut(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool bEstSubstitutBas(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool bEstSubstitut(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

/// Whether `position` lies between the two halves of a surrogate pair.
constexpr bool bCoupeUnePaire(std::u16string_view texte, size_t position) {
    return position > 0 && position < texte.size() && bEstSubstitutHaut(texte[position - 1]) &&
           bEstSubstitutBas(texte[position]);
}

/// At most the first `maximum` units of `texte`, without the first half of a pair that the cut would part from the
/// second: for a record that holds a text of so many units.
constexpr std::u16string_view DebutSansDemiPaire(std::u16string_view texte, size_t maximum) {
    const size_t longueur = texte.size() < maximum ? texte.size() : maximum;
    return texte.substr(0, bCoupeUnePaire(texte, longueur) ? longueur - 1 : longueur);
}

/// At most the first `maximum` bytes of the UTF-8 `texte`, without the start of a sequence that the cut would part
/// from its continuation bytes.
constexpr std::string_view DebutSansSequenceCoupee(std::string_view texte, size_t maximum) {
    size_t longueur = texte.size() < maximum ? texte.size() : maximum;
    while (longueur > 0 && longueur < texte.size() && (static_cast<unsigned char>(texte[longueur]) & 0xC0) == 0x80)
        --longueur;
    return texte.substr(0, longueur);
}

/// Whether a surrogate stands alone somewhere in `texte`: UTF-8 has no spelling for it.
constexpr bool bAUnSubstitutSeul(std::u16string_view texte) {
    for (size_t i = 0; i < texte.size(); ++i) {
        if (bEstSubstitutHaut(texte[i]) && i + 1 < texte.size() && bEstSubstitutBas(texte[i + 1]))
            ++i;
        else if (bEstSubstitut(texte[i]))
            return true;
    }
    return false;
}

/// The code point at `position`, which moves past it. A lone surrogate is answered as it is.
constexpr char32_t cLitPointCode(std::u16string_view texte, size_t& position) {
    const char32_t c = texte[position++];
    if (!bEstSubstitutHaut(c) || position == texte.size() || !bEstSubstitutBas(texte[position])) return c;
    return kPremierSupplementaire + ((c - 0xD800) << 10) + (texte[position++] - 0xDC00u);
}

/// Appends one unit, or a surrogate pair; U+FFFD for a value beyond Unicode.
void AjoutePointCode(std::u16string& texte, char32_t c);
/// Appends the UTF-8 sequence of a code point.
void AjoutePointCode(std::string& texte, char32_t c);

// Unicode's classes, whatever the C locale.
bool bEstLettre(char32_t c);          ///< general category L
bool bEstChiffre(char32_t c);         ///< decimal digits of every script
bool bEstSigneCombinant(char32_t c);  ///< general category M: accents and vowel signs, which go with a letter
/// General category Mn: of those, the marks that take no room of their own, as most accents.
bool bEstSigneSansChasse(char32_t c);
/// General category Cf: characters that show nothing of their own and say how the text around them joins, parts or
/// runs, as a soft hyphen, a joiner or a direction mark.
bool bEstCaractereFormat(char32_t c);
bool bEstEspace(char32_t c);  ///< the White_Space property
/// What the C library of a UTF-8 locale calls alphabetic (`iswalpha`), whatever the locale: the letters, the letter
/// numbers, the vowel signs and other marks that belong to the words of their script (not the accents that go with any
/// letter), and the digits of scripts other than Latin.
bool bEstAlphabetique(char32_t c);
inline bool bEstLettreOuChiffre(char32_t c) {
    return bEstLettre(c) || bEstChiffre(c);
}

// ASCII only, for the keywords and numbers of file formats. They take `char` as well as `char16_t`.
template <class Car>
constexpr bool bEstChiffreASCII(Car c) {
    return c >= '0' && c <= '9';
}
template <class Car>
constexpr Car cMinusculeASCII(Car c) {
    return c >= 'A' && c <= 'Z' ? static_cast<Car>(c + ('a' - 'A')) : c;
}
template <class Car>
constexpr Car cMajusculeASCII(Car c) {
    return c >= 'a' && c <= 'z' ? static_cast<Car>(c - ('a' - 'A')) : c;
}
template <class Car>
constexpr bool bEstLettreASCII(Car c) {
    return cMinusculeASCII(c) >= 'a' && cMinusculeASCII(c) <= 'z';
}
/// The value of a hexadecimal digit; -1 for any other character.
template <class Car>
constexpr int nValeurHexa(Car c) {
    if (bEstChiffreASCII(c)) return static_cast<int>(c - '0');
    const Car minuscule = cMinusculeASCII(c);
    return minuscule >= 'a' && minuscule <= 'f' ? static_cast<int>(minuscule - 'a') + 10 : -1;
}

}  // namespace zo
