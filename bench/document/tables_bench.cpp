// bench/document/tables_bench.cpp: asking a table for its cells costs the same for each, however long the table is.
#include <vector>

#include "bench/support/bench.h"
#include "document/document.h"
#include "document/objects/tables/table_object.h"
#include "ooxml/package/package.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/tables/cell.h"
#include "runtime/errors/error.h"
#include "runtime/values/value.h"

namespace zo::bench {
namespace {

constexpr int32_t kColumns = 5;

struct Table {
    Ref<CDocument> document;
    Ref<IAccesVM> cells;
};

/// A document of one table, whose first column is one cell merged down the whole table, as a label beside a list
/// often is.
Table tableOf(int32_t rows) {
    Table made{pclCreeDocumentModele(), nullptr};
    CXError error;
    made.document->bNouveau(error);
    CElementW_body& body =
        *made.document->pclGetPaquet()->pclGetPartieDocument()->pclEn<CPartieDocx_document>()->pclGetCorps();
    CElementW_tbl& table = body.InsereElementTableau(0, CreeTableau(body, kColumns, static_cast<size_t>(rows)));
    for (int32_t row = 0; row < rows; ++row) {
        CElementW_tc& first = *table.pclGetLigne(static_cast<size_t>(row))->Cellules().front();
        first.Assure(first.proprietes).fusionVerticale = row == 0 ? EFusion::Debut : EFusion::Suite;
    }
    made.document->pclGetCentreNotification()->PerimeCaches();
    made.cells = pclCreeAttache<CDocTableauVM>(made.document.get(), &table)->piGetCellules();
    return made;
}

/// One timing of the cells of `count` tables of `rows` rows, each cell at every place of the grid that it covers.
double everyCell(int32_t rows, int count) {
    std::vector<Table> tables;
    for (int i = 0; i < count; ++i) tables.push_back(tableOf(rows));
    CXError error;
    return seconds(
        [&] {
            for (const Table& table : tables) {
                for (int32_t row = 0; row < rows; ++row) {
                    for (int32_t column = 0; column < kColumns; ++column) {
                        const CValeurVM place[] = {CValeurVM::Entier(row), CValeurVM::Entier(column)};
                        keep(table.cells->vpiAccede(0, place, {nullptr, error}));
                    }
                }
            }
        },
        1);
}

const Benchmark kCells("every cell of a table, 20,000 rows against 2,000", 15, inTurns(everyCell, 20'000, 2'000));

}  // namespace
}  // namespace zo::bench
