// tests/memory/pivot_result_test.cpp: a pivot result gives back all that its cells and its keys own, values that a
// later pass wrote into them included, and a layout that memory failed gives back all that it had.
#include <gtest/gtest.h>

#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "pivot/definition/definition.h"
#include "pivot/model.h"
#include "tests/memory/database_file.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

// The sums are plain 64-bit integers, which own nothing; their change from one year to the next does not fit one, and
// the host makes it a number object of its own, written into a cell after the cells were laid out.
TEST(PivotResult, GivesBackWhatAChangeWroteIntoItsCells) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(folder / "sales.db",
                                    "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
                                    "INSERT INTO sales VALUES ('north', '2022-05-01', -1), "
                                    "('north', '2023-05-01', 9223372036854775807), ('south', '2022-05-01', 4)"));
    host::Database database(folder / "sales.db");
    host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), {.acces = &database}, u"sales");
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addColumn(*pivot.field(u"sales.day.", ENiveauDate::Annee));
    const auto sum = pivot.addMeasure(u"amount", EAgregation::Somme);
    pivot.definition().pclAjouteMesureDerivee(*sum, EDerivation::Ecart)->SetLibelle(u"change");
    pivot.compute();

    const auto changeOf = [&] {
        std::string change;
        for (const auto& [row, column, value] : host::cellsOf(*pivot.layOut(IParcoursTCD::kVariations))) {
            if (row == std::vector<std::string>{"north"} && column == std::vector<std::string>{"2023", "change"})
                change = host::utf8Of(value);
        }
        return change;
    };
    ASSERT_EQ(changeOf(), "9223372036854775808");
    const size_t held = test::liveAllocations();
    EXPECT_EQ(changeOf(), "9223372036854775808");
    EXPECT_EQ(test::liveAllocations(), held);
}

// Accented texts are placed by comparing them, and a null found equal to an empty text is taken back out; the long
// texts own their memory, which the keys held when memory failed must give back once. Rows of one field find a shop
// that comes again by its place in the tree, rows of two by their bytes.
TEST(PivotResult, ALayoutThatRunsOutOfMemoryGivesBackAllItsKeys) {
    test::TemporaryFolder folder;
    ASSERT_TRUE(test::writeDatabase(folder / "sales.db",
                                    "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
                                    "INSERT INTO sales VALUES (NULL, '2022-05-01', 1), ('a shop with a long name', "
                                    "'2022-05-01', 2), ('', '2023-05-01', 4), ('\xc3\xa9picerie with a long name', "
                                    "'2023-05-01', 8), ('', '2022-05-01', 16), ('b', '2024-05-01', 32)"));
    host::Database database(folder / "sales.db");
    const struct {
        bool yearInColumns;
        std::vector<std::string> whole;
    } cases[] = {
        {false,
         {"/2022|17", "/2023|4", "a shop with a long name/2022|2", "b/2024|32",
          "\xc3\xa9picerie with a long name/2023|8", "*/*|63"}},
        {true,
         {"|2022|17", "|2023|4", "a shop with a long name|2022|2", "b|2024|32",
          "\xc3\xa9picerie with a long name|2023|8", "*|2022|19", "*|2023|12", "*|2024|32"}},
    };
    for (const auto& c : cases) {
        host::PivotControl pivot(*Cree<CFabriqueElementsTCD>(), {.acces = &database}, u"sales");
        pivot.addRow(*pivot.field(u"sales.shop."));
        const auto year = pivot.field(u"sales.day.", ENiveauDate::Annee);
        c.yearInColumns ? pivot.addColumn(*year) : pivot.addRow(*year);
        pivot.addMeasure(u"amount", EAgregation::Somme);
        pivot.compute();
        CXError error;
        const auto layOut = [&] {
            return pivot.model().pclCreeParcours(pivot.definition(), nullptr, {}, IParcoursTCD::kLigneTotal, error);
        };
        const auto shown = [](IParcoursTCD& result) {
            std::vector<std::string> cells;
            for (const auto& [row, column, value] : host::cellsOf(result)) {
                std::string cell;
                for (const auto& member : row) cell += (&member == row.data() ? "" : "/") + member;
                for (const auto& member : column) cell += '|' + member;
                cells.push_back(cell + '|' + host::utf8Of(value));
            }
            return cells;
        };
        ASSERT_EQ(shown(*layOut()), c.whole) << c.yearInColumns;
        size_t held = 0;
        Ref<IParcoursTCD> result;
        bool escaped = false;
        // Counted once the run's own callbacks are there.
        const auto count = [&] { held = test::liveAllocations(); };
        const size_t refused = test::failEachAllocationInTurn(
            count,
            [&] {
                try {
                    result = layOut();
                } catch (...) {
                    escaped = true;
                }
            },
            [&](size_t allowed) {
                EXPECT_FALSE(std::exchange(escaped, false)) << allowed;
                if (result) {
                    EXPECT_EQ(shown(*result), c.whole) << allowed;
                } else {
                    EXPECT_EQ(error.eGetCode(), EErreur::MemoireInsuffisante) << allowed;
                }
                result = nullptr;
                error = CXError();
                EXPECT_EQ(test::liveAllocations(), held) << allowed;
            });
        EXPECT_GT(refused, 0u) << c.yearInColumns;
    }
}

}  // namespace
}  // namespace zo
