// tests/pivot/pivot_fixture.cpp: the shop's rows, and a language source over a table.
#include "tests/pivot/pivot_fixture.h"

#include <sqlite3.h>

#include <charconv>

#include "host/vm/client/value.h"
#include "host/vm/machine.h"
#include "platform/code_pages.h"

namespace zo::test {
namespace {

// Fills an SQLite file through the plain connection `writer`, opens the same file again as the
// host's `database`, and builds pivots over it. A pivot whose source is a variable of the language
// reads a table through a TableSource, which vpiChercheSource makes on request. cellsOf flattens a
// pivot's result into a map from "rows|columns" to text, and groupBy has SQLite compute a map of
// the same form, so that a test can compare the two directly. Rows changed with run belong before
// the pivot's compute.
constexpr const char* kShop = R"(
    CREATE TABLE countries (id TEXT, name TEXT);
    CREATE TABLE customers (id INTEGER, name TEXT, country TEXT REFERENCES countries);
    CREATE TABLE sales (client TEXT, shop INTEGER, day DATE, amount REAL, billed INTEGER NOT NULL REFERENCES customers,
                        shipped INTEGER REFERENCES customers);
    CREATE VIEW sales_view AS SELECT * FROM sales;
    INSERT INTO countries VALUES ('fr', 'France'), ('ie', 'Ireland');
    INSERT INTO customers VALUES (1, 'O''Brien', 'ie'), (2, 'a\b', 'fr'), (3, 'x'' OR 1=1 --', 'zz');
    INSERT INTO sales VALUES ('O''Brien', 1, '2022-03-05', 5, 1, 2), ('O''Brien', 1, '2022-03-05', 0, 1, 1),
                             ('Zoé', 1, '2022-11-20', 7, 2, 2),      (NULL, 2, '2022-11-20', 2.5, 3, NULL),
                             ('a\b', 2, '2024-01-15', NULL, 2, 3),   ('a\b', 2, '2024-08-17', -4, 2, 1),
                             ('Zoé', 1, '2024-08-17', 10, 1, 9);
)";

/// The shortest text that reads back as `value`: a total that is off by a fraction, or by a few units of a large one,
/// differs.
std::string exactText(double value) {
    // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308 does,
    // so to_chars cannot run out of room.
    char text[32];
    return {text, std::to_chars(text, std::end(text), value).ptr};
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    // The first part is told by its address, not by `text` being empty: {"", "2"} gives "/2",
    // where an empty first member keeps its level.
    for (const std::string& part : parts) text += (&part == parts.data() ? "" : "/") + part;
    return text;
}

// The source is its own iterator and its own row. The position lies in `database_`, under the
// table's name, so two sources over one table move the same position.
class TableSource final : public CObjetRefCompte<ISourceLangage, IIterateurSource> {
public:
    TableSource(host::Database& database, std::u16string_view name) : database_(database), name_(name) {}

    Ref<IColonneSource> vpiLieColonne(std::u16string_view column, CXError&) override {
        const auto item = database_.vpiDecritRubrique(name_, column);
        return item ? Cree<Column>(item) : nullptr;
    }
    Ref<IIterateurSource> vpiGetIterateur() override { return Ref(this); }
    EIterationSource vePremier(Ref<IObjetRefCompte>& row) override {
        database_.vbOuvre(name_);
        database_.vbLitPremier(name_, {});
        return arrived(row);
    }
    EIterationSource veSuivant(Ref<IObjetRefCompte>& row) override {
        database_.vbLitSuivant(name_, {}, EOptionLecture::Simple);
        return arrived(row);
    }

private:
    struct Column final : CObjetRefCompte<IColonneSource> {
        explicit Column(Ref<IRubriqueHote> bound) : item(std::move(bound)) {}
        // The row argument is not needed: `item` is bound to the table and reads from its current
        // record.
        bool vbLit(IObjetRefCompte&, CValeurVM& value, CXError&) override { return item->vbLitValeur(value); }
        Ref<IRubriqueHote> item;
    };

    EIterationSource arrived(Ref<IObjetRefCompte>& row) {
        // The row is set at the end too, so a caller must go by the returned state and not by
        // whether it got a row.
        row = Ref<ISourceLangage>(this);
        return database_.vbEstEnDehors(name_) ? EIterationSource::Fin : EIterationSource::Ligne;
    }

    host::Database& database_;
    const std::u16string name_;
};

}  // namespace

// Shop 1, customer 2 and year 2022 with 7 become "1/2|2022" and "7"; an empty value becomes "",
// unlike a zero, which is "0". Positions with equal headers share a key and the last one wins, so
// several measures need captions that differ.
Cells cellsOf(IParcoursTCD& result) {
    Cells cells;
    for (const auto& [row, column, value] : host::cellsOf(result))
        cells[joined(row) + '|' + joined(column)] = value.bEstVide() ? "" : exactText(value.dEnReel());
    return cells;
}

