// tests/document/tables/tables_test.cpp: the commands on rows and columns, and their values.
#include "document/rich_text_interface.h"
#include "document/tables/cell_grid.h"
#include "document/tables/table_commands.h"
#include "document/tables/table_operations.h"
#include "document/tables/table_values.h"
#include "ooxml/values/units.h"
#include "tests/document/support/undo_checks.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

std::string table(const std::string& first, const std::string& second) {
    return R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/></tblGrid><tr>)" + first + "</tr><tr>" +
           second + "</tr></tbl><p>{y}</p>";
}

/// "x a b c d y", each with its mark.
const std::string kSquare = table(textCell("a") + textCell("b"), textCell("c") + textCell("d"));

TEST(TableOperations, MoveLiveRangesWithTheirCells) {
    const struct {
        bool (IOperationsTableau::*operation)();
        const char* text;
        uint32_t c, y;  ///< Where those letters are afterwards, or would be.
    } cases[] = {
        {&IOperationsTableau::InsereLigneAvant, "x\n\n\na\nb\nc\nd\ny\n", 8, 12},
        {&IOperationsTableau::InsereLigneApres, "x\na\nb\n\n\nc\nd\ny\n", 8, 12},
        {&IOperationsTableau::SupprimeLigne, "x\nc\nd\ny\n", 2, 6},
        {&IOperationsTableau::InsereColonneAvant, "x\na\n\nb\nc\n\nd\ny\n", 7, 12},
        {&IOperationsTableau::InsereColonneApres, "x\na\nb\n\nc\nd\n\ny\n", 7, 12},
        {&IOperationsTableau::SupprimeColonne, "x\na\nc\ny\n", 4, 6},
        {&IOperationsTableau::SupprimeTableau, "x\ny\n", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc(kSquare);
        const auto afterC = doc.range(7, 0), afterY = doc.range(11, 0);
        const auto onB = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(1));
        expectOneExactStep(*doc, [&] { EXPECT_TRUE((*onB.*c.operation)()); });
        EXPECT_EQ(textOf(doc), c.text);
        EXPECT_EQ(afterC->nGetDebut(), c.c + 1);
        EXPECT_EQ(afterY->nGetDebut(), c.y + 1);
        doc.undo();
        EXPECT_EQ(afterC->nGetDebut(), 7u);
    }
}

TEST(TableOperations, DoNothingOnceTheCellIsGone) {
    Document doc(kSquare);
    const auto operations = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>());
    EXPECT_TRUE(operations->SupprimeLigne());
    EXPECT_FALSE(operations->SupprimeLigne());
    EXPECT_FALSE(operations->InsereColonneApres());
}

// A row or a cell that a content control holds is not counted among the table's rows or the row's cells: an edit of
// rows and columns there would land elsewhere, and is refused.
TEST(TableOperations, RefuseACellThatAContentControlHolds) {
    const auto control = [](const std::string& content) {
        return "<sdt><sdtContent>" + content + "</sdtContent></sdt>";
    };
    Document doc(table(textCell("a") + control(textCell("b")), control(textCell("c"))) + "<tbl>" +
                 control("<tr>" + textCell("d") + "</tr>") + "</tbl><p/>");
    const std::string before = textOf(doc);
    for (const int cell : {1, 3}) {
        const auto operations = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(cell));
        EXPECT_FALSE(operations->InsereLigneAvant()) << cell;
        EXPECT_FALSE(operations->InsereColonneApres()) << cell;
        EXPECT_FALSE(operations->SupprimeLigne()) << cell;
    }
    EXPECT_EQ(textOf(doc), before);
    // The table itself still goes from such a cell.
    EXPECT_TRUE(Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(3))->SupprimeTableau());
    EXPECT_EQ(doc.shown().find("{d}"), std::string::npos) << doc.shown();
    EXPECT_NE(doc.shown().find("{c}"), std::string::npos) << doc.shown();
}

// From a cell after one that spans two columns, the column edits take the cell's own column of the grid, not its rank
// among its row's cells, which is that of a column that the spanning cell covers; a column inserted after the spanning
// cell comes after its last column, and is modelled on it, as a column inserted before a cell is on the cell's first.
TEST(TableOperations, TakeTheColumnOfACellAfterOneThatSpansColumns) {
    const std::string body =
        R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="300"/></tblGrid><tr>)" +
        textCell("a", R"(<gridSpan val="2"/>)") + textCell("b") + "</tr><tr>" + textCell("c") + textCell("d") +
        textCell("e") + "</tr></tbl><p>{y}</p>";
    const struct {
        size_t cell;
        bool (IOperationsTableau::*operation)();
        const char* text;
        std::vector<int> grid;  ///< In twips.
    } cases[] = {
        {1, &IOperationsTableau::SupprimeColonne, "x\na\nc\nd\ny\n", {100, 200}},
        {1, &IOperationsTableau::InsereColonneAvant, "x\na\n\nb\nc\nd\n\ne\ny\n", {100, 200, 300, 300}},
        {1, &IOperationsTableau::InsereColonneApres, "x\na\nb\n\nc\nd\ne\n\ny\n", {100, 200, 300, 300}},
        {0, &IOperationsTableau::InsereColonneApres, "x\na\n\nb\nc\nd\n\ne\ny\n", {100, 200, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Document doc(body);
        const auto on = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(c.cell));
        expectOneExactStep(*doc, [&] { EXPECT_TRUE((*on.*c.operation)()); });
        EXPECT_EQ(textOf(doc), c.text);
        EXPECT_EQ(doc.nth<CElementW_tc>(0).nGetFusionHorizontale(), 2u);
        std::vector<int> grid;
        for (const auto& width : doc.nth<CElementW_tbl>().grille->largeurs) grid.push_back(static_cast<int>(width));
        EXPECT_EQ(grid, c.grid);
    }
}

