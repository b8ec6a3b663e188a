// tests/memory/run_property_merges_test.cpp: run properties that take another's under a mask when memory runs out take
// all that the mask names, or stay as they were.
#include <gtest/gtest.h>

#include <optional>

#include "ooxml/wordml/properties/run_properties.h"
#include "tests/memory/old_or_new.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

using RunProperties = Parsed<CElementW_rPr>;

TEST(RunPropertyMerges, TakeAllOfTheSourceOrNothing) {
    const RunProperties source(R"(<w:rPr><w:rStyle w:val="AStyleWhoseIdIsLongerThanAShortString"/><w:b/>)"
                               R"(<w:bdr w:val="single"/><w:shd w:val="clear" w:fill="FF0000"/>)"
                               R"(<w:fitText w:val="720" w:id="3"/>)"
                               R"(<w:eastAsianLayout w:id="4" w:combine="1"/></w:rPr>)");
    const struct {
        const char* why;
        uint64_t mask;
    } cases[] = {
        {"every property", ~uint64_t{0}},
        {"the border and the shading", nMasqueRun(EBitRun::Bordure) | nMasqueRun(EBitRun::Trame)},
        {"the style and the shading", nMasqueRun(EBitRun::Style) | nMasqueRun(EBitRun::Trame)},
        // The fitted width and the East Asian layout are held apart: their copies take memory too.
        {"bold, the fitted width and the East Asian layout",
         nMasqueRun(EBitRun::Gras) | nMasqueRun(EBitRun::Ajustement) | nMasqueRun(EBitRun::DispositionAsieEst)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::optional<RunProperties> target;
        const auto fresh = [&] {
            target.emplace(R"(<w:rPr><w:i/><w:bdr w:val="double"/><w:shd w:val="pct10" w:fill="00FF00"/></w:rPr>)");
        };
        const auto merge = [&] { FusionneFormatCaractere(**target, c.mask, *source); };
        const auto seen = [&] { return target->xml(); };
        fresh();
        const std::string before = seen();
        merge();
        expectOldOrNewAfterEachFailure(fresh, merge, seen, before, seen());
    }
}

}  // namespace
}  // namespace zo::test
