// examples/pivot/pivot.cpp: sums a ferry line's passengers by route and year, as the pivot control would.
//
// usage: pivot [FOLDER]     Leaves the facts in FOLDER/crossings.sqlite (out), and prints the table.
#include <sqlite3.h>

#include <filesystem>
#include <iomanip>
#include <iostream>

#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "host/vm/client/library.h"

namespace zo::host {
namespace {

// Dropping the table first lets the example run again on the same file. Both routes have crossings
// in both years, as print() requires: Harbour has 120 + 310 = 430 passengers in 2025 and 335 in
// 2026, Islands 85 and 140 + 205 = 345.
constexpr char kFacts[] = R"(
    DROP TABLE IF EXISTS crossings;
    CREATE TABLE crossings (route TEXT, day DATE, passengers INTEGER);
    INSERT INTO crossings VALUES
        ('Harbour', '2025-03-14', 120), ('Harbour', '2025-08-02', 310), ('Harbour', '2026-07-19', 335),
        ('Islands', '2025-06-21', 85),  ('Islands', '2026-05-30', 140), ('Islands', '2026-08-15', 205);
)";

void writeFacts(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    // The statements run only if the file opened. The connection is closed in either case, since
    // SQLite usually hands one back even when opening fails, and closing a null one does nothing.
    const bool written = sqlite3_open(file.c_str(), &connection) == SQLITE_OK &&
                         sqlite3_exec(connection, kFacts, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    if (!written) throw std::runtime_error("cannot write " + file.string());
}

/// The cells come row after row, and every route has one for every year.
void print(const std::vector<PivotCell>& cells) {
    // A key of "*" marks a total. The width applies to one output only, so it is set again for
    // each text.
    const auto column = [](const std::string& text) { std::cout << std::setw(9) << (text == "*" ? "Total" : text); };
    column("");
    for (const PivotCell& cell : cells) {
        // The cells of the first row are enough for the headings, as every row repeats the same
        // columns.
        if (cell.row == cells.front().row) column(cell.column.front());
    }
    for (const PivotCell& cell : cells) {
        // Meeting the first column again means that a new row has begun, so the line is broken and
        // the route written before its first value. With one field on each axis, front() is the
        // whole key.
        if (cell.column == cells.front().column) {
            std::cout << '\n';
            column(cell.row.front());
        }
        column(Value(cell.value).utf8());
    }
    std::cout << '\n';
}

void pivot(const std::filesystem::path& file) {
    Database database(file);
    const Library library;
    const auto factory = Ref<IFabriqueElementsTCD>::Adopte(library.proxy()->piFabriqueTCD());

    // The control is handed a pointer to the database, which is therefore declared before it and
    // outlives it.
    PivotControl control(*factory, {.acces = &database}, u"crossings");
    control.addRow(*control.field(u"crossings.route."));
    // Grouping the days by year puts 14 March and 2 August 2025 in one column.
    control.addColumn(*control.field(u"crossings.day.", ENiveauDate::Annee));
    control.addMeasure(u"passengers", EAgregation::Somme);
    control.compute();
    // Asking for both totals adds the "*" row and column, whose common cell is 430 + 335 + 85 +
    // 345 = 1195.
    print(cellsOf(*control.layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal)));
}

}  // namespace
}  // namespace zo::host

int main(int count, char** words) try {
    const std::filesystem::path folder = count > 1 ? words[1] : "out";
    std::filesystem::create_directories(folder);
    // The facts are written and their connection closed before pivot() opens the same file.
    zo::host::writeFacts(folder / "crossings.sqlite");
    zo::host::pivot(folder / "crossings.sqlite");
} catch (const std::exception& error) {
    std::cerr << "pivot: " << error.what() << '\n';
    return 1;
}
