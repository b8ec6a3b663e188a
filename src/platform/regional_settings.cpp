// platform/regional_settings.cpp: translates a POSIX locale, without making it the process's.
#include "platform/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/unicode.h"

namespace zo {
namespace {

/// An item of the calling thread's locale.
std::u16string sTexte(nl_item item) {
    const char* octets = nl_langinfo(item);
    std::wstring large(std::strlen(octets), L'\0');
    const size_t longueur = std::mbstowcs(large.data(), octets, large.size());
    std::u16string texte;
    if (longueur <= large.size())
        for (size_t i = 0; i < longueur; ++i) AjoutePointCode(texte, static_cast<char32_t>(large[i]));
    return texte;
}

int nNombre(nl_item item, int max) {
    return std::clamp<int>(*nl_langinfo(item), 0, max);
}

std::u16string sDecimal(int n) {
    const std::string chiffres = std::to_string(n);
    return {chiffres.begin(), chiffres.end()};
}

/// From the conversions of `strftime` to a picture such as "dd/MM/yyyy".
std::u16string sImage(nl_item item) {
    constexpr std::pair<char16_t, std::u16string_view> kConversions[] = {
        {u'd', u"dd"},       {u'e', u"d"},           {u'm', u"MM"},       {u'b', u"MMM"},        {u'B', u"MMMM"},
        {u'y', u"yy"},       {u'Y', u"yyyy"},        {u'H', u"HH"},       {u'k', u"H"},          {u'I', u"hh"},
        {u'l', u"h"},        {u'M', u"mm"},          {u'S', u"ss"},       {u'p', u"tt"},         {u'R', u"HH:mm"},
        {u'T', u"HH:mm:ss"}, {u'r', u"hh:mm:ss tt"}, {u'D', u"MM/dd/yy"}, {u'F', u"yyyy-MM-dd"},
    };
    std::u16string image;
    bool bConversion = false;
    for (const char16_t c : sTexte(item)) {
        if (!bConversion) {
            bConversion = c == u'%';
            if (!bConversion) image += c;
        } else if (std::u16string_view(u"-_0EO").find(c) == std::u16string_view::npos) {
            bConversion = false;
            for (const auto& [lettre, traduction] : kConversions)
                if (lettre == c) image += traduction;
        }
    }
    return image;
}

int nOrdreMonnaie() {
    return (nNombre(P_CS_PRECEDES, 1) ? 0 : 1) + 2 * nNombre(P_SEP_BY_SPACE, 1);
}

int nOrdreMonnaieNegatif() {
    // By whether the symbol precedes, whether a space parts it from the number, and the position of the sign.
    constexpr int kOrdres[2][2][5] = {{{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}}, {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}}};
    return kOrdres[nNombre(N_CS_PRECEDES, 1)][nNombre(N_SEP_BY_SPACE, 1)][nNombre(N_SIGN_POSN, 4)];
}

ParametresRegionaux ParametresDuThread() {
    constexpr int kDecimales = 2, kDecimalesMax = 9;
    if (sTexte(CURRENCY_SYMBOL).empty()) return {};
    return {sDecimal(nNombre(FRAC_DIGITS, kDecimalesMax)),
            sDecimal(nOrdreMonnaie()),
            sDecimal(kDecimales),
            sTexte(CURRENCY_SYMBOL),
            sTexte(RADIXCHAR),
            sImage(D_FMT),
            sTexte(THOUSEP),
            sImage(T_FMT),
            sDecimal(nOrdreMonnaieNegatif())};
}

/// Makes a locale the calling thread's for the scope, and frees it. However the scope ends, running out of memory
/// included, the thread gets back the locale that it had: it is the host's thread, and its locale is the host's.
class CLocaleDuThread {
public:
    explicit CLocaleDuThread(locale_t locale) : m_locale(locale), m_precedente(uselocale(locale)) {}
    CLocaleDuThread(const CLocaleDuThread&) = delete;
    CLocaleDuThread& operator=(const CLocaleDuThread&) = delete;
    ~CLocaleDuThread() {
        uselocale(m_precedente);
        freelocale(m_locale);
    }

private:
    locale_t m_locale, m_precedente;
};

std::mutex gSection;

ParametresRegionaux& ParametresUtilisateur() {
    static ParametresRegionaux parametres = LitParametresRegionaux("");
    return parametres;
}

}  // namespace

ParametresRegionaux LitParametresRegionaux(const char* locale) {
    const locale_t choisie = newlocale(LC_ALL_MASK, locale, nullptr);
    if (!choisie) return {};
    const CLocaleDuThread portee(choisie);
    return ParametresDuThread();
}

std::u16string ChargeInfosLocale(ECleRegionale cle, std::u16string_view defaut) {
    const std::lock_guard section(gSection);
    return ParametresUtilisateur()[static_cast<size_t>(cle)].value_or(std::u16string(defaut));
}

CParametresRegionauxFixes::CParametresRegionauxFixes(
    std::initializer_list<std::pair<ECleRegionale, std::u16string_view>> valeurs) {
    for (const auto& [cle, valeur] : valeurs) m_precedents[static_cast<size_t>(cle)] = valeur;
    const std::lock_guard section(gSection);
    m_precedents.swap(ParametresUtilisateur());
}

CParametresRegionauxFixes::~CParametresRegionauxFixes() {
    const std::lock_guard section(gSection);
    m_precedents.swap(ParametresUtilisateur());
}

}  // namespace zo
