// tests/memory/sorted_index_test.cpp: the indexes of a planning keep every record, in step with its list, when memory
// runs out halfway through a change or a rebuild.
#include <gtest/gtest.h>

#include "planning/gantt/gantt_model.h"
#include "planning/gantt/link_list.h"
#include "planning/gantt/task_index.h"
#include "planning/model/appointment_list.h"
#include "planning/model/resource_rows.h"
#include "runtime/errors/error.h"
#include "runtime/text/encoding.h"
#include "runtime/values/value.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

// The UID is written straight onto the record, so the index is never told that its order is stale.
// The search for "9" has to find that out and sort again, which is the step that memory is made to
// fail.
TEST(SortedIndex, KeepsEveryTaskWhenItCannotSortThemAgain) {
    std::vector<Ref<CEnregistrementRendezVous>> tasks;
    std::unique_ptr<CIndexTaches> index;
    // Rebuilds records and index together, so that a failed attempt leaves nothing behind for the
    // next one.
    const auto fresh = [&] {
        tasks.clear();
        index = std::make_unique<CIndexTaches>();
        for (const char16_t* uid : {u"1", u"2", u"3"}) {
            tasks.push_back(Cree<CEnregistrementRendezVous>());
            tasks.back()->uid = CXString(uid);
            index->Ajoute(*tasks.back());
        }
        // The task filed first now has the greatest UID: the entries stand as 9, 2, 3 until the
        // index is sorted again.
        tasks[0]->uid = CXString(u"9");
    };
    test::checkAfterEachFailure(
        fresh, [&] { index->Cherche(CXString(u"9")); },
        [&] {
            // Exactly one hit for each UID rules out both a task lost by a half-done sort and one
            // filed twice.
            for (const auto* uid : {u"9", u"2", u"3"})
                EXPECT_EQ(index->Cherche(CXString(uid)).size(), 1u) << sVersUTF8(uid);
        });
}

// In the renamed round the second task was filed under "2" but carries "8" when it is removed, so
// a plain search by its present UID in the stale order could miss it.
TEST(SortedIndex, RemovesATaskWithoutMemoryEvenAfterARename) {
    for (const bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "after a rename" : "sorted");
        std::vector<Ref<CEnregistrementRendezVous>> tasks;
        CIndexTaches index;
        for (const char16_t* uid : {u"1", u"2", u"3"}) {
            tasks.push_back(Cree<CEnregistrementRendezVous>());
            tasks.back()->uid = CXString(uid);
            index.Ajoute(*tasks.back());
        }
        // The removed task and another one take new UIDs, which the table has yet to sort.
        if (renamed) tasks[1]->uid = CXString(u"8"), tasks[2]->uid = CXString(u"9");
        // Declared outside the block because it is read once the shortage is over.
        bool felt;
        {
            // No allocation at all is allowed while this object lives. The block ends before the
            // checks, since the CXString keys and failure messages may need memory themselves.
            const test::MemoryShortage shortage(0);
            index.Retire(*tasks[1]);
            felt = shortage.felt();
        }
        EXPECT_FALSE(felt) << "the removal took memory";
        // Neither the UID the task was filed under nor the one it took may still lead to it. In
        // the round without a rename, "8" was never there.
        for (const char16_t* uid : {u"2", u"8"}) EXPECT_TRUE(index.Cherche(CXString(uid)).empty()) << sVersUTF8(uid);
        EXPECT_EQ(index.Cherche(CXString(u"1")).size(), 1u);
        // The third task must answer to the UID it has now: "9" after the rename, otherwise "3".
        EXPECT_EQ(index.Cherche(CXString(renamed ? u"9" : u"3")).size(), 1u);
    }
}

// Links are looked up by both ends, predecessor then successor, so a change to either one can put
// the order out.
TEST(SortedIndex, KeepsEveryLinkWhenItCannotSortThemAgain) {
    std::vector<Ref<CEnregistrementLien>> links;
    std::unique_ptr<CListeLiens> list;
    const auto fresh = [&] {
        links.clear();
        list = std::make_unique<CListeLiens>();
        for (const auto& [from, to] : {std::pair(u"a", u"b"), {u"c", u"d"}, {u"e", u"f"}}) {
            links.push_back(Cree<CEnregistrementLien>(CXString(from), CXString(to), EGenreLien::FinDebut));
            list->bInsere(*links.back());
        }
        // Turns the pair (a, b) into (z, b) without telling the list, which moves the first link
        // behind (e, f).
        links[0]->predecesseur = CXString(u"z");
    };
    test::checkAfterEachFailure(
        fresh, [&] { list->pclCherche(u"z", u"b"); },
        [&] {
            EXPECT_EQ(list->nGetNombre(), 3u);
            // Comparing addresses shows that the pair leads to the very record inserted, not
            // merely to some link.
            EXPECT_EQ(list->pclCherche(u"z", u"b"), links[0].get());
            EXPECT_EQ(list->pclCherche(u"c", u"d"), links[1].get());
            EXPECT_EQ(list->pclCherche(u"e", u"f"), links[2].get());
        });
}

