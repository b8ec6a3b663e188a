// tests/memory/planning_batches_test.cpp: a function that adds or deletes many appointments of a control at once, and
// that memory runs out for part way, leaves the control as it was or with all of them done, and its listeners told as
// much.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls/planning_control.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "host/vm/client/planning_ids.h"
#include "planning/events/appointment_record.h"
#include "planning/resources/resource_record.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/old_or_new.h"

namespace zo::host {
namespace {

constexpr std::u16string_view kReplacement = u"Replacement";

/// Counts what is added and taken away, and takes no memory for it. It may put an appointment of its own in the place
/// of each one that goes, as a control that keeps a placeholder would.
class CountingListener final : public CObjetRefCompte<IEcouteurModelePlanning, IEcouteurRessourcesPlanning> {
public:
    int appointments = 0, resources = 0;
    IModelePlanning* model = nullptr;
    std::vector<Ref<CEnregistrementRendezVous>> replacements;

    void RendezVousAjoute(CEnregistrementRendezVous&, int32_t, uint32_t, CXError*) override { ++appointments; }
    void AvantSuppression(CEnregistrementRendezVous&, int32_t, uint32_t) override {
        --appointments;
        if (!model || replacements.empty()) return;
        const Ref<CEnregistrementRendezVous> replacement = std::move(replacements.back());
        replacements.pop_back();
        model->nAjouteEnregistrement(replacement.get(), 0, nullptr);
    }
    void RessourceAjoutee(CEnregistrementRessource&, int32_t) override { ++resources; }
    void RessourceSupprimee(CEnregistrementRessource&) override { --resources; }
};

const std::string kThreeEvents =
    "BEGIN:VCALENDAR\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20240304T090000\r\nDTEND:20240304T100000\r\nSUMMARY:First\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20240305T090000\r\nDTEND:20240305T100000\r\nSUMMARY:Second\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nDTSTART:20240306T090000\r\nDTEND:20240306T100000\r\nSUMMARY:Third\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

struct Case {
    const char* what;
    std::function<std::unique_ptr<PlanningControl>(IProxyModule&)> make;
};

const Case kControls[] = {
    {"scheduler", [](IProxyModule& proxy) { return std::make_unique<PlanningControl>(proxy); }},
    {"resource planning", [](IProxyModule& proxy) { return std::make_unique<ResourceControl>(proxy); }},
    {"Gantt chart", [](IProxyModule& proxy) { return std::make_unique<GanttControl>(proxy); }},
};

/// A control of one sort, with one appointment of a resource of its own and a listener that counts from there.
class Batch {
public:
    Batch(const Library& library, const Case& sort) : library_(library), sort_(sort) {}

    void fresh() {
        control_.reset();
        control_ = sort_.make(*library_.proxy());
        library_.call(ids::function::kImportICalendarForResource, {control_->argument(), "Ann", kOneEvent}).check();
        listener_ = Cree<CountingListener>();
        control_->model().AjouteEcouteur(*listener_);
        if (const Ref<IRessourcesPlanning> resources = control_->model().pclGetRessources())
            resources->AjouteEcouteurRessources(*listener_);
    }
    Value argument() { return control_->argument(); }
    /// From now on, each appointment that goes is replaced by one that the listener adds.
    void replaceWhatGoes(size_t count) {
        listener_->model = &control_->model();
        for (size_t i = 0; i < count; ++i) {
            const auto replacement = Cree<CEnregistrementRendezVous>();
            replacement->titre = kReplacement;
            replacement->ressource = u"Ann";
            replacement->debut = replacement->fin = STDateHeure::De(2024, 3, 8, 9);
            listener_->replacements.push_back(replacement);
        }
    }

    /// The appointments other than the listener's, the resources, and whether the listener was told each change that
    /// made them.
    std::string seen() const {
        IModelePlanning& model = control_->model();
        const Ref<IRessourcesPlanning> resources = model.pclGetRessources();
        const int32_t rows = resources ? resources->nGetNbRessources() : 0;
        int32_t own = 0;
        for (int32_t i = 0; i < model.nGetNbRendezVous(); ++i)
            own += model.pclGetRendezVous(i)->titre.Vue() != kReplacement;
        std::string state = std::to_string(own) + " appointments, " + std::to_string(rows) + " resources";
        if (model.nGetNbRendezVous() != 1 + listener_->appointments) state += ", appointments told otherwise";
        if (resources && rows != 1 + listener_->resources) state += ", resources told otherwise";
        return state;
    }

private:
    static constexpr const char* kOneEvent =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20240301T090000\r\nSUMMARY:Kept\r\nEND:VEVENT\r\nEND:VCALENDAR";

