// tests/memory/pivot_refresh_test.cpp: a pivot whose refresh or computation ran out of memory still shows what it
// showed, and refreshes or computes afterwards as it would have.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "abi/pivot/language_source.h"
#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "host/vm/client/value.h"
#include "pivot/model.h"
#include "runtime/text/encoding.h"
#include "runtime/text/number_text.h"
#include "tests/memory/heap.h"
#include "tests/support/temporary_folder.h"

namespace zo {
namespace {

/// An array of the language whose records are (shop, amount); a row is its number, which each column reads.
class ShopsArray final : public CObjetRefCompte<ISourceLangage, IIterateurSource>, public ISourcesLangage {
public:
    std::vector<std::pair<std::u16string, int64_t>> rows;

    // The array serves as its own source and its own iterator, so all walks over it share the one
    // cursor, next_.
    Ref<ISourceLangage> vpiChercheSource(std::u16string_view name) override {
        return name == u"shops" ? Ref<ISourceLangage>(this) : nullptr;
    }
    Ref<IColonneSource> vpiLieColonne(std::u16string_view column, CXError&) override {
        if (column != u"shop" && column != u"amount") return nullptr;
        return Cree<Column>(*this, column == u"shop");
    }
    Ref<IIterateurSource> vpiGetIterateur() override { return Ref<IIterateurSource>(this); }
    // Starts from row 0 whatever next_ holds, so a walk that stopped part way does not shorten the
    // following one.
    EIterationSource vePremier(Ref<IObjetRefCompte>& row) override { return arrived(0, row); }
    EIterationSource veSuivant(Ref<IObjetRefCompte>& row) override { return arrived(next_, row); }

private:
    struct Row final : CObjetRefCompte<IObjetRefCompte> {
        explicit Row(size_t at) : number(at) {}
        size_t number;
    };
    struct Column final : CObjetRefCompte<IColonneSource> {
        Column(const ShopsArray& array, bool isShop) : array(array), isShop(isShop) {}
        bool vbLit(IObjetRefCompte& row, CValeurVM& value, CXError&) override {
            // The cast relies on every row having been made by arrived, which creates nothing but
            // Row objects.
            const auto& [shop, amount] = array.rows[static_cast<Row&>(row).number];
            value = isShop ? CValeurVM::Texte(shop) : CValeurVM::Entier64(amount);
            return true;
        }
        // Held without ownership: the array must outlive the columns bound to it.
        const ShopsArray& array;
        const bool isShop;
    };

    // Past the last record it answers Fin and leaves both row and next_ alone. The cursor moves
    // only after the Row exists, so a creation that throws does not skip a record.
    EIterationSource arrived(size_t at, Ref<IObjetRefCompte>& row) {
        if (at >= rows.size()) return EIterationSource::Fin;
        row = Cree<Row>(at);
        next_ = at + 1;
        return EIterationSource::Ligne;
    }

    size_t next_ = 0;
};

class PivotRefresh : public testing::Test {
protected:
    PivotRefresh() {
        EXPECT_EQ(sqlite3_open((folder / "sales.db").c_str(), &writer), SQLITE_OK);
        // Amounts run from 1 to 60, and days from 2023-11-06 to 2024-08-27, so two years appear.
        // Sales name shops 0 to 6 but the shops table stops at 3, which leaves some sales without
        // a town.
        run("CREATE TABLE shops (id TEXT, town TEXT);"
            "INSERT INTO shops VALUES ('shop 0', 'Cork'), ('shop 1', 'Lyon'), ('shop 2', 'Cork'), ('shop 3', 'Oslo');"
            "CREATE TABLE sales (shop TEXT, day DATE, amount INTEGER);"
            "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 60) INSERT INTO sales SELECT "
            "'shop ' || (i % 7), date('2023-11-01', '+' || (i * 5) || ' days'), i FROM k");
        // Opened once the tables exist. The writer stays open beside it, so that a test can change
        // the facts behind a pivot.
        database.emplace(folder / "sales.db");
    }
    ~PivotRefresh() override { sqlite3_close(writer); }

