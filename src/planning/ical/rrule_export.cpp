// planning/ical/rrule_export.cpp: the RRULE that a recurrence rule becomes.
#include <algorithm>

#include "planning/ical/rrule_conversion.h"
#include "planning/time/working_hours.h"
#include "runtime/text/encoding.h"

namespace zo {
namespace {

/// By `EGenreRepetition`.
constexpr std::string_view kFrequences[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};

bool bEstNombre(std::string_view texte) {
    return !texte.empty() && std::ranges::all_of(texte, [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether a field is empty or a plain list, which is all that iCalendar allows.
bool bEstListeDeNombres(std::string_view texte) {
    return texte.empty() || std::ranges::all_of(DecoupeChamps(texte, ","), bEstNombre);
}

/// The week of the month of a day, as a rank of BYDAY counts it.
int32_t nRangDuJour(int32_t jour) {
    return (std::max(jour, 1) - 1) / kJoursParSemaine + 1;
}

/// Ranges, names and stars are spelled out.
std::vector<STJourRRULE> JoursDe(std::string_view texte) {
    std::vector<STJourRRULE> jours;
    for (const std::string_view element : DecoupeChamps(texte, ",")) {
        STAnalyseMotif analyse;
        if (!bAnalyseChampMotif(EChampMotif::JoursSemaine, sDepuisUTF8(element), analyse)) continue;
        for (uint32_t jour = STJourRRULE::kLundi; jour <= STJourRRULE::kDimanche; ++jour) {
            if (analyse.masque >> jour & 1) jours.push_back({.jour = jour});
        }
    }
    return jours;
}

/// For a pattern without days of the month. A daily rule is imported as a star, which its weekdays follow.
void ReconnaitJoursOuSemaines(CRegleRRULE& rrule, std::string_view joursSemaine) {
    const bool bQuotidienne = joursSemaine == "*" || joursSemaine.starts_with("*,");
    if (bQuotidienne) joursSemaine.remove_prefix(joursSemaine == "*" ? 1 : 2);
    if (!bEstListeDeNombres(joursSemaine) || !bEstListeDeNombres(rrule.mois)) return;
    rrule.jours = JoursDe(joursSemaine);
    if (bQuotidienne || !rrule.jours.empty()) rrule.frequence = bQuotidienne ? "DAILY" : "WEEKLY";
}

/// For a pattern with one day of the month, which must be the start's: the importer takes the day of a monthly or
/// yearly rule, and the month of a yearly one, from the start. Another day is written without a frequency.
void ReconnaitMoisOuAnnees(CRegleRRULE& rrule, bool bUnJourSuffit, const STDateHeure& debut) {
    const int32_t jour = nTexteVersEntier(rrule.joursMois);
    const bool bAnnuelle = bUnJourSuffit && rrule.mois == std::to_string(debut.mois);
    const std::string_view pas = rrule.mois.starts_with("*/") ? std::string_view(rrule.mois).substr(2) : "";
    // iCalendar intersects BYDAY and BYMONTHDAY, so a pattern that unites them leaves its day to the start.
    const bool bUnion = bUnJourSuffit && !rrule.jours.empty();
    if (jour == 0 || jour != debut.jour || (!bAnnuelle && rrule.jours.size() > 1)) return;
    if (!bEstNombre(pas) && !bEstListeDeNombres(rrule.mois)) return;
    if (!bUnJourSuffit && rrule.jours.empty()) return;

    rrule.frequence = bAnnuelle ? "YEARLY" : "MONTHLY";
    if (bEstNombre(pas)) {
        rrule.intervalle = static_cast<uint32_t>(nTexteVersEntier(pas));
        rrule.mois.clear();
    }
    if (bUnion) rrule.joursMois.clear();
    if (!bUnJourSuffit) rrule.jours.front().rang = nRangDuJour(jour);
}

/// A pattern without a frequency that asks for both its day of the month and its weekday ranks its weekdays, as a
/// monthly rule that asks for both does: the importer reads its days as either one otherwise, and "1-7" with Monday,
/// the first Monday of each month, would come back as every Monday and the first seven days. The rank is the week of
/// the first day that the pattern names.
void MarqueJoursEtJoursSemaine(CRegleRRULE& rrule, const CRegleRepetition& regle) {
    if (!rrule.frequence.empty() || regle.unJourSuffit || rrule.joursMois.empty()) return;
    const int32_t rang = nRangDuJour(nTexteVersEntier(rrule.joursMois));
    for (STJourRRULE& jour : rrule.jours) jour.rang = rang;
}

/// Gives a frequency to a pattern that the importer makes from one.
void ReconnaitFrequence(CRegleRRULE& rrule, const CRegleRepetition& regle, const STDateHeure& debut) {
    if (!bEstListeDeNombres(rrule.heures) || !bEstListeDeNombres(rrule.minutes)) return;
    const std::string joursSemaine = sVersUTF8(regle.joursSemaine);
    if (rrule.joursMois.empty() && regle.unJourSuffit)
        ReconnaitJoursOuSemaines(rrule, joursSemaine);
    else if (bEstNombre(rrule.joursMois) && bEstListeDeNombres(joursSemaine))
        ReconnaitMoisOuAnnees(rrule, regle.unJourSuffit, debut);
}

}  // namespace

void EcritRRULE(CRegleRRULE& rrule, const CRegleRepetition& regle, const CDateICS& debut) {
    rrule.Reinitialise();
    rrule.fin = regle.eFinSelonNombre();
    // A count has no sign in iCalendar. One below 0, which the host may give the rule, gives no occurrence, as 0 does.
    rrule.nombre = std::max(0, regle.nbOccurrences);
    // An UNTIL must have the form of DTSTART: with a time after a date alone, other calendars refuse the rule, and a
    // calendar that came with a date would be saved with another form of it.
    rrule.jusqua = {regle.dateFin, debut.journeeEntiere};
    rrule.joursMois = sVersUTF8(regle.joursMois);
    rrule.mois = sVersUTF8(regle.mois);
    rrule.heures = sVersUTF8(regle.heures);
    rrule.minutes = sVersUTF8(regle.minutes);
    rrule.jours = JoursDe(sVersUTF8(regle.joursSemaine));
    // A start that is no date gives no DTSTART line: the importer has none to take a day or a month from.
    if (regle.genre == EGenreRepetition::Motif) {
        ReconnaitFrequence(rrule, regle, debut.date.bDateValide() ? debut.date : STDateHeure());
        MarqueJoursEtJoursSemaine(rrule, regle);
    } else if (const auto genre = static_cast<size_t>(regle.genre); genre < std::size(kFrequences))
        rrule.frequence = kFrequences[genre];
}

}  // namespace zo
