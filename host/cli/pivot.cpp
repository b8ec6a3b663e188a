// host/cli/pivot.cpp: `zohost pivot`, which sums one column of an SQLite table by two others.
#include <algorithm>
#include <iostream>
#include <stdexcept>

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

/// A field is named by a path, "table.column.", in which a full stop or a tab separates parts, a column's ":" or "["
/// starts its type or index, and a leading ":" names a source of the language: a name that holds one would name
/// another item, perhaps of another table, so it is refused.
void requirePlainName(std::u16string_view name, std::u16string_view marks, std::string_view what) {
    if (name.find_first_of(marks) == name.npos && !name.starts_with(u':')) return;
    throw std::runtime_error(std::string(what) + " '" + sVersUTF8(name) + "' cannot be named in a pivot's field");
}

Ref<IChampTCD> fieldOf(PivotControl& control, std::u16string_view table, std::u16string_view column) {
    constexpr std::u16string_view kByYear = u":year";
    const bool byYear = column.ends_with(kByYear);
    if (byYear) column.remove_suffix(kByYear.size());
    requirePlainName(table, u".\t", "the table");
    requirePlainName(column, u".\t:[", "the column");
    return control.field(sConcatene({table, u".", column, u"."}),
                         byYear ? std::optional(ENiveauDate::Annee) : std::nullopt);
}

/// Whether a field holds a tab, a line feed or a carriage return. All three lie at or below '\r': one comparison
/// clears nearly every character.
bool holdsMark(std::string_view field) {
    return std::ranges::any_of(
        field, [](char c) { return static_cast<unsigned char>(c) <= '\r' && (c == '\t' || c == '\n' || c == '\r'); });
}

/// A field of a line as it is, but for a tab, a line feed and a carriage return, which are written `\t`, `\n` and `\r`:
/// a member that held one would otherwise split its line or the fields of it. A backslash stays as it is, as readers
/// of the lines take a key that holds one.
void appendField(std::string& lines, std::string_view field) {
    // One pass over the field: `find_first_of` would search the three marks again for each of its characters.
    if (!holdsMark(field)) {
        lines.append(field);
        return;
    }
    for (const char c : field) {
        switch (c) {
            case '\t': lines.append("\\t"); break;
            case '\n': lines.append("\\n"); break;
            case '\r': lines.append("\\r"); break;
            default: lines.push_back(c);
        }
    }
}

/// A value's text as a field: written in place, and escaped afterwards in the rare case that it needs it.
void appendValue(std::string& lines, const CValeurVM& value) {
    const size_t start = lines.size();
    appendUtf8(lines, value);
    if (!holdsMark(std::string_view(lines).substr(start))) return;
    const std::string text = lines.substr(start);
    lines.resize(start);
    appendField(lines, text);
}

void pivot(CommandLine& line) {
    const std::u16string row = required(line, "--row"), column = required(line, "--column"),
                         sum = required(line, "--sum");
    const std::vector<std::string> operands = line.operands(2);
    if (row == column) throw UsageError("--row and --column are the same");
    const std::u16string table = sDepuisUTF8(operands[1]);

    Database database(operands[0]);
    if (!database.hasTable(table)) throw DatabaseError("no such table: " + operands[1]);
    const Library library;
    PivotControl control(*Ref<IFabriqueElementsTCD>::Adopte(library.proxy()->piFabriqueTCD()), {.acces = &database},
                         table);
    control.addRow(*fieldOf(control, table, row));
    control.addColumn(*fieldOf(control, table, column));
    control.addMeasure(sum, EAgregation::Somme);
    control.compute();
    // Every fact is in the tree of cells now: the rows' memory serves the laying out.
    database.unloadRows();

    // Written in large pieces as the cells come: a result may have millions of them.
    constexpr size_t kPiece = 1 << 16;
    std::string lines;
    const auto print = [&](std::span<const std::string> row, std::span<const std::string> column,
                           const CValeurVM& value) {
        appendField(lines, row.front());
        lines.push_back('\t');
        appendField(lines, column.front());
        lines.push_back('\t');
        appendValue(lines, value);
        lines.push_back('\n');
        if (lines.size() < kPiece) return;
        std::cout.write(lines.data(), lines.size());
        lines.clear();
    };
    // The tree of cells is no longer needed once they are laid out, and its memory serves the reading of the cells.
    const auto result = control.layOut(IParcoursTCD::kLigneTotal | IParcoursTCD::kColonneTotal);
    control.releaseModel();
    forEachCell(*result, print);
    std::cout.write(lines.data(), lines.size());
}

}  // namespace

const Command kPivotCommand{
    .name = "pivot",
    .summary = "computes a pivot table over an SQLite file",
    .usage =
        "usage: zohost pivot DB TABLE --row COL[:year] --column COL[:year] --sum COL\n\n"
        "Prints one line a cell: row key, column key and sum, separated by tabs. \"*\" is the key of a total.\n"
        "A tab, line feed or carriage return in a key is written \\t, \\n or \\r; a backslash stays as it is.\n"
        "COL:year groups a column declared DATE or DATETIME by year.\n",
    .run = pivot,
};

}  // namespace zo::host
