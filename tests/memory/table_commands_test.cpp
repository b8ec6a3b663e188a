// tests/memory/table_commands_test.cpp: a command on the rows, columns or values of a table that memory runs out for
// leaves the table as it was, placed as its cells are, and a history that undoes nothing it did not do.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "document/context/cell_selection.h"
#include "document/formats/paragraph_layouts.h"
#include "document/objects/tables/row_column_objects.h"
#include "document/objects/tables/table_object.h"
#include "document/tables/table_commands.h"
#include "document/tables/table_operations.h"
#include "document/tables/table_values.h"
#include "document/undo/undo_manager.h"
#include "host/vm/call.h"
#include "host/vm/machine.h"
#include "module/frame_object.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/document/support/document_fixture.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

std::string textCell(const std::string& text, const std::string& properties = "") {
    return "<tc><tcPr><tcW w=\"1000\" type=\"dxa\"/>" + properties + "</tcPr><p>{" + text + "}</p></tc>";
}

/// Three rows whose first column is one cell, and a last row that goes on with no merge at its second column.
const std::string kBody = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)" +
                          textCell("a", R"(<vMerge val="restart"/>)") + textCell("b") + "</tr><tr>" +
                          textCell("", "<vMerge/>") + textCell("d") + "</tr><tr>" + textCell("", "<vMerge/>") +
                          textCell("", "<vMerge/>") + "</tr></tbl><p>{y}</p>";

/// A first row whose first cell spans both columns.
const std::string kSpanned = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)" +
                             textCell("a", R"(<gridSpan val="2"/>)") + "</tr><tr>" + textCell("c") + textCell("d") +
                             "</tr></tbl><p>{y}</p>";

/// A first row that leaves the last column empty after its cell, and gives it a width.
const std::string kShortRow = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)"
                              R"(<trPr><gridAfter val="1"/><wAfter w="1000" type="dxa"/></trPr>)" +
                              textCell("a") + "</tr><tr>" + textCell("c") + textCell("d") + "</tr></tbl><p>{y}</p>";

/// The same, where a bookmark reaches out of the first row's cell to the paragraph after the table.
const std::string kShortRowMarked = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)"
                                    R"(<trPr><gridAfter val="1"/></trPr><tc><p><bookmarkStart id="1" name="m"/>{a}</p>)"
                                    "</tc></tr><tr>" +
                                    textCell("c") + textCell("d") + R"(</tr></tbl><p>{y}<bookmarkEnd id="1"/></p>)";

/// A first row that leaves the first column empty before its cell, and gives it a width.
const std::string kLateRow = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)"
                             R"(<trPr><gridBefore val="1"/><wBefore w="1000" type="dxa"/></trPr>)" +
                             textCell("a") + "</tr><tr>" + textCell("c") + textCell("d") + "</tr></tbl><p>{y}</p>";

/// A merge whose first cell is in the first column alone, and whose second row spans both.
const std::string kWideBelow = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)" +
                               textCell("a", R"(<vMerge val="restart"/>)") + textCell("b") + "</tr><tr>" +
                               textCell("c", R"(<gridSpan val="2"/><vMerge/>)") + "</tr></tbl><p>{y}</p>";

/// A merge whose first cell a content control holds, and that goes on through a row that a content control holds.
const std::string kControlled = R"(<p>{x}</p><tbl><tblGrid><gridCol w="1000"/><gridCol w="1000"/></tblGrid><tr>)"
                                "<sdt><sdtContent>" +
                                textCell("a", R"(<vMerge val="restart"/>)") + "</sdtContent></sdt>" + textCell("b") +
                                "</tr><sdt><sdtContent><tr>" + textCell("", "<vMerge/>") + textCell("d") +
                                "</tr></sdtContent></sdt><tr>" + textCell("", "<vMerge/>") + textCell("f") +
                                "</tr></tbl><p>{y}</p>";