// The column edits count only the cells that stand in their row, from its first: in a table where a control holds
// cells, they would leave those out of line with the grid, and where a row leaves grid columns empty before its first
// cell, they would take or move that row's cells of another column. They are refused from any cell. The rows still
// take their edits.
TEST(TableOperations, LeaveTheColumnsOfATableWhoseCellsStandOutOfLine) {
    const auto control = [](const std::string& content) {
        return "<sdt><sdtContent>" + content + "</sdtContent></sdt>";
    };
    const std::string tables[] = {
        table(textCell("a") + control(textCell("b")), textCell("c") + textCell("d")),
        "<tbl>" + control("<tr>" + textCell("a") + textCell("b") + "</tr>") + "<tr>" + textCell("c") + textCell("d") +
            "</tr></tbl><p/>",
        table(textCell("a") + "<customXml>" + textCell("b") + "</customXml>", textCell("c") + textCell("d")),
        table(textCell("a") + textCell("b"), R"(<trPr><gridBefore val="1"/></trPr>)" + textCell("c")),
    };
    for (const std::string& content : tables) {
        Document doc(content);
        const std::string before = doc.shown();
        const auto operations = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(2));
        EXPECT_FALSE(operations->SupprimeColonne()) << content;
        EXPECT_FALSE(operations->InsereColonneAvant()) << content;
        EXPECT_FALSE(operations->InsereColonneApres()) << content;
        EXPECT_EQ(doc.shown(), before);
        EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u) << content;
        EXPECT_TRUE(operations->InsereLigneApres()) << content;
    }
}

// From a cell of a table within a cell, the column edits are those of the inner table, and a row of the inner table
// that leaves columns empty before its cells keeps only the inner table's columns from them.
TEST(TableOperations, EditTheColumnsOfTheTableThatHoldsTheCellOnly) {
    const std::string grid = R"(<tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="300"/></tblGrid>)";
    const std::string inner = "<tbl>" + grid + "<tr>" + textCell("n1") + textCell("n2") + textCell("n3") + "</tr><tr>" +
                              R"(<trPr><gridBefore val="1"/></trPr>)" + textCell("n4") + textCell("n5") + "</tr></tbl>";
    const std::string body = "<p>{x}</p><tbl>" + grid + "<tr>" + textCell("a") + "<tc><p>{m}</p>" + inner +
                             "<p/></tc>" + textCell("c") + "</tr></tbl><p>{y}</p>";
    const struct {
        size_t cell;
        bool (IOperationsTableau::*operation)();
        const char* text;  ///< Unless the edit is refused.
    } cases[] = {
        {1, &IOperationsTableau::InsereColonneApres, "x\na\nm\nn1\nn2\nn3\nn4\nn5\n\n\nc\ny\n"},
        {7, &IOperationsTableau::SupprimeColonne, "x\na\nm\nn1\nn2\nn3\nn4\nn5\n\ny\n"},
        {2, &IOperationsTableau::SupprimeColonne, nullptr},
        {4, &IOperationsTableau::InsereColonneAvant, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        Document doc(body);
        const std::string before = textOf(doc);
        const auto on = Cree<COperationsTableauPlage>(*doc, doc.nth<CElementW_tc>(c.cell));
        if (!c.text) {
            EXPECT_FALSE((*on.*c.operation)());
            EXPECT_EQ(textOf(doc), before);
            continue;
        }
        expectOneExactStep(*doc, [&] { EXPECT_TRUE((*on.*c.operation)()); });
        EXPECT_EQ(textOf(doc), c.text);
        EXPECT_EQ(doc.nth<CElementW_tbl>(1).nGetNbColonnesGrille(), 3u);
    }
}

TEST(TableCommands, AreRedoneOnARowThatRedoMadeAnew) {
    Document doc(kSquare);
    auto& square = doc.nth<CElementW_tbl>();
    ASSERT_TRUE(bAjouteLigne(doc, square));
    doc.changes();
    ASSERT_TRUE(bEcritHauteurLigne(doc, *square.pclGetLigne(2), 25400));
    EXPECT_THAT(doc.changes(), testing::ElementsAre(STModification{static_cast<IDocument*>(doc.get()), 10, 2}));
    EXPECT_FALSE(bEcritHauteurLigne(doc, *square.pclGetLigne(2), square.pclGetLigne(2)->nGetHauteur()));
    EXPECT_FALSE(bEcritRegleHauteurLigne(doc, *square.pclGetLigne(2), 9));
    expectOneExactStep(*doc, [&] { bEcritRegleHauteurLigne(doc, *square.pclGetLigne(0), 3); });

    const std::string edited = doc.shown();
    for (int i = 0; i < 3; ++i) doc.undo();
    for (int i = 0; i < 3; ++i) doc.redo();
    EXPECT_EQ(doc.shown(), edited);
}

// Heights and widths are stored in twips: one that rounds to the twips that the row or the column has is the one it
// has, though that reads back a little apart, and records nothing.
TEST(TableCommands, RecordNoLengthThatRoundsToTheOneThatTheRowOrColumnHas) {
    Document doc(kSquare);
    auto& square = doc.nth<CElementW_tbl>();
    CElementW_tr& row = *square.pclGetLigne(0);
    ASSERT_TRUE(bEcritHauteurLigne(doc, row, 10010));
    ASSERT_TRUE(bEcritValeurColonne(doc, square, 0, EValeurColonne::Largeur, 10010));
    ASSERT_NE(row.nGetHauteur(), 10010);
    const size_t steps = doc.history().nGetNbAnnulations();
    EXPECT_FALSE(bEcritHauteurLigne(doc, row, 10010));
    EXPECT_FALSE(bEcritHauteurLigne(doc, row, row.nGetHauteur()));
    EXPECT_FALSE(bEcritValeurColonne(doc, square, 0, EValeurColonne::Largeur, 10010));
    // Nor does one below 0, which the file keeps for neither.
    EXPECT_FALSE(bEcritHauteurLigne(doc, row, -10010));
    EXPECT_FALSE(bEcritValeurColonne(doc, square, 0, EValeurColonne::Largeur, -10010));
    EXPECT_EQ(doc.nth<CElementW_tc>(0).nGetLargeurCellule(), nMicronsEnTwipsEntiers(10010));
    EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    EXPECT_TRUE(bEcritHauteurLigne(doc, row, 10040));
    EXPECT_TRUE(bEcritValeurColonne(doc, square, 0, EValeurColonne::Largeur, 10040));
}

TEST(TableCommands, CountTheCellThatARemovedMergeUncovers) {
    Document doc(
        table(textCell("a", R"(<vMerge val="restart"/>)") + textCell("b"), textCell("", "<vMerge/>") + textCell("d")));
    const auto afterD = doc.range(7, 0);
    expectOneExactStep(*doc, [&] { bSupprimeLigne(doc, doc.nth<CElementW_tbl>(), 0); });
    EXPECT_EQ(textOf(doc), "x\n\nd\ny\n");
    EXPECT_EQ(afterD->nGetDebut(), 4u);
    doc.undo();
    EXPECT_EQ(afterD->nGetDebut(), 7u);
}

// The first cell of the merge goes with its column; the cell that it covered starts the merge now, with its text.
TEST(TableCommands, CountTheCellThatARemovedColumnUncovers) {
    Document doc(table(textCell("a", R"(<vMerge val="restart"/>)") + textCell("b"),
                       textCell("c", R"(<gridSpan val="2"/><vMerge/>)")));
    EXPECT_EQ(textOf(doc), "x\na\nb\ny\n");
    const auto afterY = doc.range(7, 0);
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bSupprimeColonne(doc, doc.nth<CElementW_tbl>(), 0)); });
    EXPECT_EQ(textOf(doc), "x\nb\nc\ny\n");
    EXPECT_EQ(afterY->nGetDebut(), 7u);
    doc.undo();
    EXPECT_EQ(afterY->nGetDebut(), 7u);
    EXPECT_EQ(textOf(doc), "x\na\nb\ny\n");
}

