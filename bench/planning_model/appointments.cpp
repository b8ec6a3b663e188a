// bench/planning_model/appointments.cpp: ten times as many appointments should cost about ten times as much.
#include "bench/support/bench.h"
#include "planning/events/repetition.h"
#include "planning/model/resource_model.h"
#include "runtime/text/number_text.h"

namespace zo::bench {
namespace {

/// Each appointment brings a resource of its own, and is then found and removed.
double addingAndRemoving(int32_t count) {
    return seconds([&] {
        CModelePlanningRessources model;
        CTableauRendezVous records;
        for (int32_t i = 0; i < count; ++i) {
            records.push_back(Cree<CEnregistrementRendezVous>());
            records.back()->ressource = sEntierVersTexte(i);
            model.nAjouteEnregistrement(records.back().get(), kAjoutParProgramme, nullptr);
        }
        for (const auto& record : records) model.SupprimeRendezVous(model.nIndiceRendezVous(*record), 0);
        keep(model);
    });
}

const Benchmark kAppointments("50,000 appointments added and removed / 5,000", 20.0, [] {
    return Times{addingAndRemoving(50'000), addingAndRemoving(5'000)};
});

/// Each change of a rule tells the model which appointment it belongs to.
double settingRepetitions(int32_t count) {
    const auto model = Cree<CModelePlanning>();
    for (int32_t i = 0; i < count; ++i)
        model->nAjouteEnregistrement(Cree<CEnregistrementRendezVous>().get(), 0, nullptr);
    return seconds([&] {
        for (int32_t i = 0; i < count; ++i)
            Cree<CRepetition>(model.get(), *model->pclGetRendezVous(i))->SetNbOccurrences(3);
    });
}

const Benchmark kRepetitions("50,000 repetitions set / 5,000", 20.0, [] {
    return Times{settingRepetitions(50'000), settingRepetitions(5'000)};
});

}  // namespace
}  // namespace zo::bench
