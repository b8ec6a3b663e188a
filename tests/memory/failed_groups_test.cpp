// tests/memory/failed_groups_test.cpp: an operation that records several steps as one, and that memory runs out for
// partway, leaves the document as it was with no step of its own, or whole with its one step.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "document/editing/replace_all.h"
#include "document/editing/rich_text.h"
#include "document/objects/formats/character_format_object.h"
#include "document/objects/formats/paragraph_layout_object.h"
#include "document/undo/undo_manager.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/body/paragraph.h"
#include "runtime/errors/error.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"

namespace zo::test {
namespace {

using Operation = std::function<void(const Document&)>;

/// What a test reads of the document: its body, and how many steps there are to undo and to redo.
struct Seen {
    std::string body;
    size_t undos = 0;
    size_t redos = 0;

    explicit Seen(const Document& doc)
        : body(doc.shown()), undos(doc.history().nGetNbAnnulations()), redos(doc.history().nGetNbRetablissements()) {}
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.body << " (" << seen.undos << " to undo, " << seen.redos << " to redo)";
}

/// Runs `operation` on the document that `body` gives, with ever more allocations allowed. After each refused run the
/// document is as it was, with its history, or as after a run with memory to spare, and then one undo brings back the
/// document that it was.
void expectOldOrNewWithOneStep(const char* what, const char* body, const Operation& operation) {
    SCOPED_TRACE(what);
    std::optional<Document> doc;
    const auto fresh = [&] { doc.emplace(body); };
    fresh();
    const Seen before(*doc);
    operation(*doc);
    const Seen after(*doc);
    ASSERT_NE(after.body, before.body) << "an operation that changes nothing cannot show a half-made change";
    ASSERT_EQ(after.undos, before.undos + 1) << "with memory to spare, the operation is one step";
    const size_t refused = failEachAllocationInTurn(
        fresh, [&] { operation(*doc); },
        [&](size_t allowed) {
            const Seen now(*doc);
            if (now == after) {
                doc->undo();
                EXPECT_EQ(doc->shown(), before.body) << allowed << " allocations: undoing the step";
            } else {
                EXPECT_EQ(now, before) << allowed << " allocations";
            }
        });
    EXPECT_GT(refused, 0u) << "no allocation of the operation was refused";
}

constexpr const char* kLayouts =
    R"(<p><pPr><pBdr><top val="single" sz="4" space="1" color="FF0000"/><left val="double" sz="8" space="4"/></pBdr>)"
    R"(<shd val="clear" color="auto" fill="FFFF00"/><spacing before="120" after="240"/><ind left="567" right="283"/>)"
    R"(<jc val="center"/></pPr>{a}</p><p>{x}</p>)";
constexpr const char* kFormats = R"(<p><r><rPr><b/><i/><u val="single"/><sz val="28"/></rPr><t>a</t></r>{x}</p>)";

TEST(FailedGroups, LeaveTheDocumentAsItWasOrWholeWithOneStep) {
    CXError error;
    const Document pasted(
        R"(<p><bookmarkStart id="0" name="b"/>{x}<bookmarkStart id="1" name="a"/>{y}<bookmarkEnd id="1"/></p>)"
        R"(<tbl><tblGrid><gridCol w="9"/></tblGrid><tr><tc><p>{z}</p></tc></tr></tbl>)"
        R"(<p><bookmarkStart id="2" name="c"/>{w}</p><bookmarkEnd id="2"/><bookmarkEnd id="0"/>)");
    const struct {
        const char* what;
        const char* body;
        Operation operation;
    } cases[] = {
        {"a paragraph's layout copied", kLayouts,
         [&](const Document& doc) {
             const auto source = pclCreeDocMiseEnPageVM(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(0)));
             pclCreeDocMiseEnPageVM(CCibleFormat(doc.get(), &doc.nth<CElementW_p>(1)))
                 ->vCopieDepuis(*source, {nullptr, error});
         }},
        {"a character format copied", kFormats,
         [&](const Document& doc) {
             const auto source = pclCreeDocMiseEnFormeVM(doc.range(0, 1));
             pclCreeDocMiseEnFormeVM(doc.range(1, 1))->vCopieDepuis(*source, {nullptr, error});
         }},
        {"every occurrence replaced", "<p>{one two one two one}</p>",
         [](const Document& doc) { nRemplaceOccurrences(*doc, {.texte = u"one"}, u"three"); }},
        {"a bookmark placed over a range", "<p>{some text}</p>",
         [](const Document& doc) { TexteRicheDe(*doc).bPlaceSignet(u"mark", *doc.range(1, 3)); }},
        // Block by block, with the bookmarks of the source, one renumbered and one dropped, and one that ends after
        // its last paragraph mark.
        {"content pasted", R"(<p><bookmarkStart id="0" name="a"/>{one two}<bookmarkEnd id="0"/></p>)",
         [&](const Document& doc) { TexteRicheDe(*doc).pclInsereContenu(pasted->pclGetRacine(), 4); }},
    };
    for (const auto& c : cases) expectOldOrNewWithOneStep(c.what, c.body, c.operation);
}

/// An inner operation that fails takes back its own steps only: the step of the group around it, which goes on, is
/// kept, and the whole is still one step.
TEST(FailedGroups, LeaveTheGroupAroundThemWithItsOwnSteps) {
    std::optional<Document> doc;
    CXError error;
    const auto fresh = [&] { doc.emplace(kLayouts); };
    const auto typing = [&] { TexteRicheDe(**doc).RemplaceTexte(u"z", 0, 0, 0); };
    const auto operation = [&] {
        const CPorteeGroupe outer(*doc);
        typing();
        const auto source = pclCreeDocMiseEnPageVM(CCibleFormat(doc->get(), &doc->nth<CElementW_p>(0)));
        try {
            pclCreeDocMiseEnPageVM(CCibleFormat(doc->get(), &doc->nth<CElementW_p>(1)))
                ->vCopieDepuis(*source, {nullptr, error});
        } catch (const std::bad_alloc&) {
        }
    };
    fresh();
    const Seen before(*doc);
    typing();
    const Seen typed(*doc);
    fresh();
    operation();
    const Seen after(*doc);
    ASSERT_EQ(after.undos, 1u);
    ASSERT_NE(after.body, typed.body);
    const size_t refused = failEachAllocationInTurn(fresh, operation, [&](size_t allowed) {
        const Seen now(*doc);
        if (now == before) return;
        EXPECT_TRUE(now == typed || now == after) << allowed << " allocations: " << testing::PrintToString(now);
        doc->undo();
        EXPECT_EQ(doc->shown(), before.body) << allowed << " allocations: undoing the step";
    });
    EXPECT_GT(refused, 0u);
}

/// What joins the group from outside the history while the operation goes on, as the page numbers that a layout
/// rewrites, is taken back with the group's steps, or stays with them as one step.
TEST(FailedGroups, TakeBackWhatJoinedThemFromOutsideTheHistory) {
    std::optional<Document> doc;
    const auto fresh = [&] { doc.emplace("<p>{ab}</p>"); };
    const auto operation = [&] {
        const CPorteeGroupe group(*doc);
        TexteRicheDe(**doc).RemplaceTexte(u"x", 0, 0, 0);
        const CPorteeSuiteDerniereEtape follows;
        const CDrapeauxThread outside(EDrapeauThread::SansAnnulation);
        TexteRicheDe(**doc).RemplaceTexte(u"p", 3, 0, 0);
    };
    fresh();
    const Seen before(*doc);
    operation();
    const Seen after(*doc);
    ASSERT_EQ(after.body, "<p>{xabp}</p>");
    ASSERT_EQ(after.undos, 1u);
    const size_t refused = failEachAllocationInTurn(fresh, operation, [&](size_t allowed) {
        const Seen now(*doc);
        if (now == before) return;
        EXPECT_EQ(now, after) << allowed << " allocations";
        doc->undo();
        EXPECT_EQ(doc->shown(), before.body) << allowed << " allocations: undoing the step";
    });
    EXPECT_GT(refused, 0u);
}

/// Adds a letter to a text, and reports one change each way, whatever it says of its undo. The letter '!' is taken
/// away by an undo that then fails.
class Letter final : public CObjetRefCompte<IActionAnnulable> {
public:
    Letter(IDocument& story, std::string& text, char letter, size_t reported = 1)
        : story_(story), text_(text), letter_(letter), reported_(reported) {}

