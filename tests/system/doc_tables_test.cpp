// tests/system/doc_tables_test.cpp: tables, rows, columns and cells, through the loaded library.
#include "host/vm/call.h"
#include "tests/ooxml/support/docx_fixture.h"
#include "tests/system/opened_document.h"

namespace zo::host {
namespace {

using test::textCell;

constexpr uint32_t kHeight = 599, kHeightRule = 600, kCellCount = 601, kWidth = 603, kWidthType = 604;
constexpr uint32_t kColumnSpan = 610, kRowSpan = 611, kCovered = 612;
constexpr uint32_t kLayoutBorder = 527;

/// Two rows of three columns, whose first two columns are one cell.
struct DocTables : testing::Test {
    OpenedDocument document{R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" +
                            textCell("a", R"(<gridSpan val="2"/><vMerge val="restart"/>)") + textCell("b") +
                            "</tr><tr>" + textCell("", R"(<gridSpan val="2"/><vMerge/>)") + textCell("d") +
                            "</tr></tbl><p/>"};
    Value table = document.paragraphAt(1).get(ids::paragraph::kTable).check();

    Value cell(int32_t row, int32_t column) const { return table.get(ids::table::kCells).subscript(0, {row, column}); }
};

TEST_F(DocTables, CellsFollowTheMerges) {
    const auto numbers = [](const Value& cell) {
        std::vector<int32_t> read;
        for (const uint32_t member :
             std::vector<uint32_t>{ids::cell::kRow, ids::cell::kColumn, kColumnSpan, kRowSpan, kCovered})
            read.push_back(cell.get(member).integer());
        return read;
    };
    EXPECT_THAT(numbers(cell(0, 0)), testing::ElementsAre(1, 1, 2, 2, 0));
    EXPECT_THAT(numbers(cell(1, 1)), testing::ElementsAre(2, 2, 0, 0, 1));
    EXPECT_THAT(numbers(cell(1, 2)), testing::ElementsAre(2, 3, 1, 1, 0));
    EXPECT_THAT(cell(1, 1).get(ids::cell::kContent).get(ids::fragment::kText).utf8(), testing::StartsWith("a"));
    EXPECT_THAT(cell(1, 2).get(ids::cell::kContent).get(ids::fragment::kText).utf8(), testing::StartsWith("d"));
    EXPECT_EQ(cell(2, 0).errorCode(), 700083u);
    EXPECT_THAT(numbers(library().create(ETypeModele::DocCellule)), testing::Each(0));
}

// A row or a column that stands for none reads 0 for each member, and a write changes nothing and is no failure.
TEST(UnboundTables, ReadZeroAndIgnoreWrites) {
    const struct {
        ETypeModele type;
        std::vector<uint32_t> members;
    } cases[] = {{ETypeModele::DocLigne, {kHeight, kHeightRule, kCellCount}},
                 {ETypeModele::DocColonne, {kWidth, kWidthType}}};
    for (const auto& c : cases) {
        const Value unbound = library().create(c.type);
        unbound.set(c.members[0], 5.0).check();
        unbound.set(c.members[1], 2).check();
        for (const uint32_t member : c.members) {
            const Value read = unbound.get(member);
            EXPECT_EQ(read.errorCode(), 0u) << member;
            EXPECT_EQ(read.despiteError().real(), 0) << member;
        }
    }
}

// The second row starts a column in: its cells, and the merge it goes on with, stand under the columns that it leaves
// them, whether they are reached through the table or through their text.
TEST(TableGrid, StartsARowWhereItsGridLeavesIt) {
    const OpenedDocument document(R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" +
                                  textCell("a") + textCell("b", R"(<vMerge val="restart"/>)") + textCell("c") +
                                  R"(</tr><tr><trPr><gridBefore val="1"/></trPr>)" + textCell("", "<vMerge/>") +
                                  textCell("e") + "</tr></tbl><p/>");
    const Value cells = document.paragraphAt(1).get(ids::paragraph::kTable).check().get(ids::table::kCells);
    const auto cell = [&](int32_t row, int32_t column) { return cells.subscript(0, {row, column}); };
    const auto text = [](const Value& cell) { return cell.get(ids::cell::kContent).get(ids::fragment::kText).utf8(); };
    ASSERT_EQ(cell(1, 0).errorCode(), 700083u);
    EXPECT_THAT(cell(1, 0).error()->what(), testing::HasSubstr("row 2, column 1."));
    // An index past 32 bits names no cell, though it wraps round to one; the message names it as it was given.
    const std::pair<Value, const char*> past[] = {
        {(int64_t{1} << 32) + 1, "4294967298"},
        {(int64_t{1} << 62) + 1, "4611686018427387906"},
        {-(int64_t{1} << 62) - 3, "-4611686018427387906"},
        {INT64_MAX, "9223372036854775808"},
        {INT64_MIN, "-9223372036854775807"},
        {Value(CValeurVM::DepuisNatif(ETypeVM::Naturel64, UINT64_MAX - 1)), "18446744073709551615"},
        {Value(CValeurVM::DepuisNatif(ETypeVM::Naturel64, UINT64_MAX)), "18446744073709551616"},
        {4294967297.0, "4294967298"},
        {1e300, "1e+300"},
        {-1e300, "-1e+300"},
        {HUGE_VAL, "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"}};
    for (const auto& [index, named] : past) {
        const Value refused = cells.subscript(0, {index, 1});
        ASSERT_EQ(refused.errorCode(), 700083u) << named;
        EXPECT_THAT(refused.error()->what(), testing::HasSubstr(std::string("row ") + named + ", column 2."));
    }
    EXPECT_TRUE(cell(1, 1).get(kCovered).boolean());
    EXPECT_THAT(text(cell(1, 1)), testing::StartsWith("b"));
    EXPECT_THAT(text(cell(1, 2)), testing::StartsWith("e"));
    EXPECT_EQ(cell(0, 1).get(kRowSpan).integer(), 2);
    const Value e = document.paragraphAt(7).get(ids::paragraph::kCell).check();
    EXPECT_THAT(text(e), testing::StartsWith("e"));
    EXPECT_EQ(e.get(ids::cell::kRow).integer(), 2);
    EXPECT_EQ(e.get(ids::cell::kColumn).integer(), 3);
}

// A cell that goes on with a merge that no cell above it starts at its first column is a cell of its own, empty, in
// the row's count and at its own place, as a page and the HTML show it; under a merge it is part of the cell above.
TEST(TableGrid, TakesACellThatGoesOnWithNoMergeAsACellOfItsOwn) {
    const OpenedDocument document(R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" + textCell("a") +
                                  textCell("b", R"(<vMerge val="restart"/>)") + "</tr><tr>" +
                                  textCell("", "<vMerge/>") + textCell("", "<vMerge/>") + "</tr></tbl><p/>");
    const Value table = document.paragraphAt(1).get(ids::paragraph::kTable).check();
    const Value own = table.get(ids::table::kCells).subscript(0, {1, 0});
    EXPECT_FALSE(own.get(kCovered).boolean());
    EXPECT_EQ(own.get(kColumnSpan).integer(), 1);
    EXPECT_EQ(own.get(kRowSpan).integer(), 1);
    EXPECT_EQ(own.get(ids::cell::kContent).get(ids::fragment::kText).utf8(), "");
    EXPECT_EQ(table.get(ids::table::kCells).subscript(0, {0, 0}).get(kRowSpan).integer(), 1);
    const Value merged = table.get(ids::table::kCells).subscript(0, {1, 1});
    EXPECT_TRUE(merged.get(kCovered).boolean());
    EXPECT_THAT(merged.get(ids::cell::kContent).get(ids::fragment::kText).utf8(), testing::StartsWith("b"));
    EXPECT_EQ(table.get(ids::table::kRows).at(1).get(kCellCount).integer(), 1);
}

// The cells after one that goes on with no merge keep their columns, reached through their text as through the table.
TEST(TableGrid, KeepsTheColumnsOfTheCellsAfterOneThatGoesOnWithNoMerge) {
    const OpenedDocument document(R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" +
                                  textCell("a") + textCell("b") + textCell("c") + "</tr><tr>" +
                                  textCell("", "<vMerge/>") + textCell("e") + textCell("f") + "</tr></tbl><p/>");
    const Value cells = document.paragraphAt(1).get(ids::paragraph::kTable).check().get(ids::table::kCells);
    const auto text = [](const Value& cell) { return cell.get(ids::cell::kContent).get(ids::fragment::kText).utf8(); };
    const struct { int32_t position, column; } cases[] = {{7, 1}, {9, 2}};
    for (const auto& c : cases) {
        const Value byText = document.paragraphAt(c.position).get(ids::paragraph::kCell).check();
        EXPECT_EQ(text(cells.subscript(0, {1, c.column})), text(byText)) << c.position;
        EXPECT_EQ(byText.get(ids::cell::kRow).integer(), 2) << c.position;
        EXPECT_EQ(byText.get(ids::cell::kColumn).integer(), c.column + 1) << c.position;
    }
}

// A content control holds the second cell of the first row, and the whole second row: those cells keep their places
// in the grid, whether they are reached through the table or through their text.
TEST(TableGrid, HasTheCellsAndRowsThatWrappersHold) {
    const auto control = [](const std::string& content) {
        return "<sdt><sdtContent>" + content + "</sdtContent></sdt>";
    };
    const OpenedDocument document(R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" +
                                  textCell("a") + control(textCell("b")) + textCell("c") + "</tr>" +
                                  control("<tr>" + textCell("d") + textCell("e") + "</tr>") + "</tbl><p/>");
    const Value cells = document.paragraphAt(1).get(ids::paragraph::kTable).check().get(ids::table::kCells);
    const auto text = [](const Value& cell) { return cell.get(ids::cell::kContent).get(ids::fragment::kText).utf8(); };
    const struct { int32_t position, row, column; } cases[] = {{3, 0, 1}, {5, 0, 2}, {7, 1, 0}, {9, 1, 1}};
    for (const auto& c : cases) {
        const Value byText = document.paragraphAt(c.position).get(ids::paragraph::kCell).check();
        const Value byGrid = cells.subscript(0, {c.row, c.column});
        EXPECT_EQ(text(byGrid), text(byText)) << c.position;
        EXPECT_EQ(byText.get(ids::cell::kRow).integer(), c.row + 1) << c.position;
        EXPECT_EQ(byText.get(ids::cell::kColumn).integer(), c.column + 1) << c.position;
    }
    EXPECT_EQ(cells.subscript(0, {0, 3}).errorCode(), 700083u);
    EXPECT_EQ(
        document.paragraphAt(1).get(ids::paragraph::kTable).get(ids::table::kRows).at(0).get(kCellCount).integer(), 3);
}

TEST_F(DocTables, ACellKeepsItsLayoutObject) {
    const Value first = cell(0, 0);
    EXPECT_TRUE(first.get(ids::cell::kLayout).get(kLayoutBorder).ok());
    EXPECT_EQ(first.get(ids::cell::kLayout).object(), first.get(ids::cell::kLayout).object());
}

TEST_F(DocTables, RowsAndColumnsComeAndGo) {
    const Value rows = table.get(ids::table::kRows), columns = table.get(ids::table::kColumns);
    const Value added = rows.addNew();
    added.set(kHeight, 10.0).check();
    added.set(kHeightRule, 3).check();
    rows.insert(0, Value()).check();
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.at(3).get(kHeight).real(), 10.0);
    EXPECT_EQ(rows.at(3).get(kHeightRule).integer(), 3);
    EXPECT_EQ(rows.at(1).get(kCellCount).integer(), 2);
    EXPECT_EQ(rows.at(2).get(kCellCount).integer(), 1);
    // A position past 32 bits, or below 0, names no row, though the first wraps round to one, and one that converts
    // to no integer at all to the first.
    const int32_t steps = document.steps();
    for (const Value& past : Value::List{int64_t{1} << 32, (int64_t{1} << 32) + 3, 4294967299.0, -1, 1e300}) {
        EXPECT_EQ(rows.insert(past, Value()).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
        EXPECT_EQ(rows.remove(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
    }
    for (const Value& past :
         Value::List{(int64_t{1} << 32) + 3, 1e300, HUGE_VAL, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(rows.at(past).errorCode(), static_cast<uint32_t>(Fault::NoSuchItem)) << past.utf8();
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(document.steps(), steps);
    rows.remove(3).check();
    EXPECT_EQ(added.get(kHeight).real(), 0);

    columns.addNew().check();
    EXPECT_EQ(columns.size(), 4u);
    columns.clear().check();
    EXPECT_EQ(columns.size(), 0u);
    document.undo();
    EXPECT_EQ(columns.size(), 4u);
}

// A content control that holds a cell keeps the columns of its table as they are: the language hears the refusal.
TEST(TableCollections, AnswerTheRefusalOfTheirCommands) {
    const OpenedDocument document(R"(<tbl><tblGrid><gridCol w="1"/><gridCol w="1"/></tblGrid><tr>)" + textCell("a") +
                                  "<sdt><sdtContent>" + textCell("b") + "</sdtContent></sdt></tr></tbl><p/>");
    const Value table = document.paragraphAt(1).get(ids::paragraph::kTable).check();
    const Value columns = table.get(ids::table::kColumns);
    const Value refusals[] = {columns.addNew(), columns.insert(0, Value()), columns.remove(1), columns.clear()};
    for (const Value& refused : refusals) EXPECT_EQ(refused.errorCode(), 700073u);
    EXPECT_EQ(columns.size(), 2u);
    EXPECT_EQ(document.steps(), 0);
    table.get(ids::table::kRows).addNew().check();
    EXPECT_EQ(document.steps(), 1);
}

// Clearing rows or columns that the collection cannot reach all of is refused, rather than answer that the table has
// none while some stand: the rows that a content control holds are none of the collection's, and the columns are
// those of the grid, which a file may give short or not at all. A collection that has none has nothing to clear.
TEST(TableCollections, RefuseToClearWhatTheyCannotReach) {
    const auto held = [](const char* text) {
        return "<sdt><sdtContent><tr>" + textCell(text) + "</tr></sdtContent></sdt>";
    };
    const std::string grid = R"(<tblGrid><gridCol w="1"/></tblGrid>)", cells = textCell("a") + textCell("b");
    const struct {
        const char* where;
        std::string table;
        uint32_t collection;
        uint32_t error;
    } cases[] = {
        {"every row held", grid + held("a"), ids::table::kRows, 0},
        {"a row of the table's own before one held", grid + "<tr>" + textCell("x") + "</tr>" + held("a"),
         ids::table::kRows, 700073},
        {"no grid", "<tr>" + cells + "</tr>", ids::table::kColumns, 0},
        {"a grid short of the cells", grid + "<tr>" + cells + "</tr>", ids::table::kColumns, 700073},
    };
    for (const auto& c : cases) {
        const OpenedDocument document("<tbl>" + c.table + "</tbl><p/>");
        const Value items = document.paragraphAt(1).get(ids::paragraph::kTable).check().get(c.collection);
        const std::string before = textOf(document);
        const size_t count = items.size();
        EXPECT_EQ(count == 0, c.error == 0) << c.where;
        EXPECT_EQ(items.clear().errorCode(), c.error) << c.where;
        EXPECT_EQ(textOf(document), before) << c.where;
        EXPECT_EQ(items.size(), count) << c.where;
        EXPECT_EQ(document.steps(), 0) << c.where;
    }
}

// The last column is the one whose cells stand in it alone: the merged cell spans the other two.
TEST_F(DocTables, AColumnsWidthBecomesFixedInOneStep) {
    const Value column = table.get(ids::table::kColumns).at(2);
    column.set(kWidthType, 3).check();
    EXPECT_EQ(column.get(kWidth).errorCode(), 700091u);
    column.set(kWidth, 30.0).check();
    EXPECT_EQ(column.get(kWidth).real(), 30.0);
    document.undo();
    EXPECT_EQ(column.get(kWidthType).integer(), 3);
}

// Readers take no table without a row, nor a row without a cell: a table that the language empties keeps its place
// in the document, where a row can be added again, but is not saved until it has a cell again.
TEST_F(DocTables, EmptiedAreNotSaved) {
    const auto saved = [&] {
        return test::Saved(document.get(ids::document::kValue).scalar().EnBuffer())["word/document.xml"];
    };
    ASSERT_THAT(saved(), testing::HasSubstr("<w:tbl>"));
    for (const uint32_t emptied : {ids::table::kRows, ids::table::kColumns}) {
        SCOPED_TRACE(emptied);
        const Value items = table.get(emptied);
        items.clear().check();
        ASSERT_EQ(items.size(), 0u);
        EXPECT_THAT(saved(), testing::Not(testing::HasSubstr("<w:tbl")));
        EXPECT_THAT(saved(), testing::Not(testing::HasSubstr("<w:tr")));
        document.undo();
        EXPECT_THAT(saved(), testing::HasSubstr("<w:tbl>"));
    }
    const Value rows = table.get(ids::table::kRows);
    rows.clear().check();
    rows.addNew().check();
    EXPECT_THAT(saved(), testing::HasSubstr("<w:tc>"));
}

TEST_F(DocTables, AreUnboundByAReload) {
    const Value rows = table.get(ids::table::kRows), row = rows.at(0), column = table.get(ids::table::kColumns).at(0),
                first = cell(0, 0);
    document.reload();
    EXPECT_EQ(rows.size(), 0u);
    EXPECT_FALSE(rows.addNew().ok());
    row.set(kHeight, 5.0).check();
    column.set(kWidth, 5.0).check();
    EXPECT_EQ(column.get(kWidth).real(), 0);
    EXPECT_EQ(first.get(ids::cell::kRow).integer(), 0);
    EXPECT_EQ(first.get(ids::cell::kContent).get(ids::fragment::kText).utf8(), "");
    EXPECT_EQ(document.steps(), 0);
}

TEST(NewTables, SpanTheWidthThatTheTextIsLaidOutIn) {
    const struct {
        const char* where;
        const char* page;
        double column;  // in mm, of each of two
    } cases[] = {
        {"between margins wider than the page, the least room that they leave the text",
         "<pgSz w='12240' h='15840'/><pgMar left='12240' right='12240'/>", 10.0 / 2},
        {"on a page that gives no width, one of a new document",
         "<pgSz w='0' h='15840'/><pgMar left='1440' right='1440'/>", (210.0 - 2 * 25.4) / 2},
    };
    for (const auto& c : cases) {
        const OpenedDocument document("<p>{ab}</p><sectPr>" + std::string(c.page) + "</sectPr>");
        library().call(ids::function::kInsertTable, {document, 1, 2, 1}).check();
        const Value columns = document.paragraphAt(1).get(ids::paragraph::kTable).get(ids::table::kColumns);
        ASSERT_EQ(columns.size(), 2u) << c.where;
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_NEAR(columns.at(i).get(kWidth).real(), c.column, 0.05) << c.where;
    }
}

}  // namespace
}  // namespace zo::host
