// tests/ooxml/wordml/story_positions_test.cpp: finding blocks by position, as the story changes.
#include <random>
#include <thread>

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run_content.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

/// Holds the index against a walk of each block.
void expectIndexIsExact(CElementW_body& body) {
    uint32_t start = 0;
    for (size_t i = 0; i < body.nGetNombreEnfants(); ++i) {
        ASSERT_EQ(body.nDebutDuBloc(i), start);
        const uint32_t end = start + walkedLength(body.Enfant(i));
        for (uint32_t position = start; position < end; ++position) {
            ASSERT_EQ(body.BlocA(position), (STBlocSitue{i, start}));
        }
        start = end;
    }
    EXPECT_EQ(body.nGetLongueur(), start);
    EXPECT_EQ(body.BlocA(start), (STBlocSitue{body.nGetNombreEnfants(), start}));
}

void editAtRandom(CElementW_body& body, std::mt19937& random) {
    const size_t index = random() % (body.nGetNombreEnfants() + 1);
    auto* paragraph = index < body.nGetNombreEnfants() ? body.Enfant(index).pclEn<CElementW_p>() : nullptr;
    const unsigned action = random() % 8;
    if (!paragraph || action < 2) {
        body.InsereElementTableau(index, std::make_unique<CElementW_p>());
    } else if (action == 2) {
        paragraph->pclDetache();
    } else if (paragraph->Enfants().empty()) {
        paragraph->AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(u"abc")));
    } else {
        paragraph->Enfant(0).Enfants()[0]->pclEn<CElementW_t>()->vSetTexte(std::u16string(random() % 6, u'x'));
    }
}

TEST(StoryPositions, FollowAnyMixOfEdits) {
    CElementW_body body;
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        for (unsigned edits = 1 + random() % 6; edits > 0; --edits) editAtRandom(body, random);
        ASSERT_NO_FATAL_FAILURE(expectIndexIsExact(body)) << "round " << round;
    }
}

TEST(StoryPositions, AreCaughtUpOnceByConcurrentReaders) {
    CElementW_body body;
    std::mt19937 random(2);
    for (int round = 0; round < 10; ++round) {
        for (int edits = 0; edits < 100; ++edits) editAtRandom(body, random);
        std::vector<std::jthread> readers;
        for (int i = 0; i < 3; ++i) readers.emplace_back([&] { expectIndexIsExact(body); });
    }
}

TEST(StoryPositions, ReachNestedElementsAndCountListLabels) {
    const Story story(R"(<p>{ab}</p><bookmarkEnd/><sdt><sdtContent><p/><p><pPr><numPr><numId val="1"/></numPr></pPr>)"
                      "{c}<hyperlink>{de}{f}</hyperlink></p></sdtContent></sdt>",
                      [](Docx& file) {
                          file.with(ETypeElement::PartieNumbering,
                                    fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"/></abstractNum>)"
                                              R"(<num numId="1"><abstractNumId val="0"/></num>)"));
                      });
    auto& last = story.nth<CElementW_t>(3);
    EXPECT_EQ(story.body().PositionDe(last), 8u);
    expectIndexIsExact(story.body());

    story.nth<CElementW_p>(2).SetNumerotation(false, 0, 0);
    EXPECT_EQ(story.body().PositionDe(last), 7u);
    expectIndexIsExact(story.body());

    const ElementPossede removed = story.nth<CElementW_hyperlink>().pclDetache();
    EXPECT_EQ(story.body().PositionDe(last), std::nullopt);
}

}  // namespace
}  // namespace zo::test
