// tests/engine/word_ranges_test.cpp: which words a span of a story meets.
#include "document/layout/text/word_ranges.h"

#include "tests/engine/editor.h"

namespace zo::test {
namespace {

TEST(WordRanges, AreTheWholeWordsThatASpanOverlaps) {
    const Editor editor("<p>{abc def}<r><tab/></r>{gh}</p><p>{ij kl}</p>");
    const std::pair<STEtendue, std::string> cases[] = {
        {{0, kSansPosition}, "0-3 4-7 8-10 11-13 14-16 "},
        {{2, 5}, "0-3 4-7 "},
        {{3, 4}, ""},
        {{5, 5}, "4-7 "},
        {{7, 11}, "8-10 "},
        {{15, 99}, "14-16 "},
    };
    for (const auto& [span, expected] : cases) {
        std::string found;
        for (const STEtendue word : MotsDeLaPlage(editor.document->pclGetRacine(), span))
            found += std::to_string(word.debut) + "-" + std::to_string(word.fin) + " ";
        EXPECT_EQ(found, expected) << span.debut << " to " << span.fin;
    }
}

}  // namespace
}  // namespace zo::test
