// tests/planning_model/fixture.h: a model with a listener, on Wednesday 13 March 2024, and dates as short texts.
#pragma once

#include <gmock/gmock.h>

#include "planning/model/resource_model.h"
#include "platform/clock.h"
#include "runtime/errors/error.h"
#include "runtime/streams/block.h"
#include "runtime/values/value.h"
#include "tests/support/recording_planning.h"

namespace zo::test {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = RecordingPlanningListener::Lines;

/// A day of March 2024, whose Mondays are the 4th, 11th, 18th and 25th.
inline STDateHeurePlanning march(int day, int hour = 0, int minute = 0) {
    return STDateHeure::De(2024, 3, day, hour, minute);
}

/// "MM-DD hh:mm", after the year when that is not 2024.
inline std::string text(const STDateHeurePlanning& date) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", date.annee, date.mois, date.jour, date.nHeure(),
                  date.nMinute());
    // Skipping five characters drops the year and its dash. The result is copied into a string
    // before the local buffer goes.
    return date.annee == 2024 ? buffer + 5 : buffer;
}
// Start and end in the form that the tests compare, such as "03-04 10:00 to 03-04 18:00".
inline std::string text(const STDateHeurePlanning& start, const STDateHeurePlanning& end) {
    return text(start) + " to " + text(end);
}

// Keeps the order of the records, so a comparison with this list also checks the order of a
// search.
inline Lines bounds(const CTableauRendezVous& records) {
    Lines lines;
    for (const auto& record : records) lines.push_back(text(record->debut, record->fin));
    return lines;
}

/// Saved settings whose block, of `version`, is made of `words`.
inline std::vector<uint8_t> settings(uint32_t version, std::initializer_list<uint32_t> words) {
    CFluxMemoire stream;
    // The header comes first and names the same version as the block.
    stream.EcritEntete(version);
    {
        // The block is closed when this scope ends, which must happen before the bytes are taken
        // below.
        const CEcritureBloc block(stream, version);
        for (const uint32_t word : words) stream.EcritEntier(word);
    }
    return {stream.GetOctets().begin(), stream.GetOctets().end()};
}

template <class Model>
struct ModelTest : testing::Test {
    // Declared before the model, because a new model already shows the week of the clock's day. It
    // also goes after the model, as members are destroyed in reverse order.
    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 13, .heure = 12}};
    RecordingPlanningListener heard;
    Model model;
    CXError error;

    // The listener is attached from the start, so additions made through the helpers below are
    // recorded too; tests that check later notices empty it first with take.
    ModelTest() { heard.listenTo(model); }

    CEnregistrementRendezVous& add(std::u16string_view title, const STDateHeure& start, const STDateHeure& end,
                                   std::u16string_view resource = {}) {
        // A refused creation, or a listener that removes the new record, leaves no record to
        // return a reference to. Tests of those cases call the model directly.
        return *model.pclGetRendezVous(model.nCreeRendezVous(title, CValeurVM::DateHeure(start),
                                                             CValeurVM::DateHeure(end), kCouleurAutomatique, {},
                                                             resource, kAjoutParProgramme, &error));
    }
    CTableauRendezVous search(const STDateHeurePlanning& start, const STDateHeurePlanning& end, uint32_t flags,
                              TexteFacultatif resource = {}) {
        // A new list for each search. An absent resource does not filter.
        CTableauRendezVous found;
        model.RechercheRendezVousPeriode(resource, start, end, found, flags);
        return found;
    }
    Lines pieces(CEnregistrementRendezVous& record) {
        CTableauRendezVous found;
        // The range covers nearly all of March, so it does not cut pieces of an appointment well
        // within the month.
        model.DecoupeRendezVousParJour(record, found, march(1), march(31));
        return bounds(found);
    }
    // Built from the displayed period, with both bounds and their times, in the same form as the
    // searches.
    std::string displayed() const {
        STDateHeurePlanning start, end;
        model.GetPeriodeAffichee(start, end);
        return text(start, end);
    }
    /// The pages on either side of the displayed one.
    std::string pages() const {
        STDateHeurePlanning previous, next;
        model.GetDatePagePrecedente(previous);
        model.GetDatePageSuivante(next);
        return text(previous) + " / " + text(next);
    }
    STDureeCellule cell(uint32_t which) const {
        STDureeCellule duration;
        // The argument selects the step asked about, and a fresh value is filled in for each call.
        model.GetDureeCellule(duration, which);
        return duration;
    }
};

using Planning = ModelTest<CModelePlanning>;
using ResourcePlanning = ModelTest<CModelePlanningRessources>;

}  // namespace zo::test
