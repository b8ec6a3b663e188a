// planning/ical/rrule.h: the parts of an RRULE value, read from its text and written back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "abi/planning/events.h"
#include "planning/ical/date_value.h"

namespace zo {

/// One item of BYDAY.
struct STJourRRULE {
    static constexpr uint32_t kInconnu = 0, kLundi = 1, kDimanche = 7;

    int32_t rang = 0;  ///< The 2 of "2TU"; 0 for every such day.
    uint32_t jour = kInconnu;
};

/// From the weekday of a date, whose Sunday is 0.
constexpr uint32_t nJourRRULE(int32_t jourSemaine) {
    return jourSemaine == 0 ? STJourRRULE::kDimanche : static_cast<uint32_t>(jourSemaine);
}

/// Its texts are as they were written, in UTF-8.
struct CRegleRRULE {
    std::string frequence;
    EFinRepetition fin = EFinRepetition::Aucune;
    int32_t nombre = 0;
    CDateICS jusqua;
    std::vector<STJourRRULE> jours;
    uint32_t intervalle = 0;
    std::string secondes, minutes, heures, joursMois, joursAnnee, semaines, mois, positions, debutSemaine;

    void Reinitialise() { *this = {}; }
};

/// Whether a key or a word of an RRULE, in UTF-8, is `mot`, leaving out case, accents and the blanks at both ends. A
/// character beyond ASCII is compared whole, never byte by byte.
bool bEstMotRRULE(std::string_view texte, std::string_view mot);

/// Adds what `texte` says: a part replaces an earlier one of its key, but weekdays accumulate. Answers whether any part
/// was known.
bool bAnalyseRRULE(CRegleRRULE& regle, std::string_view texte);

/// Empty when the rule says nothing.
std::u16string sRepetitionVersRRULE(const CRegleRRULE& regle);

}  // namespace zo