// A row inserted below the first row of a merge is covered by it, as one below a later row of it is: the merge grows
// and keeps its text, and the file saved holds one merge.
TEST(TableCommands, LengthenAMergeWithARowInsertedBelowItsFirstRow) {
    Document doc(
        table(textCell("a", R"(<vMerge val="restart"/>)") + textCell("b"), textCell("", "<vMerge/>") + textCell("d")));
    auto& square = doc.nth<CElementW_tbl>();
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bInsereLigne(doc, square, 1)); });
    EXPECT_EQ(textOf(doc), "x\na\nb\n\nd\ny\n");
    EXPECT_EQ(square.pclGetLigne(0)->pclGetCellule(0)->nGetFusionVerticale(), 3u);
    CXBuffer bytes;
    CXError error;
    ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
    const Document reloaded(bytes);
    EXPECT_EQ(reloaded.shown(), doc.shown());
    EXPECT_EQ(reloaded.nth<CElementW_tbl>().pclGetLigne(0)->pclGetCellule(0)->nGetFusionVerticale(), 3u);
}

// The first row's first cell spans two of the three columns. Removing either of them leaves it one column narrower,
// with its text, and takes from that row only a cell that stands in the column alone; a column inserted between them
// widens it, and gives that row no cell.
TEST(TableCommands, ResizeACellThatSpansTheColumnThatComesOrGoes) {
    const std::string wide =
        R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="100"/><gridCol w="100"/></tblGrid>)"
        "<tr>" +
        textCell("a", R"(<gridSpan val="2"/>)") + textCell("b") + "</tr><tr>" + textCell("c") + textCell("d") +
        textCell("e") + "</tr></tbl><p>{y}</p>";
    const struct {
        bool insert;
        size_t column;
        const char* text;
        uint32_t span;  // of the first row's first cell
        uint32_t y;     // where the last paragraph starts, from 12
    } cases[] = {
        {false, 0, "x\na\nb\nd\ne\ny\n", 1, 10},     {false, 1, "x\na\nb\nc\ne\ny\n", 1, 10},
        {false, 2, "x\na\nc\nd\ny\n", 2, 8},         {true, 0, "x\n\na\nb\n\nc\nd\ne\ny\n", 2, 14},
        {true, 1, "x\na\nb\nc\n\nd\ne\ny\n", 3, 13}, {true, 2, "x\na\n\nb\nc\nd\n\ne\ny\n", 2, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.insert ? "inserted at " : "removed at ") + std::to_string(c.column));
        Document doc(wide);
        auto& table = doc.nth<CElementW_tbl>();
        const auto y = doc.range(12, 1);
        expectOneExactStep(*doc, [&] {
            EXPECT_TRUE(c.insert ? bInsereColonne(doc, table, c.column) : bSupprimeColonne(doc, table, c.column));
        });
        EXPECT_EQ(textOf(doc), c.text);
        EXPECT_EQ(y->nGetDebut(), c.y);
        EXPECT_EQ(table.nGetNbColonnesGrille(), c.insert ? 4u : 2u);
        const CElementW_tc& first = *table.pclGetLigne(0)->pclGetCellule(c.insert && c.column == 0 ? 1 : 0);
        EXPECT_EQ(first.nGetFusionHorizontale(), c.span);
    }
}

