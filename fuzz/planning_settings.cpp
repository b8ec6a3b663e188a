// fuzz/planning_settings.cpp: the saved settings of a planning, of its resources and of a Gantt chart, put to use.
#include <array>

#include "fuzz/support/target.h"
#include "planning/gantt/gantt_model.h"
#include "platform/clock.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo::fuzz {
namespace {

constexpr STHeureSysteme kToday{.annee = 2024, .mois = 3, .jour = 13, .heure = 12};
constexpr STDateHeurePlanning kStart = STDateHeure::De(2024, 3, 8, 10), kEnd = STDateHeure::De(2024, 3, 20, 15);

struct Form {
    bool (CModeleGantt::*save)(CXBuffer&) const;
    bool (CModeleGantt::*load)(Input, CXError*);
};

constexpr std::array kForms{
    Form{&CModeleGantt::bSauveParametres, &CModeleGantt::bChargeParametres},
    Form{&CModeleGantt::bSauveParametresRessources, &CModeleGantt::bChargeParametresRessources},
    Form{&CModeleGantt::bSauveParametresGantt, &CModeleGantt::bChargeParametresGantt},
};

Bytes saved(const CModeleGantt& chart, const Form& form) {
    // A text read back holds no NUL, so no save of what was read refuses a text that its form would cut.
    CXBuffer bytes;
    require((chart.*form.save)(bytes), "the settings are saved");
    return bytesOf(bytes);
}

/// What a control asks in order to draw a page and to turn it.
void display(IModelePlanning& model) {
    model.SetJourTravaille(kStart, false);
    model.AllerAujourdhui();
    model.SetDateReference(kStart, 0);
    STDateHeurePlanning start, end;
    model.GetDatePagePrecedente(start);
    model.GetPeriodeSuivante(start, end);
    model.GetPeriodeAffichee(start, end);
    CTableauRendezVous found;
    model.RechercheRendezVousPeriode({}, start, end, found, kRechercheDecoupeParJour);

    for (const uint32_t step : {kPas1, kPas2}) {
        STDureeCellule cell;
        model.GetDureeCellule(cell, step);
        require(cell != STDureeCellule(), "a cell takes some time");
    }
    const double hours = model.dJoursVersHeures(1, kSansRessource);
    require(hours >= 0 && hours <= kHeuresParJour, "the working hours fit in a day");
    require(model.pGetFinPlageHoraire().millisecondes < kMsParJour, "the displayed hours fit in a day");
}

void displayWithTasks(CModeleGantt& chart) {
    const CValeurVM start = CValeurVM::DateHeure(kStart);
    chart.nCreeTache(0, u"hours", {}, start, CValeurVM::Duree(20 * kMsParHeure), 0, nullptr);
    chart.nCreeTache(0, u"days", {}, start, CValeurVM::Duree(3 * kMsParJour), 0, nullptr);
    chart.bAjouteLienFinDebut(u"hours", u"days", nullptr);
    chart.bOrdonnanceTaches(nullptr);
    display(chart);
}

/// A plain planning has views and pages of its own, which those with resources replace.
void displayPlain(Input settings) {
    CModelePlanning planning;
    if (!planning.bChargeParametres(settings, nullptr)) return;
    planning.nCreeRendezVous({}, CValeurVM::DateHeure(kStart), CValeurVM::DateHeure(kEnd), 0, {}, {}, 0, nullptr);
    display(planning);
}

}  // namespace

std::vector<Bytes> seeds() {
    CModeleGantt chart;
    chart.SetTexteOption(u"été");
    std::vector<Bytes> all;
    for (const EEchelle scale : {EEchelle::Etendue, EEchelle::Microsecondes}) {
        chart.SetEchelle(scale, kStart, 0);
        for (uint8_t i = 0; i < kForms.size(); ++i) all.push_back(withChoice(i, saved(chart, kForms[i])));
        chart.SetMode(EVuePlanning::Mois);
    }
    return all;
}

void run(Input input) {
    const CHorlogeFixee clock(kToday);
    const Form& form = kForms[takeChoice(input) % kForms.size()];
    displayPlain(input);

    CModeleGantt chart, other;
    const Bytes before = saved(chart, form);
    // A control asks why, which formats the message with the versions that were read.
    CXError error;
    if (!(chart.*form.load)(input, &error)) {
        require(saved(chart, form) == before, "refused settings change nothing");
        require(error.bEnErreur() && !error.sGetMessage().empty(), "a refusal says why");
        return;
    }
    const Bytes after = saved(chart, form);
    require((other.*form.load)(after, nullptr) && saved(other, form) == after, "saved settings come back the same");
    displayWithTasks(chart);
}

}  // namespace zo::fuzz
