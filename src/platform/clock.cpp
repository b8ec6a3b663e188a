// platform/clock.cpp: the clocks and the calendar of the standard library.
#include "platform/clock.h"

#include <atomic>
#include <chrono>

namespace zo {
namespace {

using namespace std::chrono;
using Unites = duration<TempsFichier, std::ratio<1, kUnitesParSeconde>>;

// Converts between calendar fields and counts of 100 ns since 1601, and reads the two clocks. Both
// look first at gnTempsFixe, which the whole process shares: while a CHorlogeFixee holds a time
// there, they answer from it. Nested objects must end in reverse order, as each puts back the
// value that it found.
constexpr uint16_t kPremiereAnnee = 1601, kDerniereAnnee = 30827;
// Cannot be mistaken for a time from VersTempsFichier, whose lowest result is 0, for the start of
// 1601.
constexpr TempsFichier kNonFixe = -1;

std::atomic<TempsFichier> gnTempsFixe{kNonFixe};

}  // namespace

std::optional<TempsFichier> VersTempsFichier(const STHeureSysteme& h) {
    // Month and day are bounded before they reach the chrono types, which hold only small numbers;
    // date.ok() then refuses month 0 or 30 February.
    if (h.annee < kPremiereAnnee || h.annee > kDerniereAnnee || h.mois > 12 || h.jour > 31) return {};
    const year_month_day date{year(h.annee), month(h.mois), day(h.jour)};
    if (!date.ok() || h.heure > 23 || h.minute > 59 || h.seconde > 59 || h.milliseconde > 999) return {};
    const Unites depuis1970 = sys_days(date).time_since_epoch() + hours(h.heure) + minutes(h.minute) +
                              seconds(h.seconde) + milliseconds(h.milliseconde);
    return kOrigineUnix + depuis1970.count();
}

std::optional<STHeureSysteme> VersHeureSysteme(TempsFichier temps) {
    if (temps < 0) return {};
    const sys_time<Unites> instant{Unites(temps - kOrigineUnix)};
    // Rounding down matters before 1970: an hour before the epoch must fall on 31 December 1969 at
    // 23:00, where a plain cast would give 1 January and a negative time.
    const sys_days jour = floor<days>(instant);
    const year_month_day date(jour);
    const hh_mm_ss heure(floor<milliseconds>(instant - jour));
    const auto champ = [](auto valeur) { return static_cast<uint16_t>(valeur); };
    return STHeureSysteme{champ(int(date.year())),           champ(unsigned(date.month())),
                          champ(weekday(jour).c_encoding()), champ(unsigned(date.day())),
                          champ(heure.hours().count()),      champ(heure.minutes().count()),
                          champ(heure.seconds().count()),    champ(heure.subseconds().count())};
}

TempsFichier nTempsCourant() {
    if (const TempsFichier fixe = gnTempsFixe; fixe != kNonFixe) return fixe;
    return kOrigineUnix + floor<Unites>(system_clock::now().time_since_epoch()).count();
}

uint64_t nCompteurMillisecondes() {
    if (const TempsFichier fixe = gnTempsFixe; fixe != kNonFixe) return fixe / kUnitesParMilliseconde;
    return floor<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// For an invalid time, value() throws before the exchange, so the clocks keep their state.
CHorlogeFixee::CHorlogeFixee(const STHeureSysteme& utc)
    : m_nPrecedent(gnTempsFixe.exchange(VersTempsFichier(utc).value())) {}

CHorlogeFixee::~CHorlogeFixee() {
    gnTempsFixe = m_nPrecedent;
}

void CHorlogeFixee::Avance(int64_t millisecondes) {
    gnTempsFixe += millisecondes * kUnitesParMilliseconde;
}

}  // namespace zo