    // A failed assertion returns from this function only; the calling test carries on.
    void run(const char* sql) { ASSERT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    host::PivotControl pivot() {
        host::PivotControl made(*Cree<CFabriqueElementsTCD>(), {.acces = &*database}, u"sales");
        made.addRow(*made.field(u"sales.shop."));
        for (const auto level : {ENiveauDate::Annee, ENiveauDate::Mois})
            made.addColumn(*made.field(u"sales.day.", level));
        made.addMeasure(u"amount", EAgregation::Somme);
        return made;
    }

    // Flattens each cell to its row members, column members and value, as in "shop
    // 1/2023/.../value", total row included. Comparing two lists therefore checks members, values
    // and order together.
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

    // Declared first so that it is destroyed last, after the database; the destructor's body has
    // closed the writer by then.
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
    // Were the two equal, accepting either of them below would prove nothing.
    ASSERT_NE(after, before);

    // Earlier than all four added sales, the first of which is dated 2024-06-30.
    const CValeurVM from = CValeurVM::TexteA("20240601");
    CXError error;
    const size_t refused = test::failEachAllocationInTurn(
        [&] {
            // The original amounts stop at 60, so this removes just the added sales. The model
            // must be computed between the deletion and the insertion: it then lacks the new
            // facts, and the refresh has something to bring in.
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
            // Read before refreshing again, since this is what the interrupted refresh left: all
            // old cells or all new ones, never a mixture.
            const std::vector<std::string> cells = shown(shop);
            EXPECT_TRUE(cells == before || cells == after) << allowed;
            // With memory back, the refresh must succeed. If the earlier one had already gone
            // through, this repeats it over the same dates, and the sales must not be counted
            // twice.
            ASSERT_TRUE(shop.model().bActualise(&from, error)) << sVersUTF8(error.sGetMessage());
            EXPECT_EQ(shown(shop), after) << allowed;
        });
    // Without a refused allocation, the checks above would have tested no failure at all.
    EXPECT_GT(refused, 0u);
}

TEST_F(PivotRefresh, AComputationThatRanOutOfMemoryIsWholeTheNextTime) {
    // Towns come from a linked table, through a query for each day; shops, from an array of the language.
    run("CREATE TABLE few (shop TEXT, day DATE, amount INTEGER);"
        "INSERT INTO few SELECT * FROM sales WHERE amount <= 12");
    const auto array = Cree<ShopsArray>();
    // Six distinct names over forty records; they are too long for a string's inline buffer, so
    // copying one takes memory.
    for (int64_t i = 1; i <= 40; ++i)
        array->rows.emplace_back(u"a shop named at length, number " + sEntierVersTexte(i % 6), i);
    const struct {
        const char* reader;
        STContexteTCD context;
        std::u16string source, row;
        std::optional<std::u16string> column;
        // Cells expected, total included. The query gives Cork, Lyon, Oslo, one row for shops 4 to
        // 6 that have no town, and the total: 5, as all twelve sales fall in 2023. The array gives
        // six shops and the total: 7.
        size_t cells;
    } cases[] = {
        {"query", {.acces = &*database}, u"few", u"shops.town.id\tfew.shop..shop", u"few.day.", 5},
        {"language", {.langage = array.get()}, u":shops", u":shops;shop;", std::nullopt, 7},
    };
    for (const auto& c : cases) {
        std::optional<host::PivotControl> pivot;
        // Builds a new pivot in place of the last one, as yet uncomputed.
        const auto make = [&] {
            pivot.emplace(*Cree<CFabriqueElementsTCD>(), c.context, c.source);
            pivot->addRow(*pivot->field(c.row));
            if (c.column) pivot->addColumn(*pivot->field(*c.column, ENiveauDate::Annee));
            pivot->addMeasure(u"amount", EAgregation::Somme);
        };
        make();
        pivot->compute();
        const std::vector<std::string> expected = shown(*pivot);
        ASSERT_EQ(expected.size(), c.cells) << c.reader;

        const size_t refused = test::failEachAllocationInTurn(
            make,
            [&] {
                try {
                    pivot->compute();
                } catch (const host::Error&) {
                }
            },
            [&](size_t allowed) {
                // The pivot is new, but the database and the array are those that the failed
                // computation used, so anything it left behind in them would show here.
                make();
                pivot->compute();
                EXPECT_EQ(shown(*pivot), expected) << c.reader << ' ' << allowed;
            });
        // Checked for each reader, so that one which met no refusal cannot hide behind the other.
        EXPECT_GT(refused, 0u) << c.reader;
    }
}

}  // namespace
}  // namespace zo
