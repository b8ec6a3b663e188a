// runtime/text/format.cpp: the printf-style and the numbered-insert formatters.
#include "runtime/text/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "platform/code_pages.h"
#include "platform/unicode.h"

namespace zo {
namespace {

using STEntier = CArgumentFormat::STEntier;
using FileArguments = std::span<const CArgumentFormat>;

// Turns a format and a list of typed arguments into text, for wide and 8-bit output alike. A loop
// copies literal text up to each "%", LitConversion parses the conversion into an STConversion,
// and std::visit hands the next argument to STEcrivain, which picks the writer by the argument's
// type. Numbers come back as a prefix and digits, so that zero padding can go between them. The
// views of the format and of the arguments shrink as they are read, so the order of the reads
// decides which argument goes where. Numbered inserts reuse the same conversion step on a view
// that starts at the chosen insert.
constexpr int64_t kLargeurMax = 1 << 20;
constexpr int kPrecisionReelParDefaut = 6;
constexpr int kChiffresPointeur = 16;

/// What stands between "%" and the end of a conversion.
struct STConversion {
    // The flags are kept as read, even when they contradict each other; AjouteNombre settles them,
    // where "-" beats "0".
    bool bAGauche = false;
    bool bZeros = false;
    bool bAlternatif = false;
    bool bCourt = false;
    std::string_view signePositif;
    size_t largeur = 0;
    // Unset differs from 0: "%d" of 0 writes "0", while "%.0d" of 0 writes no digit.
    std::optional<int> precision;
    char lettre = 's';
    bool bTexteAuZero = false;  ///< A text ends at its first zero, as a zero-terminated one would.

