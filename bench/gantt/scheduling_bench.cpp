// bench/gantt/scheduling_bench.cpp: what a long chain of Gantt tasks costs to add and to schedule.
#include <cstdlib>

#include "bench/support/bench.h"
#include "planning/gantt/gantt_model.h"

namespace zo::bench {
namespace {

/// Each task is linked to the one before it; the chain is then scheduled once.
double chainsOf(int32_t tasks, int repeats) {
    return seconds(
        [=] {
            for (int repeat = 0; repeat < repeats; ++repeat) {
                const auto model = Cree<CModeleGantt>();
                model->nAjouteRessourceTexte(u"0", kALaFin);
                std::u16string previous;
                for (int32_t i = 0; i < tasks; ++i) {
                    const std::u16string uid = sFormate(u"T%d", i);
                    model->CreeTacheLiee(0, uid, uid, STDateHeure::De(2024, 3, 1, 8), 5 * kMsParHeure,
                                         i > 0 ? TexteFacultatif(previous) : std::nullopt);
                    previous = uid;
                }
                if (!model->bOrdonnanceTaches(nullptr) || model->nGetNbLiens() != tasks - 1) std::abort();
            }
        },
        1);
}

const Benchmark kChain("Gantt chain, add and schedule: 100,000 tasks against 10,000", 15.0,
                       inTurns(chainsOf, 100'000, 10'000));

}  // namespace
}  // namespace zo::bench
