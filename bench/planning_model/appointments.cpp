// bench/planning_model/appointments.cpp: ten times as many appointments should cost about ten times as much.
#include <vector>

#include "bench/support/bench.h"
#include "planning/events/repetition.h"
#include "planning/model/resource_model.h"
#include "runtime/text/number_text.h"

namespace zo::bench {
namespace {

/// Each appointment brings a resource of its own, and is then found and removed.
double addingAndRemoving(int32_t count, int repeats) {
    return seconds(
        [&] {
            for (int repeat = 0; repeat < repeats; ++repeat) {
                CModelePlanningRessources model;
                CTableauRendezVous records;
                for (int32_t i = 0; i < count; ++i) {
                    records.push_back(Cree<CEnregistrementRendezVous>());
                    records.back()->ressource = sEntierVersTexte(i);
                    model.nAjouteEnregistrement(records.back().get(), kAjoutParProgramme, nullptr);
                }
                for (const auto& record : records) model.SupprimeRendezVous(model.nIndiceRendezVous(*record), 0);
                keep(model);
            }
        },
        1);
}

const Benchmark kAppointments("50,000 appointments added and removed / 5,000", 20.0,
                              inTurns(addingAndRemoving, 50'000, 5'000));

/// Each change of a rule tells the model which appointment it belongs to.
double settingRepetitions(int32_t count, int repeats) {
    std::vector<Ref<CModelePlanning>> models(repeats);
    for (auto& model : models) {
        model = Cree<CModelePlanning>();
        for (int32_t i = 0; i < count; ++i)
            model->nAjouteEnregistrement(Cree<CEnregistrementRendezVous>().get(), 0, nullptr);
    }
    return seconds(
        [&] {
            for (const auto& model : models) {
                for (int32_t i = 0; i < count; ++i)
                    Cree<CRepetition>(model.get(), *model->pclGetRendezVous(i))->SetNbOccurrences(3);
            }
        },
        1);
}

const Benchmark kRepetitions("50,000 repetitions set / 5,000", 20.0, inTurns(settingRepetitions, 50'000, 5'000));

}  // namespace
}  // namespace zo::bench