TEST(SortedIndex, RemovesLinksWithoutMemoryAndKeepsTheOthersFound) {
    using Removal = void (*)(CListeLiens & list);
    const std::pair<const char*, Removal> removals[] = {
        {"one link", [](CListeLiens& list) { list.bSupprime(u"e", u"f"); }},
        {"the links to a task", [](CListeLiens& list) { list.SupprimeVersTache(u"f"); }},
    };
    for (const auto& [what, remove] : removals) {
        SCOPED_TRACE(what);
        CListeLiens list;
        // Only one link leads to "f", so both removals must take the same link and the checks
        // below serve for either. The Ref made here ends with the statement, so the list has to
        // hold the record itself.
        for (const auto& [from, to] : {std::pair(u"a", u"b"), {u"c", u"b"}, {u"e", u"f"}})
            list.bInsere(*Cree<CEnregistrementLien>(CXString(from), CXString(to), EGenreLien::FinDebut));
        // Asked for before the shortage, so that memory needed to prepare the list is not counted
        // against the removal.
        list.Tous();
        bool felt;
        {
            const test::MemoryShortage shortage(0);
            remove(list);
            felt = shortage.felt();
        }
        EXPECT_FALSE(felt) << "the removal took memory";
        const auto& links = list.Tous();
        EXPECT_EQ(links.size(), 2u);
        EXPECT_EQ(list.nGetNombre(), 2u);
        // Each link left is searched by its own ends, which shows that the list and its lookup
        // still agree.
        for (const auto& link : links)
            EXPECT_EQ(list.pclCherche(link->predecesseur.Vue(), link->successeur.Vue()), link.get());
        EXPECT_FALSE(list.pclCherche(u"e", u"f"));
    }
}

TEST(SortedIndex, ATaskThatGoesIsGoneWithoutAnError) {
    Ref<CModeleGantt> chart;
    const auto fresh = [&] {
        chart = Cree<CModeleGantt>();
        chart->nAjouteRessourceTexte(u"0", kALaFin);
        for (const char16_t* uid : {u"A", u"B", u"C"}) {
            chart->nCreeTache(0, uid, uid, CValeurVM::DateHeure(STDateHeure::De(2024, 3, 4, 8)),
                              CValeurVM::Duree(kMsParJour), 0, nullptr);
        }
    };
    bool refused = false;
    test::checkAfterEachFailure(
        fresh,
        [&] {
            // Set before the call and cleared only after it returns, so it stays true when an
            // exception leaves SupprimeTache halfway.
            refused = true;
            CXError error;
            chart->SupprimeTache(u"B", &error);
            refused = false;
        },
        [&] {
            CXError error;
            const bool gone = !chart->pclGetTache(u"B", &error);
            // Two outcomes pass: the task is gone and the call returned, or it is kept and the
            // call threw. Equal flags mean that the caller was told the wrong thing.
            EXPECT_TRUE(gone != refused) << (gone ? "gone, yet refused" : "kept, yet not refused");
            EXPECT_EQ(chart->nGetNbRendezVous(), gone ? 2 : 3);
        });
}

/// A task that memory runs out for is in neither the list nor the index: nothing holds it but its maker.
TEST(SortedIndex, KeepsNoTaskThatCouldNotBeAdded) {
    Ref<CModeleGantt> chart;
    Ref<CEnregistrementRendezVous> task;
    bool added = false;
    test::checkAfterEachFailure(
        [&] {
            chart = Cree<CModeleGantt>();
            task = Cree<CEnregistrementRendezVous>();
            task->uid = CXString(u"A");
            // Reset here because a call that throws never reaches the assignment to it.
            added = false;
        },
        [&] { added = chart->nAjouteEnregistrement(task.get(), 0, nullptr) >= 0; },
        [&] {
            EXPECT_EQ(chart->nGetNbRendezVous(), added ? 1 : 0);
            // The test holds one reference, so the record is shared exactly when the chart has
            // kept one too. A failed addition that left it in some table would show here even with
            // a count of 0.
            EXPECT_EQ(task->bEstPartage(), added);
        });
}

TEST(SortedIndex, FindsAndRemovesEveryAppointmentWhenItCannotNumberThem) {
    std::vector<Ref<CEnregistrementRendezVous>> records;
    std::unique_ptr<CListeRendezVous> list;
    const auto fresh = [&] {
        records.clear();
        list = std::make_unique<CListeRendezVous>();
        for (int i = 0; i < 4; ++i) {
            records.push_back(Cree<CEnregistrementRendezVous>());
            list->Ajoute(*records.back());
        }
    };
    test::checkAfterEachFailure(
        fresh, [&] { list->nIndice(*records.back()); },
        [&] {
            for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(list->nIndice(*records[i]), int32_t(i));
            // Each removal finds the entry of its row.
            while (!list->empty()) list->Supprime(0);
        });
}