// Separators depend on the place and not on the text, so an empty member at the first position
// shows as a leading space.
std::string headersOf(const IAxeTCD& axis) {
    std::string text;
    for (uint32_t position = 0; position < axis.nNbPositions(); ++position) {
        for (uint32_t level = 0; level < axis.nNbNiveaux(); ++level)
            text += (level > 0      ? "/"
                     : position > 0 ? " "
                                    : "") +
                    host::Value(axis.ValeurEntete(level, position)).utf8();
    }
    return text;
}

// Only host::Error is turned into a Failure; another exception passes through to the test.
Failure failureOf(const std::function<void()>& work) {
    try {
        work();
        return {};
    } catch (const host::Error& failure) {
        return {failure.code(), failure.what()};
    }
}

uint32_t codeOf(const std::function<void()>& work) {
    return failureOf(work).code;
}

// The definition goes into the machine's application, not into the fixture, whose destructor does
// not take it out.
void defineProcedure(std::u16string_view name, std::function<CValeurVM(std::span<const CValeurVM>)> body) {
    host::machine().application.procedures.define(name, std::move(body));
}

PivotTest::PivotTest() {
    sqlite3_open((folder / "shop.sqlite").c_str(), &writer);
    run("PRAGMA synchronous = OFF");
    // Country 'zz' and shipped customer 9 have no parent row. SQLite accepts them because by
    // default it does not enforce REFERENCES.
    run(kShop);
    database.emplace(folder / "shop.sqlite");
}

PivotTest::~PivotTest() {
    // The body of the destructor runs before the members go, so `writer` is closed first, then
    // `database` is destroyed, and `folder`, declared before it, after that.
    sqlite3_close(writer);
}

void PivotTest::run(const std::string& sql) {
    // One call may hold several statements, and the first that fails stops the rest. ASSERT_EQ
    // returns from this method only, so the caller still goes on.
    ASSERT_EQ(sqlite3_exec(writer, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(writer);
}

Cells PivotTest::groupBy(const std::string& row, const std::string& column, const std::string& value,
                         const std::string& from) {
    Cells cells;
    // Four queries give the cells, the totals of each side and the grand total. For shops by years
    // they yield "1|2022" = 12, "1|*" = 22, "*|2022" = 14.5 and "*|*" = 20.5.
    for (const std::string& first : {row, std::string("'*'")}) {
        for (const std::string& second : {column, std::string("'*'")}) {
            // Joining a NULL with || would make the whole key NULL, hence ifnull. Grouping by the
            // joined key also puts NULL and '' into one group. `value` has to be an aggregate,
            // such as total(amount).
            const auto rows =
                host::prepare(writer, sFormate("SELECT ifnull(%s, '') || '|' || ifnull(%s, ''), %s FROM %s GROUP BY 1",
                                               first, second, value, from));
            while (sqlite3_step(rows.get()) == SQLITE_ROW)
                cells[reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0))] =
                    exactText(sqlite3_column_double(rows.get(), 1));
        }
    }
    return cells;
}

host::PivotControl PivotTest::control(std::u16string_view source) {
    // The pivot is handed plain pointers to `database` and to this fixture, so it has to be used
    // while both exist.
    return {*Cree<CFabriqueElementsTCD>(), {.acces = &*database, .langage = this}, source};
}

host::PivotControl PivotTest::shopsAndBilled() {
    auto pivot = control();
    pivot.addRow(*pivot.field(u"sales.shop."));
    pivot.addRow(*pivot.field(u"sales.billed."));
    pivot.addMeasure(u"amount", EAgregation::Somme);
    return pivot;
}

host::PivotControl PivotTest::sumByYear(const std::string& table, const std::string& row, const std::string& day,
                                        std::u16string_view value) {
    auto pivot = control(sDepuisUTF8(table));
    // The field's path is built from its parts: "sales" and "shop" give "sales.shop.".
    pivot.addRow(*pivot.field(sDepuisUTF8(table + "." + row + ".")));
    pivot.addColumn(*pivot.field(sDepuisUTF8(table + "." + day + "."), ENiveauDate::Annee));
    pivot.addMeasure(value, EAgregation::Somme);
    return pivot;
}

Cells PivotTest::computed(host::PivotControl& control, uint32_t options) {
    control.compute();
    // The temporary result lives until the end of this expression, long enough for cellsOf to copy
    // its texts.
    return cellsOf(*control.layOut(options));
}

std::u16string PivotTest::queryOf(host::PivotControl& control) {
    struct : IRecepteurTextes {
        // Each text replaces the one before, so queryOf returns the last one received, or an empty
        // text when none comes.
        bool vbRecoit(std::u16string_view received) override { return !(text = received).empty(); }
        std::u16string text;
    } receiver;
    control.model().EnumereRequetes(receiver);
    return receiver.text;
}

Ref<ISourceLangage> PivotTest::vpiChercheSource(std::u16string_view name) {
    return database->vbAccepteSource(name) ? Cree<TableSource>(*database, name) : nullptr;
}

}  // namespace zo::test
