// tests/memory/history_test.cpp: when memory runs out in the history, it keeps each step or drops a history that no
// longer fits, and opens a group whole or not at all.
#include <gtest/gtest.h>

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
    for (size_t allowed = 0;; ++allowed) {
        const int32_t before = steps();
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            try {
                library.call(kBeginGroup, {document});
            } catch (const std::bad_alloc&) {
                // The host's own side ran out; the library was not reached, or has answered.
            }
            felt = shortage.felt();
        }
        // Two insertions, then the end of what began: one step when the group was opened, two when it was not.
        library.call(kInsert, {document, 1, "a"}).check();
        library.call(kInsert, {document, 1, "b"}).check();
        library.call(kEndGroup, {document}).check();
        const int32_t added = steps() - before;
        EXPECT_TRUE(added == 1 || added == 2) << allowed << " allocations: " << added << " steps";
        if (!felt) {
            EXPECT_EQ(added, 1);
            return;
        }
    }
}

TEST(ShortageInTheHistory, KeepsTheStepThatItUndoesOrDropsAHistoryThatNoLongerFits) {
    const Library library;
    const Value document = library.create(ETypeModele::Document);
    library.call(kAppend, {document, "some text"}).check();
    const std::string undone = library.call(kToText, {document}).utf8();
    library.call(kInsert, {document, 1, "a"}).check();
    const std::string done = library.call(kToText, {document}).utf8();
    const auto steps = [&] {
        return library.call(kUndoCount, {document}).integer() + library.call(kRedoCount, {document}).integer();
    };
    const int32_t all = steps();
    ASSERT_GT(all, 0);
    for (size_t allowed = 0;; ++allowed) {
        bool felt;
        {
            const test::MemoryShortage shortage(allowed);
            try {
                library.call(kUndo, {document});
            } catch (const std::bad_alloc&) {
            }
            felt = shortage.felt();
        }
        const std::string text = library.call(kToText, {document}).utf8();
        // Refused before anything changed, the step is still on one stack; undone in part, the history that no
        // longer fits the text is gone. Either way the text is one that the document had.
        if (steps() == all) {
            EXPECT_TRUE(text == done || !felt) << allowed << " allocations: the step stays, the text changed";
        } else {
            EXPECT_EQ(steps(), 0) << allowed << " allocations: a step is on neither stack";
        }
        EXPECT_TRUE(text == done || text == undone) << allowed << " allocations: " << text;
        if (!felt) return;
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
        for (size_t allowed = 0;; ++allowed) {
            bool felt;
            {
                const test::MemoryShortage shortage(allowed);
                try {
                    write(static_cast<int>(allowed));
                } catch (const std::bad_alloc&) {
                }
                felt = shortage.felt();
            }
            // The field, read by a new object, holds what the object reads.
            EXPECT_EQ(settingsOf(contents), settingsOf(element.get(ids::element::kContents).check()))
                << what << ", " << allowed << " allocations: " << instruction();
            if (!felt) break;
        }
    }
}

}  // namespace
}  // namespace zo::host
