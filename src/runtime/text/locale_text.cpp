// runtime/text/locale_text.cpp: comparing and mapping human text through the host's locale service.
#include "runtime/text/locale_text.h"

#include <algorithm>
#include <new>

#include "platform/unicode.h"
#include "runtime/host_services.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

const IServiceLocale& Service() {
    return *ServicesHote().locale;
}

/// The service's answer to a comparison or a mapping. A shortage that it tells is thrown here, inside the library, so
/// that it reaches the caller as one; the service throws nothing.
int32_t nRecu(int32_t reponse) {
    if (reponse == kLocaleManqueMemoire) throw std::bad_alloc();
    return reponse;
}

template <class Texte>
int32_t nLongueur(const Texte& texte) {
    return static_cast<int32_t>(texte.size());
}

uint32_t nLocaleDeMappage(uint32_t drapeaux) {
    return drapeaux & kSelonLocaleHote ? Service().nGetLocale() : kLocaleFrancais;
}

template <class Car, class Comparaison>
int32_t nCompareUnParUn(std::basic_string_view<Car> a, std::basic_string_view<Car> b, Comparaison nComparePaire) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        if (const int32_t ordre = nComparePaire(&a[i], &b[i])) return ordre;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

template <class Car, class Operation>
std::basic_string<Car> sMappe(Operation operation, uint32_t drapeaux, std::basic_string_view<Car> texte) {
    const auto nMappeDans = [&](std::basic_string<Car>& sortie) {
        return nRecu((Service().*operation)(nLocaleDeMappage(drapeaux), drapeaux & ~kSelonLocaleHote, texte.data(),
                                            nLongueur(texte), sortie.data(), nLongueur(sortie)));
    };
    // A mapping seldom lengthens a text, so it is only measured when the first try gives nothing.
    std::basic_string<Car> sortie(texte.size(), Car{});
    sortie.resize(nMappeDans(sortie));
    if (sortie.empty()) {
        sortie.resize(nMappeDans(sortie));
        nMappeDans(sortie);
    }
    return sortie;
}

}  // namespace

uint32_t nPageCodeHote() {
    return Service().nGetPageCode();
}

int32_t nConvertitViaHote(std::u16string_view a, std::u16string_view b, uint32_t drapeaux) {
    if (drapeaux & kSelonLocaleHote) {
        return nRecu(Service().nCompare(drapeaux & ~kSelonLocaleHote, a.data(), nLongueur(a), b.data(), nLongueur(b)));
    }
    return nRecu(
        Service().nCompareLocale(kLocaleUtilisateur, drapeaux, a.data(), nLongueur(a), b.data(), nLongueur(b)));
}

bool bEgalSansCasseNiAccents(std::u16string_view a, std::u16string_view b) {
    return a == b || (!a.empty() && !b.empty() && nConvertitViaHote(a, b, kCompareSouple) == 0);
}

bool bEgalSansCasseSeule(std::u16string_view a, std::u16string_view b, uint32_t drapeaux) {
    // The comparison without case, not texts mapped to capitals: those would make a dotless i the letter i, and keep an
    // accent composed with its letter apart from the same accent written after it.
    return a == b || nConvertitViaHote(a, b, kCompareSansCasse | (drapeaux & kSelonLocaleHote)) == 0;
}

bool bMemesMajuscules(std::u16string_view a, std::u16string_view b) {
    // The mapping gives one character for one, so texts of different lengths never map alike.
    return a == b || (a.size() == b.size() && sMappeTexte(kMappeMajuscules, a) == sMappeTexte(kMappeMajuscules, b));
}

int32_t nCompareSansBlancs(std::u16string_view a, std::u16string_view b, EComparaisonBlancs mode) {
    a = SansCaractereDebut(a, u' ');
    b = SansCaractereDebut(b, u' ');
    if (mode == EComparaisonBlancs::Debut) a = a.substr(0, b.size());
    return nCompareUnParUn(SansBlancs(a), SansBlancs(b), [](const char16_t* x, const char16_t* y) {
        return nRecu(Service().nCompareLocale(kLocaleUtilisateur, kCompareSouple, x, 1, y, 1));
    });
}

int32_t nCompareTexteSansBlancs(std::string_view a, std::string_view b) {
    return nCompareUnParUn(SansBlancs(a), SansBlancs(b), [](const char* x, const char* y) {
        return nRecu(Service().piGetCollation()->nCompareLocaleA(kLocaleFrancais, kCompareSouple, x, 1, y, 1));
    });
}

std::u16string sMappeTexte(uint32_t drapeaux, std::u16string_view texte) {
    return sMappe(&IServiceLocale::nMappe, drapeaux, texte);
}

std::string sMappeTexte(uint32_t drapeaux, std::string_view texte) {
    return sMappe(&IServiceLocale::nMappeA, drapeaux, texte);
}

int32_t nMappeTexteHote(uint32_t drapeaux, std::u16string_view texte, std::u16string& sortie) {
    sortie = sMappeTexte(drapeaux, texte);
    return nLongueur(sortie);
}

int32_t nMappeTexteHoteLocale(uint32_t drapeaux, std::string_view texte, std::string& sortie) {
    sortie = sMappeTexte(drapeaux, texte);
    return nLongueur(sortie);
}

bool bPasseEnRecherche(uint32_t drapeaux, char32_t c) {
    return (drapeaux & kMappeSansAccents) != 0 && bEstSigneSansChasse(c);
}

std::u16string sMappeRecherche(uint32_t drapeaux, std::u16string_view texte) {
    if (drapeaux == 0) return std::u16string(texte);
    std::u16string garde;
    garde.reserve(texte.size());
    for (size_t i = 0; i < texte.size();) {
        const size_t debut = i;
        if (!bPasseEnRecherche(drapeaux, cLitPointCode(texte, i))) garde.append(texte.substr(debut, i - debut));
    }
    return sMappeTexte(drapeaux, garde);
}

char16_t nMappeCaractereHote(uint32_t drapeaux, char16_t c) {
    return sMappeTexte(drapeaux, {&c, 1}).c_str()[0];
}

int32_t nMappeCaracteresHote(std::u16string& texte) {
    for (char16_t& c : texte) c = Service().cMajuscule(c);
    return nLongueur(texte);
}

bool bEstSeparateurMot(std::u16string_view caractere) {
    return caractere != u"%" && sMappeTexte(kMappeSansSeparateurs, caractere).empty();
}

bool bEstMotEntier(std::u16string_view texte, size_t debut, size_t fin) {
    const size_t avant = debut >= 2 && bEstSubstitutBas(texte[debut - 1]) && bEstSubstitutHaut(texte[debut - 2]);
    size_t apres = fin;
    if (fin < texte.size()) cLitPointCode(texte, apres);
    return (debut == 0 || bEstSeparateurMot(texte.substr(debut - 1 - avant, 1 + avant))) &&
           (fin == texte.size() || bEstSeparateurMot(texte.substr(fin, apres - fin)));
}

}  // namespace zo