    // False for the zero letter of a format that ended early, since no letter list contains a
    // zero.
    bool bParmi(std::string_view lettres) const { return lettres.find(lettre) != std::string_view::npos; }
};

/// A number cut where its zero padding goes.
struct STNombre {
    // The sign or "0x". Zero padding is appended here, which puts it before the digits.
    std::string prefixe;
    std::string chiffres;
    bool bZerosPermis;
};

// Takes the first argument off the view and answers null once none is left. The pointer leads into
// the caller's list, so it is valid for as long as that list is.
const CArgumentFormat* pclSuivant(FileArguments& arguments) {
    if (arguments.empty()) return nullptr;
    const CArgumentFormat* pclArgument = &arguments.front();
    arguments = arguments.subspan(1);
    return pclArgument;
}

// Consumes `attendu` when the text begins with it, and otherwise leaves the text as it was, so
// that callers can try one candidate after another.
template <class Car>
bool bPasse(std::basic_string_view<Car>& reste, std::string_view attendu) {
    if (reste.size() < attendu.size() || !std::equal(attendu.begin(), attendu.end(), reste.begin())) return false;
    reste.remove_prefix(attendu.size());
    return true;
}

/// A width or a precision: digits, or "*" for the next argument.
template <class Car>
int nLitMesure(std::basic_string_view<Car>& reste, FileArguments& arguments) {
    int64_t mesure = 0;
    if (bPasse(reste, "*")) {
        const CArgumentFormat* pclArgument = pclSuivant(arguments);
        const auto* pEntier = pclArgument ? std::get_if<STEntier>(&pclArgument->GetValeur()) : nullptr;
        // The clamp keeps the cast to int in range and the negation of a negative width free of
        // overflow. An argument that is not an integer is used up all the same and counts as 0.
        return pEntier ? static_cast<int>(std::clamp(static_cast<int64_t>(pEntier->bits), -kLargeurMax, kLargeurMax))
                       : 0;
    }
    for (; !reste.empty() && bEstChiffreASCII(reste.front()); reste.remove_prefix(1)) {
        // Capping at each digit keeps a long run of digits from overflowing. No digits at all give
        // 0, so "%.f" has a precision of 0.
        mesure = std::min(mesure * 10 + (reste.front() - '0'), kLargeurMax);
    }
    return static_cast<int>(mesure);
}

// Leading zeros are taken as flags before the width is read: "%08d" gives the zero flag and a
// width of 8.
template <class Car>
void LitDrapeaux(std::basic_string_view<Car>& reste, STConversion& conversion) {
    for (; !reste.empty(); reste.remove_prefix(1)) {
        switch (reste.front()) {
            case '-': conversion.bAGauche = true; break;
            case '0': conversion.bZeros = true; break;
            case '#': conversion.bAlternatif = true; break;
            case '+': conversion.signePositif = "+"; break;
            case ' ':
                // "+" wins over a space in either order: it overwrites the space, and a space does
                // not replace it.
                if (conversion.signePositif.empty()) conversion.signePositif = " ";
                break;
            default: return;
        }
    }
}

/// Reads what follows a "%". The letter is 0 when the format ends first.
template <class Car>
STConversion LitConversion(std::basic_string_view<Car>& reste, FileArguments& arguments) {
    STConversion conversion;
    LitDrapeaux(reste, conversion);
    const int largeur = nLitMesure(reste, arguments);
    // A negative width, which only "*" can give, means left alignment: -8 becomes a width of 8
    // with the "-" flag.
    conversion.bAGauche |= largeur < 0;
    conversion.largeur = static_cast<size_t>(std::abs(largeur));
    if (bPasse(reste, ".")) {
        // A negative precision from "*" leaves the precision unset, as if the "." had not been
        // written.
        if (const int precision = nLitMesure(reste, arguments); precision >= 0) conversion.precision = precision;
    }
    conversion.bCourt = bPasse(reste, "h");
    // At most one size is taken and the first match wins, so longer ones stand before their own
    // beginnings. With "l" ahead of "ll", "%lld" would leave "l" as the letter.
    for (const std::string_view taille : {"I64", "I32", "I", "ll", "l", "L", "z", "N"}) {
        if (bPasse(reste, taille)) break;
    }
    conversion.lettre = reste.empty() ? '\0' : static_cast<char>(reste.front());
    if (!reste.empty()) reste.remove_prefix(1);
    return conversion;
}

void MetEnMajuscules(std::string& texte) {
    std::transform(texte.begin(), texte.end(), texte.begin(), cMajusculeASCII<char>);
}

STNombre EcritEntier(STEntier entier, const STConversion& conversion) {
    // "d" and "i" force a signed reading and "u", "o", "x" and "X" an unsigned one; other letters,
    // such as "s", follow the argument's type.
    const bool bSigne = conversion.bParmi("di") || (entier.bSigne && !conversion.bParmi("uoxX"));
    // Shifting the value to the top of 64 bits drops what lies above its width and puts its sign
    // in the highest bit; shifting back restores the magnitude. "%hd" of 65535 is shifted by 48,
    // reads as negative, and its negation shifted back is 1, hence "-1". "%x" of a 32-bit -1 gives
    // "ffffffff" rather than sixteen digits.
    const int bitsEnTrop = conversion.bCourt ? 48 : entier.b64Bits ? 0 : 32;
    const uint64_t cadre = entier.bits << bitsEnTrop;
    const bool bNegatif = bSigne && static_cast<int64_t>(cadre) < 0;
    const uint64_t absolue = (bNegatif ? 0 - cadre : cadre) >> bitsEnTrop;
    const int base = conversion.bParmi("xX") ? 16 : conversion.lettre == 'o' ? 8 : 10;

    // The longest case, 64 bits in octal, takes 22 digits.
    char tampon[24];
    STNombre nombre{"", {tampon, std::to_chars(tampon, std::end(tampon), absolue, base).ptr}, !conversion.precision};
    // Zero starts with no digits, and the minimum below restores them: one by default, none for a
    // precision of 0. An explicit precision also turns off the zero flag, so "%08.3d" of 5 is
    // "005" after five spaces.
    if (absolue == 0) nombre.chiffres.clear();
    const auto minimum = static_cast<size_t>(conversion.precision.value_or(1));
    if (nombre.chiffres.size() < minimum) nombre.chiffres.insert(0, minimum - nombre.chiffres.size(), '0');
    if (conversion.lettre == 'X') MetEnMajuscules(nombre.chiffres);

    if (bSigne) nombre.prefixe = bNegatif ? "-" : conversion.signePositif;
    // Base 16 is always read as unsigned here, so this overwrites no sign.
    if (conversion.bAlternatif && base == 16 && absolue != 0) nombre.prefixe = {'0', conversion.lettre};
    // The test comes after the precision padding, so "%#.3o" of 8 stays "010", while "%#.0o" of 0
    // still gets its single "0".
    if (conversion.bAlternatif && base == 8 && !nombre.chiffres.starts_with('0')) nombre.chiffres.insert(0, 1, '0');
    return nombre;
}

// Expects a magnitude without its sign. The largest double has 309 digits before the point, so 320
// plus the precision leaves room for any notation; the unused tail is then cut off.
std::string sChiffresReel(double absolue, std::chars_format forme, int precision) {
    constexpr size_t kPartieEntiereMax = 320;
    std::string texte(kPartieEntiereMax + static_cast<size_t>(precision), '\0');
    texte.erase(std::to_chars(texte.data(), texte.data() + texte.size(), absolue, forme, precision).ptr - texte.data());
    return texte;
}

/// "%#g": the notation that "%g" would choose, with its trailing zeros.
std::string sGeneralAvecZeros(double absolue, int precision) {
    const int decimales = std::max(precision, 1) - 1;
    std::string scientifique = sChiffresReel(absolue, std::chars_format::scientific, decimales);
    // The exponent is read after rounding, because rounding can raise it. With precision 6,
    // 999999.9 becomes "1.00000e+06", whose 6 exceeds 5, so it stays scientific; 100 has exponent
    // 2 and is written with 5 - 2 = 3 decimals, "100.000".
    const int exposant = std::stoi(scientifique.substr(scientifique.find('e') + 1));
    if (exposant < -4 || exposant > decimales) return scientifique;
    return sChiffresReel(absolue, std::chars_format::fixed, decimales - exposant);
}

// Letters that are not for reals fall back to the general notation, so "%d" of 2.5 writes "2.5".
STNombre EcritReel(double valeur, const STConversion& conversion) {
    const int precision = conversion.precision.value_or(kPrecisionReelParDefaut);
    const auto forme = conversion.bParmi("fF")   ? std::chars_format::fixed
                       : conversion.bParmi("eE") ? std::chars_format::scientific
                                                 : std::chars_format::general;
    const bool bFini = std::isfinite(valeur);
    // An infinity or a NaN has no exponent for sGeneralAvecZeros to parse and takes no decimal
    // point, so "#" is dropped for it. Zero padding is refused for the same values at the end.
    const bool bAlternatif = conversion.bAlternatif && bFini;
    std::string chiffres = bAlternatif && forme == std::chars_format::general
                               ? sGeneralAvecZeros(std::abs(valeur), precision)
                               : sChiffresReel(std::abs(valeur), forme, precision);
    if (bAlternatif && chiffres.find('.') == std::string::npos) {
        // The point goes before the exponent if there is one, else at the end: "%#.0e" of 3 gives
        // "3.e+00" and "%#.0f" gives "3.". This precedes the upper-casing, as the search is for a
        // small "e".
        chiffres.insert(std::min(chiffres.find('e'), chiffres.size()), 1, '.');
    }
    if (conversion.bParmi("EFG")) MetEnMajuscules(chiffres);
    // The sign bit is tested rather than a comparison with 0, so negative zero keeps its "-".
    return {std::string(std::signbit(valeur) ? "-" : conversion.signePositif), std::move(chiffres), bFini};
}

/// Appends one argument to a text, as one conversion asks.
template <class Car>
struct STEcrivain {
    using Vue = std::basic_string_view<Car>;

