// planning/events/gantt_task.cpp: TâcheGantt, an event that has a duration in working time instead of an end.
#include "planning/events/gantt_task.h"

#include <algorithm>
#include <cmath>

#include "abi/planning/gantt.h"
#include "abi/planning/listeners.h"
#include "abi/planning/model.h"
#include "planning/time/working_hours.h"
#include "runtime/values/value.h"

namespace zo {
namespace {

/// Far beyond any date, and far from overflowing the sums that it enters.
constexpr double kDureeMax = 1e18;

int64_t nEnMillisecondes(const CValeurVM& duree, int32_t msParUnite) {
    if (duree.Type() == ETypeVM::Duree) {
        int64_t millisecondes = 0;
        duree.nLitNatif(&millisecondes);
        return millisecondes;
    }
    const double millisecondes = duree.dEnReel() * msParUnite;
    return std::isnan(millisecondes) ? 0 : static_cast<int64_t>(std::clamp(millisecondes, -kDureeMax, kDureeMax));
}

}  // namespace

// NaN fails the comparison, as does an infinity, so both are refused without a test of their own.
bool CTacheGantt::bDureeTenable(const CValeurVM& duree, int32_t msParUnite) {
    return duree.Type() == ETypeVM::Duree || std::abs(duree.dEnReel() * msParUnite) <= kDureeMax;
}

// The normalising call is made for its effect on the record, its result being dropped, so it has
// to come before `finNormalisee` is read. Without a Gantt model it gets no calendar.
STDateHeure CTacheGantt::GetFin() const {
    const Ref<IModeleGantt> gantt = piGetModele() ? piGetModele()->pclGetInterfaceGantt() : nullptr;
    Enregistrement().pGetDebutNormalise(gantt ? &gantt->pclGetCalendrier() : nullptr);
    return Enregistrement().finNormalisee;
}

// Each getter calls the other only for the unit that the other answers by a plain division, so the
// calls end after one hop. Any other unit gives 0.
double CTacheGantt::dGetDureeHeures() const {
    const CEnregistrementRendezVous& tache = Enregistrement();
    if (tache.uniteDuree == EUniteDuree::HeuresOuvrees) return static_cast<double>(tache.duree) / kMsParHeure;
    if (tache.uniteDuree != EUniteDuree::JoursOuvres) return 0;
    const double jours = dGetDureeJours();
    return piGetModele() ? piGetModele()->dJoursVersHeures(jours, tache.nGetNumeroTexte()) : jours * kHeuresParJour;
}

double CTacheGantt::dGetDureeJours() const {
    const CEnregistrementRendezVous& tache = Enregistrement();
    if (tache.uniteDuree == EUniteDuree::JoursOuvres) return static_cast<double>(tache.duree) / kMsParJour;
    if (tache.uniteDuree != EUniteDuree::HeuresOuvrees) return 0;
    const double heures = dGetDureeHeures();
    return piGetModele() ? piGetModele()->dHeuresVersJours(heures, tache.nGetNumeroTexte()) : heures / kHeuresParJour;
}

// Duration and unit are both written before the listeners hear of it, as the getters read them
// together.
void CTacheGantt::SetDureeHeures(const CValeurVM& duree) {
    Enregistrement().duree = nEnMillisecondes(duree, kMsParHeure);
    Enregistrement().uniteDuree = EUniteDuree::HeuresOuvrees;
    NotifieTache(EChampTache::Duree);
}

// A duration value is divided by 24 hours on reading, not by the working day: 36 hours set here
// read as 1.5 days.
void CTacheGantt::SetDureeJours(const CValeurVM& duree) {
    Enregistrement().duree = nEnMillisecondes(duree, kMsParJour);
    Enregistrement().uniteDuree = EUniteDuree::JoursOuvres;
    NotifieTache(EChampTache::Duree);
}

void CTacheGantt::NotifieTache(EChampTache champ) {
    if (const Ref<IModelePlanning> modele{piGetModele()})
        modele->Notificateur().TacheModifiee(*this, static_cast<uint32_t>(champ));
}

}  // namespace zo