    const Library& library_;
    const Case& sort_;
    std::unique_ptr<PlanningControl> control_;
    Ref<CountingListener> listener_;
};

TEST(PlanningBatches, AnImportAddsEveryEventOrNone) {
    const Library library;
    for (const Case& sort : kControls) {
        SCOPED_TRACE(sort.what);
        Batch batch(library, sort);
        const bool rows = sort.make(*library.proxy())->model().pclGetRessources() != nullptr;
        // Each event brings the resource that it is given, which no row has yet.
        test::expectOldOrNewAfterEachFailure(
            [&] { batch.fresh(); },
            [&] {
                library.call(ids::function::kImportICalendarForResource, {batch.argument(), "Bob", kThreeEvents});
            },
            [&] { return batch.seen(); },
            std::string(rows ? "1 appointments, 1 resources" : "1 appointments, 0 resources"),
            std::string(rows ? "4 appointments, 2 resources" : "4 appointments, 0 resources"));
    }
}

TEST(PlanningBatches, DeletingAnArrayDeletesEveryItemOrNone) {
    const Library library;
    Value items;
    for (const Case& sort : kControls) {
        SCOPED_TRACE(sort.what);
        Batch batch(library, sort);
        const bool rows = sort.make(*library.proxy())->model().pclGetRessources() != nullptr;
        const auto fresh = [&] {
            batch.fresh();
            library.call(ids::function::kImportICalendarForResource, {batch.argument(), "Ann", kThreeEvents}).check();
            items = library.call(ids::scheduler::kList, {batch.argument()});
            ASSERT_EQ(items.size(), 4u);
            // What the listener adds is behind the index of the list, which the next item is looked up in.
            batch.replaceWhatGoes(4);
        };
        const std::string state = rows ? " appointments, 1 resources" : " appointments, 0 resources";
        test::expectOldOrNewAfterEachFailure(
            fresh,
            [&] {
                library.call(ids::scheduler::kDelete, {batch.argument(), items});
            },
            [&] { return batch.seen(); }, "4" + state, "0" + state);
    }
}

/// Notes what a listener that is told of a removal sees of the chart and its rows, and should not: the appointment
/// elsewhere than it is told, a task that its UID no longer finds, a row that stays or that its name still finds, an
/// appointment left on a row that has gone. Told of a removal only, it asks once memory has failed, and may take some.
class RemovalWitness final : public CObjetRefCompte<IEcouteurModelePlanning, IEcouteurRessourcesPlanning> {
public:
    explicit RemovalWitness(GanttControl& chart) : chart_(chart) {}

    std::vector<std::string> seen;
    int removals = 0;

    void AvantSuppression(CEnregistrementRendezVous& task, int32_t index, uint32_t) override {
        ++removals;
        if (chart_.model().pclGetRendezVous(index) != &task || chart_.model().nIndiceRendezVous(task) != index)
            seen.push_back("a task told elsewhere");
        CXError error;
        if (!chart_.gantt().pclGetTache(task.uid.Vue(), &error)) seen.push_back("a task that its UID does not find");
    }
    void RessourceSupprimee(CEnregistrementRessource& row) override {
        IRessourcesPlanning& rows = chart_.resources();
        for (int32_t i = 0; i < rows.nGetNbRessources(); ++i) {
            if (rows.pclGetRessource(i) == &row) seen.push_back("a row that stays");
        }
        if (rows.nChercheRessource(row.nom.Vue(), ERechercheRessource::Nom) >= 0)
            seen.push_back("a row that its name finds");
        for (int32_t i = 0; i < chart_.model().nGetNbRendezVous(); ++i) {
            if (chart_.model().pclGetRendezVous(i)->ressource.Vue() == row.nom.Vue())
                seen.push_back("a task left on " + sVersUTF8(row.nom.Vue()));
        }
    }

private:
    GanttControl& chart_;
};

TEST(PlanningBatches, AnImportTakenBackIsToldOnAWholeChart) {
    // The first of the events shares the UID of a linked task, and each brings a row that the chart lacks.
    const std::string events =
        "BEGIN:VCALENDAR\r\n"
        "BEGIN:VEVENT\r\nUID:B\r\nDTSTART:20240304T090000\r\nDTEND:20240304T100000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:C\r\nDTSTART:20240305T090000\r\nDTEND:20240305T100000\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:D\r\nDTSTART:20240306T090000\r\nDTEND:20240306T100000\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    const Library library;
    int takenBack = 0;
    for (size_t allowed = 0;; ++allowed) {
        GanttControl chart(*library.proxy());
        chart.resources().nAjouteRessourceTexte(u"Ann", kALaFin);
        for (const char16_t* uid : {u"A", u"B"})
            chart.gantt().nCreeTache(0, uid, uid, CValeurVM::TexteA("20240304"), CValeurVM::Duree(3'600'000), 0,
                                     nullptr);
        chart.gantt().bAjouteLienFinDebut(u"A", u"B", nullptr);
        const auto witness = Cree<RemovalWitness>(chart);
        witness->seen.reserve(64);
        chart.model().AjouteEcouteur(*witness);
        chart.resources().AjouteEcouteurRessources(*witness);
        test::failOneAllocationLater(allowed);
        try {
            library.call(ids::function::kImportICalendarForResource, {chart.argument(), "Bob", events});
        } catch (const std::bad_alloc&) {
            // The test's own side ran short, before the call or after it.
        }
        test::failAllocationsLater(0, 0);
        const bool shortOfMemory = test::oneAllocationFailed();
        chart.model().RetireEcouteur(*witness);
        chart.resources().RetireEcouteurRessources(*witness);
        const int32_t tasks = chart.model().nGetNbRendezVous();
        EXPECT_TRUE(tasks == 2 || tasks == 5) << allowed << ": " << tasks << " tasks";
        EXPECT_THAT(witness->seen, testing::IsEmpty()) << allowed;
        EXPECT_EQ(chart.gantt().nGetNbLiens(), 1) << allowed;
        EXPECT_NE(chart.gantt().pclGetTache(u"B", nullptr), nullptr) << allowed;
        takenBack += witness->removals > 0;
        if (!shortOfMemory) break;
    }
    EXPECT_GT(takenBack, 0) << "no import was taken back";
}

}  // namespace
}  // namespace zo::host
