// runtime/numbers/decimal_text.cpp: scaling by moving the point.
#include "runtime/numbers/decimal_text.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

// Scales and normalises numbers as text, so a value does not pass through a binary real and keeps
// its digits. A number is cut into sign, integer digits and fraction digits; a scaling joins the
// digits in one row, pads it with zeros, cuts it at the new point and lets sCompose tidy the
// result. Syntax is checked in sEnTextePlat alone, so the other functions expect the plain form it
// gives: an optional "-", digits and at most one point.
struct STParties {
    Texte signe, entiere, fraction;
};

// The parts are views into the text given, which must outlive them. "-12.5" gives "-", "12" and
// "5"; without a point the search is brought back to the end and the fraction is empty.
STParties Decompose(Texte nombre) {
    const size_t debut = bEstNegatif(nombre) ? 1 : 0;
    const size_t point = std::min(nombre.find(u'.'), nombre.size());
    return {nombre.substr(0, debut), nombre.substr(debut, point - debut),
            nombre.substr(std::min(point + 1, nombre.size()))};
}

// "005" becomes "5", an integer part of zeros alone becomes "0", and the point is written only
// before a fraction.
std::u16string sCompose(Texte signe, Texte entiere, Texte fraction) {
    entiere = SansCaractereDebut(entiere, u'0');
    return sConcatene({signe, entiere.empty() ? u"0" : entiere, fraction.empty() ? u"" : u".", fraction});
}

size_t nPasseChiffres(Texte texte, size_t debut) {
    while (debut < texte.size() && bEstChiffreASCII(texte[debut])) ++debut;
    return debut;
}

}  // namespace

std::optional<std::u16string> sEnTextePlat(Texte nombre) {
    // Empty text passes through as empty, which bEstTexteZero counts as zero.
    if (nombre.empty()) return std::u16string();
    const Texte signe = nombre.substr(0, bEstNegatif(nombre) ? 1 : 0);
    const size_t finEntiere = nPasseChiffres(nombre, signe.size());
    const bool bPoint = finEntiere < nombre.size() && nombre[finEntiere] == u'.';
    const size_t finFraction = bPoint ? nPasseChiffres(nombre, finEntiere + 1) : finEntiere;
    const Texte entiere = nombre.substr(signe.size(), finEntiere - signe.size());
    const Texte fraction = bPoint ? nombre.substr(finEntiere + 1, finFraction - finEntiere - 1) : Texte();
    // One digit on either side is enough: "5." and ".5" pass, while "-", "." and "nan" stop here.
    if (entiere.empty() && fraction.empty()) return std::nullopt;

    Texte exposant = nombre.substr(finFraction);
    if (exposant.empty()) return sConcatene({signe, entiere.empty() ? u"0" : entiere, bPoint ? u"." : u"", fraction});
    if (exposant[0] != u'e' && exposant[0] != u'E') return std::nullopt;
    exposant.remove_prefix(1);
    const bool bExposantNegatif = exposant.starts_with(u'-');
    if (bExposantNegatif || exposant.starts_with(u'+')) exposant.remove_prefix(1);
    if (exposant.empty() || nPasseChiffres(exposant, 0) != exposant.size()) return std::nullopt;
    exposant = SansCaractereDebut(exposant, u'0');
    size_t decalage = 0;
    for (const char16_t c : exposant) {
        decalage = decalage * 10 + static_cast<size_t>(c - u'0');
        // Tested after each digit, so a long exponent can neither overflow the count nor ask for a
        // huge row of zeros.
        if (decalage > kChiffresPlatsMax) return std::nullopt;
    }

    // The digits with the point after the integer ones, then the point moved by the exponent, with zeros where it
    // passes the ends.
    std::u16string chiffres = sConcatene({entiere, fraction});
    size_t point = entiere.size();
    if (!bExposantNegatif) {
        point += decalage;
        // "1.5e3" has the digits "15" and its point moves from 1 to 4, so the row grows to "1500".
        chiffres.resize(std::max(chiffres.size(), point), u'0');
    } else if (decalage > point) {
        // "1.5e-09" has its point at 1 and must move 9 places: 8 zeros go in front, which gives
        // "0.0000000015".
        chiffres.insert(0, decalage - point, u'0');
        point = 0;
    } else {
        point -= decalage;
    }
    return sCompose(signe, Texte(chiffres).substr(0, point), Texte(chiffres).substr(point));
}

bool bEstTexteZero(Texte nombre) {
    return nombre.empty() || nombre == u"0" || nombre == u"0.";
}

bool bEstNegatif(Texte nombre) {
    return nombre.starts_with(u'-');
}

size_t nCompteChiffresAvant(Texte nombre) {
    return nombre.empty() ? 1 : Decompose(nombre).entiere.size();
}

size_t nCompteDecimales(Texte nombre) {
    return Decompose(nombre).fraction.size();
}

std::u16string MultipliePar100(Texte nombre) {
    constexpr size_t kRangs = 2;
    const auto [signe, entiere, fraction] = Decompose(nombre);
    std::u16string chiffres = sConcatene({entiere, fraction});
    const size_t point = entiere.size() + kRangs;
    // "1.5" has the digits "15" and the new point at 3, so one zero is added and the result is
    // "150".
    chiffres.resize(std::max(chiffres.size(), point), u'0');
    return sCompose(signe, Texte(chiffres).substr(0, point), Texte(chiffres).substr(point));
}

std::u16string DivisePar100000000(Texte nombre) {
    constexpr size_t kRangs = 8;
    const auto [signe, entiere, fraction] = Decompose(nombre);
    // With eight zeros in front, the new point falls at the old count of integer digits:
    // "150000000" is cut after nine characters into "000000001" and "50000000", which gives "1.5".
    const std::u16string chiffres = sConcatene({std::u16string(kRangs, u'0'), entiere, fraction});
    const size_t point = entiere.size();
    return sCompose(signe, Texte(chiffres).substr(0, point), SansCaractereFin(Texte(chiffres).substr(point), u'0'));
}

}  // namespace zo
