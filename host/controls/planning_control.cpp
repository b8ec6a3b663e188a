// host/controls/planning_control.cpp: the context objects that the planning controls give their models.
#include "host/controls/planning_control.h"

#include "abi/planning/control_settings.h"
#include "abi/planning/factories.h"
#include "planning/events/appointment_record.h"
#include "planning/resources/resource_record.h"

namespace zo::host {
namespace {

// The dates come from `Normalise`, which is given the calendar and may get null where the model
// has no Gantt side. The title is copied, so the bar does not depend on the record afterwards.
Bar barOf(const CEnregistrementRendezVous& record, const ICalendrierTravail* calendar) {
    STDateHeurePlanning start, end;
    record.Normalise(start, end, calendar);
    return {std::u16string(record.titre.Vue()), start, end};
}

}  // namespace

/// Apart from the control, which holds the model, since the model holds it.
class PlanningControl::View final
    : public CObjetRefCompte<IContextePlanning, IEcouteurModelePlanning, IControleReglable>,
      private IReglagesControle {
public:
    // These are owning references, so a record lent to the model stays alive for as long as it is
    // held here.
    Ref<CEnregistrementRendezVous> selected, hovered;
    int32_t day = 0;

private:
    // Lends the bare pointer and keeps the reference. With no record, `out` becomes null and the
    // answer says that the context has none.
    static uint32_t lend(const Ref<CEnregistrementRendezVous>& record, CEnregistrementRendezVous*& out) {
        out = record.get();
        return out ? kContexteFourni : kContexteSansReponse;
    }

    uint32_t nGetRendezVousSelectionne(CEnregistrementRendezVous*& out) override { return lend(selected, out); }
    uint32_t nGetRendezVousSurvole(CEnregistrementRendezVous*& out) override { return lend(hovered, out); }

    // Records are compared by identity. The same one can be both selected and hovered, so the two
    // tests are independent.
    void AvantSuppression(CEnregistrementRendezVous& record, int32_t, uint32_t) override {
        if (selected == &record) selected = nullptr;
        if (hovered == &record) hovered = nullptr;
    }
    void ListeVidee() override { selected = hovered = nullptr; }

    // The view is its own settings object. The base is private, so outside code reaches the
    // settings through this call.
    IReglagesControle& vGetReglages() override { return *this; }
    void vSetReglageJour(int32_t value) override { day = value; }
};

// `Adopte` takes over the reference that the proxy hands out. The factory is a temporary, needed
// only until the model has been made.
PlanningControl::PlanningControl(IProxyModule& proxy, std::u16string name)
    : PlanningControl(Ref<IFabriqueModelePlanning>::Adopte(proxy.piFabriquePlanning())->piCreeModele(),
                      std::move(name)) {}

// The view is registered twice: as context it answers what is selected or hovered, and as listener
// it learns when records go. The argument then exposes the model and the view to the VM.
PlanningControl::PlanningControl(Ref<IModelePlanning> model, std::u16string name)
    : argument_(std::move(name)), model_(std::move(model)), view_(Cree<View>()) {
    model_->SetContexte(view_.get());
    model_->AjouteEcouteur(*view_);
    argument_.planning = model_;
    argument_.control = Ref<IControleReglable>(view_);
}

// The program's objects may keep the model alive after its control has gone.
PlanningControl::~PlanningControl() {
    // Both registrations are undone here, so that a model that lives on no longer calls the view
    // of a control that has gone.
    model_->RetireEcouteur(*view_);
    model_->SetContexte(nullptr);
}

// The search fills the records of the period with their repetitions expanded. Each is then
// normalised, which can change its dates, so its end is checked again below.
std::vector<Bar> PlanningControl::visibleBars(TexteFacultatif resource) const {
    STDateHeurePlanning start, end;
    model_->GetPeriodeAffichee(start, end);
    CTableauRendezVous records;
    model_->RechercheRendezVousPeriode(resource, start, end, records, kRechercheDeveloppeRepetitions);

    const Ref<IModeleGantt> gantt = model_->pclGetInterfaceGantt();
    std::vector<Bar> bars;
    for (const auto& record : records) {
        Bar bar = barOf(*record, gantt ? &gantt->pclGetCalendrier() : nullptr);
        // A bar that ends exactly when the period starts is kept. For a period from the 10th at
        // 00:00, one that ends on the 9th at 18:00 is dropped.
        if (bar.end >= start.DateHeure()) bars.push_back(std::move(bar));
    }
    return bars;
}

void PlanningControl::select(int32_t index) {
    // Assigning releases the record that was selected before.
    view_->selected = Ref(model_->pclGetRendezVous(index));
}

void PlanningControl::hover(int32_t index) {
    view_->hovered = Ref(model_->pclGetRendezVous(index));
}

int32_t PlanningControl::daySetting() const {
    return view_->day;
}

class ResourceControl::Grid final : public CObjetRefCompte<IContexteRessources> {
public:
    std::optional<STDateHeure> selectedDate;

    uint32_t nGetDateSelectionnee(STDateHeurePlanning& date) override {
        // With no date selected, `date` is left untouched and only the return value tells it.
        if (!selectedDate) return kContexteSansReponse;
        date = *selectedDate;
        return kContexteFourni;
    }
};

ResourceControl::ResourceControl(IProxyModule& proxy, std::u16string name)
    : ResourceControl(*Ref<IFabriqueRessources>::Adopte(proxy.piFabriquePlanningRessources()), std::move(name)) {}

// The base is built first, so `model()` already works when `resources_` is initialised from it.
ResourceControl::ResourceControl(IFabriqueRessources& factory, std::u16string name)
    : PlanningControl(factory.piFabriqueModele()->piCreeModele(), std::move(name)),
      resources_(model().pclGetRessources()),
      grid_(Cree<Grid>()) {
    resources_->SetContexteRessources(grid_.get());
}

ResourceControl::~ResourceControl() {
    // Runs before the base destructor, while the grid still exists; the base then detaches the
    // view from the same model.
    resources_->SetContexteRessources(nullptr);
}

std::vector<std::u16string> ResourceControl::rows() const {
    std::vector<std::u16string> texts;
    for (int32_t row = 0; row < resources_->nGetNbRessources(); ++row)
        texts.emplace_back(resources_->pclGetRessource(row)->texte2.Vue());
    return texts;
}

// An empty date takes the selection away, and the grid then answers that it has none.
void ResourceControl::selectDate(std::optional<STDateHeure> date) {
    grid_->selectedDate = date;
}

// The timeline has no model of its own: the argument presents the planning's model under both
// roles.
TimelineControl::TimelineControl(IProxyModule& proxy, std::u16string name) : ResourceControl(proxy, std::move(name)) {
    argument_.timeline = argument_.planning;
}

// The Gantt factory serves as the resource factory, and the Gantt interface is then asked of the
// model that it made.
GanttControl::GanttControl(IProxyModule& proxy, std::u16string name)
    : ResourceControl(*Ref<IFabriqueRessources>::Adopte(proxy.piFabriqueGantt()), std::move(name)),
      gantt_(model().pclGetInterfaceGantt()) {
    argument_.gantt = gantt_;
}

std::vector<Bar> GanttControl::tasks() const {
    std::vector<Bar> bars;
    // Unlike `visibleBars`, this walks the model's list by index, with no period filter and no
    // expansion of repetitions.
    for (int32_t i = 0; i < model().nGetNbRendezVous(); ++i)
        bars.push_back(barOf(*model().pclGetRendezVous(i), &gantt_->pclGetCalendrier()));
    return bars;
}

}  // namespace zo::host
