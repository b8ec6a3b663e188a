// abi/planning/working_calendar.h: what turns a task's working time into dates, and back.
#pragma once

#include <cstdint>

namespace zo {

struct STDateHeurePlanning;

/// How an item's duration, always in milliseconds, gives its end.
enum class EUniteDuree : uint32_t {
    Aucune = 0,  ///< The end is set directly.
    TempsEcoule = 1,
    HeuresOuvrees = 2,
    JoursOuvres = 3,
};

/// The Gantt model's calendar; the context in which its records are normalised. It is lent, never counted.
class ICalendrierTravail {
public:
    virtual void CalculeFin(const STDateHeurePlanning& debut, int64_t duree, EUniteDuree unite, int32_t ressource,
                            STDateHeurePlanning& fin) const = 0;  // 0
    virtual void CalculeDuree(const STDateHeurePlanning& debut, const STDateHeurePlanning& fin, EUniteDuree unite,
                              int32_t ressource, int64_t& duree) const = 0;                       // 1
    virtual void ProchainDebutTravail(int32_t ressource, STDateHeurePlanning& moment) const = 0;  // 2

protected:
    ~ICalendrierTravail() = default;
};

}  // namespace zo
