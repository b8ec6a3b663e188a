// tests/memory/scheduling_test.cpp: a Gantt chart that runs out of memory while it schedules, adds or empties its tasks
// is left as it was before, or as the whole change leaves it.
#include <gtest/gtest.h>

#include "planning/gantt/gantt_model.h"
#include "planning/links/link_record.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

class ShortageInAChart : public testing::Test {
protected:
    /// Three tasks in the order C, B, A, on one day, and the links A to B and B to C.
    void fresh() {
        chart = Cree<CModeleGantt>();
        chart->nAjouteRessourceTexte(u"0", kALaFin);
        for (const char16_t* uid : {u"C", u"B", u"A"}) {
            chart->nCreeTache(0, uid, uid, CValeurVM::DateHeure(STDateHeure::De(2024, 3, 4, 8)),
                              CValeurVM::Duree(kMsParJour), 0, nullptr);
        }
        chart->bAjouteLien(u"A", u"B", EGenreLien::FinDebut, nullptr);
        chart->bAjouteLien(u"B", u"C", EGenreLien::FinDebut, nullptr);
    }
    /// Each task's title and start, in list order.
    std::string tasks() const {
        std::string state;
        for (int32_t i = 0; i < chart->nGetNbRendezVous(); ++i) {
            const CEnregistrementRendezVous* task = chart->pclGetRendezVous(i);
            state += sVersUTF8(task->titre.Vue()) + " " + sVersUTF8(task->debut.VersTexte()) + "; ";
        }
        return state;
    }

    Ref<CModeleGantt> chart;
};

TEST_F(ShortageInAChart, SchedulesAllTheTasksOrNone) {
    fresh();
    const std::string before = tasks();
    ASSERT_TRUE(chart->bOrdonnanceTaches(nullptr));
    const std::string after = tasks();
    ASSERT_NE(after, before);
    fresh();
    const size_t refused = test::failEachAllocationInTurn([&] { chart->bOrdonnanceTaches(nullptr); },
                                                          [&] {
                                                              const std::string now = tasks();
                                                              EXPECT_TRUE(now == before || now == after) << now;
                                                              fresh();
                                                          });
    EXPECT_GT(refused, 0u);
}

TEST_F(ShortageInAChart, CreatesALinkedTaskWithItsLinkOrNotAtAll) {
    // Row 1 is named so that the task's row number names no row: adding the task brings one more.
    const auto prepare = [&] {
        fresh();
        chart->nAjouteRessourceTexte(u"Ann", kALaFin);
    };
    const auto seen = [&] {
        return tasks() + std::to_string(chart->nGetNbLiens()) + " links, " + std::to_string(chart->nGetNbRessources()) +
               " rows";
    };
    prepare();
    const std::string before = seen();
    test::expectOldOrNewAfterEachFailure(
        prepare, [&] { chart->CreeTacheLiee(1, u"D", u"D", STDateHeure::De(2024, 3, 5, 8), kMsParJour, u"C"); }, seen,
        before, before.substr(0, before.find("2 links")) + "D 20240305080000000; 3 links, 3 rows");
}

TEST_F(ShortageInAChart, InsertsALinkAndTellsWhereOrKeepsNone) {
    bool answered = false;
    test::checkAfterEachFailure(
        [&] {
            fresh();
            answered = false;
        },
        [&] {
            const auto link = Cree<CEnregistrementLien>(u"A", u"C", EGenreLien::DebutDebut);
            answered = chart->nInsereLien(link.get()) >= 0;
        },
        [&] { EXPECT_EQ(chart->nGetNbLiens(), answered ? 3 : 2) << "a link kept whose position was not told"; });
}

TEST_F(ShortageInAChart, EmptiesItsListWhateverMemoryIsLeft) {
    fresh();
    const test::MemoryShortage shortage(0);
    chart->SupprimeTousRendezVous();
    EXPECT_EQ(chart->nGetNbRendezVous(), 0);
    EXPECT_EQ(chart->nGetNbLiens(), 0);
}

}  // namespace
}  // namespace zo
