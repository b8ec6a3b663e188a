// bench/ooxml/formatting_bench.cpp: what a run's effective format costs.
#include <stdexcept>

#include "bench/support/bench.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"

namespace zo::bench {
namespace {

// Builds a new package holding one styled paragraph with one empty run, then times two ways of
// reading every character property of that run: asking the run itself each time, or building one
// CFormatCaractereFige from it and asking that. The first benchmark reads one by one and sets a
// long style sheet against a short one; the second keeps 30 styles and changes the way of reading.
// The package is built before the clock starts, and each timing repeats the read kRuns times.
constexpr int kRuns = 50'000;

/// One run in a paragraph whose style is the last of `styles`, each based on the one before in threes.
class StyledRun {
public:
    explicit StyledRun(int styles) {
        CXError error;
        if (!package_.bNouveau(error)) throw std::runtime_error("the package refused");
        auto& sheet = *package_.pclGetPartie<CPartieDocx_styles>();
        for (int i = 1; i <= styles; ++i) {
            auto style = std::make_unique<CElementW_style>();
            style->identifiant = "Style" + std::to_string(i);
            // Style1 has no base, Style2 is based on Style1, Style3 on Style2, and Style4 starts
            // afresh. 30 and 3,000 are both multiples of three, so the run's style ends a chain of
            // three in either case and only the size of the sheet differs.
            if (i % 3 != 1) style->base = "Style" + std::to_string(i - 1);
            style->Assure(style->rPr).SetItalique(true);
            sheet.bAjouteStyle(std::move(style));
        }
        auto& body = *package_.pclGetPartieDocument()->pclChercheEnfant<CElementW_body>();
        auto& paragraph = body.InsereElementTableau(0, std::make_unique<CElementW_p>());
        paragraph.pclGetOuCreePPr()->SetIdStyleParagraphe("Style" + std::to_string(styles));
        // A plain pointer into the tree that package_ holds, good only while that package lives
        // and keeps the run.
        run_ = &paragraph.AjouteEnFin(std::make_unique<CElementW_r>());
    }

    double secondsOneByOne() const {
        return seconds([&] {
            for (int i = 0; i < kRuns; ++i) readAll(*run_);
        });
    }
    double secondsInOneWalk() const {
        return seconds([&] {
            // The frozen format is built anew on each pass, so the cost of its walk is counted
            // with the reads.
            for (int i = 0; i < kRuns; ++i) readAll(CFormatCaractereFige(*run_));
        });
    }

private:
    static void readAll(const IFormatCaractereResolu& format) {
        for (const EProprieteCaractere property : kProprietesCaractere) keep(format.GetValeurCaractere(property));
    }

    CPaquetDocx package_;
    CElementW_r* run_;
};

const Benchmark kManyStyles("Effective format, 3,000 styles against 30", 1.5, [] {
    return Times{StyledRun(3'000).secondsOneByOne(), StyledRun(30).secondsOneByOne()};
});

// A limit below 1 asks for a gain: the single walk may take at most half the time of the separate
// reads.
const Benchmark kOneWalk("A run's whole format, in one walk against one for each property", 0.5, [] {
    const StyledRun run(30);
    return Times{run.secondsInOneWalk(), run.secondsOneByOne()};
});

}  // namespace
}  // namespace zo::bench
