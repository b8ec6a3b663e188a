// tests/memory/pivot_refresh_test.cpp: a pivot whose refresh or computation ran out of memory still shows what it
// showed, and refreshes or computes afterwards as it would have.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "host/vm/client/value.h"
#include "pivot/model.h"
#include "runtime/text/encoding.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

class PivotRefresh : public testing::Test {
protected:
    PivotRefresh() {
        EXPECT_EQ(sqlite3_open((folder / "sales.db").c_str(), &writer), SQLITE_OK);
        run("CREATE TABLE shops (id TEXT, town TEXT);"
            "INSERT INTO shops VALUES ('shop 0', 'Cork'), ('shop 1', 'Lyon'), ('shop 2', 'Cork'), ('shop 3', 'Oslo');"
            "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 60) INSERT INTO sales SELECT "
            "'shop ' || (i % 7), date('2023-11-01', '+' || (i * 5) || ' days'), i FROM k");
        database.emplace(folder / "sales.db");
    }
    ~PivotRefresh() override { sqlite3_close(writer); }

    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    host::PivotControl pivot() {
        host::PivotControl made(*Cree<CFabriqueElementsTCD>(), {.acces = &*database}, u"sales");
        made.addRow(*made.field(u"sales.shop."));
        for (const auto level : {ENiveauDate::Annee, ENiveauDate::Mois})
            made.addColumn(*made.field(u"sales.day.", level));
        made.addMeasure(u"amount", EAgregation::Somme);
        return made;
    }

    static std::vector<std::string> shown(host::PivotControl& pivot) {
        std::vector<std::string> cells;
        for (const auto& [row, column, value] : host::cellsOf(*pivot.layOut(IParcoursTCD::kLigneTotal))) {
            std::string cell;
            for (const std::string& member : row) cell += member + '/';
            for (const std::string& member : column) cell += member + '/';
            cells.push_back(cell + host::utf8Of(value));
        }
        return cells;
    }

    test::TemporaryFolder folder;
    sqlite3* writer = nullptr;
    std::optional<host::Database> database;
};

TEST_F(PivotRefresh, ThatRanOutOfMemoryLeavesThePivotAsItWas) {
    // The new facts bring members that the tree has never had, which a refresh shares with the tree that it replaces.
    const char* kAdded =
        "INSERT INTO sales VALUES ('shop new', '2024-06-30', 100), ('shop 3', '2024-07-02', 200), "
        "('shop newer', '2024-07-02', 300), ('shop newer', '2024-07-09', 400)";
    auto shop = pivot();
    shop.compute();
    const std::vector<std::string> before = shown(shop);
    run(kAdded);
    auto fresh = pivot();
    fresh.compute();
    const std::vector<std::string> after = shown(fresh);
    ASSERT_NE(after, before);

    const CValeurVM from = CValeurVM::TexteA("20240601");
    CXError error;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            run("DELETE FROM sales WHERE amount >= 100");
            shop.releaseModel();
            shop.compute();
            run(kAdded);
        },
        [&] {
            try {
                shop.model().bActualise(&from, error);
            } catch (const host::Error&) {
            }
        },
        [&](size_t allowed) {
            const std::vector<std::string> cells = shown(shop);
            EXPECT_TRUE(cells == before || cells == after) << allowed;
            ASSERT_TRUE(shop.model().bActualise(&from, error)) << sVersUTF8(error.sGetMessage());
            EXPECT_EQ(shown(shop), after) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

TEST_F(PivotRefresh, AComputationThatRanOutOfMemoryIsWholeTheNextTime) {
    // Towns come from a linked table, through a query for each day.
    run("CREATE TABLE few (shop TEXT, day DATE, amount INTEGER);"
        "INSERT INTO few SELECT * FROM sales WHERE amount <= 12");
    std::optional<host::PivotControl> towns;
    const auto townsByYear = [&] {
        towns.emplace(*Cree<CFabriqueElementsTCD>(), STContexteTCD{.acces = &*database}, u"few");
        towns->addRow(*towns->field(u"shops.town.id\tfew.shop..shop"));
        towns->addColumn(*towns->field(u"few.day.", ENiveauDate::Annee));
        towns->addMeasure(u"amount", EAgregation::Somme);
    };
    townsByYear();
    towns->compute();
    const std::vector<std::string> expected = shown(*towns);
    ASSERT_EQ(expected.size(), 5u);

    const size_t refused = test::failEachAllocationInTurn(
        townsByYear,
        [&] {
            try {
                towns->compute();
            } catch (const host::Error&) {
            }
        },
        [&](size_t allowed) {
            townsByYear();
            towns->compute();
            EXPECT_EQ(shown(*towns), expected) << allowed;
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo
