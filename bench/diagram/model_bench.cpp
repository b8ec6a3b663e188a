// bench/diagram/model_bench.cpp: building, saving, loading and drawing cost in proportion to the number of shapes.
#include <cmath>

#include "bench/support/bench.h"
#include "diagram/drawing/diagram_drawing.h"
#include "graphics/painting/painter_access.h"
#include "host/vm/machine.h"
#include "runtime/streams/memory_stream.h"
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

std::function<Times()> tenfold(double (*secondsFor)(int count)) {
    return [=] { return Times{secondsFor(50000), secondsFor(5000)}; };
}

/// The shortest of three timings. Each diagram is destroyed once the clock has stopped.
double secondsToMake(const std::function<Ref<CDiagramme>()>& make) {
    double best = HUGE_VAL;
    for (int run = 0; run < 3; ++run) {
        Ref<CDiagramme> made;
        best = std::min(best, seconds([&] { made = make(); }, 1));
    }
    return best;
}

double building(int count) {
    return secondsToMake([&] { return linkedShapes(count); });
}

double saving(int count) {
    const auto diagram = linkedShapes(count);
    return seconds([&] {
        CFluxMemoire stream;
        diagram->EcritDiagramme(stream);
        keep(stream);
    });
}

double loading(int count) {
    const std::vector<uint8_t> bytes = linkedShapes(count)->Octets();
    return secondsToMake([&] {
        auto diagram = Cree<CDiagramme>();
        CXError error;
        diagram->bChargeDepuisOctets(bytes, error);
        return diagram;
    });
}

/// Every shape falls on the bitmap, at the same scale whatever their number.
double drawing(int count) {
    const auto diagram = linkedShapes(count);
    const Ref<IPeintre> painter = piCreePeripheriqueDessin({900, 3000}, EGenrePeripherique::Image)->vpiCreePeintre();
    STDemandeDessinDiagramme request{*painter};
    request.transformation.MetALEchelle(0.1, 0.1);
    return seconds([&] { DessineDiagramme(*diagram, request); });
}

const Benchmark kBuilding("diagram: building 50,000 linked shapes / 5,000", 15, tenfold(building));
const Benchmark kSaving("diagram: saving 50,000 linked shapes / 5,000", 15, tenfold(saving));
const Benchmark kLoading("diagram: loading 50,000 linked shapes / 5,000", 15, tenfold(loading));
const Benchmark kDrawing("diagram: drawing 50,000 linked shapes / 5,000", 15, tenfold(drawing));

}  // namespace
}  // namespace zo::bench
