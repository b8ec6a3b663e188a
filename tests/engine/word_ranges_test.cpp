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

    // The layout measures a long word in pieces; the word is still one. A script whose face differs ends a word.
    const std::string longWord(300, 'a');
    const Editor longer("<p>{" + longWord +
                        " b}</p><p><r><rPr><rFonts w:cs=\"C\"/></rPr><t>ab\u0627\u0628</t></r></p>");
    std::vector<std::pair<uint32_t, uint32_t>> words;
    for (const STEtendue word : MotsDeLaPlage(longer.document->pclGetRacine(), {0, kSansPosition}))
        words.emplace_back(word.debut, word.fin);
    EXPECT_THAT(words, testing::ElementsAre(std::pair(0u, 300u), std::pair(301u, 302u), std::pair(303u, 305u),
                                            std::pair(305u, 307u)));
}

}  // namespace
}  // namespace zo::test