TEST(TableCommands, RefillAnEmptiedTable) {
    Document doc(kSquare);
    auto& square = doc.nth<CElementW_tbl>();
    while (bSupprimeLigne(doc, square, 0)) {
    }
    ASSERT_TRUE(bInsereLigne(doc, square, 5));
    ASSERT_TRUE(bAjouteColonne(doc, square));
    EXPECT_EQ(textOf(doc), "x\n\n\n\ny\n");
}

// A cell whose only block is a table that loses all its rows, or all its columns, is left an empty paragraph, as its
// saved file is: without one, it would have no place for the caret.
TEST(TableCommands, LeaveAParagraphInACellWhoseOnlyTableTheyEmpty) {
    const std::string table = R"(<tbl><tblGrid><gridCol w="100"/></tblGrid><tr>)" + textCell("a") + "</tr></tbl>";
    // A content control, custom XML or the marks of a range around the table leave the cell as bare.
    const std::string inners[] = {table, "<sdt><sdtPr/><sdtContent>" + table + "</sdtContent></sdt>",
                                  R"(<customXml element="x">)" + table + "</customXml>",
                                  R"(<permStart id="1"/>)" + table + R"(<permEnd id="1"/>)"};
    for (const std::string& inner : inners)
        for (const bool rows : {true, false}) {
            SCOPED_TRACE(inner + (rows ? ": rows" : ": columns"));
            Document doc("<p>{x}</p><tbl><tr><tc>" + inner + "</tc>" + textCell("b") + "</tr></tbl><p>{y}</p>");
            const auto onY = doc.range(6, 0);
            auto& emptied = doc.nth<CElementW_tbl>(1);
            expectOneExactStep(
                *doc, [&] { EXPECT_TRUE(rows ? bSupprimeLigne(doc, emptied, 0) : bSupprimeColonne(doc, emptied, 0)); });
            EXPECT_EQ(textOf(doc), "x\n\nb\ny\n");
            EXPECT_EQ(onY->nGetDebut(), 5u);
            doc->piGetTexteRiche()->RemplaceTexte(u"z", 2, 0, 0);
            EXPECT_EQ(textOf(doc), "x\nz\nb\ny\n");
        }
}

TEST(ColumnValues, AreSharedByTheCellsAndUndoneOneByOne) {
    using enum EValeurColonne;
    Document doc(table(textCell("a", R"(<vMerge val="restart"/>)") + textCell("b", R"(<tcW w="567" type="dxa"/>)"),
                       textCell("", "<vMerge/>") + textCell("d", R"(<tcW w="1134" type="dxa"/>)")));
    auto& merged = doc.nth<CElementW_tbl>();
    EXPECT_EQ(ValeurCommuneColonne(merged, 1, TypeLargeur), 2);
    EXPECT_EQ(ValeurCommuneColonne(merged, 1, Largeur), std::nullopt);
    EXPECT_EQ(ValeurCommuneColonne(merged, 2, Largeur), std::nullopt);

    expectOneExactStep(*doc, [&] { bEcritValeurColonne(doc, merged, 1, Largeur, 30000); });
    EXPECT_EQ(ValeurCommuneColonne(merged, 1, Largeur), 30000);
    EXPECT_EQ(merged.nGetLargeurColonne(1), 30000);
    EXPECT_FALSE(bEcritValeurColonne(doc, merged, 1, Largeur, 30000));
    EXPECT_FALSE(bEcritValeurColonne(doc, merged, 1, Pourcentage, 50));
    expectOneExactStep(*doc, [&] { bEcritValeurColonne(doc, merged, 0, TypeLargeur, 3); });
    EXPECT_EQ(ValeurCommuneColonne(merged, 1, TypeLargeur), 2);
}

// Rows and cells that a content control holds stand in the grid's columns as well, and take their widths.
TEST(ColumnValues, ReachTheCellsThatAContentControlHolds) {
    using enum EValeurColonne;
    const auto control = [](const std::string& content) {
        return "<sdt><sdtContent>" + content + "</sdtContent></sdt>";
    };
    const std::string own = R"(<tcW w="200" type="dxa"/>)";
    Document doc(R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/></tblGrid><tr>)" + textCell("a") +
                 control(textCell("b", own)) + "</tr>" +
                 control("<tr>" + textCell("c") + textCell("d", own) + "</tr>") + "<tr>" + textCell("e") +
                 textCell("f", own) + "</tr></tbl><p>{y}</p>");
    auto& table = doc.nth<CElementW_tbl>();
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEcritValeurColonne(doc, table, 1, Largeur, 30000)); });
    for (const int cell : {1, 3, 5}) EXPECT_EQ(doc.nth<CElementW_tc>(cell).nGetLargeurCellule(), 30000) << cell;
    EXPECT_EQ(ValeurCommuneColonne(table, 1, Largeur), 30000);
    EXPECT_FALSE(bEcritValeurColonne(doc, table, 1, Largeur, 30000));
}

