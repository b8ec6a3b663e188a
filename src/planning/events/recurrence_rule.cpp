// planning/events/recurrence_rule.cpp: whether, how and until when an appointment repeats.
#include "planning/events/recurrence_rule.h"

#include "planning/time/working_hours.h"
#include "runtime/errors/error.h"

namespace zo {
namespace {

/// A period that lies this many steps from the first occurrence counts as having none.
constexpr int32_t kPasMax = 100'000;

template <class Masque>
bool bCompileChamp(EChampMotif champ, std::u16string_view texte, Masque& masque, CXError* erreur) {
    STAnalyseMotif analyse;
    if (!bAnalyseChampMotif(champ, texte, analyse)) {
        if (erreur) erreur->SetErreur(EErreur::MotifRepetitionInvalide, texte.substr(analyse.position));
        return false;
    }
    masque = static_cast<Masque>(analyse.masque);
    return true;
}

bool bAvance(const CRegleRepetition& regle, STDateHeurePlanning& moment) {
    switch (regle.genre) {
        case EGenreRepetition::Quotidienne: return moment.bAjouteJours(1);
        case EGenreRepetition::Hebdomadaire: return moment.bAjouteJours(kJoursParSemaine);
        case EGenreRepetition::Mensuelle: return moment.bAjouteMois(1);
        case EGenreRepetition::Annuelle: return moment.bAjouteAnnees(1);
        case EGenreRepetition::Motif: return regle.motif && regle.motif->bProchainMotif(moment);
    }
    return false;
}

}  // namespace

bool CRegleRepetition::bCompileMotif(CXError* erreur) {
    if (!motif) motif.emplace();
    const bool bTousLesMois = mois.empty() && !(joursMois.empty() && joursSemaine.empty());
    STMotifRepetition compile{.unJourSuffit = unJourSuffit};
    if (!bCompileChamp(EChampMotif::Mois, bTousLesMois ? u"*" : mois.Vue(), compile.mois, erreur) ||
        !bCompileChamp(EChampMotif::JoursMois, joursMois, compile.joursMois, erreur) ||
        !bCompileChamp(EChampMotif::JoursSemaine, joursSemaine, compile.joursSemaine, erreur) ||
        !bCompileChamp(EChampMotif::Heures, heures, compile.heures, erreur) ||
        !bCompileChamp(EChampMotif::Minutes, minutes, compile.minutes, erreur))
        return false;
    motif = compile;
    return true;
}

bool CRegleRepetition::bOccurrenceSuivante(STDateHeurePlanning& moment) const {
    STDateHeurePlanning suivant = moment;
    if (!moment.bDateValide() || !bAvance(*this, suivant)) return false;
    moment = suivant;
    return true;
}

bool CRegleRepetition::bChercheOccurrence(const STDateHeurePlanning& depuis, const STDateHeurePlanning& borne,
                                          int32_t rang, STDateHeurePlanning& occurrence) const {
    if (!active || depuis.DateHeure().bEstVide() || depuis > borne) return false;
    const EFinRepetition fin = eFinSelonNombre();
    if (fin == EFinRepetition::ApresNombre && rang >= nbOccurrences) return false;
    if (fin == EFinRepetition::JusquALaDate && dateFin.nMotDate() == 0) return false;

    // A pattern that states its times owes nothing to the previous occurrence.
    const bool bDepuisBorne = genre == EGenreRepetition::Motif && !(motif && motif->bDateSeule());
    STDateHeurePlanning candidat = bDepuisBorne ? borne : depuis;
    // The bound is an occurrence when the pattern matches it: the first one, and a later one that starts where the
    // previous one ended, as a fixed step gives it. Stepping past it would leave every other one out. A later one lies
    // where the previous one lies in its minute: one a fraction past that would be overlapped, and would carry the
    // fraction on to every occurrence after it.
    const bool bBorneRetenue =
        rang == 0 || (bDepuisBorne && candidat > depuis &&
                      candidat.millisecondes % kMsParMinute == depuis.millisecondes % kMsParMinute);
    if (!bBorneRetenue || !motif || !motif->bCorrespond(candidat)) {
        do {
            if (!bOccurrenceSuivante(candidat)) return false;
        } while (candidat < borne);
    }
    if (fin == EFinRepetition::JusquALaDate && candidat > dateFin) return false;
    occurrence = candidat;
    return true;
}

bool CRegleRepetition::bOccurrenceDansPeriode(const STDateHeurePlanning& premiere, const STDateHeurePlanning& debut,
                                              const STDateHeurePlanning& fin) const {
    if (!active || debut.DateHeure().bEstVide()) return false;
    // The end is that of the search for an occurrence and of the export: a date ends the repetition only in its own
    // mode. A date left from that mode would otherwise hide, from this test alone, the occurrences that the
    // expansion of the same search lists after it.
    const EFinRepetition mode = eFinSelonNombre();
    if (mode == EFinRepetition::JusquALaDate && (dateFin.nMotDate() == 0 || dateFin < debut)) return false;

    STDateHeurePlanning candidat = premiere;
    for (int32_t pas = 1; candidat < debut; ++pas) {
        if (pas >= kPasMax || (mode == EFinRepetition::ApresNombre && pas >= nbOccurrences)) return false;
        if (!bOccurrenceSuivante(candidat)) return false;
    }
    return candidat < fin && (mode != EFinRepetition::JusquALaDate || candidat <= dateFin);
}

}  // namespace zo
