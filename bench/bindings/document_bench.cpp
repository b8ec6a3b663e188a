// bench/bindings/document_bench.cpp: reading and editing every paragraph of a document, through the library's records.
#include "bench/support/bench.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"

namespace zo::bench {
namespace {

using namespace host;
using namespace host::ids;

/// The time of `work(library, document, paragraph)` for all the paragraphs of a new document, `repeats` times over.
template <class Work>
double forEachOf(int32_t count, int repeats, Work work) {
    const Library library;
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += "A paragraph of a few words.\r\n";
    const Value written = library.create(ETypeModele::Document);
    library.call(function::kAppend, {written, text}).check();
    library.call(function::kClearHistory, {written}).check();
    const auto pass = [&] {
        // An edit, so that each pass has to find the paragraphs again.
        library.call(function::kInsert, {written, 1, "."}).check();
        const Value paragraphs = written.get(document::kParagraphs);
        for (int32_t i = 0; i < count; ++i) work(library, written, paragraphs.at(i));
    };
    // The timed passes all find the document as an earlier pass left it.
    pass();
    return seconds(
        [&] {
            for (int repeat = 0; repeat < repeats; ++repeat) pass();
        },
        1);
}

const Benchmark kReading("text of every paragraph, 100,000 against 10,000", 12.0, [] {
    const auto read = [](const Library& library, const Value& holder, const Value& item) {
        const int32_t start = item.get(paragraph::kStart).integer(), end = item.get(paragraph::kEnd).integer();
        keep(library.create(ETypeModele::DocFragment, {holder, start, end - start - 1}).get(fragment::kText).text());
    };
    return inTurns([&](int32_t count, int repeats) { return forEachOf(count, repeats, read); }, 100'000, 10'000)();
});

const Benchmark kEditing("insertion at the start of every paragraph, 20,000 against 2,000", 15.0, [] {
    const auto edit = [](const Library& library, const Value& holder, const Value& item) {
        library.call(function::kInsert, {holder, item.get(paragraph::kStart), ">"}).check();
    };
    return inTurns([&](int32_t count, int repeats) { return forEachOf(count, repeats, edit); }, 20'000, 2'000)();
});

}  // namespace
}  // namespace zo::bench
