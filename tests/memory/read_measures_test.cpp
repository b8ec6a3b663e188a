// tests/memory/read_measures_test.cpp: a measure that memory runs out for while it is numbered takes no room in the
// table, which is bounded.
#include <gtest/gtest.h>

#include <memory>

#include "ooxml/values/measure_table.h"
#include "tests/memory/old_or_new.h"

namespace zo {
namespace {

TEST(MeasureTable, AMeasureRefusedItsNumberTakesNoRoom) {
    std::unique_ptr<CTableMesures> table;
    const auto fresh = [&] { table = std::make_unique<CTableMesures>(2); };
    const auto number = [&] { table->nNumero({EUnite::Cm, 2.5}); };
    test::checkAfterEachFailure(fresh, number, [&] {
        EXPECT_EQ(table->nNumero({EUnite::Cm, 2.5}), 1u);
        EXPECT_EQ(table->nNumero({EUnite::Mm, 1}), 2u);
        EXPECT_EQ(table->Mesure(1).unite, EUnite::Cm);
    });
}

}  // namespace
}  // namespace zo
