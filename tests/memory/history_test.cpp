// tests/memory/history_test.cpp: when memory runs out in the history, it keeps each step, undoes one whole or not at
// all, and opens a group whole or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/vm/client/format_ids.h"
#include "host/vm/client/ids.h"
#include "host/vm/client/library.h"
#include "tests/memory/heap.h"

namespace zo::host {
namespace {

using namespace ids::function;

TEST(ShortageInTheHistory, OpensAGroupWholeOrNotAtAll) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(kAppend, {document, "some text"}).check();
    const auto steps = [&] { return library.call(kUndoCount, {document}).integer(); };
    int32_t before = 0, added = 0;
    test::failEachAllocationInTurn([&] { before = steps(); },
                                   [&] {
                                       // The host's own side may run out too; the library was then not reached, or has
                                       // answered.
                                       library.call(kBeginGroup, {document});
                                   },
                                   [&](size_t allowed) {
                                       // Two insertions, then the end of what began: one step when the group was
                                       // opened, two when it was not.
                                       library.call(kInsert, {document, 1, "a"}).check();
                                       library.call(kInsert, {document, 1, "b"}).check();
                                       library.call(kEndGroup, {document}).check();
                                       added = steps() - before;
                                       EXPECT_TRUE(added == 1 || added == 2)
                                           << allowed << " allocations: " << added << " steps";
                                   });
    EXPECT_EQ(added, 1) << "with memory to spare";
}

TEST(ShortageInTheHistory, UndoesAStepWholeOrLeavesItWhereItWas) {
    // A plain step, one that reports two changes, and a group of two: none of their undos needs memory once they
    // are recorded, so a shortage never costs the history.
    const std::vector<std::function<void(const Library&, const Value&)>> edits{
        [](const Library& library, const Value& document) {
            library.call(kInsert, {document, 1, "a"}).check();
        },
        [](const Library& library, const Value& document) {
            library.call(kReplace, {document, "text", "words"}).check();
        },
        [](const Library& library, const Value& document) {
            library.call(kBeginGroup, {document}).check();
            library.call(kInsert, {document, 1, "a"}).check();
            library.call(kInsert, {document, 3, "b"}).check();
            library.call(kEndGroup, {document}).check();
        },
    };
    for (size_t edit = 0; edit < edits.size(); ++edit) {
        const Library library;
        const Value document = library.create(ETypeModele::Document);
        library.call(kAppend, {document, "some text"}).check();
        const std::string undone = library.call(kToText, {document}).utf8();
        edits[edit](library, document);
        const std::string done = library.call(kToText, {document}).utf8();
        ASSERT_NE(done, undone) << "edit " << edit;
        const auto count = [&](uint32_t function) { return library.call(function, {document}).integer(); };
        const int32_t toUndo = count(kUndoCount);
        const int32_t toRedo = count(kRedoCount);
        test::failEachAllocationInTurn(
            [] {}, [&] { library.call(kUndo, {document}); },
            [&](size_t allowed) {
                const std::string text = library.call(kToText, {document}).utf8();
                if (count(kRedoCount) == toRedo) {
                    EXPECT_EQ(count(kUndoCount), toUndo) << "edit " << edit << ", " << allowed << " allocations";
                    EXPECT_EQ(text, done) << "edit " << edit << ", " << allowed << " allocations: refused, yet changed";
                } else {
                    EXPECT_EQ(count(kUndoCount), toUndo - 1) << "edit " << edit << ", " << allowed << " allocations";
                    EXPECT_EQ(count(kRedoCount), toRedo + 1) << "edit " << edit << ", " << allowed << " allocations";
                    EXPECT_EQ(text, undone) << "edit " << edit << ", " << allowed << " allocations";
                    library.call(kRedo, {document}).check();
                    ASSERT_EQ(library.call(kToText, {document}).utf8(), done) << "edit " << edit;
                }
            });
    }
}

TEST(ShortageInTheHistory, LeavesATableOfContentsWithTheSettingsThatItsFieldHolds) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    const Value here = library.call(kAppend, {document, "here"}).check();
    const Value element = library.call(kInsertContents, {here}).check().get(ids::fragment::kElements).at(0);
    const Value contents = element.get(ids::element::kContents).check();
    const auto instruction = [&] { return element.get(ids::element::kField).get(ids::field::kInstruction).utf8(); };
    // What an object reads: its levels that name styles, and whether it shows page numbers.
    const auto settingsOf = [](const Value& object) {
        std::string shown;
        int level = 0;
        for (const Value& styles : object.get(ids::contents::kLevels).items()) {
            ++level;
            if (!styles.utf8().empty()) shown += std::to_string(level) + " " + styles.utf8() + "; ";
        }
        return shown + (object.get(ids::contents::kPageNumbers).boolean() ? "numbered" : "");
    };
    const std::pair<const char*, std::function<void(int)>> writes[] = {
        {"page numbers", [&](int turn) { contents.set(ids::contents::kPageNumbers, turn % 2 == 0); }},
        {"levels",
         [&](int turn) {
             contents.set(ids::contents::kLevels,
                          CTableauCXString{CXString(u"heading 1"), CXString(turn % 2 ? u"" : u"heading 2")});
         }},
    };
    for (const auto& [what, write] : writes) {
        // Each run writes the other value than the run before, so that every run changes the field.
        int turn = 0;
        test::failEachAllocationInTurn(
            [] {}, [&] { write(turn); },
            [&](size_t allowed) {
                // The field, read by a new object, holds what the object reads.
                EXPECT_EQ(settingsOf(contents), settingsOf(element.get(ids::element::kContents).check()))
                    << what << ", " << allowed << " allocations: " << instruction();
                ++turn;
            });
    }
}

/// A tab stop's object remembers what it was given in the step that changes its stop: whether the step is made or not,
/// once it is undone and the stop is gone, the object answers what it did before.
TEST(ShortageInTheHistory, LeavesATabStopRememberingWhatItsHistoryLeftIt) {
    const Library library;
    Value document, tabs, bound;
    const auto steps = [&] { return library.call(kUndoCount, {document}).integer(); };
    int32_t before = 0;
    test::failEachAllocationInTurn(
        [&] {
            document = library.create(ETypeModele::Document);
            library.call(kAppend, {document, "abc"}).check();
            tabs = document.get(ids::document::kParagraphs)
                       .at(0)
                       .get(ids::paragraph::kLayout)
                       .get(ids::paragraph_layout::kTabStops);
            tabs.add(library.create(ETypeModele::DocTabulation)).check();
            bound = tabs.at(0).check();
            before = steps();
        },
        [&] { bound.set(ids::tab_stop::kKind, 3); },
        [&](size_t allowed) {
            const int32_t made = steps() - before;
            ASSERT_TRUE(made == 0 || made == 1) << allowed << " allocations";
            EXPECT_EQ(bound.get(ids::tab_stop::kKind).integer(), made ? 3 : 1) << allowed << " allocations";
            if (made) library.call(kUndo, {document}).check();
            tabs.remove(0).check();
            EXPECT_EQ(bound.get(ids::tab_stop::kKind).integer(), 1) << allowed << " allocations";
        });
}

}  // namespace
}  // namespace zo::host
