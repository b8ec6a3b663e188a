// planning/time/working_hours.h: the hours that are worked, by default and on each day of the week.
#pragma once

#include <array>

#include "abi/planning/view.h"
#include "planning/time/planning_date_time.h"

namespace zo {

inline constexpr int32_t kJoursParSemaine = 7;
inline constexpr double kHeuresParJour = 24;

/// A weekday, 0 being Sunday, or `kTousLesJours`.
constexpr bool bJourHorairesValide(int32_t jour) {
    return jour == kTousLesJours || (jour >= 0 && jour < kJoursParSemaine);
}

/// One range of hours, or two with a break between them. Only the times of the bounds matter.
struct STHorairesJour {
    bool defini = false;
    STDateHeurePlanning debut, fin;
    bool avecPause = false;
    STDateHeurePlanning debut2, fin2;

    /// Where the last range ends.
    const STDateHeurePlanning& FinTravail() const { return avecPause ? fin2 : fin; }

    /// The bounds must follow each other strictly; a refusal changes nothing. Without a second start, the second range
    /// stays, unless the first one now runs into it.
    bool bSetHorairesJour(std::u16string_view texteDebut, std::u16string_view texteFin,
                          std::u16string_view texteDebut2 = {}, std::u16string_view texteFin2 = {});
    /// One range and no break; refused unless the start comes first.
    bool bSetHorairesJourValeurs(const STDateHeurePlanning& nouveauDebut, const STDateHeurePlanning& nouvelleFin);

    /// Takes the hours that are not worked between two moments off a duration in milliseconds. They are counted as
    /// they lie, whatever side of a range each moment is on: whole days plus the time before the start and after the
    /// end would take two hours off the hour from 19:00 to 20:00 after a day that ends at 18:00.
    void DeduitHorsTravail(const STDateHeurePlanning& depuis, const STDateHeurePlanning& jusqua, int64_t& duree) const;
};

class CHorairesTravail {
public:
    STHorairesJour defaut;

    /// The record to fill for a weekday, 0 being Sunday, or for `kTousLesJours`; null for any other number.
    STHorairesJour* pclGetHorairesJourSemaine(int32_t jourSemaine);
    /// The default hours; null while they are not set.
    const STHorairesJour* pclHorairesParDefaut() const { return defaut.defini ? &defaut : nullptr; }
    /// Those of the date's weekday when they are set, else `pclHorairesParDefaut`.
    const STHorairesJour* pclHorairesPourDate(const STDateHeure& date) const;

private:
    std::array<STHorairesJour, kJoursParSemaine> m_jours;
};

/// From the time of `a` to that of `b`, which counts as midnight from 23:59 on.
double dHeuresEntre(const STDateHeurePlanning& a, const STDateHeurePlanning& b);

/// Which bound of a range of hours belongs to it.
enum class EBornePlage : uint32_t { Debut = 0, Fin = 2 };
bool bHeureDansPlage(const STDateHeurePlanning& moment, const STDateHeurePlanning& debut,
                     const STDateHeurePlanning& fin, EBornePlage incluse = EBornePlage::Debut);

/// Moves a moment that lies outside a range of hours to the range's next start; on the last day of the calendar, a
/// moment after the range stays.
void RamenePlageTravail(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, STDateHeurePlanning& moment);

}  // namespace zo