// The first row's first cell spans the first two columns: the second column's cells are those below it, and its third
// holds the first row's second cell.
TEST(ColumnValues, AreThoseOfTheCellsThatStandInTheColumnAlone) {
    using enum EValeurColonne;
    Document doc(R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="100"/><gridCol w="100"/></tblGrid><tr>)" +
                 textCell("a", R"(<gridSpan val="2"/><tcW w="200" type="dxa"/>)") +
                 textCell("b", R"(<tcW w="567" type="dxa"/>)") + "</tr><tr>" + textCell("c") +
                 textCell("d", R"(<tcW w="1134" type="dxa"/>)") + textCell("e") + "</tr></tbl><p>{y}</p>");
    auto& table = doc.nth<CElementW_tbl>();
    const CElementW_tc &a = doc.nth<CElementW_tc>(0), &b = doc.nth<CElementW_tc>(1), &d = doc.nth<CElementW_tc>(3);
    EXPECT_EQ(ValeurCommuneColonne(table, 1, Largeur), d.nGetLargeurCellule());
    const int32_t wide = a.nGetLargeurCellule(), narrow = b.nGetLargeurCellule();
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEcritValeurColonne(doc, table, 1, Largeur, 30000)); });
    EXPECT_EQ(d.nGetLargeurCellule(), 30000);
    EXPECT_EQ(a.nGetLargeurCellule(), wide);
    EXPECT_EQ(b.nGetLargeurCellule(), narrow);
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEcritValeurColonne(doc, table, 2, Largeur, 20000)); });
    EXPECT_EQ(b.nGetLargeurCellule(), 20000);
    EXPECT_EQ(ValeurCommuneColonne(table, 2, Largeur), 20000);
}

// The grid keeps a column's width beside its cells: a width that the cells have and the grid lacks is a change, and
// one that both have is none, also in a column whose cells all span others. The grid's columns are 100 and 200 twips.
TEST(ColumnValues, ChangeTheGridAsWellAsTheCells) {
    using enum EValeurColonne;
    const std::string own = R"(<tcW w="200" type="dxa"/>)", spans = R"(<gridSpan val="2"/>)";
    const struct {
        const char* what;
        std::string first, second;
        size_t column;
        uint32_t twips;
        bool changes;
    } cases[] = {
        {"cells that have it, a grid that lacks it", textCell("a", own) + textCell("b"),
         textCell("c", own) + textCell("d"), 0, 200, true},
        {"cells and a grid that have it", textCell("a") + textCell("b", own), textCell("c") + textCell("d", own), 1,
         200, false},
        {"cells that all span it, a grid that lacks it", textCell("a", spans), textCell("c", spans), 1, 100, true},
        {"cells that all span it, a grid that has it", textCell("a", spans), textCell("c", spans), 1, 200, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc(table(c.first, c.second));
        auto& grid = doc.nth<CElementW_tbl>();
        const int32_t width = nTwipsVersMicrons(c.twips);
        if (c.changes) {
            expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEcritValeurColonne(doc, grid, c.column, Largeur, width)); });
            EXPECT_EQ(grid.grille->largeurs[c.column], c.twips);
        } else {
            const size_t steps = doc.history().nGetNbAnnulations();
            EXPECT_FALSE(bEcritValeurColonne(doc, grid, c.column, Largeur, width));
            EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
        }
    }
}

// The second row leaves the first and the last column empty, and gives each its width: a column's new width changes
// the one of those that it is, and a column of cells changes neither. A content control may hold that row.
TEST(ColumnValues, ChangeTheWidthThatARowGivesTheColumnsThatItLeavesEmpty) {
    using enum EValeurColonne;
    const std::string second = R"(<tr><trPr><gridBefore val="1"/><gridAfter val="1"/><wBefore w="100" type="dxa"/>)"
                               R"(<wAfter w="300" type="dxa"/></trPr>)" +
                               textCell("d") + "</tr>";
    const struct {
        size_t column;
        int32_t before, after;  ///< In twips.
    } cases[] = {{0, 1000, 300}, {1, 100, 300}, {2, 100, 1000}};
    for (const std::string& row : {second, "<sdt><sdtContent>" + second + "</sdtContent></sdt>"}) {
        const std::string body =
            R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="300"/></tblGrid><tr>)" +
            textCell("a") + textCell("b") + textCell("c") + "</tr>" + row + "</tbl><p>{y}</p>";
        for (const auto& c : cases) {
            SCOPED_TRACE(row + std::to_string(c.column));
            Document doc(body);
            auto& table = doc.nth<CElementW_tbl>();
            expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEcritValeurColonne(doc, table, c.column, Largeur, 17639)); });
            const CElementW_trPr& shape = *doc.nth<CElementW_tr>(1).proprietes;
            EXPECT_EQ(shape.largeurAvant->valeur.nombre, c.before);
            EXPECT_EQ(shape.largeurApres->valeur.nombre, c.after);
        }
    }
}