    std::basic_string<Car>& sortie;
    const STConversion& conversion;

    void operator()(STEntier entier) const {
        if (conversion.bParmi("cC")) {
            const Car c = static_cast<Car>(entier.bits);
            AjouteCadre(Vue(&c, 1));
        } else if (conversion.bParmi("eEfFgG")) {
            (*this)(entier.bSigne ? static_cast<double>(static_cast<int64_t>(entier.bits))
                                  : static_cast<double>(entier.bits));
        } else {
            AjouteNombre(EcritEntier(entier, conversion));
        }
    }

    void operator()(double valeur) const { AjouteNombre(EcritReel(valeur, conversion)); }

    // Writes sixteen capital hexadecimal digits whatever the letter. The local conversion shapes
    // the digits; the width and alignment still come from the one that was parsed.
    void operator()(const void* pointeur) const {
        STConversion hexa;
        hexa.precision = kChiffresPointeur;
        hexa.lettre = 'X';
        AjouteNombre(EcritEntier({reinterpret_cast<uintptr_t>(pointeur), true, false}, hexa));
    }

    template <class Autre>
    void operator()(std::basic_string_view<Autre> texte) const {
        // The cut is made before any change of encoding. Text of the other kind is converted first
        // and then passed back to this operator, so a precision counts units of the output: bytes
        // in an 8-bit format, UTF-16 units in a wide one.
        if (conversion.bTexteAuZero) texte = texte.substr(0, texte.find(Autre{}));
        if constexpr (std::is_same_v<Autre, Car>) {
            AjouteCadre(conversion.precision ? texte.substr(0, static_cast<size_t>(*conversion.precision)) : texte);
        } else if constexpr (std::is_same_v<Car, char>) {
            (*this)(Vue(sVersUTF8(texte)));
        } else {
            (*this)(Vue(sDepuisUTF8(texte)));
        }
    }

    // The inner minimum keeps the unsigned subtraction from wrapping: width 5 and length 8 give 5
    // - 5 = 0.
    size_t nManque(size_t longueur) const { return conversion.largeur - std::min(conversion.largeur, longueur); }

    template <class Texte>
    void AjouteCadre(const Texte& texte) const {
        if (!conversion.bAGauche) sortie.append(nManque(texte.size()), ' ');
        sortie.append(texte.begin(), texte.end());
        if (conversion.bAGauche) sortie.append(nManque(texte.size()), ' ');
    }

