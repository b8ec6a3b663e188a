// platform/time_zone.h: the rules of the system's time zone.
#pragma once

#include <cstdint>
#include <optional>

namespace zo {

/// When, by the local time that is ending, the clocks change each year.
struct STTransition {
    static constexpr uint16_t kDerniereSemaine = 5;

    uint16_t mois = 0;         ///< 0 when they never do.
    uint16_t jourSemaine = 0;  ///< 0 is Sunday; above 6, `semaine` is a day of the month.
    uint16_t semaine = 0;      ///< Which such weekday of the month, from 1.
    uint16_t heure = 0, minute = 0;

    bool operator==(const STTransition&) const = default;
};

/// Biases are minutes, UTC less local time. That of the period in force is added to the zone's.
struct STFuseauHoraire {
    int32_t biais = 0;
    STTransition versStandard;
    int32_t biaisStandard = 0;
    STTransition versEte;
    int32_t biaisEte = 0;

    bool operator==(const STFuseauHoraire&) const = default;
};

/// This year's rules. They stand for every other year too.
STFuseauHoraire FuseauHoraireCourant();

/// While one lives, it is the system's zone.
class CFuseauFixe {
public:
    explicit CFuseauFixe(const STFuseauHoraire& fuseau);
    CFuseauFixe(const CFuseauFixe&) = delete;
    CFuseauFixe& operator=(const CFuseauFixe&) = delete;
    ~CFuseauFixe();

private:
    std::optional<STFuseauHoraire> m_precedent;
};

}  // namespace zo
