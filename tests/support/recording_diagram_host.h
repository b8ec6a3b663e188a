// tests/support/recording_diagram_host.h: a diagram control that notes what it hears, and refuses what it is told to.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "host/controls/diagram_control.h"

namespace zo::test {

class RecordingDiagramHost : public host::DiagramControl {
public:
    using DiagramControl::DiagramControl;

    /// The questions are "insert", "delete", "select", "modify" and "double-click". The notifications are "selection",
    /// "activate", "libraries", "zoom", "bars 0" to "bars 2", "undo 0" and "undo 1". Repaints: see `takeInvalidArea`.
    std::vector<std::string> log;
    std::set<std::string> refused;
    /// Runs before a question is answered; false refuses it too.
    std::function<bool(std::string_view question, IElementVM*)> script;
    /// Runs when the host hears that the selection has changed, as a handler of the language would.
    std::function<void()> onSelection;
    std::vector<EModificationDiagramme> modifications;
    /// What each scroll bar shows: what the editor answered when it last asked for that bar to be refreshed.
    std::map<EBarreDefilement, STInfoDefilement> bars;
    /// Whether it offers an undo: what the editor answered when it last told that its history changed.
    bool offersUndo = false;
    uint32_t restrictionLevel = 0;
    bool hasTextEditors = true;
    /// Whether the in-place editors that it makes agree to open.
    bool textEditorsOpen = true;

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    bool vbAccepteInsertion(IElementVM& element) override { return ask("insert", &element); }
    bool vbAccepteSuppression(IElementVM& element) override { return ask("delete", &element); }
    bool vbAccepteSelection(IElementVM& element) override { return ask("select", &element); }
    bool vbAccepteDoubleClic(IElementVM& element) override { return ask("double-click", &element); }
    bool vbAccepteModification(IElementVM* element, const STModificationDiagramme& change, int32_t) override {
        modifications.push_back(change.genre);
        return ask("modify", element);
    }

    void vSelectionModifiee() override {
        log.push_back("selection");
        if (onSelection) onSelection();
    }
    void vBibliothequesModifiees() override { log.push_back("libraries"); }
    void vZoomModifie(double) override { log.push_back("zoom"); }
    void vMetAJourDefilement(EBarreDefilement which) override {
        log.push_back("bars " + std::to_string(int(which)));
        for (const EBarreDefilement bar : {EBarreDefilement::Verticale, EBarreDefilement::Horizontale}) {
            if (which == bar || which == EBarreDefilement::LesDeux) bars[bar] = editor().vGetInfoDefilement(bar);
        }
    }
    void vEtatAnnulationModifie(bool flag) override {
        log.push_back(flag ? "undo 1" : "undo 0");
        offersUndo = editor().vbPeutAnnuler();
    }
    void vActiveSelection() override {
        log.push_back("activate");
        DiagramControl::vActiveSelection();
    }

    uint32_t nGetNiveauRestriction() override { return restrictionLevel; }
    Ref<IEditeurTexteBrut> piCreeEditeurTexte() override {
        if (!hasTextEditors) return nullptr;
        Ref<IEditeurTexteBrut> made = DiagramControl::piCreeEditeurTexte();
        plainEditor->refusesToOpen = !textEditorsOpen;
        return made;
    }
    Ref<IEditeurTexteRiche> piCreeEditeurTexteRiche() override {
        if (!hasTextEditors) return nullptr;
        Ref<IEditeurTexteRiche> made = DiagramControl::piCreeEditeurTexteRiche();
        richEditor->refusesToOpen = !textEditorsOpen;
        return made;
    }

private:
    bool ask(const std::string& question, IElementVM* element) {
        log.push_back(question);
        return (!script || script(question, element)) && !refused.contains(question);
    }
};

}  // namespace zo::test
