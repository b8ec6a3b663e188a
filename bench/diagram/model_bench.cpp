// bench/diagram/model_bench.cpp: building, saving, loading, drawing and resetting cost in proportion to the number of
// shapes.
#include <algorithm>
#include <cstdlib>

#include "bench/support/bench.h"
#include "diagram/drawing/diagram_drawing.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "runtime/streams/memory_stream.h"
#include "tests/diagram/recording_editor.h"
#include "tests/diagram/sample_diagram.h"

namespace zo::bench {
namespace {

constexpr int kShapesInARow = 100;

/// Each shape is linked to the one before it.
Ref<CDiagramme> linkedShapes(int count) {
    host::machine();
    auto diagram = Cree<CDiagramme>();
    CDiagForme* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        CDiagForme& shape = test::add(diagram->Racine(), {i % kShapesInARow * 90.0, i / kShapesInARow * 60.0, 50, 30});
        if (previous) test::join(diagram->Racine(), *previous, shape);
        previous = &shape;
    }
    return diagram;
}

/// The diagrams are destroyed once the clock has stopped.
double secondsToMake(int repeats, const std::function<Ref<CDiagramme>()>& make) {
    std::vector<Ref<CDiagramme>> made(repeats);
    return seconds([&] { std::ranges::generate(made, make); }, 1);
}

double building(int count, int repeats) {
    return secondsToMake(repeats, [&] { return linkedShapes(count); });
}

double saving(int count, int repeats) {
    const auto diagram = linkedShapes(count);
    return seconds(
        [&] {
            for (int i = 0; i < repeats; ++i) {
                CFluxMemoire stream;
                if (!diagram->bEcritDiagramme(stream)) std::abort();
                keep(stream);
            }
        },
        1);
}

double loading(int count, int repeats) {
    const std::vector<uint8_t> bytes = linkedShapes(count)->Octets();
    return secondsToMake(repeats, [&] {
        auto diagram = Cree<CDiagramme>();
        CXError error;
        diagram->bChargeDepuisOctets(bytes, error);
        return diagram;
    });
}

/// Every shape falls on the bitmap, at the same scale whatever their number.
double drawing(int count, int repeats) {
    const auto diagram = linkedShapes(count);
    const Ref<IPeintre> painter = piCreePeripheriqueDessin({900, 3000}, EGenrePeripherique::Image)->vpiCreePeintre();
    STDemandeDessinDiagramme request{*painter};
    request.transformation.MetALEchelle(0.1, 0.1);
    return seconds(
        [&] {
            for (int i = 0; i < repeats; ++i) DessineDiagramme(*diagram, request);
        },
        1);
}

/// A group in an editor's diagram that the language resets as it stands, which is no step, and then with a value of its
/// own to lose, which is one.
double resetting(int count, int repeats) {
    host::machine();
    host::Call call;
    const auto editor = Cree<test::RecordingEditor>();
    auto& group = test::add<CDiagGroupe>(editor->diagram->Racine(), {0, 0, 9000, 6000});
    for (int i = 0; i < count; ++i) test::add(group, {i % kShapesInARow * 90.0, i / kShapesInARow * 60.0, 50, 30});
    group.vReinitialise(call.frame());
    return seconds(
        [&] {
            for (int i = 0; i < repeats; ++i) {
                group.vReinitialise(call.frame());
                group.opacite = 50;
                group.vReinitialise(call.frame());
            }
            editor->OublieHistorique();
        },
        1);
}

const Benchmark kBuilding("diagram: building 50,000 linked shapes / 5,000", 15, inTurns(building, 50000, 5000));
const Benchmark kSaving("diagram: saving 50,000 linked shapes / 5,000", 15, inTurns(saving, 50000, 5000));
const Benchmark kLoading("diagram: loading 50,000 linked shapes / 5,000", 15, inTurns(loading, 50000, 5000));
const Benchmark kDrawing("diagram: drawing 50,000 linked shapes / 5,000", 15, inTurns(drawing, 50000, 5000));
const Benchmark kResetting("diagram: resetting a group of 50,000 shapes / 5,000", 15, inTurns(resetting, 50000, 5000));

}  // namespace
}  // namespace zo::bench
