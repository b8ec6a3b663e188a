// document/fields/date_picture.cpp: the tokens of a date picture.
#include "document/fields/date_picture.h"

#include <algorithm>

#include "document/fields/picture_quotes.h"
#include "platform/unicode.h"
#include "runtime/text/format.h"
#include "runtime/text/host_string.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

enum class EPartie {
    Annee,
    AnneeDuSiecle,
    Mois,
    Jour,
    Heure,
    HeureDuCadran,
    Minute,
    Seconde,
    NomMois,
    NomJour,
    DemiJournee
};
using enum EPartie;

struct STJeton {
    std::u16string_view texte;
    EPartie partie;
};

/// The first that matches holds. A number has at least as many digits as its token has letters, and a name is
/// abbreviated by a token of three.
constexpr STJeton kJetons[] = {
    {u"YYYY", Annee},       {u"yyyy", Annee},      {u"YY", AnneeDuSiecle},  {u"yy", AnneeDuSiecle},
    {u"SS", Seconde},       {u"ss", Seconde},      {u"S", Seconde},         {u"s", Seconde},
    {u"MMMM", NomMois},     {u"MMM", NomMois},     {u"MM", Mois},           {u"M", Mois},
    {u"mm", Minute},        {u"m", Minute},        {u"HH", Heure},          {u"H", Heure},
    {u"hh", HeureDuCadran}, {u"h", HeureDuCadran}, {u"DDDD", NomJour},      {u"dddd", NomJour},
    {u"DDD", NomJour},      {u"ddd", NomJour},     {u"DD", Jour},           {u"dd", Jour},
    {u"D", Jour},           {u"d", Jour},          {u"AM/PM", DemiJournee}, {u"am/pm", DemiJournee},
};

/// How the tokens of other calendars and eras begin, which the picture may not use.
constexpr std::u16string_view kLettresRefusees = u"\u0E27\u0E21\u0E19\u0E17\u0E14RrOnIGgEeA";
/// The same, of tokens whose first letter alone is text: U+0E1B, for one, is a token only as a pair.
constexpr std::u16string_view kJetonsRefuses[] = {u"\u0E1B\u0E1B", u"pm/am", u"P/A", u"p/a",
                                                  u"BB",           u"bb",    u"aaa", u"a/p"};

int32_t nValeur(EPartie partie, const STDateHeure& moment) {
    switch (partie) {
        case Annee: return moment.annee;
        case AnneeDuSiecle: return moment.annee % 100;
        case Mois: return moment.mois;
        case Jour: return moment.jour;
        case Heure: return moment.nHeure();
        // The clock's usual reading, rather than one that shows midnight as 0 and calls noon morning.
        case HeureDuCadran: return (moment.nHeure() + 11) % 12 + 1;
        case Minute: return moment.nMinute();
        default: return moment.nSeconde();
    }
}

CXString sNom(const STJeton& jeton, const STDateHeure& moment, IFormateurLangue& langue, ECasseLangue casse) {
    const bool bAbrege = jeton.texte.size() == 3;
    if (jeton.partie == NomMois) return sTexteHote(langue.sGetNomMois(moment.mois, bAbrege, casse));
    if (jeton.partie == NomJour) return sTexteHote(langue.sGetNomJour(moment.nJourSemaine() + 1, bAbrege, casse));
    return sTexteHote(langue.sGetTexteDemiJournee(moment.nHeure() < 12, casse));  // From noon on, PM.
}

std::u16string_view Prend(std::u16string_view& texte, size_t longueur) {
    const std::u16string_view pris = texte.substr(0, longueur);
    texte.remove_prefix(pris.size());
    return pris;
}

}  // namespace

std::optional<STElementImageDate> LitElementImageDate(std::u16string_view& image, const STDateHeure& moment,
                                                      IFormateurLangue* langue, ECasseLangue casse) {
    if (image.front() == u'\'') {
        STElementImageDate litteral{{}, true};
        if (!bLitTexteCite(image, litteral.texte)) return std::nullopt;
        return litteral;
    }

    const auto bEnTete = [&](std::u16string_view jeton) { return image.starts_with(jeton); };
    const STJeton* jeton = std::ranges::find_if(kJetons, bEnTete, &STJeton::texte);
    if (jeton == std::end(kJetons)) {
        if (kLettresRefusees.find(image.front()) != image.npos || std::ranges::any_of(kJetonsRefuses, bEnTete))
            return std::nullopt;
        // A character of the text is taken whole: half of a pair alone would take no case.
        size_t longueur = 0;
        cLitPointCode(image, longueur);
        return STElementImageDate{std::u16string(Prend(image, longueur)), true};
    }

    const size_t lettres = Prend(image, jeton->texte.size()).size();
    if (jeton->partie < NomMois) return STElementImageDate{sFormate(u"%0*d", lettres, nValeur(jeton->partie, moment))};
    if (!langue) return std::nullopt;
    return STElementImageDate{std::u16string(sNom(*jeton, moment, *langue, casse))};
}

std::u16string ImageDateParDefaut(IFormateurLangue& langue, bool bDate, bool bHeure) {
    using enum EStyleDateHeure;
    const CXString motif = sTexteHote(langue.sGetMotifDateHeure(bDate ? Court : Aucun, bHeure ? Moyen : Aucun));
    std::u16string image;
    for (std::u16string_view reste = motif; !reste.empty();) {
        const char16_t c = reste.front();
        const auto nPrendSuite = [&](const char16_t* lettres) {
            return Prend(reste, reste.find_first_not_of(lettres)).size();
        };
        if (c == u'\'') {
            image += Prend(reste, std::min(reste.find(c, 1), reste.size()) + 1);
        } else if (c == u'E') {
            image += nPrendSuite(u"E") == 4 ? u"DDDD" : u"DDD";
        } else if (nPrendSuite(u"yY") > 0) {
            image += u"YYYY";
        } else if (nPrendSuite(u"a") > 0) {
            image += u"am/pm";
        } else {
            if (!bEstLettreASCII(c) || std::u16string_view(u"dHMhms").find(c) != reste.npos) image += c;
            reste.remove_prefix(1);
        }
    }
    return image;
}

}  // namespace zo