TEST(CellGrid, LeadsFromACoveredPlaceToItsCellAndFollowsTheTable) {
    // a spans two columns and two rows; f starts under a, past a's first column, and so goes on with no merge: it is a
    // cell of its own. The last row, which merges nothing, is asked for first. A bookmark stands among the rows.
    const std::string grid = R"(<tblGrid><gridCol w="100"/><gridCol w="100"/><gridCol w="100"/></tblGrid>)";
    Document doc("<tbl>" + grid + "<tr>" + textCell("a", R"(<gridSpan val="2"/><vMerge val="restart"/>)") +
                 textCell("b", R"(<vMerge val="restart"/>)") + R"(</tr><bookmarkStart id="1" name="m"/><tr>)" +
                 textCell("", R"(<gridSpan val="2"/><vMerge/>)") + textCell("d") + "</tr><tr>" + textCell("e") +
                 textCell("", R"(<gridSpan val="2"/><vMerge/>)") + "</tr><tr>" + textCell("g") + textCell("h") +
                 textCell("i") + "</tr></tbl><p/>");
    auto& table = doc.nth<CElementW_tbl>();
    CIndexGrilles& index = IndexGrillesDe(doc);
    const struct {
        int row, column, cell;
        bool covered;
    } cases[] = {{3, 1, 7, false},  {0, 0, 0, false},  {0, 1, 0, true},    {1, 0, 0, true},   {1, 1, 0, true},
                 {0, 2, 1, false},  {1, 2, 3, false},  {2, 0, 4, false},   {2, 1, 5, false},  {2, 2, 5, true},
                 {0, 3, -1, false}, {4, 0, -1, false}, {-1, 0, -1, false}, {0, -1, -1, false}};
    for (int pass = 0; pass < 2; ++pass) {  // The second finds what the first worked out.
        for (const auto& c : cases) {
            const STCelluleGrille found = index.Cellule(table, c.row, c.column);
            EXPECT_EQ(found.cellule, c.cell < 0 ? nullptr : &doc.nth<CElementW_tc>(c.cell)) << c.row << c.column;
            EXPECT_EQ(found.bCouverte, c.covered) << c.row << c.column;
        }
    }
    EXPECT_EQ(index.pclGetLigne(table, 2), &doc.nth<CElementW_tr>(2));
    EXPECT_EQ(index.pclGetLigne(table, 4), nullptr);

    // Once the first row is gone, the second is the first.
    ASSERT_TRUE(bSupprimeLigne(doc, table, 0));
    EXPECT_EQ(index.pclGetLigne(table, 0), &doc.nth<CElementW_tr>(0));
    EXPECT_EQ(index.Cellule(table, 0, 2).cellule, &doc.nth<CElementW_tc>(1));
    EXPECT_EQ(index.Cellule(table, 3, 0).cellule, nullptr);
}

// A cell that goes on with a merge belongs to the cell above at its first column, when that one starts or goes on
// with a merge; under a cell that merges nothing, or that starts further left, it is a cell of its own, whatever the
// cells above overlap.
TEST(CellGrid, PairsAContinuingCellByItsFirstColumn) {
    const std::string grid = R"(<tblGrid><gridCol w="100"/><gridCol w="100"/><gridCol w="100"/></tblGrid>)";
    const std::string restart = R"(<vMerge val="restart"/>)", wide = R"(<gridSpan val="2"/>)";
    const std::string before = R"(<trPr><gridBefore val="1"/></trPr>)";
    const struct {
        const char* what;
        std::string above, below;
        int column, cell;  ///< The cell found in the second row, counted through the table.
        bool covered;
    } cases[] = {
        {"under a merge past the columns left empty", before + textCell("a", restart) + textCell("b"),
         textCell("c") + textCell("", "<vMerge/>") + textCell("e"), 1, 0, true},
        {"under a plain cell", textCell("a") + textCell("b") + textCell("c"),
         textCell("", "<vMerge/>") + textCell("e") + textCell("f"), 0, 3, false},
        {"under the second column of a wide merge", textCell("a", wide + restart) + textCell("b"),
         textCell("c") + textCell("", "<vMerge/>") + textCell("e"), 1, 3, false},
        {"wide, under a plain cell and a merge", textCell("a") + textCell("b", restart) + textCell("c"),
         textCell("", wide + "<vMerge/>") + textCell("e"), 1, 3, true},
        {"under a merge past a plain cell left empty", before + textCell("a", restart) + textCell("b"),
         textCell("", "<vMerge/>") + textCell("d") + textCell("e"), 0, 2, false},
        {"narrow, under a wide merge", textCell("a", wide + restart) + textCell("b"),
         textCell("", "<vMerge/>") + textCell("d") + textCell("e"), 0, 0, true},
    };
    for (const auto& c : cases) {
        Document doc("<tbl>" + grid + "<tr>" + c.above + "</tr><tr>" + c.below + "</tr></tbl><p/>");
        const STCelluleGrille found = IndexGrillesDe(doc).Cellule(doc.nth<CElementW_tbl>(), 1, c.column);
        EXPECT_EQ(found.cellule, &doc.nth<CElementW_tc>(c.cell)) << c.what;
        EXPECT_EQ(found.bCouverte, c.covered) << c.what;
    }
}

TEST(CellGrid, StartsARowAtTheColumnsThatItLeavesWithinBounds) {
    const struct {
        const char* count;
        int64_t column;
    } cases[] = {{"2", 2}, {"-3", 0}, {"2000000000", CElementW_tr::kColonnesAvantMax}};
    for (const auto& c : cases) {
        Document doc(R"(<tbl><tr><trPr><gridBefore val=")" + std::string(c.count) + R"("/></trPr>)" + textCell("a") +
                     "</tr></tbl><p/>");
        CIndexGrilles& index = IndexGrillesDe(doc);
        EXPECT_EQ(index.Cellule(doc.nth<CElementW_tbl>(), 0, c.column).cellule, &doc.nth<CElementW_tc>()) << c.count;
        if (c.column > 0) {
            EXPECT_EQ(index.Cellule(doc.nth<CElementW_tbl>(), 0, c.column - 1).cellule, nullptr) << c.count;
        }
    }
}

