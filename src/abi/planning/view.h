// abi/planning/view.h: the words in which a planning control and its model speak of the time grid.
#pragma once

#include <cstdint>

namespace zo {

/// Any other value is kept, and gets no special handling.
enum class EVuePlanning : uint32_t { Jour = 0, Semaine = 1, Mois = 2, Annee = 3, SuiteDeJours = 4 };

/// How much time a resource planning shows. The last three make its axis numeric.
enum class EEchelle : uint32_t {
    Jour = 0,
    CinqJours = 1,
    SeptJours = 2,
    Mois = 3,
    Etendue = 4,  ///< from the first appointment to the last
    Personnalisee = 5,
    Secondes = 6,
    Millisecondes = 7,
    Microsecondes = 8,
};

/// In place of a weekday: the hours of every day that has none of its own.
inline constexpr int32_t kTousLesJours = -1;

// Which of the two time steps is meant.
inline constexpr uint32_t kPas1 = 1;
inline constexpr uint32_t kPas2 = 2;

// Which bounds of an hour range were given.
inline constexpr uint32_t kBorneDebut = 1;
inline constexpr uint32_t kBorneFin = 2;

// Flags in the extra word of a change of reference date.
/// The program chose the date: the extent does not take it over unless it lies later, and listeners learn of it.
inline constexpr uint32_t kDateParProgramme = 0x80000000;
/// A month need not start on its first day.
inline constexpr uint32_t kDateLibreDansMois = 0x40000000;
/// Told to listeners when the scale has moved the date.
inline constexpr uint32_t kDateCaleeSurEchelle = 0x1000;

struct STDureeCellule {
    uint64_t millisecondes = 0;
    uint32_t nanosecondes = 0;

    bool operator==(const STDureeCellule&) const = default;
};

}  // namespace zo
