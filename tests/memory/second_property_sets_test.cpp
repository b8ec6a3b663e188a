// tests/memory/second_property_sets_test.cpp: a second set of properties that a file gives a paragraph, a section, a
// row, a cell or a run, read when memory runs out, gives the first all that it lacks, or the reading fails and leaves
// nothing behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ooxml/wordml/body/body.h"
#include "tests/memory/heap.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

TEST(SecondPropertySets, GiveTheFirstAllThatItLacksOrTheReadingLeavesNothing) {
    const std::string section =
        R"(<w:p><w:pPr><w:jc w:val="left"/><w:sectPr><w:pgSz w:w="12240" w:h="15840"/><w:vAlign w:val="center"/>)"
        R"(</w:sectPr></w:pPr><w:pPr><w:ind w:left="720"/><w:sectPr w:rsidR="00AB"><w:footnotePr/>)"
        R"(<w:type w:val="oddPage"/><w:pgMar w:top="1440"/><w:vAlign w:val="bottom"/><w:bidi/><w:rtlGutter/>)"
        R"(</w:sectPr></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:rPr><w:i/><w:x/></w:rPr><w:t>a</w:t></w:r></w:p>)";
    const std::string table = R"(<w:tbl><w:tr><w:trPr><w:jc w:val="center"/></w:trPr><w:trPr><w:cantSplit/><w:x/>)"
                              R"(</w:trPr><w:tc><w:tcPr><w:tcW w:w="100" w:type="dxa"/></w:tcPr><w:tcPr>)"
                              R"(<w:vAlign w:val="center"/><w:y/><w:z/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)";
    const std::string body = "<w:body>" + section + table + "<w:p/></w:body>";
    const std::string merged = Parsed<CElementW_body>(body).xml();
    // The second sets' children are all in the first.
    for (const char* taken : {"<w:type", "<w:pgMar", "<w:bidi/>", "<w:rtlGutter/>", "<w:footnotePr/>", "<w:i ",
                              "<w:cantSplit ", "<w:vAlign w:val=\"center\"/><w:y/><w:z/>"}) {
        EXPECT_NE(merged.find(taken), std::string::npos) << taken << " in " << merged;
    }

    std::optional<Parsed<CElementW_body>> read;
    size_t live = 0;
    const size_t refused = failEachAllocationInTurn(
        [&] {
            read.reset();
            live = liveAllocations();
        },
        [&] { read.emplace(body); },
        [&](size_t allowed) {
            if (read) {
                EXPECT_EQ(read->xml(), merged) << allowed;
            } else {
                EXPECT_EQ(liveAllocations(), live) << allowed << ": a reading that failed left memory behind";
            }
        });
    EXPECT_GT(refused, 0u);
}

}  // namespace
}  // namespace zo::test
