// tests/memory/selection_entries_test.cpp: a selection that runs out of memory while it takes elements holds what it
// held or all that it was given, and knows which elements it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagram/editor/editor.h"
#include "diagram/model/group.h"
#include "diagram/model/selection.h"
#include "diagram/shapes/rectangle.h"
#include "runtime/errors/error.h"
#include "runtime/streams/memory_stream.h"
#include "tests/memory/heap.h"
#include "tests/memory/old_or_new.h"
#include "tests/support/recording_diagram_host.h"

namespace zo::test {
namespace {

// Runs changes to a selection again and again, with allocations failing at successively later
// points, and checks what the selection then holds. Each attempt has a setup that rebuilds the
// state, the work that may run out of memory, and a check of the result. The first test reduces
// the state to a string and accepts only the string from before the change or the one from after
// it. The others check one rule each: removals match what the listener heard, a refused element
// does not stay, and nothing selected belongs to content that is gone. Those tests also require at
// least one refused allocation, so that work which allocates nothing cannot pass unnoticed.
struct Pool {
    const ListeElements shapes{Cree<CDiagRectangle>(), Cree<CDiagRectangle>(), Cree<CDiagRectangle>(),
                               Cree<CDiagRectangle>()};
    // Null until fresh() has run, so fresh() must come before seen() and before any work on the
    // selection.
    Ref<CDiagSelection> selection;

