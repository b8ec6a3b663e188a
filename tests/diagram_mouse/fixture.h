// tests/diagram_mouse/fixture.h: an editor of 800 x 600 pixels with its grid hidden, and a hand on its mouse.
#pragma once

#include "diagram/editor/editor.h"
#include "platform/clock.h"
#include "tests/diagram/links/linked_shapes.h"
#include "tests/diagram/sample_diagram.h"
#include "tests/support/recording_diagram_host.h"
#include "tests/support/recording_painter.h"

namespace zo::test {

// Both flags default to false, so a mouse helper called without keys sends an event with neither
// held.
struct Keys {
    bool first = false, second = false;
};
inline constexpr Keys kFirst{true, false}, kSecond{false, true}, kBoth{true, true};

// Position and size are each compared as a point through IsAt, so its notion of equality applies
// to all four numbers. The argument is the shape itself, not a pointer to it.
MATCHER_P4(HasBox, x, y, width, height, "") {
    const CRectF box = arg.vGetRectangle();
    *result_listener << "whose box is " << testing::PrintToString(box);
    return testing::Value(CPointF{box.x, box.y}, IsAt(x, y)) &&
           testing::Value(CPointF{box.largeur, box.hauteur}, IsAt(width, height));
}

struct MouseTest : testing::Test {
    MouseTest() { editor.vSetGrilleVisible(false); }

    CDiagRectangle& shape(const CRectF& box) { return add(root, box); }
    // Replaces the selection, adding in list order; an empty list just clears it.
    void select(std::initializer_list<CDiagForme*> elements) {
        selection.VideSelection();
        for (CDiagForme* element : elements) selection.nAjouteElement(*element, EDemandeur::Programme);
    }
    // The pointers are borrowed: they hold only as long as the shapes live.
    std::vector<CDiagForme*> selected() const {
        std::vector<CDiagForme*> elements;
        for (const auto& element : selection.Elements()) elements.push_back(element.get());
        return elements;
    }

    ECurseurDiagramme hover(CXPoint at) {
        editor.vDefinitCurseur(at);
        return host.cursor;
    }
    // Hovers first, so the editor has set its cursor for that point before the button goes down.
    // The keys go only to the press.
    void press(CXPoint at, Keys keys = {}) {
        hover(at);
        editor.BoutonEnfonce({at, keys.first, keys.second});
    }
    void move(CXPoint to, Keys keys = {}) { editor.vDeplacementSouris({to, keys.first, keys.second}); }
    void release(CXPoint at, Keys keys = {}) { editor.vBoutonRelache({at, keys.first, keys.second}); }
    void click(CXPoint at, Keys keys = {}) {
        press(at, keys);
        release(at, keys);
    }
    /// Slow enough for any drag to start. The keys go down after the press.
    void drag(CXPoint from, CXPoint to, Keys keys = {}) {
        press(from);
        // Must stay between press and move: the drag depends on the time elapsed since the press.
        clock.Avance(1000);
        // One jump straight to the end, with no points between.
        move(to, keys);
        release(to, keys);
    }

    /// Undoes everything, and answers how many steps that took.
    int undoAll() {
        // The call that fails ends the loop uncounted: three undoable steps take four calls and
        // answer 3.
        int steps = 0;
        while (editor.vbAnnule()) ++steps;
        return steps;
    }
    /// What the editor paints in that colour.
    std::vector<PaintCall> painted(std::string_view what, CCouleur penColour) {
        auto calls = painted(what);
        // Only the pen counts: a call with a fill but no pen is dropped, whatever its fill colour.
        std::erase_if(calls, [&](const PaintCall& call) { return !call.pen || call.pen->couleur != penColour; });
        return calls;
    }
    std::vector<PaintCall> painted(std::string_view what) {
        // A new painter each time, so the answer holds one drawing's calls and none from earlier
        // ones.
        const auto painter = Cree<RecordingPainter>();
        editor.vDessine(*painter);
        return painter->all(what);
    }

    // Members are built in this order and destroyed in reverse: the clock exists before the editor
    // and outlasts it, and the references below need controller first.
    CHorlogeFixee clock{{.annee = 2024, .mois = 3, .jour = 5}};
    const Ref<CEditeurDiagramme> controller = Cree<CEditeurDiagramme>();
    IEditeurDiagramme& editor = *controller;
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(&editor)};
    CDiagramme& diagram = controller->Diagramme();
    CDiagGroupe& root = diagram.Racine();
    CDiagSelection& selection = controller->Selection();
};

}  // namespace zo::test
