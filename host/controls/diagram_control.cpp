// host/controls/diagram_control.cpp: plays the user's gestures to the editor, and keeps what it asks of the window.
#include "host/controls/diagram_control.h"

#include "graphics/painting/painter_access.h"

namespace zo::host {

// Drives a diagram editor as a user's mouse and clock would, and records what the editor asks of
// its window. The control is the editor's listener from its constructor to its destructor, which
// unregisters it so that the editor is not left with a dangling pointer. Areas to redraw gather in
// one box until they are taken, and timers wait under their due time until wait moves the
// simulated clock.
DiagramControl::DiagramControl(IProxyModule& proxy, std::u16string name)
    : DiagramControl(Ref<IFabriqueEditeurDiagramme>::Adopte(proxy.piFabriqueEditeurDiagramme())->piCreeEditeur(),
                     std::move(name)) {}

DiagramControl::DiagramControl(Ref<IEditeurDiagramme> editor, std::u16string name)
    : measurer(piCreePeintreMesure()), editor_(std::move(editor)), argument_(std::move(name)) {
    argument_.diagramEditor = editor_;
    editor_->vSetEcouteur(this);
    editor_->vSetTailleVue(kInitialSize);
    editor_->vReinitialiseDefilement();
}

DiagramControl::~DiagramControl() {
    editor_->vSetEcouteur(nullptr);
}

void DiagramControl::drag(const STEvenementSouris& from, CXPoint to) {
    STEvenementSouris end = from;
    end.point = to;
    editor_->vDefinitCurseur(from.point);
    editor_->BoutonEnfonce(from);
    // A click has the same start and end, so it sends a press and a release with no move between
    // them.
    if (to != from.point) editor_->vDeplacementSouris(end);
    editor_->vBoutonRelache(end);
}

void DiagramControl::wait(uint32_t milliseconds) {
    const uint64_t end = now_ + milliseconds;
    while (!timers_.empty() && timers_.begin()->first <= end) {
        // Taken out before it runs, and with the clock set to its due time, so that a callback can
        // start another timer that counts from there. In wait(100), a timer of 30 that restarts
        // itself runs at 30, 60 and 90; the clock then ends at 100.
        const auto timer = timers_.extract(timers_.begin());
        now_ = timer.key();
        timer.mapped()->vExecute();
    }
    now_ = end;
}

void DiagramControl::vInvalide(const CXRect& area) {
    // With nothing pending the new area stands in for the old one, so the union is the area itself
    // and does not stretch to the origin.
    const CXRect before = invalid_.value_or(area);
    invalid_ = {std::min(before.gauche, area.gauche), std::min(before.haut, area.haut),
                std::max(before.droite, area.droite), std::max(before.bas, area.bas)};
}

void DiagramControl::vAfficheMenuContextuel(CXPoint, Ref<IMenuDiagramme> commands) {
    menu.clear();
    for (uint32_t i = 0; i < commands->vnGetNombre(); ++i)
        menu.push_back(commands->vbEstSeparateur(i) ? 0 : commands->vnGetCommande(i));
}

void DiagramControl::vDemarreMinuterie(uint32_t milliseconds, Ref<IRappelMinuterie> callback) {
    // Timers due at the same time run in the order in which they were started, as a multimap keeps
    // equal keys in order of insertion.
    timers_.emplace(now_ + milliseconds, std::move(callback));
}

}  // namespace zo::host
