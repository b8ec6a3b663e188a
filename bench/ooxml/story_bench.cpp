// bench/ooxml/story_bench.cpp: finding a position, and following an edit, cost little more in a long book.
#include "bench/support/bench.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/run_content.h"

namespace zo::bench {
namespace {

// Builds a body of equal paragraphs and times operations on it: finding the block at a scattered
// position, either alone or after changing the first paragraph's text. Both books get the same
// 200,000 operations, so the ratio compares one operation among 16,000 paragraphs with one among
// 800.
constexpr size_t kParagraphsPerPage = 8;
constexpr size_t kParagraphLength = 400;
constexpr uint32_t kOperations = 200'000;

CElementW_t& appendParagraph(CElementW_body& body) {
    auto text = std::make_unique<CElementW_t>(std::u16string(kParagraphLength, u'x'));
    // Taken before the move, which leaves text empty; the reference is good while the body keeps
    // the paragraph.
    CElementW_t& appended = *text;
    body.AjouteEnFin(std::make_unique<CElementW_p>()).AjouteEnFin(pclCreeRun(std::move(text)));
    return appended;
}

/// Times `operation(body, first text, step)` over a book.
template <class Operation>
double secondsOver(size_t pages, Operation operation) {
    CElementW_body body;
    CElementW_t& first = appendParagraph(body);
    while (body.nGetNombreEnfants() < pages * kParagraphsPerPage) appendParagraph(body);
    return seconds([&] {
        for (uint32_t step = 0; step < kOperations; ++step) operation(body, first, step);
    });
}

void lookUp(CElementW_body& body, CElementW_t&, uint32_t step) {
    constexpr uint32_t kScatter = 2'654'435'761;
    // The product wraps at 32 bits before the remainder is taken, which scatters successive steps
    // over the book and keeps each position below its length.
    keep(body.Enfant(body.BlocA(step * kScatter % body.nGetLongueur()).indice));
}

void typeThenLookUp(CElementW_body& body, CElementW_t& first, uint32_t step) {
    // Odd steps write one character and even steps two, so every edit changes the length and
    // shifts the position of all that follows.
    first.vSetTexte(step % 2 ? u"a" : u"ab");
    lookUp(body, first, step);
}

const Benchmark kLookUp("block at a position: 2,000 pages / 100", 2.0, [] {
    return Times{secondsOver(2000, lookUp), secondsOver(100, lookUp)};
});
const Benchmark kTyping("the same after typing on page 1: 2,000 pages / 100", 2.0, [] {
    return Times{secondsOver(2000, typeThenLookUp), secondsOver(100, typeThenLookUp)};
});

}  // namespace
}  // namespace zo::bench
