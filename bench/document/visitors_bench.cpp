// bench/document/visitors_bench.cpp: finding what stands at a position must not depend on the size of the book.
#include "bench/support/bench.h"
#include "document/visitors/range_visitor.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/errors/error.h"

namespace zo::bench {
namespace {

constexpr size_t kParagraphsPerPage = 10;
constexpr uint32_t kPlaces = 1000;
constexpr uint32_t kRounds = 50;

/// The same number of places in any book, spread over all of it.
double secondsToFind(size_t pages) {
    const auto package = Cree<CPaquetDocx>();
    CXError error;
    package->bNouveau(error);
    CConteneurOOXML& body = package->piGetConteneurHistoire()->Blocs();
    const CXString text(std::u16string(60, u'x'));
    for (size_t i = 0; i < pages * kParagraphsPerPage; ++i) {
        auto& paragraph = body.InsereElementTableau(body.nGetNombreEnfants() - 1, std::make_unique<CElementW_p>());
        for (int run = 0; run < 4; ++run) paragraph.AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(text)));
    }
    const uint32_t step = body.nGetLongueur() / kPlaces;
    return seconds([&] {
        for (uint32_t i = 0; i < kPlaces * kRounds; ++i) keep(RecupereElementsPlage(*package, i % kPlaces * step, 1));
    });
}

const Benchmark kFind("segment at a position, 2,000 pages against 100", 2.0, [] {
    return Times{secondsToFind(2000), secondsToFind(100)};
});

}  // namespace
}  // namespace zo::bench
