// tests/document/support/fake_pages.h: a layout whose pages are scripted, and which counts what is asked of it.
#pragma once

#include <functional>

#include "ooxml/wordml/sections/section_interface.h"
#include "tests/document/support/document_fixture.h"

namespace zo::test {

/// Five pages of ten positions each, numbered from 1. Headers and footers are shown from the third on.
struct FakePages : CObjetRefCompte<IPagesDocument> {
    /// Becomes the layout of a document that has none yet.
    static FakePages& of(CDocument& document) {
        const ReplacedServices keep;
        ServicesDocument().creeMoteurMiseEnPage = [](CDocument&) -> Ref<IPagesDocument> { return Cree<FakePages>(); };
        return static_cast<FakePages&>(*document.piAssurePages());
    }

    IMoteurMiseEnPage* piGetMoteur() override { return nullptr; }
    void vRafraichitToutSurimpression() override { ++overlayRefreshes; }
    void RafraichitSurimpression(IDocument&, STEtendue) override {
        ++overlayRefreshes;
        if (onOverlayRefresh) onOverlayRefresh();
    }
    CXSize GetTailleVue() const override { return {}; }
    EModeVue vGetModeVue() const override { return EModeVue::Brouillon; }
    void Detache() override {}
    void SetSuspendu(bool value) override { suspended = value; }
    void DemandeMiseAJourChamps(uint32_t classes) override { fieldRequests.push_back(classes); }
    uint32_t nGetNombrePages() const override { return 5; }
    std::optional<uint32_t> NumeroDePage(uint32_t index) const override {
        return index < 5 ? std::optional(index + 1) : std::nullopt;
    }
    std::optional<STPageSituee> PageDePosition(uint32_t position) const override {
        const auto index = static_cast<int32_t>(position / 10);
        const EGenrePage later = index % 2 != 0 ? EGenrePage::Paire : EGenrePage::Impaire;
        return STPageSituee{position, index, index == 0 ? EGenrePage::PremiereImpaire : later};
    }
    std::optional<STPageSituee> PageDeHistoire(IDocument&) const override { return PageDePosition(20); }
    std::optional<STEtendue> EtendueAuPoint(CSuiviSelection&, uint32_t position, EModeSelection) const override {
        return STEtendue{position - 1, position + 2};
    }
    std::optional<uint32_t> nPositionUnite(IDocument&, STDepartCurseur, EUniteCurseur, bool) const override {
        return {};
    }
    std::optional<uint32_t> nPositionLigne(CSuiviSelection&, STDepartCurseur, int32_t, bool) const override {
        return {};
    }

    int overlayRefreshes = 0;
    /// Runs within each refresh of the overlays of a range.
    std::function<void()> onOverlayRefresh;
    bool suspended = false;
    std::vector<uint32_t> fieldRequests;
};

}  // namespace zo::test
