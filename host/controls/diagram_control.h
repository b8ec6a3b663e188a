// host/controls/diagram_control.h: what the diagram control does with its editor, without a window.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "abi/diagram/editor.h"
#include "abi/diagram/listener.h"
#include "abi/proxy.h"
#include "host/controls/diagram_text_editors.h"
#include "host/vm/control.h"

namespace zo::host {

/// It accepts every change. A global function takes `argument()`.
class DiagramControl : public IEcouteurEditeurDiagramme {
public:
    static constexpr CXSize kInitialSize{800, 600};

    // Settings.

    bool readOnly = false;
    bool remembersStyle = false;
    CXPoint position;  ///< Of the client area, among the points that the language gives.
    Ref<IPeintre> measurer;

    // What the window would show.

    ECurseurDiagramme cursor = ECurseurDiagramme::Normal;
    std::u16string documentPath;
    std::vector<std::u16string> errors;
    std::vector<uint32_t> menu;  ///< The commands of the last context menu, 0 standing for a separator.
    std::optional<CXRect> draggedModel;
    /// The last ones that were asked for, open or not.
    Ref<PlainTextEditor> plainEditor;
    Ref<RichTextEditor> richEditor;

    /// The view starts scrolled to the diagram's origin.
    explicit DiagramControl(IProxyModule& proxy, std::u16string name = u"Diagram");
    explicit DiagramControl(Ref<IEditeurDiagramme> editor, std::u16string name = u"Diagram");
    DiagramControl(const DiagramControl&) = delete;
    DiagramControl& operator=(const DiagramControl&) = delete;
    virtual ~DiagramControl();

    IParametreVM& argument() { return argument_; }
    IEditeurDiagramme& editor() const { return *editor_; }

    /// Hovers, presses, moves and releases, with the modifiers of `from` throughout.
    void drag(const STEvenementSouris& from, CXPoint to);
    void click(const STEvenementSouris& at) { drag(at, at.point); }
    /// Runs the timers that fall due in that time.
    void wait(uint32_t milliseconds);
    /// The box of all that must be drawn again since the last call.
    std::optional<CXRect> takeInvalidArea() { return std::exchange(invalid_, std::nullopt); }

    uint32_t nGetNiveauRestriction() override { return 0; }
    uint32_t nGetRestriction() override { return readOnly; }
    bool vbStyleMemorise() override { return remembersStyle; }
    void vInvalide(const CXRect& area) override;
    void vSetCheminDocument(std::u16string_view path) override { documentPath = path; }
    void vSetCurseur(ECurseurDiagramme shape) override { cursor = shape; }
    void vSignaleErreur(std::u16string_view message) override { errors.emplace_back(message); }
    void vSurvolGlisserModele(const CXRect& box) override { draggedModel = box; }
    void vFinGlisserModele() override { draggedModel.reset(); }
    void vActiveSelection() override { editor_->vEditeTexteSelection(*measurer); }
    void vOperationHote20(CXPoint& point) override { point = {point.x - position.x, point.y - position.y}; }
    Ref<IEditeurTexteBrut> piCreeEditeurTexte() override { return plainEditor = Cree<PlainTextEditor>(measurer); }
    Ref<IEditeurTexteRiche> piCreeEditeurTexteRiche() override { return richEditor = Cree<RichTextEditor>(measurer); }
    void vAfficheMenuContextuel(CXPoint point, Ref<IMenuDiagramme> commands) override;
    void vDemarreMinuterie(uint32_t milliseconds, Ref<IRappelMinuterie> callback) override;

    bool vbAccepteInsertion(IElementVM&) override { return true; }
    bool vbAccepteSuppression(IElementVM&) override { return true; }
    bool vbAccepteSelection(IElementVM&) override { return true; }
    bool vbAccepteModification(IElementVM*, const STModificationDiagramme&, int32_t) override { return true; }
    bool vbAccepteDoubleClic(IElementVM&) override { return true; }

    // It has no toolbar, palettes or scroll bars to refresh.
    void vSelectionModifiee() override {}
    void vBibliothequesModifiees() override {}
    void vZoomModifie(double) override {}
    void vMetAJourDefilement(EBarreDefilement) override {}
    void vEtatAnnulationModifie(bool) override {}

private:
    const Ref<IEditeurDiagramme> editor_;
    ControlArgument argument_;
    std::optional<CXRect> invalid_;
    uint64_t now_ = 0;
    std::multimap<uint64_t, Ref<IRappelMinuterie>> timers_;
};

}  // namespace zo::host
