// Reading and editing every paragraph of a document, through the library's records.
#include "bench/support/bench.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"

namespace zo::bench {
namespace {

using namespace host;
using namespace host::ids;

/// The time of `work(library, document, paragraph)` for all the paragraphs of a new document.
template <class Work>
double forEachOf(int32_t count, Work work) {
    const Library library;
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += "A paragraph of a few words.\r\n";
    const Value written = library.create(ETypeModele::Document);
    library.call(function::kAppend, {written, text}).check();
    library.call(function::kClearHistory, {written}).check();
    return seconds([&] {
        // An edit, so that each run has to find the paragraphs again.
        library.call(function::kInsert, {written, 1, "."}).check();
        const Value paragraphs = written.get(document::kParagraphs);
        for (int32_t i = 0; i < count; ++i) work(library, written, paragraphs.at(i));
    });
}

const Benchmark kReading("text of every paragraph, 100,000 against 10,000", 12.0, [] {
    const auto read = [](const Library& library, const Value& holder, const Value& item) {
        const int32_t start = item.get(paragraph::kStart).integer(), end = item.get(paragraph::kEnd).integer();
        keep(library.create(ETypeModele::DocFragment, {holder, start, end - start - 1}).get(fragment::kText).text());
    };
    return Times{forEachOf(100'000, read), forEachOf(10'000, read)};
});

const Benchmark kEditing("insertion at the start of every paragraph, 20,000 against 2,000", 15.0, [] {
    const auto edit = [](const Library& library, const Value& holder, const Value& item) {
        library.call(function::kInsert, {holder, item.get(paragraph::kStart), ">"}).check();
    };
    return Times{forEachOf(20'000, edit), forEachOf(2'000, edit)};
});

}  // namespace
}  // namespace zo::bench
