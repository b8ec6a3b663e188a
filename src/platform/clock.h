// platform/clock.h: the system's clock, and the two forms in which the system gives a time.
#pragma once

#include <cstdint>
#include <optional>

namespace zo {

/// A FILETIME: units of 100 ns since 1 January 1601.
using TempsFichier = int64_t;
inline constexpr TempsFichier kUnitesParMilliseconde = 10'000;
inline constexpr TempsFichier kUnitesParSeconde = 1000 * kUnitesParMilliseconde;
inline constexpr TempsFichier kUnitesParMinute = 60 * kUnitesParSeconde;
/// 1 January 1970.
inline constexpr TempsFichier kOrigineUnix = 11'644'473'600 * kUnitesParSeconde;

/// A SYSTEMTIME.
struct STHeureSysteme {
    uint16_t annee = 0, mois = 0;
    uint16_t jourSemaine = 0;  ///< 0 is Sunday. Conversions fill it, and never read it.
    uint16_t jour = 0, heure = 0, minute = 0, seconde = 0, milliseconde = 0;

    bool operator==(const STHeureSysteme&) const = default;
};

/// Nothing when a field is out of range, or the year is not 1601 to 30827.
std::optional<TempsFichier> VersTempsFichier(const STHeureSysteme& heure);
/// Nothing for a negative time.
std::optional<STHeureSysteme> VersHeureSysteme(TempsFichier temps);

/// The current time, in UTC.
TempsFichier nTempsCourant();
/// Milliseconds since some moment; it never goes back.
uint64_t nCompteurMillisecondes();

/// While one lives, both clocks stand still unless it moves them.
class CHorlogeFixee {
public:
    explicit CHorlogeFixee(const STHeureSysteme& utc);
    CHorlogeFixee(const CHorlogeFixee&) = delete;
    CHorlogeFixee& operator=(const CHorlogeFixee&) = delete;
    ~CHorlogeFixee();

    void Avance(int64_t millisecondes);

private:
    TempsFichier m_nPrecedent;
};

}  // namespace zo