    void fresh() {
        // A new object rather than an emptied one, so that nothing a failed attempt left behind
        // reaches the next.
        selection = Cree<CDiagSelection>();
        selection->nAjouteElement(*shapes[0], EDemandeur::Programme);
    }
    /// The count, and for each shape of the pool whether it is listed and whether the selection says it holds it.
    std::string seen() const {
        const auto held = [&](const Ref<CDiagForme>& element) { return selection->bContient(*element); };
        // The suffix covers listed elements from outside the pool too, which the columns for the
        // four shapes cannot show.
        std::string seen = std::to_string(selection->nGetNombreElements()) +
                           (std::ranges::all_of(selection->Elements(), held) ? "" : " (not all held)");
        for (const auto& shape : shapes) {
            const bool listed = std::ranges::find(selection->Elements(), shape) != selection->Elements().end();
            // The list and bContient are asked separately, because an addition cut short could
            // update one without the other: "L-" is listed but not held, "-H" is held but not
            // listed.
            seen += std::string(" ") + (listed ? "L" : "-") + (selection->bContient(*shape) ? "H" : "-");
        }
        return seen;
    }
    // Leaves out the first shape, which fresh() has already selected: adding these three gives 4
    // elements, while copying them over the selection gives 3.
    ListeElements others() const { return {shapes.begin() + 1, shapes.end()}; }
};

TEST(ShortageInASelection, ItHoldsWhatItListsAndTakesAllOrNothing) {
    Pool pool;
    const auto racine = Cree<CDiagGroupe>();
    CFluxMemoire written;
    const auto source = Cree<CDiagSelection>();
    source->CopieSelection(pool.others());
    // Written once, before any allocation is made to fail, so that the stream case tests the
    // reading alone.
    ASSERT_TRUE(source->bEcritSelection(written, EFormeSelection::Elements, *racine));
    const struct {
        const char* how;
        std::function<void()> work;
        const char* after;
    } cases[] = {
        {"one added", [&] { pool.selection->nAjouteElement(*pool.shapes[1], EDemandeur::Programme); }, "2 LH LH -- --"},
        {"several added", [&] { pool.selection->AjouteElements(pool.others(), EDemandeur::Programme); },
         "4 LH LH LH LH"},
        {"a copy taken", [&] { pool.selection->CopieSelection(pool.others()); }, "3 -- LH LH LH"},
        {"one taken alone", [&] { pool.selection->SelectionneSeul(*pool.shapes[2], EDemandeur::Programme); },
         "1 -- -- LH --"},
        {"another assigned", [&] { pool.selection->AffecteSelection(*source); }, "3 -- LH LH LH"},
        {"a stream read",
         [&] {
             CFluxMemoire stream(written.GetOctets());
             // Reading adds to what is selected: 1 held and 3 read make 4. The three are new
             // objects and not the pool's, so the columns of the last three shapes stay empty.
             pool.selection->bLitSelection(stream, EFormeSelection::Elements, *racine, nullptr);
         },
         "4 LH -- -- --"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The "before" string is what seen() gives right after fresh(): one element, the first
        // shape, both listed and held.
        expectOldOrNewAfterEachFailure([&] { pool.fresh(); }, c.work, [&] { return pool.seen(); }, "1 LH -- -- --",
                                       c.after);
    }
}

/// Notes each removal that it hears of, in room made beforehand.
struct Removals final : IEcouteurSelection {
    // Pointers used only for comparison; the pool keeps the shapes alive.
    std::vector<const CDiagForme*> heard;

    void vElementModifie(CDiagForme& element, bool bRetire, bool) override {
        if (bRetire) heard.push_back(&element);
    }
    void vListeModifiee(const ListeElements&, bool, bool) override {}
    void vSelectionVidee() override {}
    void vSelectionRemplacee() override {}
};

TEST(ShortageInASelection, ItTellsOfTheRemovalsThatItMakes) {
    Pool pool;
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    Removals listener;
    Ref<CDiagSelection> selection;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            selection = Cree<CDiagSelection>(*editor, listener);
            for (const auto& shape : pool.shapes) selection->nAjouteElement(*shape, EDemandeur::Programme);
            // Cleared after the shapes are added, so that only what is heard during the removal
            // counts.
            listener.heard.clear();
            // Room for all four shapes, made before allocations start to fail: push_back in the
            // listener then needs no memory, and a missing note cannot be the listener's own
            // shortage.
            listener.heard.reserve(pool.shapes.size());
        },
        [&] { selection->RetireElementsSelection(pool.others(), EDemandeur::Programme); },
        [&](size_t allowed) {
            for (const auto& shape : pool.shapes) {
                const bool told = std::ranges::find(listener.heard, shape.get()) != listener.heard.end();
                // Exactly one of the two must hold for each shape: it was reported as removed, or
                // it is still selected. The first shape is not among those to remove, so it must
                // be unreported and held.
                EXPECT_NE(told, selection->bContient(*shape)) << allowed << " allocations";
            }
        });
    EXPECT_GT(refused, 0u);
}

TEST(ShortageInASelection, WhatTheHostRefusesLeavesIt) {
    Pool pool;
    const Ref<CEditeurDiagramme> editor = Cree<CEditeurDiagramme>();
    RecordingDiagramHost host{Ref<IEditeurDiagramme>(editor.get())};
    host.refused.insert("select");
    CDiagSelection& selection = editor->Selection();
    const struct {
        const char* how;
        std::function<void()> work;
    } cases[] = {
        {"one added", [&] { selection.nAjouteElement(*pool.shapes[1], EDemandeur::Utilisateur); }},
        {"several added", [&] { selection.AjouteElements(pool.others(), EDemandeur::Utilisateur); }},
        {"one taken alone", [&] { selection.SelectionneSeul(*pool.shapes[2], EDemandeur::Utilisateur); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const size_t refused = failEachAllocationInTurn(
            [&] {
                selection.VideSelection();
                // Comes after the selection is emptied, so that a call logged by the emptying is
                // not taken for one made by the work.
                host.log.clear();
                host.log.reserve(64);
            },
            c.work,
            [&](size_t allowed) {
                // Only words the failure message. The selection must be empty whether memory ran
                // out before the host was asked or after it refused.
                const bool asked = std::ranges::find(host.log, "select") != host.log.end();
                EXPECT_TRUE(selection.bVide())
                    << allowed << " allocations, the host " << (asked ? "" : "not ") << "asked";
            });
        EXPECT_GT(refused, 0u);
    }
}

/// A diagram whose content is replaced keeps none of its old elements selected, whatever allocation fails on the way.
TEST(ShortageInASelection, NoElementOfAReplacedContentStaysSelected) {
    Ref<CEditeurDiagramme> editor;
    const auto other = Cree<CDiagramme>();
    other->Racine().AjouteEnfant(Cree<CDiagRectangle>());
    std::vector<uint8_t> body;
    {
        const auto sample = Cree<CDiagramme>();
        sample->Racine().AjouteEnfant(Cree<CDiagRectangle>());
        // Only the bytes outlive this block; the sample diagram is released before any attempt
        // reads them.
        body = sample->Octets();
    }
    const struct {
        const char* how;
        std::function<void()> work;
    } cases[] = {
        {"emptied", [&] { editor->vNouveauDiagramme(); }},
        {"copied from another", [&] { editor->vbChargeDepuisDiagramme(*other, nullptr); }},
        {"read", [&] { editor->vChargeDepuisOctets(body, u""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const size_t refused = failEachAllocationInTurn(
            [&] {
                editor = Cree<CEditeurDiagramme>();
                for (int i = 0; i < 3; ++i) editor->Diagramme().Racine().AjouteEnfant(Cree<CDiagRectangle>());
                // Selects the three rectangles of the old content, so that each replacement has
                // selected elements to let go.
                editor->vSelectionneTout();
            },
            c.work,
            [&](size_t allowed) {
                // An empty selection passes, and so does one whose elements belong to the editor's
                // present diagram; an element left over from the replaced content does not.
                for (const auto& element : editor->Selection().Elements())
                    EXPECT_EQ(element->vpclGetDiagramme(), &editor->Diagramme()) << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u);
    }
}

/// An undo that runs out of memory part of the way leaves nothing selected that the diagram no longer holds.
TEST(ShortageInASelection, NoElementThatAnUndoTakesOutStaysSelected) {
    Ref<CEditeurDiagramme> editor;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            editor = Cree<CEditeurDiagramme>();
            CDiagGroupe& root = editor->Diagramme().Racine();
            CDiagForme& original = root.AjouteEnfant(Cree<CDiagRectangle>());
            CXError error;
            // A copy that the language inserts, and that an undo of the top level's state takes out again.
            ASSERT_EQ(root.veInsere(0, original, {nullptr, error}), EStatutVM::Succes);
            // Must follow the insertion, so that the copy is among the selected elements when the
            // undo takes it out.
            editor->vSelectionneTout();
        },
        [&] { editor->vbAnnule(); },
        [&](size_t allowed) {
            for (const auto& element : editor->Selection().Elements())
                EXPECT_EQ(element->vpclGetDiagramme(), &editor->Diagramme()) << allowed << " allocations";
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
