// host/controls/diagram_clipboard.h: a clipboard for diagram controls, which lives in memory.
#pragma once

#include <map>
#include <vector>

#include "abi/diagram/clipboard.h"
#include "graphics/painting/painter_access.h"

namespace zo::host {

struct DiagramClipboard final : IPressePapierEcriture, IPressePapierLecture {
    std::map<EFormatPressePapier, std::vector<uint8_t>> content;
    CXPoint mouse{-1, -1};
    Ref<IPeintre> measurer = piCreePeintreMesure();
    bool heldByAnother = false;  ///< It then does not open.

    bool vbOuvre() override { return !heldByAnother; }
    void vFerme() override {}
    /// Replaces all the content, whatever its formats.
    void vSetDonnees(EFormatPressePapier format, std::span<const uint8_t> bytes) override {
        content = {{format, {bytes.begin(), bytes.end()}}};
    }
    bool vbFormatDisponible(EFormatPressePapier format) override { return content.contains(format); }
    void vGetDonnees(EFormatPressePapier format, IRecepteurPressePapier& sink) override {
        if (const auto found = content.find(format); found != content.end()) sink.vRecoit(found->second);
    }
    Ref<IPeintre> vpiGetMesureur() override { return measurer; }
    CXPoint vGetPositionSouris() override { return mouse; }
};

}  // namespace zo::host
