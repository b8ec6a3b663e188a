// bench/pivot/members_bench.cpp: a pivot over as many distinct row members as facts costs the same for each fact.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "bench/support/bench.h"
#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "pivot/model.h"

namespace zo::bench {
namespace {

/// Removes its files with it.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string name = std::filesystem::temp_directory_path() / "zo-bench-XXXXXX";
        path = mkdtemp(name.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

void run(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
}

/// faits (client TEXT, jour DATE, montant REAL): client codes drawn from as many values as there are facts, dates over
/// ten years. The same facts for the same count.
std::filesystem::path factsOf(int32_t count) {
    static Folder folder;
    static std::map<int32_t, std::filesystem::path> made;
    if (const auto known = made.find(count); known != made.end()) return known->second;
    const auto path = folder.path / ("faits-" + std::to_string(count) + ".sqlite");
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    run(database, "PRAGMA synchronous = OFF; CREATE TABLE faits (client TEXT, jour DATE, montant REAL); BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO faits VALUES (?, date('2015-01-01', '+' || ? || ' days'), ?)", -1,
                       &insert, nullptr);
    std::mt19937 random(count);
    for (int32_t i = 0; i < count; ++i) {
        const std::string client = "C" + std::to_string(10'000'000 + random() % count);
        sqlite3_bind_text(insert, 1, client.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, static_cast<int>(random() % 3652));
        sqlite3_bind_double(insert, 3, static_cast<double>(random() % 100'000) / 100);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    run(database, "COMMIT");
    sqlite3_close(database);
    return made[count] = path;
}

/// What `zohost pivot` does: clients by years, with every total, from opening the file to the text of every cell.
size_t cellsOf(const std::filesystem::path& path) {
    host::Database database(path);
    host::PivotControl control(*Cree<CFabriqueElementsTCD>(), {.acces = &database}, u"faits");
    control.addRow(*control.field(u"faits.client."));
    control.addColumn(*control.field(u"faits.jour.", ENiveauDate::Annee));
    control.addMeasure(u"montant", EAgregation::Somme);
    control.compute();
    size_t cells = 0;
    host::forEachCell(*control.layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal),
                      [&](std::span<const std::string>, std::span<const std::string>, const CValeurVM& value) {
                          cells += !host::utf8Of(value).empty();
                      });
    return cells;
}

const Benchmark kMembers("pivot of as many clients as facts by years, 200,000 facts / 50,000", 4.5,
                         inTurns(
                             [](int32_t count, int repeats) {
                                 const auto path = factsOf(count);
                                 return seconds(
                                     [&] {
                                         for (int i = 0; i < repeats; ++i) keep(cellsOf(path));
                                     },
                                     1);
                             },
                             200'000, 50'000));

}  // namespace
}  // namespace zo::bench
