// planning/events/gantt_task.h: TâcheGantt, an event that has a duration in working time instead of an end.
#pragma once

#include "module/boundary.h"
#include "planning/events/event.h"

namespace zo {

class CTacheGantt final : public CAvecInterfaces<CRendezVousBase, ITacheGantt> {
public:
    explicit CTacheGantt(IModelePlanning* modele = nullptr, int32_t indice = kSansIndice)
        : CAvecInterfaces(modele, indice) {}

    ETypeModele veGetTypeModele() const override { return ETypeModele::TacheGantt; }
    ITacheGantt* vpiTacheGantt() override { return this; }

    CEnregistrementRendezVous* pGetEnregistrement() override { return &Enregistrement(); }
    const CEnregistrementRendezVous* pGetEnregistrement() const override { return &Enregistrement(); }
    /// The host calls it: when memory runs out for the rule, the record stays as it was and the host is told.
    void CopieVers(CEnregistrementRendezVous& destination) const override {
        SansException([&] { destination.Copie(Enregistrement()); });
    }
    void SetProprietaire(IModelePlanning* modele) override { Attache(modele, kSansIndice); }

    STDateHeure GetFin() const override;

    /// The duration in either unit, whichever it was set in. A day is the resource's working day, or 24 hours for a
    /// task without a model.
    double dGetDureeHeures() const;
    double dGetDureeJours() const;
    /// From a duration, or from a number of hours or of days.
    ///
    /// Whether the record holds the duration that a value gives in units of `msParUnite`: a number that is none, or
    /// one past every date, would be kept as no duration or as another.
    static bool bDureeTenable(const CValeurVM& duree, int32_t msParUnite);
    void SetDureeHeures(const CValeurVM& duree);
    void SetDureeJours(const CValeurVM& duree);

    /// Tells the model of a change that was made in the record.
    void NotifieTache(EChampTache champ);
};

}  // namespace zo
