// bench/diagram/placement_bench.cpp: new elements find a free place in time that grows with the places already taken.
#include "bench/support/bench.h"
#include "diagram/editor/editor.h"
#include "diagram/shapes/oval.h"
#include "host/controls/diagram_control.h"
#include "host/vm/machine.h"

namespace zo::bench {
namespace {

/// Each new element starts in the middle of the view, where all the others went before it: the k-th one tries k places.
double placing(int count) {
    host::machine();
    return seconds(
        [&] {
            const auto editor = Cree<CEditeurDiagramme>();
            const host::DiagramControl control{Ref<IEditeurDiagramme>(editor)};
            editor->vSetTailleVue({800, 600});
            for (int i = 0; i < count; ++i) editor->Diagramme().AjouteElementDiagramme(Cree<CDiagOvale>());
            keep(editor);
        },
        1);
}

// The tries grow with the square of the count, and each is one look-up in a hash table that no longer fits in the
// nearest cache: about 100 to 130. Were each try a walk over the elements, it would be some 1,000.
const Benchmark kPlacing("diagram: placing 4,000 new elements / 400", 300, [] {
    return Times{placing(4000), placing(400)};
});

}  // namespace
}  // namespace zo::bench
