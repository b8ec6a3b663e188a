// planning/gantt/gantt_calendar.h: lays a task's working time over its resource's hours, days off and absences.
#pragma once

#include <optional>

#include "abi/planning/working_calendar.h"
#include "planning/time/planning_date_time.h"

namespace zo {

class CModelePlanningRessources;

class CCalendrierGantt final : public ICalendrierTravail {
public:
    explicit CCalendrierGantt(const CModelePlanningRessources& modele) : m_modele(modele) {}

    /// Looks at no more than 101 breaks and nights, and 2,001 days; the time beyond counts as worked.
    void CalculeFin(const STDateHeurePlanning& debut, int64_t duree, EUniteDuree unite, int32_t ressource,
                    STDateHeurePlanning& fin) const override;
    void CalculeDuree(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, EUniteDuree unite,
                      int32_t ressource, int64_t& duree) const override;
    /// A resource that is available on no day of the next century is taken to be available at once.
    void ProchainDebutTravail(int32_t ressource, STDateHeurePlanning& moment) const override;

    /// When the absence that covers a moment begins (ends), if it does so in the course of that day.
    std::optional<STDateHeurePlanning> DebutIndisponibilite(int32_t ressource, const STDateHeurePlanning& moment) const;
    std::optional<STDateHeurePlanning> FinIndisponibilite(int32_t ressource, const STDateHeurePlanning& moment) const;

private:
    bool bTempsOuvre(EUniteDuree unite) const;
    /// The start of work on the date of `jour`.
    STDateHeurePlanning DebutJournee(int32_t ressource, const STDateHeurePlanning& jour) const;
    void SauteJoursIndisponibles(int32_t ressource, STDateHeurePlanning& moment) const;

    STDateHeurePlanning FinEnJours(STDateHeurePlanning debut, int64_t duree, int32_t ressource) const;
    STDateHeurePlanning FinEnHeures(STDateHeurePlanning debut, int64_t duree, int32_t ressource) const;
    /// Spends the duration between breaks and nights, as if every day were worked; work that would end beyond the
    /// calendar ends at its last second.
    STDateHeurePlanning ParcourtHoraires(STDateHeurePlanning curseur, int64_t duree, int32_t ressource) const;
    /// The next time without work, if it begins by `limite`.
    bool bProchaineCoupure(const STDateHeurePlanning& curseur, int32_t ressource, const STDateHeurePlanning& limite,
                           STIntervalleDateHeure& coupure) const;
    /// Moves the end a day on for each day of the task on which the resource is not available; false when that would
    /// take it beyond the calendar.
    bool bRepousseJoursIndisponibles(const STDateHeurePlanning& debut, int32_t ressource,
                                     STDateHeurePlanning& fin) const;
    int64_t nJoursIndisponibles(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin,
                                int32_t ressource) const;

    const CModelePlanningRessources& m_modele;
};

}  // namespace zo
