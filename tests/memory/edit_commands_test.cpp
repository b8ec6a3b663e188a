// tests/memory/edit_commands_test.cpp: when memory runs out in an edit, none of the text beside it is lost, and what
// the document keeps beside its content (the live ranges, their segments, the index of bookmarks) stays true to it.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "document/context/cell_selection.h"
#include "document/document.h"
#include "document/editing/language_command.h"
#include "document/editing/rich_text.h"
#include "document/editing/table_shape.h"
#include "document/undo/undo_manager.h"
#include "document/visitors/all_stories.h"
#include "module/thread_flags.h"
#include "ooxml/wordml/body/story.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/inline/run_content.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo {
namespace {

Ref<CDocument> documentWith(std::u16string_view text) {
    Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    EXPECT_TRUE(document->bNouveau(error));
    TexteRicheDe(*document).RemplaceTexte(text, 0, 0, 0);
    return document;
}

using Segments = std::vector<std::tuple<const INoeudDocument*, uint32_t, uint32_t, int32_t, int32_t>>;

/// What a range holds of its story; `fresh` walks it anew.
Segments segmentsOf(CPlageDocument& range, bool fresh = false) {
    const CVerrouLectureDocument lock(range.piGetHistoire());
    if (fresh) range.ViderCache();
    Segments segments;
    for (const STSegmentTexte& segment : range.MetAJourSegments()) {
        segments.emplace_back(segment.format.element, segment.format.debut, segment.format.fin, segment.decalage,
                              segment.longueur);
    }
    return segments;
}

TEST(EditCommands, LeaveNoRangeBehindTheEdits) {
    Ref<CDocument> document;
    std::vector<Ref<CPlageDocument>> ranges;
    const auto prepare = [&] {
        ranges.clear();
        document = documentWith(u"0123456789abcdefghij");
        // Enough that noting where they were takes more than one allocation.
        for (uint32_t i = 0; i < 9; ++i) ranges.push_back(pclCreePlageDocument(document.get(), 5 + i, 1));
    };
    const size_t refused = test::failEachAllocationInTurn(
        prepare, [&] { TexteRicheDe(*document).RemplaceTexte(u"", 4, 8, 0); },
        [&](size_t allowed) {
            std::vector<uint32_t> before;
            for (const auto& range : ranges) before.push_back(range->nGetDebut());
            TexteRicheDe(*document).RemplaceTexte(u"XY", 0, 0, 0);
            for (size_t i = 0; i < ranges.size(); ++i) {
                EXPECT_EQ(ranges[i]->nGetDebut(), before[i] + 2)
                    << allowed << " allocations: range " << i << " no longer follows the text";
            }
        });
    EXPECT_GT(refused, 0u);
}

/// An edit ahead of the ranges moves them; one that memory runs out for, which its undo puts back, leaves them where
/// they were. A replacement over the caret also looks for a list label where the caret lands, which takes memory once
/// the ranges have moved.
TEST(EditCommands, LeaveTheRangesWhereTheirTextIs) {
    const struct {
        const char* what;
        uint32_t start, length;
        std::u16string_view by;
    } edits[] = {
        {"a paragraph removed", 5, 5, u""},
        {"a replacement over the caret", 1, 3, u"X"},
    };
    for (const auto& edit : edits) {
        Ref<CDocument> document;
        std::vector<Ref<CPlageDocument>> ranges;
        const auto prepare = [&] {
            ranges.clear();
            document = documentWith(u"0123\r\n4567\r\n89abcdef");
            document->pclGetSuiviSelection()->Place(2);
            for (uint32_t i = 0; i < 4; ++i) ranges.push_back(pclCreePlageDocument(document.get(), 12 + i, 1));
        };
        const size_t refused = test::failEachAllocationInTurn(
            prepare, [&] { TexteRicheDe(*document).RemplaceTexte(edit.by, edit.start, edit.length, 0); },
            [&](size_t allowed) {
                const bool made = document->sGetTexteBrut().Vue() != u"0123\r\n4567\r\n89abcdef";
                const int64_t shift = made ? static_cast<int64_t>(edit.by.size()) - edit.length : 0;
                for (size_t i = 0; i < ranges.size(); ++i) {
                    EXPECT_EQ(ranges[i]->nGetDebut(), 12 + i + shift)
                        << edit.what << ", " << allowed << " allocations, the edit " << (made ? "made" : "undone");
                }
            });
        EXPECT_GT(refused, 0u) << edit.what;
    }
}

/// A caret that typing before it moves, when telling of its move runs out of memory, comes back with the side of the
/// line break that it was shown on, as an undo brings it back.
TEST(EditCommands, GiveTheCaretBackWithItsSideOfTheLineBreak) {
    Ref<CDocument> document;
    std::vector<int> told;
    CAbonnement listening;
    const auto prepare = [&] {
        document = documentWith(u"0123456789");
        told.clear();
        listening =
            document->pclGetCentreNotification()->selection.Abonne([&](CSuiviSelection&) { told.push_back(1); });
        CSuiviSelection& selection = *document->pclGetSuiviSelection();
        selection.Place(6);
        selection.SetEnFinDeLigne(true);
    };
    const size_t refused = test::failEachAllocationInTurn(
        prepare, [&] { TexteRicheDe(*document).RemplaceTexte(u"XY", 2, 0, 0); },
        [&](size_t allowed) {
            const CSuiviSelection& selection = *document->pclGetSuiviSelection();
            if (document->sGetTexteBrut().Vue().starts_with(u"01XY")) {
                EXPECT_FALSE(selection.bEnFinDeLigne())
                    << allowed << " allocations, the edit made, at " << selection.nGetDebut();
                return;
            }
            EXPECT_EQ(selection.nGetDebut(), 6u) << allowed << " allocations, the edit undone";
            EXPECT_TRUE(selection.bEnFinDeLigne()) << allowed << " allocations, the edit undone";
        });
    EXPECT_GT(refused, 0u);
    listening.Resilie();
    // And a plain undo.
    prepare();
    TexteRicheDe(*document).RemplaceTexte(u"XY", 2, 0, 0);
    ASSERT_FALSE(document->pclGetSuiviSelection()->bEnFinDeLigne());
    document->Annulation().Annule();
    EXPECT_EQ(document->pclGetSuiviSelection()->nGetDebut(), 6u);
    EXPECT_TRUE(document->pclGetSuiviSelection()->bEnFinDeLigne());
}

/// An edit that joins the step before it, when memory runs out, is a step of its own or none: the history keeps the
/// step before it, and undoing all gives back the content as it was.
TEST(EditCommands, KeepTheStepThatAnEditCannotJoin) {
    // As many keys or moves as the step has room for, as it grows one at a time: one more wants memory.
    constexpr std::u16string_view kTyped = u"abcdefghijklmnopqrstuvwxyzab";
    constexpr int kMoves = 4;
    const std::string cells =
        "<tbl><tblPr/><tblGrid><gridCol w=\"2835\"/><gridCol w=\"2835\"/></tblGrid><tr><tc><p>{a}"
        "</p></tc><tc><p>{b}</p></tc></tr></tbl><p/>";
    using Edit = std::function<void(test::Document&)>;
    const struct {
        const char* what;
        std::string body;
        Edit step, next;
    } cases[] = {
        {"a keystroke", "<p>{one}</p>",
         [&](test::Document& d) {
             for (size_t i = 0; i < kTyped.size(); ++i)
                 TexteRicheDe(*d).RemplaceTexte(kTyped.substr(i, 1), static_cast<int32_t>(3 + i), 0, 0);
         },
         [&](test::Document& d) { TexteRicheDe(*d).RemplaceTexte(u"c", 3 + kTyped.size(), 0, 0); }},
        {"a border's move", cells,
         [](test::Document& d) {
             for (int i = 0; i < kMoves; ++i) TexteRicheDe(*d).pclGetPoigneeColonne(0, 0)->Deplace(0, 0, 0, 1000);
         },
         [](test::Document& d) { TexteRicheDe(*d).pclGetPoigneeColonne(0, 0)->Deplace(0, 0, 0, 1000); }},
        {"a cell's width", cells,
         [](test::Document& d) {
             for (int i = 1; i <= kMoves; ++i) pclSelectionneCellules(*d, STEtendue::De(0, 1))->SetLargeur(1000 * i);
         },
         [](test::Document& d) { pclSelectionneCellules(*d, STEtendue::De(0, 1))->SetLargeur(1000 * (kMoves + 1)); }},
    };
    for (const auto& c : cases) {
        std::optional<test::Document> doc;
        std::string original, stepped;
        const auto body = [&] { return test::xmlOf((*doc)->piGetRacineHistoire()->Blocs()); };
        const size_t refused = test::failEachAllocationInTurn(
            [&] {
                doc.emplace(c.body);
                original = body();
                c.step(*doc);
                stepped = body();
            },
            [&] { c.next(*doc); },
            [&](size_t allowed) {
                CGestionnaireAnnulation& history = doc->history();
                const std::string now = body();
                const bool changed = now != stepped;
                const size_t steps = history.nGetNbAnnulations();
                EXPECT_TRUE(steps == 1 || (changed && steps == 2))
                    << c.what << ", " << allowed << " allocations: " << steps << " steps";
                if (steps == 2) {
                    history.Annule();
                    EXPECT_EQ(body(), stepped) << c.what << ", " << allowed << " allocations";
                }
                while (history.nGetNbAnnulations() > 0) history.Annule();
                EXPECT_EQ(body(), original) << c.what << ", " << allowed << " allocations";
                // Each step redoes what it did, and no more.
                history.Refait();
                EXPECT_EQ(body(), steps == 2 ? stepped : now) << c.what << ", " << allowed << " allocations, redone";
                history.Refait();
                EXPECT_EQ(body(), now) << c.what << ", " << allowed << " allocations, all redone";
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

/// A word typed one key at a time is one step, which memory running out undoes or redoes whole or leaves where it was.
/// A drag of a border that memory runs out for is no step and has changed nothing; one that went through is undone
/// whole: the grid, each cell's width, the row's height and the width that the last row gives the column it leaves
/// empty.
TEST(EditCommands, MoveATableBorderWholeOrNotAtAll) {
    const std::string body =
        "<tbl><tblPr/><tblGrid><gridCol w=\"2835\"/><gridCol w=\"2835\"/></tblGrid><tr><tc><p>{a}</p></tc>"
        "<tc><tcPr><tcW w=\"2835\" type=\"dxa\"/></tcPr><p>{b}</p></tc></tr><tr><tc><p>{c}</p></tc><tc><p>{d}</p>"
        "</tc></tr><tr><trPr><gridAfter val=\"1\"/><wAfter w=\"2835\" type=\"dxa\"/></trPr><tc><p>{e}</p></tc></tr>"
        "</tbl><p/>";
    const std::pair<int32_t, int32_t> moves[] = {{3000, 0}, {-90000, 0}, {0, 4000}};
    for (const auto& [column, row] : moves) {
        std::optional<test::Document> doc;
        std::string original;
        const auto shown = [&] { return test::xmlOf((*doc)->piGetRacineHistoire()->Blocs()); };
        const size_t refused = test::failEachAllocationInTurn(
            [&] {
                doc.emplace(body);
                original = shown();
            },
            [&] { TexteRicheDe(**doc).pclGetPoigneeColonne(0, 0)->Deplace(0, 0, column, row); },
            [&](size_t allowed) {
                CGestionnaireAnnulation& history = doc->history();
                const size_t steps = history.nGetNbAnnulations();
                EXPECT_LE(steps, 1u) << column << ", " << row << ", " << allowed << " allocations";
                if (steps == 0) {
                    EXPECT_EQ(shown(), original) << column << ", " << row << ", " << allowed;
                }
                if (steps == 1) {
                    EXPECT_NE(shown(), original) << column << ", " << row << ", " << allowed;
                    history.Annule();
                    EXPECT_EQ(shown(), original) << column << ", " << row << ", " << allowed;
                }
            });
        EXPECT_GT(refused, 0u) << column << ", " << row;
    }
}

TEST(EditCommands, ReplayATypedWordWholeOrLeaveItWhereItWas) {
    const char* const bodies[] = {
        "<p>{one}</p>",
        "<p>{a}<hyperlink anchor=\"top\">{bc}</hyperlink>{d}</p>",
        "<p>{a}<r><tab/></r>{d}</p>",
    };
    for (const char* const initial : bodies) {
        for (const bool redo : {false, true}) {
            std::optional<test::Document> doc;
            std::string original, typed;
            const auto body = [&] { return test::xmlOf((*doc)->piGetRacineHistoire()->Blocs()); };
            const size_t refused = test::failEachAllocationInTurn(
                [&] {
                    doc.emplace(initial);
                    original = body();
                    for (const int32_t at : {2, 3, 4}) TexteRicheDe(**doc).RemplaceTexte(u"x", at, 0, 0);
                    typed = body();
                    ASSERT_EQ(doc->history().nGetNbAnnulations(), 1u);
                    if (redo) doc->undo();
                },
                [&] { redo ? doc->redo() : doc->undo(); },
                [&](size_t allowed) {
                    SCOPED_TRACE(testing::Message() << initial << (redo ? ", redo, " : ", undo, ") << allowed);
                    CGestionnaireAnnulation& history = doc->history();
                    const bool undone = body() == original;
                    ASSERT_TRUE(undone || body() == typed);
                    EXPECT_EQ(history.nGetNbAnnulations(), undone ? 0u : 1u);
                    EXPECT_EQ(history.nGetNbRetablissements(), undone ? 1u : 0u);
                    undone ? doc->redo() : doc->undo();
                    EXPECT_EQ(body(), undone ? typed : original);
                });
            EXPECT_GT(refused, 0u) << initial;
        }
    }
}

/// A step of several edits that memory keeps from being redone is redone whole or stays to redo, whichever of its
/// edits runs out: the edits that it has redone already are taken back.
TEST(EditCommands, RedoAGroupWholeOrLeaveItToRedo) {
    std::optional<test::Document> doc;
    std::string original, grouped;
    const auto body = [&] { return test::xmlOf((*doc)->piGetRacineHistoire()->Blocs()); };
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            doc.emplace("<p>{one two}</p>");
            original = body();
            {
                const CPorteeGroupe group(**doc);
                TexteRicheDe(**doc).RemplaceTexte(u"x", 1, 0, 0);
                TexteRicheDe(**doc).RemplaceTexte(u"y", 6, 2, 0);
                TexteRicheDe(**doc).RemplaceTexte(u"z", 7, 0, 0);
            }
            grouped = body();
            ASSERT_EQ(doc->history().nGetNbAnnulations(), 1u);
            doc->undo();
        },
        [&] { doc->redo(); },
        [&](size_t allowed) {
            SCOPED_TRACE(testing::Message() << allowed << " allocations");
            CGestionnaireAnnulation& history = doc->history();
            const bool redone = body() == grouped;
            ASSERT_TRUE(redone || body() == original) << body();
            EXPECT_EQ(history.nGetNbAnnulations(), redone ? 1u : 0u);
            EXPECT_EQ(history.nGetNbRetablissements(), redone ? 0u : 1u);
            redone ? doc->undo() : doc->redo();
            EXPECT_EQ(body(), redone ? original : grouped);
        });
    EXPECT_GT(refused, 0u);
}

TEST(EditCommands, LeaveNoRangeWithSegmentsOfOtherContent) {
    const struct {
        const char* what;
        bool cached;  ///< Whether the range has its segments before.
        std::function<void(CDocument&, CPlageDocument&)> work;
    } cases[] = {
        // The range's own walk.
        {"segments", false, [](CDocument&, CPlageDocument& range) { segmentsOf(range); }},
        // An edit that takes the range's paragraph out of the tree, and then runs short.
        {"edit", true,
         [](CDocument& document, CPlageDocument&) { TexteRicheDe(document).RemplaceTexte(u"X\r\nY\tZ", 4, 16, 0); }},
    };
    for (const auto& c : cases) {
        Ref<CDocument> document;
        Ref<CPlageDocument> range;
        const auto prepare = [&] {
            range = nullptr;
            document = documentWith(u"one two\r\nthree four\r\nfive six");
            // What undo would keep of the removed paragraph goes, so that it is destroyed with the failed edit.
            document->Annulation().Vide(false);
            range = pclCreePlageDocument(document.get(), 9, 5);
            if (c.cached) segmentsOf(*range);
        };
        const size_t refused = test::failEachAllocationInTurn(
            prepare, [&] { c.work(*document, *range); },
            [&](size_t allowed) {
                const Segments kept = segmentsOf(*range);
                EXPECT_EQ(kept, segmentsOf(*range, true)) << c.what << ", " << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

TEST(EditCommands, KeepEveryBookmarkNameAndIdInTheIndex) {
    Ref<CDocument> document;
    const auto prepare = [&] {
        document = documentWith(u"one two three four");
        CTexteRiche& api = TexteRicheDe(*document);
        for (const std::u16string_view name : {u"first", u"second", u"third"})
            ASSERT_TRUE(api.bAjouteSignet(name, *pclCreePlageDocument(document.get(), 0, 3)));
        // The index starts again after an undo.
        api.Annule();
        api.Refait();
    };
    const size_t refused = test::failEachAllocationInTurn(
        prepare, [&] { TexteRicheDe(*document).bAjouteSignet(u"fourth", *pclCreePlageDocument(document.get(), 4, 3)); },
        [&](size_t allowed) {
            CTexteRiche& api = TexteRicheDe(*document);
            for (const std::u16string_view name : {u"first", u"second", u"third"}) {
                EXPECT_FALSE(api.bAjouteSignet(name, *pclCreePlageDocument(document.get(), 8, 5)))
                    << allowed << " allocations: a second bookmark named " << sVersUTF8(name);
            }
            ASSERT_TRUE(api.bAjouteSignet(u"fifth", *pclCreePlageDocument(document.get(), 8, 5))) << allowed;
            const CVerrouLectureDocument lock(document.get());
            struct Ids final : CVisiteurHistoires {
                explicit Ids(std::multiset<int32_t>& found) : found(found) {}
                bool bVisiteHistoire(const CRacineHistoire& racine) override {
                    return Ids(found).bParcourtTout(racine);
                }
                EVisite vDebutSignet(ISignetTexte& mark) override {
                    found.insert(mark.id);
                    return EVisite::Continue;
                }
                std::multiset<int32_t>& found;
            };
            std::multiset<int32_t> found;
            Ids(found).bVisiteHistoire(document->pclGetRacine());
            for (const int32_t id : found) EXPECT_EQ(found.count(id), 1u) << allowed << " allocations: id " << id;
        });
    EXPECT_GT(refused, 0u);
}

/// A bookmark is made whole or not at all, within the history or outside it, where no step takes a lone mark back.
TEST(EditCommands, MakeNoBookmarkWithOneMark) {
    for (const bool outside : {false, true}) {
        Ref<CDocument> document;
        const auto prepare = [&] { document = documentWith(u"one two three four"); };
        const size_t refused = test::failEachAllocationInTurn(
            prepare,
            [&] {
                std::optional<CDrapeauxThread> noHistory;
                if (outside) noHistory.emplace(EDrapeauThread::SansAnnulation);
                TexteRicheDe(*document).bAjouteSignet(u"mark", *pclCreePlageDocument(document.get(), 4, 3));
            },
            [&](size_t allowed) {
                const CVerrouLectureDocument lock(document.get());
                struct Marks final : CVisiteurHistoires {
                    explicit Marks(std::pair<int, int>& found) : found(found) {}
                    bool bVisiteHistoire(const CRacineHistoire& racine) override {
                        return Marks(found).bParcourtTout(racine);
                    }
                    EVisite vDebutSignet(ISignetTexte&) override {
                        ++found.first;
                        return EVisite::Continue;
                    }
                    EVisite vFinSignet(ISignetTexte&) override {
                        ++found.second;
                        return EVisite::Continue;
                    }
                    std::pair<int, int>& found;
                };
                std::pair<int, int> marks;
                Marks(marks).bVisiteHistoire(document->pclGetRacine());
                EXPECT_EQ(marks.first, marks.second) << (outside ? "outside the history, " : "") << allowed;
            });
        EXPECT_GT(refused, 0u);
    }
}

/// Whether the characters of `kept`, paragraph marks aside, are all in `text`, in order.
bool keeps(std::u16string_view text, std::u16string_view kept) {
    size_t found = 0;
    for (const char16_t c : text) {
        while (found < kept.size() && (kept[found] == u'\r' || kept[found] == u'\n')) ++found;
        if (found < kept.size() && kept[found] == c) ++found;
    }
    while (found < kept.size() && (kept[found] == u'\r' || kept[found] == u'\n')) ++found;
    return found == kept.size();
}

TEST(EditCommands, LoseNoTextBesideWhatTheyChange) {
    constexpr std::u16string_view kText = u"one two three four\r\nfive six seven";
    const Ref<CDocument> source = documentWith(u"ab\r\ncd");
    using Edit = std::function<void(CDocument&)>;
    const struct {
        const char* what;
        Edit before, edit;
        std::u16string_view kept;
    } cases[] = {
        // Each splits the run of "two".
        {"typing", nullptr, [](CDocument& d) { TexteRicheDe(d).RemplaceTexte(u"X\r\nY\tZ", 6, 0, 0); }, kText},
        {"bookmark", nullptr,
         [](CDocument& d) { TexteRicheDe(d).bAjouteSignet(u"b", *pclCreePlageDocument(&d, 6, 3)); }, kText},
        {"paragraph", nullptr, [](CDocument& d) { TexteRicheDe(d).InsereParagraphe(6); }, kText},
        {"table", nullptr, [](CDocument& d) { TexteRicheDe(d).EnregistreCommandeTableau(6, 2, 2); }, kText},
        {"import", nullptr, [&](CDocument& d) { TexteRicheDe(d).pclInsereContenu(source->pclGetRacine(), 6); }, kText},
        // These split no text, so that the paragraph's first change is the move of its runs.
        {"paragraph at a run's start", nullptr, [](CDocument& d) { TexteRicheDe(d).InsereParagraphe(0); }, kText},
        {"table at a run's start", nullptr, [](CDocument& d) { TexteRicheDe(d).EnregistreCommandeTableau(19, 2, 2); },
         kText},
        {"removal", nullptr, [](CDocument& d) { TexteRicheDe(d).RemplaceTexte(u"Q", 5, 15, 0); },
         u"one tive six seven"},
        {"undo", [](CDocument& d) { TexteRicheDe(d).RemplaceTexte(u"XY", 6, 0, 0); },
         [](CDocument& d) { TexteRicheDe(d).Annule(); }, kText},
        {"redo",
         [](CDocument& d) {
             TexteRicheDe(d).RemplaceTexte(u"", 5, 15, 0);
             TexteRicheDe(d).Annule();
         },
         [](CDocument& d) { TexteRicheDe(d).Refait(); }, u"one tive six seven"},
    };
    for (const auto& c : cases) {
        Ref<CDocument> document;
        const auto prepare = [&] {
            document = documentWith(kText);
            if (c.before) c.before(*document);
            // What the story knows of its blocks, which each edit updates.
            const IConteneurHistoire& story = *document->piGetRacineHistoire();
            void(story.AvantBloc(2));
            void(story.nDebutDuBloc(2));
        };
        const size_t refused = test::failEachAllocationInTurn(
            prepare, [&] { c.edit(*document); },
            [&](size_t allowed) {
                const CXString now = document->sGetTexteBrut();
                EXPECT_TRUE(keeps(now.Vue(), c.kept))
                    << c.what << ", " << allowed << " allocations: " << sVersUTF8(now.Vue());
                // Where the blocks start is kept as sums, which each edit must have updated.
                const IConteneurHistoire& story = *document->piGetRacineHistoire();
                uint32_t start = 0;
                for (size_t i = 0; i < story.Blocs().nGetNombreEnfants(); ++i) {
                    EXPECT_EQ(story.nDebutDuBloc(i), start) << c.what << ", " << allowed << " allocations: block " << i;
                    start += story.Blocs().Enfant(i).nGetLongueur();
                }
            });
        EXPECT_GT(refused, 0u) << c.what;
    }
}

/// A split inside a run that carries properties leaves both halves with them, or no split at all.
TEST(EditCommands, SplitARunWithItsPropertiesOrNotAtAll) {
    using Edit = std::function<void(test::Document&)>;
    const std::pair<const char*, Edit> edits[] = {
        {"typing", [](test::Document& d) { TexteRicheDe(*d).RemplaceTexte(u"X", 2, 0, 0); }},
        {"language", [](test::Document& d) { bEnregistre<CCommandeLangueFragment>(*d.range(2, 3), u"de-DE"); }},
        {"paragraph", [](test::Document& d) { TexteRicheDe(*d).InsereParagraphe(3); }},
    };
    for (const auto& [what, edit] : edits) {
        std::optional<test::Document> doc;
        const size_t refused = test::failEachAllocationInTurn(
            [&] { doc.emplace("<p><r><rPr><b/></rPr><t>one two</t></r></p>"); }, [&] { edit(*doc); },
            [&](size_t allowed) {
                const std::string text = test::textOf(**doc);
                EXPECT_TRUE(text == "one two\n" || text == "onXe two\n" || text == "one\n two\n")
                    << what << ", " << allowed << " allocations: " << text;
                for (size_t n = 0;; ++n) {
                    CElementW_t* run = nullptr;
                    try {
                        run = &doc->nth<CElementW_t>(n);
                    } catch (...) {
                        break;
                    }
                    const auto* owner = run->pclChercheAncetre<CElementW_r>();
                    ASSERT_TRUE(owner) << what << ", " << allowed;
                    EXPECT_TRUE(owner->proprietes) << what << ", " << allowed << " allocations: run " << n;
                }
            });
        EXPECT_GT(refused, 0u) << what;
    }
}

/// A deletion that empties a content control takes it, with what it moves out of it, or nothing; and its undo puts
/// back all of it or leaves the deletion done. Typing over all that a control holds keeps it.
TEST(EditCommands, TakeAnEmptiedControlWholeOrNotAtAll) {
    const struct {
        const char* what;
        std::u16string typed;
        std::string before, after;
    } cases[] = {
        {"a bookmark mark", u"",
         "<p>{a}<sdt><sdtPr/><sdtContent><bookmarkStart id=\"1\" name=\"m\"/>{b}</sdtContent></sdt>{c}"
         "<bookmarkEnd id=\"1\"/></p>",
         "<p>{a}<bookmarkStart id=\"1\" name=\"m\"/>{c}<bookmarkEnd id=\"1\"/></p>"},
        {"a run left with a rendered page break", u"",
         "<p>{a}<sdt><sdtPr/><sdtContent><r><t>b</t><lastRenderedPageBreak/></r></sdtContent></sdt>{c}</p>",
         "<p>{a}<r><lastRenderedPageBreak/></r>{c}</p>"},
        {"typed over", u"x", "<p>{a}<sdt><sdtPr/><sdtContent>{b}</sdtContent></sdt>{c}</p>",
         "<p>{a}<sdt><sdtPr/><sdtContent>{x}</sdtContent></sdt>{c}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shownBefore = test::Document(c.before).shown(), shownAfter = test::Document(c.after).shown();
        std::optional<test::Document> doc;
        const auto edit = [&] { TexteRicheDe(**doc).RemplaceTexte(c.typed, 1, 1, 0); };
        test::expectOldOrNewAfterEachFailure([&] { doc.emplace(c.before); }, edit, [&] { return doc->shown(); },
                                             shownBefore, shownAfter);
        test::expectOldOrNewAfterEachFailure(
            [&] {
                doc.emplace(c.before);
                edit();
            },
            [&] { doc->undo(); }, [&] { return doc->shown(); }, shownAfter, shownBefore);
    }
}

}  // namespace
}  // namespace zo
