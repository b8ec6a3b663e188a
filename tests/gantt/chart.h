// tests/gantt/chart.h: a Gantt model with a few resources, in March 2024, whose 1st and 8th are Fridays.
#pragma once

#include <gmock/gmock.h>

#include "planning/gantt/gantt_model.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"
#include "tests/support/recording_planning.h"

namespace zo::test {

inline constexpr int64_t kHour = kMsParHeure, kDay = kMsParJour;

constexpr STDateHeurePlanning march(int day, int hour = 0, int minute = 0, int second = 0) {
    return STDateHeure::De(2024, 3, day, hour, minute, second);
}

class Chart : public testing::Test {
protected:
    static constexpr int kResources = 5;

    Chart() {
        for (int i = 0; i < kResources; ++i) model->nAjouteRessourceTexte(sFormate(u"%d", i), kALaFin);
        listener.listenTo(*model);
    }

    /// Its title is its UID. Answers its index.
    int32_t add(std::u16string_view uid, const STDateHeure& start = march(4, 8), int64_t duration = kDay,
                int32_t resource = 0) {
        return model->nCreeTache(resource, uid, uid, CValeurVM::DateHeure(start), CValeurVM::Duree(duration), 0,
                                 &error);
    }
    void link(std::u16string_view from, std::u16string_view to, EGenreLien kind = EGenreLien::FinDebut) {
        ASSERT_TRUE(model->bAjouteLien(from, to, kind, &error));
    }
    /// The titles, in list order.
    std::string order() const {
        std::string titles;
        for (int32_t i = 0; i < model->nGetNbRendezVous(); ++i) titles += sVersUTF8(model->pclGetRendezVous(i)->titre);
        return titles;
    }
    /// The code of the error, which is then cleared.
    uint32_t takeError() { return static_cast<uint32_t>(std::exchange(error, {}).eGetCode()); }

    RecordingPlanningListener listener;
    const Ref<CModeleGantt> model = Cree<CModeleGantt>();
    CXError error;
};

}  // namespace zo::test
