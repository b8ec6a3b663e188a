// runtime/values/decimal.cpp: reads and writes the text of a fixed-point decimal.
#include "runtime/values/decimal.h"

#include <algorithm>

namespace zo {
namespace {

// Turns text into an 80-bit count of millionths and back. Reading gathers the digits, pads them to
// six decimals and builds one integer, which is then split into five 16-bit words; writing
// rebuilds that integer and peels off its digits. The work is done in 128 bits, so a range check
// can come before anything is narrowed.
constexpr int kBitsParMot = 16;
constexpr Entier128 kLimite = Entier128{1} << 79;

constexpr char16_t kPlusPleineChasse = 0xFF0B;
constexpr char16_t kMoinsPleineChasse = 0xFF0D;

/// Takes the first character off `texte` when it is one of `caracteres`.
bool bPrend(std::u16string_view& texte, std::initializer_list<char16_t> caracteres) {
    if (texte.empty() || std::ranges::find(caracteres, texte.front()) == caracteres.end()) return false;
    texte.remove_prefix(1);
    return true;
}

std::u16string_view PrendChiffres(std::u16string_view& texte) {
    // When only digits remain, the search answers `npos` and the whole text is taken; the result
    // may be empty.
    const auto chiffres = texte.substr(0, texte.find_first_not_of(u"0123456789"));
    texte.remove_prefix(chiffres.size());
    return chiffres;
}

}  // namespace

std::optional<STDecimal> STDecimal::DepuisMillioniemes(Entier128 n) {
    // The range is lopsided, as two's complement is: -2^79 fits, 2^79 does not.
    if (n < -kLimite || n >= kLimite) return std::nullopt;
    STDecimal decimal;
    for (auto& mot : decimal.mots) {
        mot = static_cast<uint16_t>(n);
        n >>= kBitsParMot;
    }
    return decimal;
}

Entier128 STDecimal::nMillioniemes() const {
    // Starting from -1 extends the sign above bit 79. Without it, five words of 0xFFFF would read
    // as 2^80 - 1 instead of -1.
    Entier128 n = bEstNegatif() ? -1 : 0;
    for (auto mot = mots.rbegin(); mot != mots.rend(); ++mot) n = n << kBitsParMot | *mot;
    return n;
}

std::optional<STDecimal> nTexteVersDecimal(std::u16string_view texte) {
    while (bPrend(texte, {u' '})) {
    }
    const bool bNegatif = bPrend(texte, {u'-', kMoinsPleineChasse});
    if (!bNegatif) bPrend(texte, {u'+', kPlusPleineChasse});

    std::u16string chiffres(PrendChiffres(texte));
    const size_t nChiffresEntiers = chiffres.size();
    if (bPrend(texte, {u'.'})) chiffres += PrendChiffres(texte);
    // Pads or cuts to exactly six decimals, without rounding: "1.5" becomes 1500000, and a seventh
    // decimal is dropped. A text without digits becomes 0.
    chiffres.resize(nChiffresEntiers + STDecimal::kDecimales, u'0');

    Entier128 n = 0;
    for (const char16_t chiffre : chiffres) {
        n = n * 10 + (chiffre - u'0');
        // Checked at each digit, so `n` stays far below the 128-bit limit however long the text
        // is.
        if (n >= kLimite) return std::nullopt;
    }
    return STDecimal::DepuisMillioniemes(bNegatif ? -n : n);
}

std::u16string DecimalVersTexte(const STDecimal& decimal) {
    std::u16string texte;
    Entier128 n = decimal.bEstNegatif() ? -decimal.nMillioniemes() : decimal.nMillioniemes();
    // Digits come out last first, and the loop reaches the units even for 0. Zeros are skipped
    // until a digit is written, so 1500000 gives "5", ".", "1", reversed to "1.5", while 2000000
    // gets no point.
    for (int rang = 0; n != 0 || rang <= STDecimal::kDecimales; ++rang, n /= 10) {
        if (rang == STDecimal::kDecimales && !texte.empty()) texte += u'.';
        const auto chiffre = static_cast<char16_t>(u'0' + n % 10);
        if (chiffre != u'0' || !texte.empty() || rang >= STDecimal::kDecimales) texte += chiffre;
    }
    if (decimal.bEstNegatif()) texte += u'-';
    std::ranges::reverse(texte);
    return texte;
}

}  // namespace zo
