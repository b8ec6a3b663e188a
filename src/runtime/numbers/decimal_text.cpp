// runtime/numbers/decimal_text.cpp: scaling by moving the point.
#include "runtime/numbers/decimal_text.h"

#include <algorithm>

#include "runtime/text/text_utils.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

struct STParties {
    Texte signe, entiere, fraction;
};

STParties Decompose(Texte nombre) {
    const size_t debut = bEstNegatif(nombre) ? 1 : 0;
    const size_t point = std::min(nombre.find(u'.'), nombre.size());
    return {nombre.substr(0, debut), nombre.substr(debut, point - debut),
            nombre.substr(std::min(point + 1, nombre.size()))};
}

std::u16string sCompose(Texte signe, Texte entiere, Texte fraction) {
    entiere = SansCaractereDebut(entiere, u'0');
    return sConcatene({signe, entiere.empty() ? u"0" : entiere, fraction.empty() ? u"" : u".", fraction});
}

}  // namespace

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
    chiffres.resize(std::max(chiffres.size(), point), u'0');
    return sCompose(signe, Texte(chiffres).substr(0, point), Texte(chiffres).substr(point));
}

std::u16string DivisePar100000000(Texte nombre) {
    constexpr size_t kRangs = 8;
    const auto [signe, entiere, fraction] = Decompose(nombre);
    const std::u16string chiffres = sConcatene({std::u16string(kRangs, u'0'), entiere, fraction});
    const size_t point = entiere.size();
    return sCompose(signe, Texte(chiffres).substr(0, point), SansCaractereFin(Texte(chiffres).substr(point), u'0'));
}

}  // namespace zo
