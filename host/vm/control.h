// host/vm/control.h: a control as the argument of a global function.
#pragma once

#include <string>

#include "abi/vm_arguments.h"

namespace zo::host {

/// A control fills in the models that it has.
struct ControlArgument final : IParametreVM {
    explicit ControlArgument(std::u16string controlName) : name(std::move(controlName)) {}

    std::u16string name;
    Ref<IObjetRefCompte> planning, timeline, gantt, control, diagramEditor;

    const char16_t* vpszDescription() const override { return name.c_str(); }
    Ref<IObjetRefCompte> vpiGetModelePlanning() override { return planning; }
    Ref<IObjetRefCompte> vpiGetModeleTimeline() override { return timeline; }
    Ref<IObjetRefCompte> vpiGetModeleGantt() override { return gantt; }
    Ref<IObjetRefCompte> vpiGetControle() override { return control; }
    Ref<IObjetRefCompte> vpiGetEditeurDiagramme() override { return diagramEditor; }
};

}  // namespace zo::host
