// bench/diagram/drag_bench.cpp: a mouse move during a drag costs at most in proportion to the shapes in view.
#include "bench/support/bench.h"
#include "diagram/editor/editor.h"
#include "host/controls/diagram_control.h"
#include "host/vm/machine.h"
#include "tests/diagram/sample_diagram.h"

namespace zo::bench {
namespace {

constexpr int kMoves = 2000;

/// All the shapes are in view, so that all give guides. The dragged one crosses the first rows.
double moves(int count, int shapesInARow, int heightCrossed) {
    host::machine();
    const auto editor = Cree<CEditeurDiagramme>();
    const host::DiagramControl control{Ref<IEditeurDiagramme>(editor)};
    editor->vSetTailleVue({shapesInARow * 90, count / shapesInARow * 60 + 60});
    editor->vSetOrigineDefilement({}, true);
    for (int i = 0; i < count; ++i)
        test::add(editor->Diagramme().Racine(), {i % shapesInARow * 90.0, i / shapesInARow * 60.0, 50, 30});

    editor->vDefinitCurseur({25, 15});
    editor->BoutonEnfonce({{25, 15}});
    editor->vDeplacementSouris({{35, 25}});
    return seconds([&] {
        for (int i = 0; i < kMoves; ++i) editor->vDeplacementSouris({{25 + i, 15 + i / 4 % heightCrossed}});
    });
}

const Benchmark kGrid("drag a shape among 5,000 in a grid / among 500", 15.0, [] {
    return Times{moves(5000, 70, 600), moves(500, 22, 600)};
});
const Benchmark kRow("drag a shape along a row of 5,000 / of 500", 15.0, [] {
    return Times{moves(5000, 5000, 25), moves(500, 500, 25)};
});

}  // namespace
}  // namespace zo::bench
