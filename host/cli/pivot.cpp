// host/cli/pivot.cpp: `zohost pivot`, which sums one column of an SQLite table by two others.
#include <iostream>

#include "host/cli/command.h"
#include "host/controls/pivot_control.h"
#include "host/services/database/database.h"
#include "host/vm/client/library.h"

namespace zo::host {
namespace {

std::u16string required(CommandLine& line, std::string_view option) {
    const auto value = line.option(option);
    if (!value) throw UsageError(std::string(option) + " is missing");
    return sDepuisUTF8(*value);
}

Ref<IChampTCD> fieldOf(PivotControl& control, std::u16string_view table, std::u16string_view column) {
    constexpr std::u16string_view kByYear = u":year";
    const bool byYear = column.ends_with(kByYear);
    if (byYear) column.remove_suffix(kByYear.size());
    return control.field(sConcatene({table, u".", column, u"."}),
                         byYear ? std::optional(ENiveauDate::Annee) : std::nullopt);
}

void pivot(CommandLine& line) {
    const std::u16string row = required(line, "--row"), column = required(line, "--column"),
                         sum = required(line, "--sum");
    const std::vector<std::string> operands = line.operands(2);
    if (row == column) throw UsageError("--row and --column are the same");
    const std::u16string table = sDepuisUTF8(operands[1]);

    Database database(operands[0]);
    if (!database.vbAccepteSource(table)) throw DatabaseError("no such table: " + operands[1]);
    const Library library;
    PivotControl control(*Ref<IFabriqueElementsTCD>::Adopte(library.proxy()->piFabriqueTCD()), {.acces = &database},
                         table);
    control.addRow(*fieldOf(control, table, row));
    control.addColumn(*fieldOf(control, table, column));
    control.addMeasure(sum, EAgregation::Somme);
    control.compute();
    for (const PivotCell& cell : cellsOf(*control.layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal)))
        std::cout << cell.row.front() << '\t' << cell.column.front() << '\t' << Value(cell.value).utf8() << '\n';
}

}  // namespace

const Command kPivotCommand{
    .name = "pivot",
    .summary = "computes a pivot table over an SQLite file",
    .usage =
        "usage: zohost pivot DB TABLE --row COL[:year] --column COL[:year] --sum COL\n\n"
        "Prints one line a cell: row key, column key and sum, separated by tabs. \"*\" is the key of a total.\n"
        "COL:year groups a column declared DATE or DATETIME by year.\n",
    .run = pivot,
};

}  // namespace zo::host
