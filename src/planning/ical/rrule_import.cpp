// planning/ical/rrule_import.cpp: the pattern that an RRULE becomes.
#include "planning/ical/content_line.h"
#include "planning/ical/rrule_conversion.h"

namespace zo {
namespace {

struct STTextesMotif {
    std::string minutes, heures, joursMois, mois, joursSemaine;
    bool unJourSuffit = true;
};

std::string sTousLes(uint32_t pas) {
    return pas > 1 ? "*/" + std::to_string(pas) : "*";
}

/// What the frequency and the start say by themselves.
std::optional<STTextesMotif> TextesDeFrequence(const CRegleRRULE& rrule, const CDateICS& debut) {
    const auto bEst = [&](std::string_view frequence) { return bEstMotRRULE(rrule.frequence, frequence); };
    const uint32_t pas = rrule.intervalle;
    STTextesMotif textes;
    if (bEst("YEARLY") && pas <= 1) {
        textes.joursMois = std::to_string(debut.date.jour);
        textes.mois = std::to_string(debut.date.mois);
    } else if (bEst("MONTHLY")) {
        textes.joursMois = std::to_string(debut.date.jour);
        if (pas > 1) textes.mois = sTousLes(pas);
    } else if (bEst("WEEKLY") && pas <= 1) {
        if (rrule.jours.empty() && debut.date.bDateValide())
            textes.joursSemaine = std::to_string(nJourRRULE(debut.date.nJourSemaine()));
    } else if (bEst("DAILY")) {
        textes.joursSemaine = "*";
    } else if (bEst("HOURLY") && !debut.journeeEntiere) {
        textes.heures = sTousLes(pas);
        textes.joursSemaine = "*";
    } else if (bEst("MINUTELY") && !debut.journeeEntiere) {
        textes.minutes = sTousLes(pas);
        textes.heures = textes.joursSemaine = "*";
    } else if (bEst("")) {
        // A rule without a frequency is a pattern, which only the writer gives: its days of the month are its own,
        // as its other fields are, or it would repeat on every day of them once it is read back.
        textes.joursMois = rrule.joursMois;
    } else {
        return std::nullopt;
    }
    return textes;
}

/// A monthly rule keeps only its first weekday, and any rank there asks for the day of the month as well. So does a
/// rank in a rule without a frequency that has days of the month, which is a pattern that asks for both: the writer
/// ranks its weekdays then, and only then.
void AjouteJoursSemaine(STTextesMotif& textes, const CRegleRRULE& rrule) {
    const bool bMensuelle = bEstMotRRULE(rrule.frequence, "MONTHLY");
    const bool bRangDemandeLesDeux = bMensuelle || (bEstMotRRULE(rrule.frequence, "") && !rrule.joursMois.empty());
    for (const auto [rang, jour] : rrule.jours) {
        if (bRangDemandeLesDeux && rang != 0) textes.unJourSuffit = false;
        if (textes.joursSemaine.empty())
            textes.joursSemaine = std::to_string(jour);
        else if (!bMensuelle)
            textes.joursSemaine += ',' + std::to_string(jour);
    }
}

/// A date alone ends the repetition of an event of whole days with that day, at its last second, as the language's end
/// date does; a timed event's ends at the midnight that opens it.
void SetFin(CRegleRepetition& regle, const CRegleRRULE& rrule, const CDateICS& debut) {
    regle.modeFin = rrule.fin;
    if (rrule.fin == EFinRepetition::ApresNombre) regle.nbOccurrences = rrule.nombre;
    if (rrule.fin != EFinRepetition::JusquALaDate) return;
    regle.dateFin = rrule.jusqua.date;
    if (rrule.jusqua.journeeEntiere && debut.journeeEntiere) regle.dateFin = regle.dateFin.AvecHeure(kHeureFinJournee);
}

}  // namespace

Ref<CRepetition> pclRRULEVersRepetition(const CRegleRRULE& rrule, const CDateICS& debut) {
    if (!rrule.secondes.empty() || !rrule.joursAnnee.empty() || !rrule.semaines.empty() || !rrule.positions.empty())
        return nullptr;
    std::optional<STTextesMotif> textes = TextesDeFrequence(rrule, debut);
    if (!textes) return nullptr;
    if (textes->minutes.empty()) textes->minutes = rrule.minutes;
    if (textes->heures.empty()) textes->heures = rrule.heures;
    if (textes->mois.empty()) textes->mois = rrule.mois;
    AjouteJoursSemaine(*textes, rrule);

    Ref<CRepetition> repetition = Cree<CRepetition>();
    CRegleRepetition& regle = repetition->Regle();
    regle.genre = EGenreRepetition::Motif;
    regle.minutes = sDepuisUTF8(textes->minutes);
    regle.heures = sDepuisUTF8(textes->heures);
    regle.joursMois = sDepuisUTF8(textes->joursMois);
    regle.joursSemaine = sDepuisUTF8(textes->joursSemaine);
    regle.mois = sDepuisUTF8(textes->mois);
    regle.unJourSuffit = textes->unJourSuffit;
    SetFin(regle, rrule, debut);
    regle.bCompileMotif(nullptr);  // Texts that do not compile give a rule that never recurs.
    return repetition;
}

}  // namespace zo
