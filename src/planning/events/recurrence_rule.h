// planning/events/recurrence_rule.h: whether, how and until when an appointment repeats.
#pragma once

#include <optional>

#include "abi/planning/events.h"
#include "planning/events/recurrence_pattern.h"
#include "runtime/text/host_string.h"

namespace zo {

/// Shared between a record and the Répétition objects that show it.
class CRegleRepetition final : public CObjetRefCompte<> {
public:
    bool active = false;
    EGenreRepetition genre = EGenreRepetition::Quotidienne;
    int32_t intervalle = 1;  ///< Only stored: no step uses it.
    EFinRepetition modeFin = EFinRepetition::Aucune;
    STDateHeurePlanning dateFin;  ///< Included.
    int32_t nbOccurrences = 0;    ///< The appointment itself is the first.

    // The pattern as it is written; only `bCompileMotif` carries it into `motif`.
    CXString joursMois, joursSemaine, mois, heures, minutes;
    bool unJourSuffit = true;
    std::optional<STMotifRepetition> motif;

    void CopieRegle(const CRegleRepetition& source) { *this = source; }
    bool bEstMotifActif() const { return active && genre == EGenreRepetition::Motif; }
    /// A count ends a repetition that states no end.
    EFinRepetition eFinSelonNombre() const {
        return modeFin == EFinRepetition::Aucune && nbOccurrences > 0 ? EFinRepetition::ApresNombre : modeFin;
    }

    /// On failure the compiled pattern stays as it was, or is an empty one.
    bool bCompileMotif(CXError* erreur);

    /// One step, whatever the end of the repetition.
    bool bOccurrenceSuivante(STDateHeurePlanning& moment) const;
    /// The occurrence of rank `rang`: the first after `depuis` that is not before `borne`. Rank 0 may be `depuis`
    /// itself, when the pattern matches it. False, with `occurrence` untouched, when the repetition has ended.
    bool bChercheOccurrence(const STDateHeurePlanning& depuis, const STDateHeurePlanning& borne, int32_t rang,
                            STDateHeurePlanning& occurrence) const;
    /// Whether the series that begins with `premiere` has an occurrence from `debut` to `fin`, which is excluded.
    bool bOccurrenceDansPeriode(const STDateHeurePlanning& premiere, const STDateHeurePlanning& debut,
                                const STDateHeurePlanning& fin) const;
};

}  // namespace zo
