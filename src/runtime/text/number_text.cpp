// runtime/text/number_text.cpp: numbers read from and written as plain text, whatever the C locale.
#include "runtime/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/unicode.h"

namespace zo {
namespace {

/// Walks over the parts of a number.
template <class Car>
struct STLecteurNombre {
    std::basic_string_view<Car> texte;
    // Index of the next unread character, hence also the count of characters read that `dLitReel`
    // and `nLitEntier` report.
    size_t position = 0;

    // The end of the text reads as NUL, so callers need no bounds test. Letters come back in lower
    // case, so `bPasse` must be given lower case, and "E" still matches 'e'.
    Car cCourant() const { return position < texte.size() ? cMinusculeASCII(texte[position]) : Car{}; }

    bool bPasse(char attendu) {
        if (cCourant() != static_cast<Car>(attendu)) return false;
        ++position;
        return true;
    }

    void PasseEspaces() {
        // A byte above ASCII is a part of a character, never a space.
        constexpr char32_t kMasque = sizeof(Car) == 1 ? 0x7F : 0xFFFF;
        while (static_cast<char32_t>(cCourant()) <= kMasque && bEstEspace(static_cast<char32_t>(cCourant())))
            ++position;
    }

    /// Answers whether the sign, if any, was a minus.
    bool bPasseSigne() { return !bPasse('+') && bPasse('-'); }

    std::string sChiffres() {
        std::string chiffres;
        for (; bEstChiffreASCII(cCourant()); ++position) chiffres += static_cast<char>(cCourant());
        return chiffres;
    }

    /// Reads a sign and digits; stays where it is when there are no digits.
    int64_t nEntier() {
        const size_t debut = position;
        const bool bNegatif = bPasseSigne();
        // `std::from_chars` takes "-" but not "+", so the sign is read apart and only a minus is
        // put back. Kept with its digits, it lets -9223372036854775808 be read without overflow.
        const std::string chiffres = (bNegatif ? "-" : "") + sChiffres();
        int64_t valeur = 0;
        const std::errc erreur = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur).ec;
        // Without digits the sign is given back too: "-x" leaves the position on "-".
        if (erreur == std::errc::invalid_argument) position = debut;
        if (erreur != std::errc::result_out_of_range) return valeur;
        // An overflow leaves `valeur` at 0, so the sign picks the limit; the position stays after
        // all the digits.
        return bNegatif ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }

    int64_t nExposant() {
        const size_t debut = position;
        if (!bPasse('e') && !bPasse('d')) return 0;
        const int64_t exposant = nEntier();
        // A letter without digits behind it is no exponent: "2em" gives 2 with one character read.
        if (position == debut + 1) position = debut;
        // These bounds keep the caller's subtraction of the number of decimals from overflowing.
        return std::clamp<int64_t>(exposant, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    }
};

/// The nearest double to digits x 10^exponent.
double dValeurDecimale(std::string chiffres, int64_t exposant) {
    chiffres.erase(0, chiffres.find_first_not_of('0'));
    // Once leading zeros are gone, a nonzero value is at least 1 when this sum is positive: "15"
    // with -1 is 1.5, "5" with -1 is 0.5.
    const bool bAuMoinsUn = std::ssize(chiffres) + exposant > 0;
    chiffres += 'e' + std::to_string(exposant);
    double valeur = 0;
    const std::errc erreur = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), valeur).ec;
    // Overflow and underflow give the same error, and `bAuMoinsUn` tells them apart. Digits that
    // were all zeros fail as invalid instead, so "0e999" stays 0.
    return erreur == std::errc::result_out_of_range && bAuMoinsUn ? std::numeric_limits<double>::infinity() : valeur;
}

template <class Car>
double dLitReel(std::basic_string_view<Car> texte, size_t* pnLus) {
    if (pnLus) *pnLus = 0;
    STLecteurNombre<Car> lecteur{texte};
    lecteur.PasseEspaces();
    const bool bNegatif = lecteur.bPasseSigne();
    const std::string entiers = lecteur.sChiffres();
    if (entiers == "0" && lecteur.bPasse('x')) return 0;
    const std::string decimales = lecteur.bPasse('.') ? lecteur.sChiffres() : std::string();
    if (entiers.empty() && decimales.empty()) return 0;
    // Decimals join the integer digits and lower the exponent: "12.5e3" becomes "125" with 3 - 1 =
    // 2, so 12500.
    const double valeur = dValeurDecimale(entiers + decimales, lecteur.nExposant() - std::ssize(decimales));
    if (pnLus) *pnLus = lecteur.position;
    return bNegatif ? -valeur : valeur;
}

template <class Car>
int64_t nLitEntier(std::basic_string_view<Car> texte, size_t* pnLus) {
    STLecteurNombre<Car> lecteur{texte};
    lecteur.PasseEspaces();
    const size_t debut = lecteur.position;
    const int64_t valeur = lecteur.nEntier();
    // White space alone does not count as read: "  42kg" reports 4, "  kg" reports 0.
    if (pnLus) *pnLus = lecteur.position == debut ? 0 : lecteur.position;
    return valeur;
}

int32_t nBorneA32Bits(int64_t valeur) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(valeur, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

double dTexteVersReel(std::string_view texte, size_t* pnLus) {
    return dLitReel(texte, pnLus);
}
double dTexteWVersReel(std::u16string_view texte, size_t* pnLus) {
    return dLitReel(texte, pnLus);
}

int64_t nTexteVersEntier64(std::string_view texte, size_t* pnLus) {
    return nLitEntier(texte, pnLus);
}
int64_t nTexteVersEntier64(std::u16string_view texte, size_t* pnLus) {
    return nLitEntier(texte, pnLus);
}
int32_t nTexteVersEntier(std::string_view texte, size_t* pnLus) {
    return nBorneA32Bits(nLitEntier(texte, pnLus));
}
int32_t nTexteVersEntier(std::u16string_view texte, size_t* pnLus) {
    return nBorneA32Bits(nLitEntier(texte, pnLus));
}

std::u16string sEntierVersTexte(int64_t valeur) {
    char16_t tampon[kTailleTexteEntier];
    return pwszEntierVersTexte(valeur, tampon);
}

char16_t* pwszEntierVersTexte(int64_t valeur, char16_t (&tampon)[kTailleTexteEntier]) {
    // The longest value takes 20 characters, which leaves one place for the terminator.
    char chiffres[kTailleTexteEntier];
    *std::copy(chiffres, std::to_chars(chiffres, std::end(chiffres), valeur).ptr, tampon) = u'\0';
    return tampon;
}

}  // namespace zo
