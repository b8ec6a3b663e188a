// tests/diagram/recording_editor.h: as much of an editor as the model needs, which records what it is asked.
#pragma once

#include <gtest/gtest.h>

#include "diagram/model/diagram.h"
#include "diagram/model/model_editor.h"
#include "diagram/model/selection.h"

namespace zo::test {

// Stands in for the editor and for the selection's listener at once, so that tests of the model
// can read back what it asked for. Commands given to `EnregistreCommande` go to `done`; `undo` and
// `redo` pass them between `done` and `undone`, last in first out. Repainted areas go to
// `repainted`, and several other calls leave a word in `log`. Fixed answers, such as a visible
// area of 800 by 600, keep the results repeatable.
class RecordingEditor : public CObjetRefCompte<IEditeurModele>, public IEcouteurSelection {
public:
    // Members are built in the order they stand: the diagram gets `this` while `selection` and
    // `scope_` do not exist yet, so its constructor may keep the pointer but must not ask for
    // either.
    const Ref<CDiagramme> diagram = Cree<CDiagramme>(this);
    const Ref<CDiagSelection> selection = Cree<CDiagSelection>(*this, *this);
    std::vector<Ref<CCommandeDiagramme>> done, undone;
    std::vector<CRectF> repainted;
    /// The other requests, by name.
    std::vector<std::string> log;
    double zoom = 100;
    /// Whose style `MemoriseStyle` was given last.
    const CDiagForme* remembered = nullptr;

    /// An undo or redo with nothing there fails the test, as the history that a step dropped holds nothing.
    void undo() {
        if (done.empty()) return ADD_FAILURE() << "nothing to undo";
        // The command runs before it changes lists, so `vAnnule` must register no command of its
        // own: that one would then be the last of `done` and be moved instead.
        done.back()->vAnnule();
        undone.push_back(done.back());
        done.pop_back();
    }
    void redo() {
        if (undone.empty()) return ADD_FAILURE() << "nothing to redo";
        undone.back()->vRefait();
        done.push_back(undone.back());
        undone.pop_back();
    }

    double vdGetZoom() const override { return zoom; }
    double dGetEchelleTraits() const override { return offScreen_ ? 1 : zoom / 100; }
    void SetDessinHorsEcran(bool offScreen) override { offScreen_ = offScreen; }
    CRectF vGetRectangleVisible() const override { return {0, 0, 800, 600}; }
    // Zoom is a percentage: at 200, pixel 100 is unit 50. No scrolling enters into it.
    CPointF ConvertitEcranVersDiagramme(CXPoint p) const override { return {p.x * 100 / zoom, p.y * 100 / zoom}; }
    void InvalideRectangle(const CRectF& area) override { repainted.push_back(area); }
    void NotifieTailleVue() override { log.push_back("repaint view"); }
    void MetAJourDefilementSiBesoin() override {}
    void CentrePage() override { log.push_back("centre"); }
    void DessineGrille(IPeintre&, const CTransformation2D&) override { log.push_back("grid"); }
    void DessineBordsPages(IPeintre&, const CTransformation2D&) override { log.push_back("pages"); }

    CDiagSelection& Selection() const override { return *selection; }
    CPorteeModification& Portee() override { return scope_; }
    void EnregistreCommande(Ref<CCommandeDiagramme> command) override {
        // A new command ends the chance to redo the ones undone before it.
        undone.clear();
        done.push_back(std::move(command));
    }
    void OublieHistorique() noexcept override {
        scope_.OublieCommandes();
        done.clear();
        undone.clear();
    }
    bool bInsereElement(Ref<CDiagForme> element, bool) override {
        diagram->AjouteElementDiagramme(std::move(element));
        return true;
    }
    void PlaceElementAjoute(CDiagForme&) override { log.push_back("place"); }
    void SetModeleLien(CDiagForme&) override {}
    void MemoriseStyle(const CDiagForme& element) override {
        log.push_back("style");
        // A bare pointer, which does not keep the element alive.
        remembered = &element;
    }
    void ActualiseFormatEdition(const CDiagForme&) override {}

    void ReinitialiseApresChargement() override { log.push_back("reset"); }
    void MarqueSauvegarde() override { log.push_back("saved"); }
    void SignaleCheminDocument(std::u16string_view) override { log.push_back("path"); }
    void SignaleBibliothequesModifiees() override { log.push_back("libraries"); }

    void vElementModifie(CDiagForme&, bool removed, bool) override { log.push_back(removed ? "-1" : "+1"); }
    void vListeModifiee(const ListeElements& list, bool removed, bool) override {
        log.push_back(std::string(removed ? "-list " : "+list ") + std::to_string(list.size()));
    }
    void vSelectionVidee() override { log.push_back("emptied"); }
    void vSelectionRemplacee() override { log.push_back("replaced"); }

private:
    CPorteeModification scope_{this};
    bool offScreen_ = false;
};

}  // namespace zo::test