/// Inserts or removes the grid column `column` of the document's only table in one step that undoes exactly, checks
/// the text that the document then reads and how many cells its first row holds, and answers that row.
const CElementW_tr& editsAColumn(Document& doc, bool insert, size_t column, const char* text, size_t cells) {
    auto& table = doc.nth<CElementW_tbl>();
    expectOneExactStep(
        *doc, [&] { EXPECT_TRUE(insert ? bInsereColonne(doc, table, column) : bSupprimeColonne(doc, table, column)); });
    EXPECT_EQ(textOf(doc), text);
    const CElementW_tr& first = *table.pclGetLigne(0);
    EXPECT_EQ(first.Cellules().size(), cells);
    return first;
}

/// A width in its number, as a row's empty columns give it.
std::optional<int32_t> widthOf(const std::optional<STLargeur>& width) {
    return width ? std::optional(static_cast<int32_t>(width->valeur.nombre)) : std::nullopt;
}

// The first row leaves the last two of the four columns empty after its cells, and gives them their width. Removing
// one of them leaves it one fewer to leave empty, whose width theirs gives up; a column inserted past its cells is one
// more that it leaves empty, whose width theirs takes, and one inserted among them or just after them gives it a cell
// there.
TEST(TableCommands, KeepARowThatEndsShortOfTheGridInLine) {
    const std::string body =
        R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="300"/><gridCol w="400"/></tblGrid>)"
        R"(<tr><trPr><gridAfter val="2"/><wAfter w="700" type="dxa"/></trPr>)" +
        textCell("a") + textCell("b") + "</tr><tr>" + textCell("c") + textCell("d") + textCell("e") + textCell("f") +
        "</tr></tbl><p>{y}</p>";
    const struct {
        bool insert;
        size_t column;
        const char* text;
        size_t cells;  // of the first row
        std::optional<int32_t> after;
        std::optional<int32_t> widthAfter;
    } cases[] = {
        {false, 3, "x\na\nb\nc\nd\ne\ny\n", 2, 1, 300},        // the last empty column
        {false, 2, "x\na\nb\nc\nd\nf\ny\n", 2, 1, 400},        // the first empty column
        {false, 1, "x\na\nc\ne\nf\ny\n", 1, 2, 700},           // a column of cells
        {true, 4, "x\na\nb\nc\nd\ne\nf\n\ny\n", 2, 3, 1100},   // after the last empty column
        {true, 3, "x\na\nb\nc\nd\ne\n\nf\ny\n", 2, 3, 1000},   // between the empty columns
        {true, 2, "x\na\nb\n\nc\nd\n\ne\nf\ny\n", 3, 2, 700},  // just after the cells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.insert ? "inserted at " : "removed at ") + std::to_string(c.column));
        Document doc(body);
        const CElementW_tr& first = editsAColumn(doc, c.insert, c.column, c.text, c.cells);
        EXPECT_EQ(first.proprietes->colonnesApres, c.after);
        EXPECT_EQ(widthOf(first.proprietes->largeurApres), c.widthAfter);
        EXPECT_EQ(doc.nth<CElementW_tbl>().nGetNbColonnesGrille(), c.insert ? 5u : 3u);
    }
}

// The first row leaves the first of the three columns empty before its cells, and gives it its width. A column inserted
// or removed there is one more or one fewer that it leaves empty, whose width theirs takes or gives up; one inserted
// just before its cells gives it a cell there.
TEST(TableCommands, KeepARowThatStartsPastTheGridsFirstColumnInLine) {
    const std::string body =
        R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/><gridCol w="300"/></tblGrid>)"
        R"(<tr><trPr><gridBefore val="1"/><wBefore w="100" type="dxa"/></trPr>)" +
        textCell("a") + textCell("b") + "</tr><tr>" + textCell("c") + textCell("d") + textCell("e") +
        "</tr></tbl><p>{y}</p>";
    const struct {
        bool insert;
        size_t column;
        const char* text;
        size_t cells;  // of the first row
        std::optional<int32_t> before;
        std::optional<int32_t> widthBefore;
    } cases[] = {
        {true, 0, "x\na\nb\n\nc\nd\ne\ny\n", 2, 2, 200},    // before the empty column
        {true, 1, "x\n\na\nb\nc\n\nd\ne\ny\n", 3, 1, 100},  // just before the cells
        {false, 0, "x\na\nb\nd\ne\ny\n", 2, std::nullopt, std::nullopt},
        {false, 1, "x\nb\nc\ne\ny\n", 1, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.insert ? "inserted at " : "removed at ") + std::to_string(c.column));
        Document doc(body);
        const CElementW_tr& first = editsAColumn(doc, c.insert, c.column, c.text, c.cells);
        EXPECT_EQ(first.proprietes->colonnesAvant, c.before);
        EXPECT_EQ(widthOf(first.proprietes->largeurAvant), c.widthBefore);
        EXPECT_EQ(first.pclGetCellule(first.Cellules().size() - 1)->place.colonne, c.insert ? 3 : 1);
    }
}

// A row left no column empty after its cells has no width for them either.
TEST(TableCommands, DropTheWidthAfterARowWithTheLastColumnItLeftEmpty) {
    Document doc(R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/></tblGrid>)"
                 R"(<tr><trPr><gridAfter val="1"/><wAfter w="200" type="dxa"/><cantSplit/></trPr>)" +
                 textCell("a") + "</tr><tr>" + textCell("b") + textCell("c") + "</tr></tbl><p>{y}</p>");
    auto& table = doc.nth<CElementW_tbl>();
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bSupprimeColonne(doc, table, 1)); });
    const CElementW_trPr& first = *table.pclGetLigne(0)->proprietes;
    EXPECT_EQ(first.colonnesApres, std::nullopt);
    EXPECT_FALSE(first.largeurApres.has_value());
    EXPECT_EQ(first.insecable, true);
}

