// tests/memory/pivot_result_test.cpp: a pivot result gives back all that its cells own, values that a later pass
// wrote into them included.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "pivot/definition/definition.h"
#include "pivot/model.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

// The sums are plain 64-bit integers, which own nothing; their change from one year to the next does not fit one, and
// the host makes it a number object of its own, written into a cell after the cells were laid out.
TEST(PivotResult, GivesBackWhatAChangeWroteIntoItsCells) {
    test::TemporaryFolder folder;
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "sales.db").c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
                           "INSERT INTO sales VALUES ('north', '2022-05-01', -1), "
                           "('north', '2023-05-01', 9223372036854775807), ('south', '2022-05-01', 4)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(writer);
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

}  // namespace
}  // namespace zo
