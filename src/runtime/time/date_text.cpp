// runtime/time/date_text.cpp: the two texts of a date and time: plain digits, and ISO 8601.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "abi/value_types.h"
#include "runtime/time/date_time.h"

namespace zo {
namespace {

using Texte = std::u16string_view;

// Reads and writes dates as runs of digits and as ISO 8601 text. Both readers end in nLitChiffres,
// but they differ in strictness: the plain one answers an error code for a bad field, while the
// ISO one takes what it finds and leaves each value to the setters. ISO parsing works by consuming
// a view from the front, so the order of the calls decides which field each one gets. Writing goes
// through EcritChiffres, which fills a width chosen by its caller.
constexpr size_t kChiffresHeure = 6, kChiffresFraction = 3;
// Nine digits are the most that fit an int32_t whatever they are.
constexpr size_t kChiffresEntierMax = 9;

template <class Car>
size_t nChiffresEnTete(std::basic_string_view<Car> texte) {
    return std::ranges::find_if(texte, [](Car c) { return c < '0' || c > '9'; }) - texte.begin();
}

// Reads up to n digits and stops at the first other character. A field cut short by the end of the
// text counts as 0, unless bComplete pads it on the right: "5" over three places gives 500.
// Padding goes by the characters present, not the digits, so "12x" gives 12.
template <class Car>
int32_t nLitChiffres(std::basic_string_view<Car> texte, size_t position, size_t n, bool bComplete = false) {
    if (position > texte.size()) return 0;
    const auto champ = texte.substr(position, n);
    if (champ.size() < n && !bComplete) return 0;
    uint32_t valeur = 0;
    for (const Car c : champ.substr(0, nChiffresEnTete(champ))) valeur = valeur * 10 + (c - '0');
    // The test for zero also bounds the loop when n is huge: each step adds a factor of two, so
    // the value wraps to 0 within 32 steps.
    for (size_t i = champ.size(); i < n && valeur != 0; ++i) valeur *= 10;
    return static_cast<int32_t>(valeur);
}

// Accepts HH, HHMM or HHMMSS, then up to three digits of fraction; an empty text is midnight.
// "1430" gives 14:30:00, "143" is refused for its odd length, and "1430005" ends in 500 ms. The
// fields are set on a local value first, so a refused time leaves the caller's date as it was.
template <class Car>
int32_t nLitHeure(STDateHeure& date, std::basic_string_view<Car> texte) {
    texte = texte.substr(0, kChiffresHeure + kChiffresFraction);
    const auto chiffres = texte.substr(0, nChiffresEnTete(texte));
    const size_t exiges = std::min(texte.size(), kChiffresHeure);
    if (exiges % 2 != 0 || chiffres.size() < exiges) return resultat_valeur::kHeureInvalide;

    STDateHeure lue;
    if (!lue.bSetHeure(nLitChiffres(chiffres, 0, 2)) || !lue.bSetMinute(nLitChiffres(chiffres, 2, 2)) ||
        !lue.bSetSeconde(nLitChiffres(chiffres, 4, 2)))
        return resultat_valeur::kHeureInvalide;
    date.millisecondes = lue.millisecondes + nLitChiffres(chiffres, kChiffresHeure, kChiffresFraction, true);
    return 0;
}

template <class Car>
int32_t nLitDate(STDateHeure& date, std::basic_string_view<Car> texte) {
    // The old time is dropped even when the date is then refused.
    date.millisecondes = 0;
    uint32_t mot;
    if (nChiffresEnTete(texte) < STDateHeure::kChiffresDate ||
        !bCompacteDate(mot, nLitChiffres(texte, 0, 4), nLitChiffres(texte, 4, 2), nLitChiffres(texte, 6, 2)))
        return resultat_valeur::kDateInvalide;
    // The date is stored before the time is read, so it stays in place when nLitHeure answers an
    // error.
    date = STDateHeure::DepuisMots(mot, 0);
    return nLitHeure(date, texte.substr(STDateHeure::kChiffresDate));
}

/// Takes what precedes the separator, and the separator, off the front of a text; all of it when there is none.
Texte PrendJusqua(Texte& texte, char16_t separateur) {
    const Texte champ = texte.substr(0, texte.find(separateur));
    // With no separator the size plus one would pass the end, hence the bound; the text is then
    // left empty, and later calls read 0 from it.
    texte.remove_prefix(std::min(champ.size() + 1, texte.size()));
    return champ;
}

// Skips leading blanks and reads at most nine digits, ignoring what follows them in the field. An
// empty or blank field gives 0.
int32_t nPrendNombre(Texte& texte, char16_t separateur) {
    Texte champ = PrendJusqua(texte, separateur);
    champ.remove_prefix(std::min(champ.find_first_not_of(u" \t\r\n"), champ.size()));
    return nLitChiffres(champ, 0, std::min(champ.size(), kChiffresEntierMax));
}

/// Takes the zone off the end of a time, and answers its bias in milliseconds.
int64_t nPrendZone(Texte& heure) {
    const size_t signe = heure.find_first_of(u"+-");
    if (signe == Texte::npos) {
        if (heure.ends_with(u'Z')) heure.remove_suffix(1);
        return 0;
    }
    // The bias is what must be added to local time to reach UTC, so its sign is the reverse of the
    // text's: "+02:00" gives minus two hours.
    const int64_t sens = heure[signe] == u'+' ? -1 : 1;
    // The zone must be taken before the next line cuts it off the time.
    Texte zone = heure.substr(signe + 1);
    heure = heure.substr(0, signe);

    // The basic form "+0200" is read as hours and minutes too; cut at ":" alone, it would be 200 hours.
    const bool bSansSeparateur = nChiffresEnTete(zone) == 4;
    const int64_t heures = bSansSeparateur ? nLitChiffres(zone, 0, 2) : nPrendNombre(zone, u':');
    const int64_t minutes = bSansSeparateur ? nLitChiffres(zone, 2, 2) : nPrendNombre(zone, u':');
    return sens * (heures * kMsParHeure + minutes * kMsParMinute);
}

/// At least `largeur` digits, as "%0*d" writes them: a field that a setter refused, such as the year 12345, is written
/// whole rather than as another date.
void AjouteChiffres(std::u16string& texte, Texte prefixe, size_t largeur, uint32_t valeur) {
    // Zero still takes one digit, so the count starts at 1.
    size_t chiffres = 1;
    for (uint32_t reste = valeur / 10; reste != 0; reste /= 10) ++chiffres;
    largeur = std::max(largeur, chiffres);
    texte.append(prefixe).append(largeur, u'0');
    EcritChiffres(std::span(texte).last(largeur), valeur);
}

void AjouteZone(std::u16string& texte, const STDateHeureISO& iso) {
    const int32_t heures = iso.biaisHeures >= -12 && iso.biaisHeures <= 12 ? iso.biaisHeures : 0;
    const int32_t minutes = iso.biaisMinutes >= -59 && iso.biaisMinutes <= 59 ? iso.biaisMinutes : 0;
    if (iso.dateSeule || (heures == 0 && minutes == 0)) {
        texte += u'Z';
        return;
    }
    // The stored bias runs against the written sign, as in nPrendZone: -2 hours is written
    // "+02:00".
    AjouteChiffres(texte, heures < 0 || minutes < 0 ? u"+" : u"-", 2, std::abs(heures));
    AjouteChiffres(texte, u":", 2, std::abs(minutes));
}

}  // namespace

int32_t nSubstringEnEntier(std::u16string_view texte, size_t position, size_t n, bool bComplete) {
    return nLitChiffres(texte, position, n, bComplete);
}

int32_t nSubstringAEnEntier(std::string_view texte, size_t position, size_t n, bool bComplete) {
    return nLitChiffres(texte, position, n, bComplete);
}

// Fills the whole span from the right, with zeros in front. Digits that do not fit are lost: 12345
// over four places gives "2345", so a caller that must keep them sizes the span first.
void EcritChiffres(std::span<char16_t> chiffres, uint32_t valeur) {
    for (size_t i = chiffres.size(); i-- > 0; valeur /= 10) chiffres[i] = static_cast<char16_t>(u'0' + valeur % 10);
}

// Every field has a fixed place, 17 digits in all before the final zero: 5 March 2024 at
// 09:07:03.042 gives "20240305090703042". A month stored as 255 would show only "55".
void STDateHeure::FormateChiffres(std::span<char16_t, kNombreChiffres + 1> tampon) const {
    const std::pair<size_t, int32_t> champs[] = {{4, annee},     {2, mois},       {2, jour},           {2, nHeure()},
                                                 {2, nMinute()}, {2, nSeconde()}, {3, nMilliseconde()}};
    size_t position = 0;
    for (const auto& [largeur, valeur] : champs) {
        EcritChiffres(tampon.subspan(position, largeur), valeur);
        position += largeur;
    }
    tampon.back() = 0;
}

std::u16string STDateHeure::VersTexte() const {
    char16_t chiffres[kNombreChiffres + 1];
    FormateChiffres(chiffres);
    // The string is built up to the zero that FormateChiffres puts last.
    return chiffres;
}

// Unlike VersTexte, widens a field that outgrows its place, so a month stored as 255 is written
// whole and the digits after it shift.
std::u16string STDateHeure::VersTexteComplet() const {
    const std::pair<size_t, int32_t> champs[] = {{4, annee},     {2, mois},       {2, jour},           {2, nHeure()},
                                                 {2, nMinute()}, {2, nSeconde()}, {3, nMilliseconde()}};
    std::u16string texte;
    for (const auto& [largeur, valeur] : champs) {
        size_t chiffres = 1;
        for (int32_t reste = valeur / 10; reste > 0; reste /= 10) ++chiffres;
        const size_t debut = texte.size();
        texte.resize(debut + std::max(largeur, chiffres));
        // The span is made after the resize, which may move the characters.
        EcritChiffres(std::span(texte).subspan(debut), valeur);
    }
    return texte;
}

int32_t STDateHeure::nDepuisTexteDate(std::string_view texte) {
    return nLitDate(*this, texte);
}

int32_t STDateHeure::nDepuisTexteDate(std::u16string_view texte) {
    return nLitDate(*this, texte);
}

// Only the time changes; the date is kept.
int32_t STDateHeure::nDepuisTexteHeure(std::string_view texte) {
    return nLitHeure(*this, texte);
}

int32_t STDateHeure::nDepuisTexteHeure(std::u16string_view texte) {
    return nLitHeure(*this, texte);
}

// For "2024-03-01T00:30:00.25+02:00", the day is cut at the T, the zone taken off the end, and the
// clock cut at the point, which leaves "25" as the fraction. The result is 29 February 2024,
// 22:30:00.250, in UTC.
int32_t STDateHeure::nDepuisISO8601(STDateHeureISO& sortie, std::u16string_view texte) {
    Texte jour = PrendJusqua(texte, u'T');
    // The zone goes before the cut at the point, since it follows the fraction. It is sought after
    // the T only, where the hyphens of the date cannot pass for its sign.
    const int64_t biais = nPrendZone(texte);
    Texte horloge = PrendJusqua(texte, u'.');

    sortie = {.dateSeule = horloge.empty()};
    STDateHeure& date = sortie.date;
    date.bSetAnnee(nPrendNombre(jour, u'-'));
    date.bSetMois(nPrendNombre(jour, u'-'));
    // The day comes last so that bSetJour can clamp it to a known month: "2023-02-31" becomes 28
    // February.
    date.bSetJour(nPrendNombre(jour, u'-'));
    if (!sortie.dateSeule) {
        date.bSetHeure(nPrendNombre(horloge, u':'));
        date.bSetMinute(nPrendNombre(horloge, u':'));
        date.bSetSeconde(nPrendNombre(horloge, u':'));
        // Padding makes ".5" 500 ms, and digits past the third are dropped.
        date.bSetMilliseconde(nLitChiffres(texte, 0, kChiffresFraction, true));
    }
    // A date that cannot move, such as one with month 13, keeps its time as read.
    date.bAjouteMillisecondes(biais);
    return 0;
}

// Writes the fields as they stand, without applying the bias to them; the zone is only appended. A
// date alone still ends in "Z", as in "2024-03-05Z".
int32_t STDateHeure::nVersISO8601(const STDateHeureISO& iso, std::u16string& sortie) {
    const STDateHeure& date = iso.date;
    sortie.clear();
    AjouteChiffres(sortie, u"", 4, date.annee);
    AjouteChiffres(sortie, u"-", 2, date.mois);
    AjouteChiffres(sortie, u"-", 2, date.jour);
    if (!iso.dateSeule) {
        AjouteChiffres(sortie, u"T", 2, date.nHeure());
        AjouteChiffres(sortie, u":", 2, date.nMinute());
        AjouteChiffres(sortie, u":", 2, date.nSeconde());
        AjouteChiffres(sortie, u".", 3, date.nMilliseconde());
    }
    AjouteZone(sortie, iso);
    return 0;
}

}  // namespace zo
