// host/controls/planning_control.h: what the scheduler, resource planning, timeline and Gantt controls do with their
// models, without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "abi/planning/gantt.h"
#include "abi/planning/resources.h"
#include "abi/proxy.h"
#include "host/vm/control.h"
#include "planning/time/planning_date_time.h"

namespace zo::host {

/// An appointment or a task as it would be drawn.
struct Bar {
    std::u16string title;
    STDateHeure start, end;

    bool operator==(const Bar&) const = default;
};

/// The scheduler, and the base of the controls with resources, which may be owned and deleted through it. A global
/// function takes `argument()`.
class PlanningControl {
public:
    explicit PlanningControl(IProxyModule& proxy, std::u16string name = u"Scheduler");
    PlanningControl(const PlanningControl&) = delete;
    PlanningControl& operator=(const PlanningControl&) = delete;
    virtual ~PlanningControl();

    IParametreVM& argument() { return argument_; }
    IModelePlanning& model() const { return *model_; }

    /// What the displayed period shows, repetitions included: all of it, or one resource's row.
    std::vector<Bar> visibleBars(TexteFacultatif resource = std::nullopt) const;

    /// What the user has clicked, and what is under the mouse; an index that names no appointment means none. Both are
    /// forgotten when the appointment leaves the model.
    void select(int32_t index);
    void hover(int32_t index);

    /// The one setting that the language gives the control rather than its model; 0 until then.
    int32_t daySetting() const;

protected:
    PlanningControl(Ref<IModelePlanning> model, std::u16string name);

    ControlArgument argument_;

private:
    class View;

    const Ref<IModelePlanning> model_;
    const Ref<View> view_;
};

/// A planning with one row for each resource.
class ResourceControl : public PlanningControl {
public:
    explicit ResourceControl(IProxyModule& proxy, std::u16string name = u"Planning");
    ~ResourceControl() override;

    IRessourcesPlanning& resources() const { return *resources_; }
    /// The texts that head the rows.
    std::vector<std::u16string> rows() const;
    /// The cell that the user has clicked.
    void selectDate(std::optional<STDateHeure> date);

protected:
    ResourceControl(IFabriqueRessources& factory, std::u16string name);

private:
    class Grid;

    const Ref<IRessourcesPlanning> resources_;
    const Ref<Grid> grid_;
};

class TimelineControl : public ResourceControl {
public:
    explicit TimelineControl(IProxyModule& proxy, std::u16string name = u"Timeline");
};

class GanttControl : public ResourceControl {
public:
    explicit GanttControl(IProxyModule& proxy, std::u16string name = u"Gantt");

    IModeleGantt& gantt() const { return *gantt_; }
    /// Every task, in list order, with the end that the working calendar gives it.
    std::vector<Bar> tasks() const;

private:
    const Ref<IModeleGantt> gantt_;
};

}  // namespace zo::host
