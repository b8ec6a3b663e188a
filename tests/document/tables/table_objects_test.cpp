// tests/document/tables/table_objects_test.cpp: the rows, columns and cells that a docTableau hands out.
#include "document/objects/tables/cell_object.h"
#include "document/objects/tables/row_column_objects.h"
#include "document/objects/tables/table_object.h"
#include "document/rich_text_interface.h"
#include "tests/document/support/undo_checks.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

// `first` and `second` are the whole content of a row, so a caller can pass one wide cell or
// several. The paragraphs x and y stand around the table so that a text comparison also shows an
// edit that strays outside it.
std::string table(const std::string& first, const std::string& second) {
    return R"(<p>{x}</p><tbl><tblGrid><gridCol w="100"/><gridCol w="200"/></tblGrid><tr>)" + first + "</tr><tr>" +
           second + "</tr></tbl><p>{y}</p>";
}

struct TableObjects : testing::Test {
    // Each call makes a new object over the first table of the body, so it has to be called while
    // the document still holds that table.
    Ref<CDocTableauVM> object() { return pclCreeAttache<CDocTableauVM>(doc.get(), &doc.nth<CElementW_tbl>()); }

    // Two rows of two cells, which read "x a b c d y" with a mark after each letter.
    Document doc{table(textCell("a") + textCell("b"), textCell("c") + textCell("d"))};
    CXError error;
    // Built from `error`, which therefore has to be declared before it.
    STAppel call{nullptr, error};
};

// The index that comes back counts from 0: with two rows in place, the added one is 2, and so is
// the added column. The column also gives a cell to each of the three rows by then, yet counts as
// a single step, so two undos bring the first text back.
TEST_F(TableObjects, RowsAndColumnsAreAddedInsertedAndRemovedOneStepEach) {
    const Ref<CDocTableauVM> table = object();
    Ref<IModificationCollectionVM> rows = table->piGetLignes()->vpiGetModification();
    Ref<IModificationCollectionVM> columns = table->piGetColonnes()->vpiGetModification();
    uint32_t added = 0;
    EXPECT_EQ(rows->veAjouteNouveau(added, call), EStatutVM::Succes);
    EXPECT_EQ(added, 2u);
    EXPECT_EQ(columns->veAjouteNouveau(added, call), EStatutVM::Succes);
    EXPECT_EQ(added, 2u);
    EXPECT_EQ(table->piGetLignes()->vnGetNombre(), 3);
    EXPECT_EQ(table->piGetColonnes()->vnGetNombre(), 3);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 2u);
    doc.undo();
    doc.undo();
    EXPECT_EQ(textOf(doc), "x\na\nb\nc\nd\ny\n");
}

// Clearing a collection is one step, which one undo takes back whole.
TEST_F(TableObjects, ClearingRemovesEveryColumnInOneStep) {
    const Ref<CDocTableauVM> table = object();
    EXPECT_EQ(table->piGetColonnes()->vpiGetModification()->veSupprimeTout(call), EStatutVM::Succes);
    EXPECT_EQ(table->piGetColonnes()->vnGetNombre(), 0);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 1u);
    doc.undo();
    EXPECT_EQ(textOf(doc), "x\na\nb\nc\nd\ny\n");
    // The object obtained before the clearing is asked again: it follows the table through the
    // undo and needs no renewal.
    EXPECT_EQ(table->piGetColonnes()->vnGetNombre(), 2);
}

// Removing past the end removes nothing.
TEST_F(TableObjects, RemovingPastTheEndChangesNothing) {
    const Ref<CDocTableauVM> table = object();
    for (const Ref<ICollectionVM>& collection : {table->piGetLignes(), table->piGetColonnes()}) {
        // Indexes run from 0, so 2 is the first one past the end of both collections. The call
        // still answers success, unlike an insertion of a row too far on, so the count and the
        // history are what show that nothing happened.
        EXPECT_EQ(collection->vpiGetModification()->veSupprime(2, call), EStatutVM::Succes);
        EXPECT_EQ(collection->vnGetNombre(), 2);
    }
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
    EXPECT_EQ(textOf(doc), "x\na\nb\nc\nd\ny\n");
}

// A row goes in as a copy of the row before its place, which the row right after the last still has; a column is
// modelled on the last one wherever it goes past the grid, and goes last.
TEST_F(TableObjects, InsertingPastTheEndRefusesARowAndAppendsAColumn) {
    const Ref<CDocTableauVM> table = object();
    Ref<IModificationCollectionVM> rows = table->piGetLignes()->vpiGetModification();
    Ref<IModificationCollectionVM> columns = table->piGetColonnes()->vpiGetModification();
    // With rows 0 and 1, place 3 would need row 2 as its model, and there is none; place 2 copies
    // row 1.
    EXPECT_EQ(rows->veInsereNouveau(3, call), EStatutVM::Refuse);
    EXPECT_EQ(table->piGetLignes()->vnGetNombre(), 2);
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
    EXPECT_EQ(rows->veInsereNouveau(2, call), EStatutVM::Succes);
    EXPECT_EQ(table->piGetLignes()->vnGetNombre(), 3);
    EXPECT_EQ(columns->veInsereNouveau(5, call), EStatutVM::Succes);
    EXPECT_EQ(table->piGetColonnes()->vnGetNombre(), 3);
    // The appended column has to reach the rows too, not just the grid: the first row goes from
    // two cells to three.
    EXPECT_EQ(doc.nth<CElementW_tr>(0).Cellules().size(), 3u);
}

