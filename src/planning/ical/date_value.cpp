// planning/ical/date_value.cpp: reading and writing the dates of iCalendar, and reading its durations.
#include "planning/ical/date_value.h"

#include <algorithm>

#include "platform/unicode.h"
#include "runtime/text/number_text.h"
#include "runtime/text/text_utils.h"

namespace zo {
namespace {

constexpr size_t kChiffresHeure = 6;
/// More than any calendar writes, and never an overflow.
constexpr size_t kChiffresDureeMax = 9;

/// The number in `longueur` characters at `position`; 0 unless it is from 1 to `maximum`.
int32_t nLitPartie(std::string_view texte, size_t position, size_t longueur, int32_t maximum) {
    const std::string_view partie = position < texte.size() ? texte.substr(position, longueur) : "";
    int32_t n = 0;
    // Digits alone, as nearly every calendar has them, are read here: a calendar holds so many dates.
    if (std::ranges::all_of(partie, bEstChiffreASCII<char>)) {
        for (const char chiffre : partie) n = n * 10 + (chiffre - '0');
    } else {
        n = nTexteVersEntier(partie);
    }
    return n > 0 && n <= maximum ? n : 0;
}

}  // namespace

bool bAnalyseDateICS(CDateICS& valeur, std::string_view texte, STDateHeure* utc) {
    // The letters of a date are read in either case, as the "Z" of UTC and those of a duration are: a time of day
    // after a lower-case "t" is no whole day.
    const size_t separateur = texte.find_first_of("Tt");
    valeur.journeeEntiere = separateur == std::string_view::npos;
    const std::string_view date = texte.substr(0, separateur);
    const std::string_view heure = valeur.journeeEntiere ? std::string_view() : texte.substr(separateur + 1);

    const int32_t annee = nLitPartie(date, 0, 4, kAnneeMax), mois = nLitPartie(date, 4, 2, 12);
    const int32_t jour = nLitPartie(date, 6, 2, mois ? nJoursDansMois(mois, annee) : 31);
    valeur.date = STDateHeure::De(annee, mois, jour, nLitPartie(heure, 0, 2, 23), nLitPartie(heure, 2, 2, 59),
                                  nLitPartie(heure, 4, 2, 59));
    if (utc) *utc = {};
    // A date that does not exist, or a moment that the zone's rules cannot place, stays as it is written.
    if (STDateHeure locale = valeur.date; !heure.empty() && cMajusculeASCII(heure.back()) == 'Z' &&
                                          locale.bDateValide() && locale.bVersHeureLocale() && locale.bDateValide()) {
        if (utc) *utc = valeur.date;
        valeur.date = locale;
    }
    return valeur.date.bDateValide();
}

std::optional<STDureeICS> LitDureeICS(std::string_view texte) {
    texte = SansBlancs(texte);
    if (texte.starts_with('+')) texte.remove_prefix(1);
    if (texte.empty() || cMajusculeASCII(texte.front()) != 'P') return std::nullopt;
    texte.remove_prefix(1);
    STDureeICS duree;
    bool bHeure = false, bPartie = false;
    while (!texte.empty()) {
        if (!bHeure && cMajusculeASCII(texte.front()) == 'T') {
            bHeure = true;
            texte.remove_prefix(1);
            continue;
        }
        const size_t nChiffres =
            static_cast<size_t>(std::ranges::find_if_not(texte, bEstChiffreASCII<char>) - texte.begin());
        if (nChiffres == 0 || nChiffres > kChiffresDureeMax || nChiffres == texte.size()) return std::nullopt;
        int64_t n = 0;
        for (const char chiffre : texte.substr(0, nChiffres)) n = n * 10 + (chiffre - '0');
        const char unite = cMajusculeASCII(texte[nChiffres]);
        texte.remove_prefix(nChiffres + 1);
        if (!bHeure && unite == 'W')
            duree.jours += 7 * n;
        else if (!bHeure && unite == 'D')
            duree.jours += n;
        else if (bHeure && unite == 'H')
            duree.millisecondes += n * kMsParHeure;
        else if (bHeure && unite == 'M')
            duree.millisecondes += n * kMsParMinute;
        else if (bHeure && unite == 'S')
            duree.millisecondes += n * kMsParSeconde;
        else
            return std::nullopt;
        // Each part is below ten digits, so the sum is checked before it can overflow.
        if (duree.jours * kMsParJour + duree.millisecondes > kJoursCalendrierICS * kMsParJour) return std::nullopt;
        bPartie = true;
    }
    if (!bPartie) return std::nullopt;
    return duree;
}

std::u16string FormateDateICS(CDateICS valeur, bool bAjouteUnJour) {
    if (!valeur.date.bDateValide()) return {};
    if (valeur.journeeEntiere && bAjouteUnJour) valeur.date.bAjouteJours(1);
    // A time of day past the end of its day, which the host may give, is that moment of a later day: "T24" is no time
    // that a calendar holds, and would be read back as the midnight that opens the first day. Past the calendar's last
    // day it is that day's last second, where the reader ends what would run past it: without its line, or as an
    // UNTIL that cannot be written, the moment would be lost.
    if (!valeur.journeeEntiere && valeur.date.millisecondes >= uint32_t{kMsParJour} &&
        !valeur.date.bAjouteMillisecondes(0))
        valeur.date.millisecondes = kMsParJour - kMsParSeconde;
    std::u16string texte = valeur.date.VersTexte();
    texte.resize(valeur.journeeEntiere ? STDateHeure::kChiffresDate : STDateHeure::kChiffresDate + kChiffresHeure);
    if (!valeur.journeeEntiere) texte.insert(STDateHeure::kChiffresDate, 1, u'T');
    return texte;
}

}  // namespace zo