// A row whose only cell goes with its column goes with it, as the file has no row without a cell; one that keeps a cell
// stays, and so does a row that had none before.
TEST(TableCommands, RemoveARowThatLosesItsOnlyCellWithItsColumn) {
    const std::string grid = R"(<tblGrid><gridCol w="100"/><gridCol w="200"/></tblGrid>)";
    const struct {
        std::string second;
        size_t column;
        const char* text;
        size_t rows;
    } cases[] = {
        {textCell("c"), 0, "x\nb\ny\n", 1},
        {R"(<trPr><gridAfter val="1"/></trPr>)" + textCell("c"), 0, "x\nb\ny\n", 1},
        {R"(<trPr><gridBefore val="1"/></trPr>)" + textCell("c"), 1, "x\na\ny\n", 1},
        {textCell("c"), 1, "x\na\nc\ny\n", 2},
        {textCell("c") + textCell("d"), 0, "x\nb\nd\ny\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        Document doc("<p>{x}</p><tbl>" + grid + "<tr>" + textCell("a") + textCell("b") + "</tr><tr>" + c.second +
                     "</tr></tbl><p>{y}</p>");
        const auto onY = doc.range(textOf(doc).size() - 2, 0);
        auto& table = doc.nth<CElementW_tbl>();
        expectOneExactStep(*doc, [&] { EXPECT_TRUE(bSupprimeColonne(doc, table, c.column)); });
        EXPECT_EQ(textOf(doc), c.text);
        EXPECT_EQ(table.nGetNombreLignes(), c.rows);
        EXPECT_EQ(onY->nGetDebut(), std::string(c.text).size() - 2);
        EXPECT_EQ(bodyXml(*doc).find("<w:tr/>"), std::string::npos) << bodyXml(*doc);
    }
    // A bookmark that reaches out of the row keeps the rest of its span.
    Document doc(
        "<p>{x}</p><tbl>" + grid + "<tr>" + textCell("a") + textCell("b") +
        R"(</tr><tr><tc><p><bookmarkStart id="1" name="m"/>{c}</p></tc></tr></tbl><p>{y}<bookmarkEnd id="1"/></p>)");
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bSupprimeColonne(doc, doc.nth<CElementW_tbl>(), 0)); });
    EXPECT_NE(bodyXml(*doc).find("bookmarkStart"), std::string::npos) << bodyXml(*doc);
}

// The tracked insertion, deletion or merge of a cell, and a tracked change of its properties, are kept as the file has
// them; a row modelled on it is the user's, and takes none of them, with their author and id, but its other properties.
TEST(TableCommands, ARowCopyTakesNoTrackedChangeOfItsModelsCells) {
    const std::string marks[] = {R"(<cellIns id="5" author="A"/>)", R"(<cellDel id="6" author="A"/>)",
                                 R"(<cellMerge id="7" author="A" vMerge="rest"/>)",
                                 R"(<tcPrChange id="8" author="A"><tcPr/></tcPrChange>)"};
    const auto count = [](const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    for (const std::string& mark : marks) {
        SCOPED_TRACE(mark);
        Document doc("<p>{x}</p><tbl><tblGrid><gridCol w=\"100\"/></tblGrid><tr>" +
                     textCell("a", R"(<shd val="clear" fill="FF0000"/>)" + mark) + "</tr></tbl><p>{y}</p>");
        const std::string name = "<w:" + mark.substr(1, mark.find(' ') - 1);
        ASSERT_EQ(count(bodyXml(*doc), name), 1u) << bodyXml(*doc);
        auto& table = doc.nth<CElementW_tbl>();
        expectOneExactStep(*doc, [&] { EXPECT_TRUE(bInsereLigneCopie(doc, table, 0, 1)); });
        EXPECT_EQ(count(bodyXml(*doc), name), 1u) << bodyXml(*doc);
        EXPECT_EQ(count(bodyXml(*doc), "w:fill=\"FF0000\""), 2u) << bodyXml(*doc);
    }
}

// So is a tracked change of its paragraph's properties: the new row's paragraph takes the properties in force, without
// the change, its author and its id.
TEST(TableCommands, ARowCopyTakesNoTrackedChangeOfItsModelsParagraph) {
    Document doc(R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/></tblGrid><tr><tc><p><pPr><jc val="center"/>)"
                 R"(<rPr><b/></rPr><pPrChange id="6" author="A"><pPr/></pPrChange></pPr>)"
                 R"(<r><rPr><i/></rPr><t>a</t></r></p></tc></tr></tbl><p>{y}</p>)");
    const auto count = [](const std::string& text, const std::string& part) {
        size_t found = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    };
    auto& table = doc.nth<CElementW_tbl>();
    expectOneExactStep(*doc, [&] { EXPECT_TRUE(bInsereLigneCopie(doc, table, 0, 1)); });
    const std::string body = bodyXml(*doc);
    for (const auto& [part, times] : {std::pair<std::string, size_t>{"<w:pPrChange", 1},
                                      {R"(<w:jc w:val="center"/>)", 2},
                                      {R"(<w:b w:val="1"/>)", 2},
                                      {R"(<w:i w:val="1"/>)", 2}}) {
        EXPECT_EQ(count(body, part), times) << part << " in " << body;
    }
}

}  // namespace
}  // namespace zo::test