    void AjouteNombre(STNombre nombre) const {
        if (conversion.bZeros && !conversion.bAGauche && nombre.bZerosPermis) {
            // "%+06d" of 42 has a prefix and digits of 3 characters, so three zeros join the "+"
            // and the result is "+00042". The width is then filled, and AjouteCadre adds no space.
            nombre.prefixe.append(nManque(nombre.prefixe.size() + nombre.chiffres.size()), '0');
        }
        AjouteCadre(nombre.prefixe + nombre.chiffres);
    }
};

/// Copies the literal text up to the next "%" and passes it; false when there is none.
template <class Car>
bool bCopieJusquAuPourcent(std::basic_string_view<Car>& reste, std::basic_string<Car>& sortie) {
    const size_t position = reste.find('%');
    sortie += reste.substr(0, position);
    if (position == reste.npos) return false;
    reste.remove_prefix(position + 1);
    return true;
}

/// Reads the conversion that follows a "%" and appends its argument.
template <class Car>
void AjouteConversion(std::basic_string<Car>& sortie, std::basic_string_view<Car>& reste, FileArguments& arguments,
                      bool bTexteAuZero = false) {
    // Any "*" takes its argument here, before the value is fetched, so "%*d" expects the width
    // first and the number second.
    STConversion conversion = LitConversion(reste, arguments);
    conversion.bTexteAuZero = bTexteAuZero;
    if (conversion.lettre == '%') {
        // "%%" fetches no value. "%n" does, but writes nothing, which keeps the arguments after it
        // in step.
        sortie += '%';
    } else if (const CArgumentFormat* pclArgument = pclSuivant(arguments);
               pclArgument && conversion.lettre && conversion.lettre != 'n') {
        std::visit(STEcrivain<Car>{sortie, conversion}, pclArgument->GetValeur());
    }
}

template <class Car>
std::basic_string<Car> sFormatePrintf(std::basic_string_view<Car> format, FileArguments arguments) {
    std::basic_string<Car> sortie;
    while (bCopieJusquAuPourcent(format, sortie)) AjouteConversion(sortie, format, arguments);
    return sortie;
}

/// Reads the number of an insert and its optional conversion, and appends it.
void AjouteInsert(std::u16string& sortie, std::u16string_view& reste, FileArguments inserts) {
    size_t numero = 0;
    // Two digits at most: "%123" is insert 12 followed by a literal "3".
    for (int i = 0; i < 2 && !reste.empty() && bEstChiffreASCII(reste.front()); ++i, reste.remove_prefix(1)) {
        numero = numero * 10 + (reste.front() - u'0');
    }
    std::u16string_view conversion = u"s";
    // Without a closing "!", the first one stays in the text as a literal and the insert is
    // written as "s".
    if (const size_t fin = reste.starts_with(u'!') ? reste.find(u'!', 1) : reste.npos; fin != reste.npos) {
        conversion = reste.substr(1, fin - 1);
        reste.remove_prefix(fin + 1);
    }
    // The caller has ruled out a leading zero, so the number is at least 1 and the subtraction
    // cannot wrap. A number past the end leaves an empty view, which writes nothing. A "*" inside
    // the conversion takes the numbered insert as the width and the one after it as the value.
    inserts = inserts.subspan(std::min(numero - 1, inserts.size()));
    // A zero would end the message for whoever reads it as a zero-terminated text, and with it every line that follows;
    // an insert is such a text, so it ends there.
    AjouteConversion(sortie, conversion, inserts, true);
}

}  // namespace

std::u16string sFormateV(std::u16string_view format, ArgumentsFormat arguments) {
    return sFormatePrintf(format, arguments);
}

std::string sFormateV(std::string_view format, ArgumentsFormat arguments) {
    return sFormatePrintf(format, arguments);
}

std::u16string sFormateInsertsV(std::u16string_view modele, ArgumentsFormat inserts) {
    std::u16string sortie;
    // The tests rely on this order: the copy moves past the "%", a "%" at the very end is dropped,
    // and "%0" stops before the rest is read. Inserted text goes straight to the output and is not
    // scanned for markers.
    while (bCopieJusquAuPourcent(modele, sortie) && !modele.empty() && modele.front() != u'0') {
        if (bEstChiffreASCII(modele.front())) {
            AjouteInsert(sortie, modele, inserts);
            // AjouteInsert has already consumed its digits and conversion; going on to the removal
            // below would lose the next character.
            continue;
        }
        switch (modele.front()) {
            case u'n': sortie += u"\r\n"; break;
            case u'r': sortie += u'\r'; break;
            case u't': sortie += u'\t'; break;
            default: sortie += modele.front();
        }
        modele.remove_prefix(1);
    }
    return sortie;
}

}  // namespace zo
