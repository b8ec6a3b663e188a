// platform/time_zone.cpp: the C library tells the offset of an instant, not the rules; they are found by asking it.
#include "platform/time_zone.h"

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace zo {
namespace {

constexpr time_t kSemaine = 7 * 24 * 3600;

/// Seconds that local time is ahead of UTC.
long nAvance(time_t instant) {
    tm local{};
    return localtime_r(&instant, &local) ? local.tm_gmtoff : 0;
}

int32_t nBiais(long avance) {
    return static_cast<int32_t>(-avance / 60);
}

time_t nDebutAnnee(int annee) {
    using namespace std::chrono;
    return system_clock::to_time_t(sys_days(year(annee) / January / 1));
}

struct STChangement {
    time_t instant;
    long avant, apres;
};

std::vector<STChangement> ChangementsDeLAnnee(int annee) {
    std::vector<STChangement> changements;
    for (time_t semaine = nDebutAnnee(annee); semaine + kSemaine <= nDebutAnnee(annee + 1); semaine += kSemaine) {
        time_t bas = semaine, haut = semaine + kSemaine;
        const long avant = nAvance(bas), apres = nAvance(haut);
        if (avant == apres) continue;
        while (haut - bas > 1) {
            const time_t milieu = bas + (haut - bas) / 2;
            (nAvance(milieu) == avant ? bas : haut) = milieu;
        }
        changements.push_back({haut, avant, apres});
    }
    return changements;
}

STTransition TransitionDe(const STChangement& changement) {
    const TempsFichier local = kOrigineUnix + (changement.instant + changement.avant) * kUnitesParSeconde;
    const STHeureSysteme h = *VersHeureSysteme(local);
    const bool bDerniere = VersHeureSysteme(local + kSemaine * kUnitesParSeconde)->mois != h.mois;
    const auto semaine = static_cast<uint16_t>(bDerniere ? STTransition::kDerniereSemaine : (h.jour + 6) / 7);
    return {h.mois, h.jourSemaine, semaine, h.heure, h.minute};
}

/// A zone that does not go forward and back once in the year keeps the offset that it has now.
STFuseauHoraire DeduitFuseau(int annee, long avanceActuelle) {
    auto changements = ChangementsDeLAnnee(annee);
    if (changements.size() != 2 || changements[0].avant != changements[1].apres) return {nBiais(avanceActuelle)};
    if (changements[0].apres < changements[0].avant) std::swap(changements[0], changements[1]);
    const STChangement& ete = changements[0];
    return {.biais = nBiais(ete.avant),
            .versStandard = TransitionDe(changements[1]),
            .versEte = TransitionDe(ete),
            .biaisEte = nBiais(ete.apres - ete.avant)};
}

/// What, when it changes, makes the rules be looked for again.
struct STCirconstances {
    std::string nom;
    int annee = 0;
    long avance = 0;

    bool operator==(const STCirconstances&) const = default;
};

std::mutex gSection;
std::optional<STFuseauHoraire> gFuseauFixe;

}  // namespace

STFuseauHoraire FuseauHoraireCourant() {
    static STCirconstances connues;
    static STFuseauHoraire fuseau;
    // The zone that the C library last read, which is not that of the known circumstances after a shortage: it keeps
    // what it read until it is told to read again.
    static std::string lue;

    const std::lock_guard section(gSection);
    if (gFuseauFixe) return *gFuseauFixe;
    const char* variable = std::getenv("TZ");
    const std::string nom = variable ? variable : "";
    if (nom != lue) {
        tzset();
        lue = nom;
    }
    const TempsFichier maintenant = nTempsCourant();
    STCirconstances actuelles{nom, VersHeureSysteme(maintenant)->annee,
                              nAvance((maintenant - kOrigineUnix) / kUnitesParSeconde)};
    if (actuelles != connues) {
        // The circumstances are taken only with the rules that they give: rules that memory ran short for are looked
        // for again at the next call, instead of leaving those of the former zone in force.
        fuseau = DeduitFuseau(actuelles.annee, actuelles.avance);
        connues = std::move(actuelles);
    }
    return fuseau;
}

CFuseauFixe::CFuseauFixe(const STFuseauHoraire& fuseau) {
    const std::lock_guard section(gSection);
    m_precedent = std::exchange(gFuseauFixe, fuseau);
}

CFuseauFixe::~CFuseauFixe() {
    const std::lock_guard section(gSection);
    gFuseauFixe = m_precedent;
}

}  // namespace zo