// The collection is taken before the document is reset and outlives its table. Its edits then
// report that they are unavailable, while its count is simply 0.
TEST_F(TableObjects, ACollectionWhoseTableHasGoneIsUnavailable) {
    const Ref<CDocTableauVM> table = object();
    const Ref<ICollectionVM> rows = table->piGetLignes();
    doc->Reinitialise();
    uint32_t added = 0;
    EXPECT_EQ(rows->vpiGetModification()->veAjouteNouveau(added, call), EStatutVM::Indisponible);
    EXPECT_EQ(rows->vpiGetModification()->veSupprime(0, call), EStatutVM::Indisponible);
    EXPECT_EQ(rows->vpiGetModification()->veSupprimeTout(call), EStatutVM::Indisponible);
    EXPECT_EQ(rows->vnGetNombre(), 0);
}

// A place inside a merged cell is covered, and has no spans of its own; the merge's first place has them.
TEST(TableCells, APlaceInsideAMergeIsCovered) {
    // Each row has one cell two columns wide, and the second row's goes on with the merge that the
    // first starts: one merge covers all four places of the grid.
    Document doc(table(textCell("a", R"(<gridSpan val="2"/><vMerge val="restart"/>)"),
                       textCell("", R"(<gridSpan val="2"/><vMerge/>)")));
    const Ref<IAccesVM> cells = pclCreeAttache<CDocTableauVM>(doc.get(), &doc.nth<CElementW_tbl>())->piGetCellules();
    CXError error;
    // Takes a row and a column counted from 0, whereas the cell object that it returns numbers
    // them from 1.
    const auto cell = [&](int32_t row, int32_t column) {
        const CValeurVM at[] = {CValeurVM::Entier(row), CValeurVM::Entier(column)};
        return RefVers<CDocCelluleVM>(cells->vpiAccede(0, at, {nullptr, error}));
    };
    const struct {
        int32_t row, column;
        bool covered;
        uint32_t across, down;
    } cases[] = {{0, 0, false, 2, 2}, {0, 1, true, 0, 0}, {1, 0, true, 0, 0}, {1, 1, true, 0, 0}};
    for (const auto& c : cases) {
        const Ref<CDocCelluleVM> found = cell(c.row, c.column);
        ASSERT_TRUE(found);
        // The object keeps the place that was asked for, not that of the merge: (1, 1) answers row
        // 2 and column 2.
        EXPECT_EQ(found->nGetLigne(), c.row + 1);
        EXPECT_EQ(found->nGetColonne(), c.column + 1);
        EXPECT_EQ(found->bEstCouverte(), c.covered) << c.row << c.column;
        EXPECT_EQ(found->nGetFusionHorizontale(), c.across) << c.row << c.column;
        EXPECT_EQ(found->nGetFusionVerticale(), c.down) << c.row << c.column;
        // The covered places of the second row also lead to the first row's cell, and not to the
        // continuing cell that stands in their own row.
        EXPECT_EQ(found->pclGetCellule(), &doc.nth<CElementW_tc>(0)) << c.row << c.column;
    }
    // Row 2 is past the two rows. An object still comes back, with no cell and with row 0, which
    // no real place has as they count from 1.
    const Ref<CDocCelluleVM> none = cell(2, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->nGetLigne(), 0);
    EXPECT_FALSE(none->pclGetCellule());
}

// A width makes the column's width a fixed one, in the same step; a column of another kind of width has no width.
TEST_F(TableObjects, AColumnsWidthIsFixedInTheSameStep) {
    const Ref<CDocColonneVM> column = RefVers<CDocColonneVM>(object()->piGetColonnes()->vpiGetItem(1, call));
    ASSERT_TRUE(column);
    // Kept apart from `error`, which receives the failure expected below, so that the check after
    // the width is set concerns the writes alone.
    CXError written;
    column->SetTypeLargeur(static_cast<int32_t>(ETypeLargeur::Auto), written);
    EXPECT_EQ(column->dGetLargeur(error), 0);
    EXPECT_EQ(error.eGetCode(), EErreur::LargeurColonneNonFixe);
    column->SetLargeur(25.4, written);
    EXPECT_FALSE(written.bEnErreur());
    EXPECT_EQ(column->nGetTypeLargeur(), static_cast<int32_t>(ETypeLargeur::Twips));
    CXError none;
    // The width is kept in twips, so it may read back slightly off the value given.
    EXPECT_NEAR(column->dGetLargeur(none), 25.4, 0.02);
    // One step for the change to an automatic width and one for the width with its kind; were the
    // kind a step of its own, there would be three, and the single undo below would not bring the
    // automatic width back.
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 2u);
    doc.undo();
    EXPECT_EQ(column->nGetTypeLargeur(), static_cast<int32_t>(ETypeLargeur::Auto));
}

}  // namespace
}  // namespace zo::test