    bool nExecute(CTableauModifications& changes) override {
        changes.push_back({&story_, 0, 0, 1, ENatureModification::Insertion});
        text_ += letter_;
        return true;
    }
    void Annule(CTableauModifications& changes) override {
        changes.push_back({&story_, 0, 1, -1});
        text_.pop_back();
        if (letter_ == '!') throw std::runtime_error("undone in part");
    }
    bool nRefait(CTableauModifications& changes) override { return nExecute(changes); }
    size_t nGetNombreSignalements() const override { return reported_; }
    IDocument* piGetHistoire() override { return &story_; }

private:
    IDocument& story_;
    std::string& text_;
    const char letter_;
    const size_t reported_;
};

/// A step that reports more on undo than it said when it was recorded: taking the group back then wants memory, and
/// the steps that it cannot undo stay, as one step that undo takes back later.
TEST(FailedGroups, KeepAsOneStepWhatTheirUndoFindsNoMemoryFor) {
    const Document doc;
    std::string text;
    try {
        std::optional<MemoryShortage> shortage;
        const CPorteeGroupe group(doc);
        bEnregistreAction(Cree<Letter>(*doc, text, 'a', 1));
        bEnregistreAction(Cree<Letter>(*doc, text, 'b', 0));
        shortage.emplace(0);
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(text, "a") << "the room that recording made undoes the last step only";
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u);
    doc.undo();
    EXPECT_EQ(text, "");
}

/// Undone in part, a step fits neither the document nor the steps before it: the history goes, and the document is
/// still to save.
TEST(FailedGroups, DropTheHistoryWhenAnUndoFailsHalfway) {
    const Document doc;
    std::string text;
    bEnregistreAction(Cree<Letter>(*doc, text, 'a'));
    doc.history().MarqueEnregistre();
    try {
        const CPorteeGroupe group(doc);
        bEnregistreAction(Cree<Letter>(*doc, text, 'b'));
        bEnregistreAction(Cree<Letter>(*doc, text, '!'));
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(doc.history().nGetNbAnnulations() + doc.history().nGetNbRetablissements(), 0u);
    EXPECT_EQ(doc->nGetEtatModification(), 1u);
}

}  // namespace
}  // namespace zo::test