TEST(SortedIndex, FindsAndRemovesEveryResourceWhenItCannotFileOne) {
    const auto named = [](const char16_t* name) { return Cree<CEnregistrementRessource>(CXString(name)); };
    // At row 1, "Sam" goes between "Ann" and "Bob" and pushes three filed rows down by one; at row
    // 4 no row moves.
    const struct {
        const char* what;
        size_t row;
        bool renamed;  ///< A rename before the insertion makes the next search file every row again.
    } cases[] = {{"at the end", 4, false}, {"in the middle", 1, false}, {"after a rename", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Ref<CEnregistrementRessource>> resources;
        std::unique_ptr<CLignesRessources> rows;
        const auto fresh = [&] {
            resources = {named(u"Ann"), named(u"Bob"), named(u"Kay"), named(u"Lee"), named(u"Sam")};
            rows = std::make_unique<CLignesRessources>();
            // Four, so that the fifth makes the tables grow.
            for (size_t row = 0; row < 4; ++row) rows->Insere(row, *resources[row]);
            // Makes the tables exist before the insertion, which then has to keep them up to date.
            // "ann" finds "Ann", as the search ignores case.
            rows->nCherche(u"ann", ERechercheRessource::Nom);
            if (c.renamed) resources[0]->nom = CXString(u"Max");
        };
        test::checkAfterEachFailure(
            fresh,
            [&] {
                // Either step may run out of memory: a failed insertion leaves four rows, a failed
                // search leaves five.
                rows->Insere(c.row, *resources[4]);
                rows->nCherche(u"sam", ERechercheRessource::Nom);
            },
            [&] {
                ASSERT_TRUE(rows->size() == 4 || rows->size() == 5);
                for (size_t row = 0; row < rows->size(); ++row) {
                    const CEnregistrementRessource& resource = (*rows)[row];
                    // The names are all different, so each must lead back to its own row, also for
                    // the rows that the insertion pushed down.
                    EXPECT_EQ(rows->nCherche(resource.nom.Vue(), ERechercheRessource::Nom), int32_t(row));
                    EXPECT_EQ(rows->nCherche(resource.texteComplet.Vue(), ERechercheRessource::TexteComplet),
                              int32_t(row));
                }
                if (rows->size() == 4) {
                    // A refused insertion must not leave the name filed for a row that does not
                    // exist.
                    EXPECT_EQ(rows->nCherche(u"sam", ERechercheRessource::Nom), -1);
                }
                // Each removal takes the keys of its row.
                while (rows->size() > 0) rows->pclRetire(rows->size() - 1);
                // With no rows left, a name still found would be a key that its removal left
                // behind. "Sam" is looked up too, whether or not it got in.
                for (const auto& resource : resources)
                    EXPECT_EQ(rows->nCherche(resource->nom.Vue(), ERechercheRessource::Nom), -1);
            });
    }
}

// The order after a failure is left open: the rows may stand as before or as moved, provided that
// each name leads to the row where its resource now is.
TEST(SortedIndex, KeepsEveryResourceThatItCannotMove) {
    using Move = void (*)(CLignesRessources & rows);
    const std::pair<const char*, Move> moves[] = {
        {"down", [](CLignesRessources& rows) { rows.Deplace(0, 3); }},
        {"up", [](CLignesRessources& rows) { rows.Deplace(3, 1); }},
        {"swapped", [](CLignesRessources& rows) { rows.Echange(3, 0); }},
    };
    for (const auto& [how, move] : moves) {
        SCOPED_TRACE(how);
        std::vector<Ref<CEnregistrementRessource>> resources;
        std::unique_ptr<CLignesRessources> rows;
        const auto fresh = [&] {
            resources.clear();
            rows = std::make_unique<CLignesRessources>();
            // Long enough that filing a name takes memory.
            for (const char16_t* name :
                 {u"the first resource", u"the second resource", u"the third resource", u"the fourth resource"}) {
                resources.push_back(Cree<CEnregistrementRessource>(CXString(name)));
                rows->Insere(rows->size(), *resources.back());
            }
        };
        test::checkAfterEachFailure(
            fresh,
            [&] {
                move(*rows);
                // Searching after the move also makes memory fail while names are being filed
                // again, not just during the move.
                rows->nCherche(u"the first resource", ERechercheRessource::Nom);
            },
            [&] {
                // A move that takes a row out before putting it back could lose it when memory
                // fails between the two.
                EXPECT_EQ(rows->size(), resources.size());
                for (const auto& resource : resources) {
                    const int32_t row = rows->nCherche(resource->nom.Vue(), ERechercheRessource::Nom);
                    // The sign is tested first, since a search that finds nothing gives -1, which
                    // must not be used as a row.
                    EXPECT_TRUE(row >= 0 && &(*rows)[row] == resource.get()) << sVersUTF8(resource->nom.Vue());
                }
            });
    }
}

}  // namespace
}  // namespace zo
