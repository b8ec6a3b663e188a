// bench/ooxml/table_bench.cpp: appending a row costs the same however long the table is.
#include "bench/support/bench.h"
#include "ooxml/wordml/body/body.h"
#include "ooxml/wordml/tables/table.h"

namespace zo::bench {
namespace {

double secondsToAppend(size_t rows) {
    return seconds([rows] {
        CElementW_body body;
        CElementW_tbl& table = body.AjouteEnFin(CreeTableau(body, 4, 1));
        for (size_t i = 1; i <= rows; ++i) keep(i % 2 ? table.pclAjouteLigne() : table.pclInsereLigne(i));
    });
}

const Benchmark kAppends("table: 8,000 rows appended against 2,000", 6.0, [] {
    return Times{secondsToAppend(8000), secondsToAppend(2000)};
});

}  // namespace
}  // namespace zo::bench