/// What the pass over the table computes for its rows and cells, which an edit must leave as a new pass finds it.
std::vector<int> placesOf(const CElementW_tbl& table) {
    std::vector<int> places;
    for (const CElementW_tr* row : table.Lignes()) {
        places.insert(places.end(), {row->place.drapeaux, row->bLigneDeTete(), row->bDerniereLigne()});
        for (const CElementW_tc* cell : row->Cellules()) {
            places.insert(places.end(),
                          {cell->place.drapeaux, cell->bPremiereCellule(), cell->bDerniereCellule(),
                           cell->bAtteintDerniereLigne(), cell->bFusionSansTete(),
                           static_cast<int>(cell->nGetFusionVerticale()), static_cast<int>(cell->place.colonne)});
        }
    }
    return places;
}

/// The cells of the first two rows.
Ref<ISelectionCellules> cells(Document& document) {
    return pclSelectionneCellules(*document, STEtendue::De(2, 4));
}

using Edit = std::function<void(Document&, CElementW_tbl&)>;

struct STEdit {
    const char* name;
    Edit edit;
    const std::string* body = &kBody;
};

TEST(TableCommands, LeaveTheTableAsItWasAndAHistoryThatFitsIt) {
    const STEdit edits[] = {
        {"row inside the merge", [](Document& d, CElementW_tbl& t) { bInsereLigne(d, t, 1); }},
        {"row after the last", [](Document& d, CElementW_tbl& t) { bAjouteLigne(d, t); }},
        {"removal of the merge's first row", [](Document& d, CElementW_tbl& t) { bSupprimeLigne(d, t, 0); }},
        {"column", [](Document& d, CElementW_tbl& t) { bInsereColonne(d, t, 1); }},
        {"column removal", [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 0); }},
        {"column removal of a merge's first cell", [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 0); },
         &kWideBelow},
        {"column removal through a cell that spans it",
         [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 1); }, &kSpanned},
        {"column inserted through a cell that spans it", [](Document& d, CElementW_tbl& t) { bInsereColonne(d, t, 1); },
         &kSpanned},
        {"column removal where a row ends short of the grid",
         [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 1); }, &kShortRow},
        {"column removal that takes a row's only cell, out of which a bookmark reaches",
         [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 0); }, &kShortRowMarked},
        {"column inserted where a row ends short of the grid",
         [](Document& d, CElementW_tbl& t) { bInsereColonne(d, t, 2); }, &kShortRow},
        {"column removal where a row starts past the grid's first column",
         [](Document& d, CElementW_tbl& t) { bSupprimeColonne(d, t, 0); }, &kLateRow},
        {"column inserted where a row starts past the grid's first column",
         [](Document& d, CElementW_tbl& t) { bInsereColonne(d, t, 0); }, &kLateRow},
        {"row copied from one that ends short of the grid",
         [](Document& d, CElementW_tbl& t) { bInsereLigne(d, t, 1); }, &kShortRow},
        {"row inside a merge that content controls hold", [](Document& d, CElementW_tbl& t) { bInsereLigne(d, t, 1); },
         &kControlled},
        {"removal of the first row of a merge that content controls hold",
         [](Document& d, CElementW_tbl& t) { bSupprimeLigne(d, t, 0); }, &kControlled},
        {"width of a column that a row leaves empty",
         [](Document& d, CElementW_tbl& t) { bEcritValeurColonne(d, t, 1, EValeurColonne::Largeur, 30000); },
         &kShortRow},
        {"row height", [](Document& d, CElementW_tbl& t) { bEcritHauteurLigne(d, *t.pclGetLigne(1), 25400); }},
        {"column width",
         [](Document& d, CElementW_tbl& t) { bEcritValeurColonne(d, t, 1, EValeurColonne::Largeur, 30000); }},
        {"row from a cell",
         [](Document& d, CElementW_tbl&) {
             Cree<COperationsTableauPlage>(*d, d.nth<CElementW_tc>(3))->InsereLigneAvant();
         }},
        // The settings of cells and rows, which make the properties that they lack.
        {"cell margin", [](Document& d, CElementW_tbl&) { cells(d)->SetMargeGauche(500); }},
        {"vertical alignment",
         [](Document& d, CElementW_tbl&) { cells(d)->SetAlignementVertical(EAlignementVertical::Bas); }},
        {"width type", [](Document& d, CElementW_tbl&) { cells(d)->SetTypeLargeur(ETypeLargeur::Pourcentage); }},
        {"background", [](Document& d, CElementW_tbl&) { cells(d)->SetCouleurFond(0x123456); }},
        {"row height rule",
         [](Document& d, CElementW_tbl&) { cells(d)->pclGetLigne()->SetRegleHauteur(ERegleHauteur::Exacte); }},
        {"cell shading",
         [](Document& d, CElementW_tbl&) {
             Cree<CMiseEnPageDocCellule>(CCibleFormat(d.get(), &d.nth<CElementW_tc>(1)))->SetCouleurOmbrage(0xFF);
         }},
        {"cell borders",
         [](Document& d, CElementW_tbl&) {
             const auto frame = Cree<CCadreVM>(&host::machine());
             frame->vpiGetTrait(ECoteCadre::Gauche)->vSetStyle(2);
             Cree<CMiseEnPageDocCellule>(CCibleFormat(d.get(), &d.nth<CElementW_tc>(1)))->SetBorduresDuCadre(*frame);
         }},
        // Clearing removes one row or column after another, and a shortage at any of them takes back those before.
        {"clearing the rows",
         [](Document& d, CElementW_tbl& t) {
             host::Call call;
             pclCreeAttache<CDocTableauVM>(d.get(), &t)
                 ->piGetLignes()
                 ->vpiGetModification()
                 ->veSupprimeTout(call.frame());
         }},
        {"clearing the columns",
         [](Document& d, CElementW_tbl& t) {
             host::Call call;
             pclCreeAttache<CDocTableauVM>(d.get(), &t)
                 ->piGetColonnes()
                 ->vpiGetModification()
                 ->veSupprimeTout(call.frame());
         },
         &kShortRow},
        {"table from a cell",
         [](Document& d, CElementW_tbl&) {
             Cree<COperationsTableauPlage>(*d, d.nth<CElementW_tc>(1))->SupprimeTableau();
         }},
    };
    for (const auto& [name, edit, body] : edits) {
        {  // With memory to spare, the edit changes the table.
            Document spared(*body);
            const std::string unchanged = Saved(*spared->pclGetPaquet())["word/document.xml"];
            edit(spared, spared.nth<CElementW_tbl>());
            EXPECT_NE(Saved(*spared->pclGetPaquet())["word/document.xml"], unchanged) << name;
        }
        std::optional<Document> document;
        std::string before;
        Ref<CPlageDocument> onY;
        uint32_t y = 0;
        const size_t refused = failEachAllocationInTurn(
            [&] {
                document.emplace(*body);
                before = Saved(*(*document)->pclGetPaquet())["word/document.xml"];
                y = static_cast<uint32_t>((*document)->sGetTexteBrut().Vue().find(u'y'));
                onY = document->range(y, 1);
            },
            [&] { edit(*document, document->nth<CElementW_tbl>()); },
            [&](size_t allowed) {
                CGestionnaireAnnulation& history = document->history();
                EXPECT_LE(history.nGetNbAnnulations(), 1u) << name << ", " << allowed;
                if (history.nGetNbAnnulations() == 1) history.Annule();
                EXPECT_EQ(Saved(*(*document)->pclGetPaquet())["word/document.xml"], before)
                    << name << ", " << allowed << " allocations";
                CElementW_tbl& table = document->nth<CElementW_tbl>();
                const std::vector<int> kept = placesOf(table);
                CalculeFormatsConditionnelsTableau(table);
                EXPECT_EQ(kept, placesOf(table)) << name << ", " << allowed << " allocations";
                EXPECT_EQ(onY->nGetDebut(), y) << name << ", " << allowed << " allocations";
            });
        EXPECT_GT(refused, 0u) << name;
    }
}

}  // namespace
}  // namespace zo::test
