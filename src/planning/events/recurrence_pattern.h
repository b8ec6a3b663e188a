// planning/events/recurrence_pattern.h: the compiled form of a recurrence that is written like a cron table.
#pragma once

#include <cstdint>
#include <string_view>

#include "planning/time/planning_date_time.h"

namespace zo {

enum class EChampMotif { Mois, JoursMois, JoursSemaine, Heures, Minutes };

enum class EErreurMotif : uint32_t {
    Aucune = 0,
    NomInconnu = 1,
    NombreTropGrand = 2,
    CaractereInattendu = 3,
    PasNul = 14,
};

struct STAnalyseMotif {
    uint64_t masque = 0;  ///< One bit a value; for months, January is bit 0.
    EErreurMotif erreur = EErreurMotif::Aucune;
    size_t position = 0;  ///< Of the offending text.
};

/// Reads a list of values, names, ranges and stars, the last two with an optional step: "1-5", "*/15", "mai,juin".
bool bAnalyseChampMotif(EChampMotif champ, std::u16string_view texte, STAnalyseMotif& resultat);

struct STMotifRepetition {
    uint32_t mois = 0;          ///< January is bit 0.
    uint32_t joursMois = 0;     ///< Bits 1 to 31.
    uint32_t joursSemaine = 0;  ///< Sunday is bits 0 and 7.
    uint32_t heures = 0;
    uint64_t minutes = 0;
    /// Whether a day matches by its day of the month or by its weekday alone, rather than by both.
    bool unJourSuffit = false;

    /// Such a pattern names days, and its occurrences keep their time.
    bool bDateSeule() const { return heures == 0 && minutes == 0; }
    /// False when no moment of any year can match.
    bool bEstPossible() const;
    bool bCorrespond(const STDateHeure& moment) const;
    /// Moves to the first match at or after `moment`, within a hundred years. The seconds are kept.
    bool bProchaineCorrespondance(STDateHeure& moment) const;
    /// Moves to the first match after `moment`; false, and no change, when there is none.
    bool bProchainMotif(STDateHeurePlanning& moment) const;
};

}  // namespace zo
