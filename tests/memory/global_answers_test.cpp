// tests/memory/global_answers_test.cpp: a global function that answers a text, a buffer, a count or an array, and that
// memory runs out for, answers the module's shortage, never an empty or a smaller answer that reads as a success.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using namespace ids::function;

constexpr char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:first\r\nDTSTART:20240301T090000\r\n"
    "DTEND:20240301T100000\r\nSUMMARY:A meeting with a long enough title\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST(GlobalAnswers, AreWholeOrTheShortage) {
    const Library library;
    Value document;
    const auto prepare = [&] {
        document = library.create(ETypeModele::Document);
        library.call(kAppend, {document, "a first paragraph, long enough to be a text of its own"}).check();
        library.call(kAppend, {document, "and a second one, which names the first paragraph"}).check();
    };
    const auto text = [](const Value& answer) { return answer.utf8(); };
    const auto bytes = [](const Value& answer) {
        const std::vector<uint8_t> read = answer.bytes();
        return std::string(read.begin(), read.end());
    };
    const auto number = [](const Value& answer) { return std::to_string(answer.integer()); };
    const auto count = [](const Value& answer) { return std::to_string(answer.size()); };
    const struct {
        const char* what;
        std::function<Value()> call;
        std::function<std::string(const Value&)> read;
    } calls[] = {
        {"the text", [&] { return library.call(kToText, {document}); }, text},
        {"a search",
         [&] {
             return library.call(kFind, {document, "paragraph"});
         },
         count},
        {"the HTML page", [&] { return library.call(kToHtml, {document}); }, bytes},
        {"the steps to undo", [&] { return library.call(kUndoCount, {document}); }, number},
        {"the events of a calendar",
         [&] { return library.call(kFromICalendar, {Value::buffer(std::span(EnOctets(kCalendar)))}); }, count},
        {"a calendar of events",
         [&] {
             const Value events = library.call(kFromICalendar, {Value::buffer(std::span(EnOctets(kCalendar)))});
             return events.ok() ? library.call(kToICalendar, {events}) : events;
         },
         bytes},
    };
    for (const auto& [what, call, read] : calls) {
        SCOPED_TRACE(what);
        prepare();
        const Value plenty = call();
        ASSERT_TRUE(plenty.ok());
        const std::string whole = read(plenty);
        ASSERT_FALSE(whole.empty() || whole == "0");
        // None when the host's own side of the call ran out.
        std::optional<Value> answer;
        // Each refused alone too, so that a part that is skipped for want of memory leaves no later failure to hide it.
        for (const auto& failInTurn : {test::failEachAllocationInTurn, test::failOneAllocationInTurn}) {
            const size_t refused = failInTurn(
                prepare, [&] { answer = call(); },
                [&](size_t allowed) {
                    if (!answer) return;
                    if (answer->ok()) {
                        EXPECT_EQ(read(*answer), whole) << allowed << ": a shortage answered as a success";
                    } else {
                        EXPECT_EQ(answer->errorCode(), static_cast<uint32_t>(EErreur::MemoireInsuffisante)) << allowed;
                    }
                    answer.reset();
                });
            EXPECT_GT(refused, 0u);
        }
    }
}

}  // namespace
}  // namespace zo::host
