// ooxml/wordml/numbering/numerals.cpp: both kinds of numeral are built in lower case, then given their capitals.
#include "ooxml/wordml/numbering/numerals.h"

#include <string_view>
#include <utility>

namespace zo {
namespace {

constexpr int64_t kNombreMax = 32767;
constexpr int64_t kLettres = 26;

constexpr std::pair<int64_t, std::u16string_view> kChiffresRomains[] = {
    {1000, u"m"}, {900, u"cm"}, {500, u"d"}, {400, u"cd"}, {100, u"c"}, {90, u"xc"}, {50, u"l"},
    {40, u"xl"},  {10, u"x"},   {9, u"ix"},  {5, u"v"},    {4, u"iv"},  {1, u"i"},
};

std::u16string sLettres(int64_t nombre) {
    const auto lettre = static_cast<char16_t>(u'a' + (nombre - 1) % kLettres);
    return std::u16string(static_cast<size_t>((nombre - 1) / kLettres + 1), lettre);
}

std::u16string sChiffresRomains(int64_t nombre) {
    std::u16string texte;
    for (const auto& [valeur, chiffres] : kChiffresRomains) {
        for (; nombre >= valeur; nombre -= valeur) texte += chiffres;
    }
    return texte;
}

std::u16string sEcrit(int64_t nombre, ECasseNumero casse, std::u16string (*enMinuscules)(int64_t)) {
    // Letters have the bound of Roman numerals too: a field's number can be any integer, and a letter repeated for
    // each 26 of it would be a text of millions of characters. 32767 already gives 1261 letters.
    if (nombre < 0 || nombre > kNombreMax) return {};
    if (nombre == 0) return u" ";
    std::u16string texte = enMinuscules(nombre);
    const size_t nCapitales = casse == ECasseNumero::Majuscules ? texte.size()
                              : casse == ECasseNumero::Initiale ? 1
                                                                : 0;
    for (size_t i = 0; i < nCapitales; ++i) texte[i] -= u'a' - u'A';
    return texte;
}

}  // namespace

std::u16string sNombreEnLettres(int64_t nombre, ECasseNumero casse) {
    return sEcrit(nombre, casse, sLettres);
}

std::u16string sNombreEnChiffresRomains(int64_t nombre, ECasseNumero casse) {
    return sEcrit(nombre, casse, sChiffresRomains);
}

}  // namespace zo
