// tests/ooxml/wordml/story_positions_test.cpp: finding blocks by position and counting what precedes them, as edits go.
#include <algorithm>
#include <numeric>
#include <random>
#include <thread>

#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/run_edits.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/tables/cell.h"
#include "ooxml/wordml/tables/row.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo {

// Googletest finds PrintTo by argument-dependent lookup, so it stands in zo and not in the test
// namespace. A failed comparison then prints the counts in words.
static void PrintTo(const STAvantBloc& before, std::ostream* out) {
    *out << before.paragraphes << " paragraphs, " << before.tableaux << " tables, " << before.champsOuverts
         << " open fields from block " << before.blocDuChamp;
}

namespace test {
namespace {

/// Holds the index against a walk of each block.
void expectIndexIsExact(CElementW_body& body) {
    // The sum of the walked lengths is kept here, apart from the index, so an error in the index
    // cannot hide itself.
    uint32_t start = 0;
    for (size_t i = 0; i < body.nGetNombreEnfants(); ++i) {
        ASSERT_EQ(body.nDebutDuBloc(i), start);
        const uint32_t end = start + walkedLength(body.Enfant(i));
        // Every position of a block must give that block and its start. A block of length zero has
        // no position of its own and is only checked for its start.
        for (uint32_t position = start; position < end; ++position) {
            ASSERT_EQ(body.BlocA(position), (STBlocSitue{i, start}));
        }
        start = end;
    }
    EXPECT_EQ(body.nGetLongueur(), start);
    // The position just past the end gives the number of blocks as its index, with the whole
    // length as start; in an empty body that is block 0 at 0.
    EXPECT_EQ(body.BlocA(start), (STBlocSitue{body.nGetNombreEnfants(), start}));
}

void editAtRandom(CElementW_body& body, std::mt19937& random) {
    // The index may be one past the last block. No paragraph is found there, and the edit becomes
    // an insertion at the end.
    const size_t index = random() % (body.nGetNombreEnfants() + 1);
    auto* paragraph = index < body.nGetNombreEnfants() ? body.Enfant(index).pclEn<CElementW_p>() : nullptr;
    // Of eight draws, two insert a paragraph, one removes the paragraph and five change its text.
    const unsigned action = random() % 8;
    if (!paragraph || action < 2) {
        body.InsereElementTableau(index, std::make_unique<CElementW_p>());
    } else if (action == 2) {
        paragraph->pclDetache();
    } else if (paragraph->Enfants().empty()) {
        paragraph->AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(u"abc")));
    } else {
        // This relies on the first run of a paragraph starting with a text element, which every
        // edit in these tests must preserve. The new text has 0 to 5 letters, so a run may become
        // empty.
        paragraph->Enfant(0).Enfants()[0]->pclEn<CElementW_t>()->vSetTexte(std::u16string(random() % 6, u'x'));
    }
}

TEST(StoryPositions, FollowAnyMixOfEdits) {
    CElementW_body body;
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        // From one to six edits pile up before the index is asked again, so it has to catch up
        // with several changes at once.
        for (unsigned edits = 1 + random() % 6; edits > 0; --edits) editAtRandom(body, random);
        ASSERT_NO_FATAL_FAILURE(expectIndexIsExact(body)) << "round " << round;
    }
}

TEST(StoryPositions, AreCaughtUpOnceByConcurrentReaders) {
    CElementW_body body;
    std::mt19937 random(2);
    for (int round = 0; round < 10; ++round) {
        // No question is asked during these hundred edits, so the three readers meet an index that
        // is behind, and any of them may be the one to bring it up to date.
        for (int edits = 0; edits < 100; ++edits) editAtRandom(body, random);
        // The vector is local to the round: its threads are joined when it is destroyed, before
        // the next round edits the body. Declared outside the loop, it would let edits run
        // alongside readers.
        std::vector<std::jthread> readers;
        for (int i = 0; i < 3; ++i) readers.emplace_back([&] { expectIndexIsExact(body); });
    }
}

/// Opens or closes a field at the end of a paragraph, or takes such a character away again: this changes what precedes
/// every later block, but no list of blocks. The paragraph's first run stays one of text.
void editFieldCharacter(CElementW_body& body, size_t block, std::mt19937& random) {
    auto* paragraph = block < body.nGetNombreEnfants() ? body.Enfant(block).pclEn<CElementW_p>() : nullptr;
    if (!paragraph) return;
    // The text run comes first so that editAtRandom, which casts the first run's content to text,
    // can still work on this paragraph.
    if (paragraph->Enfants().empty()) paragraph->AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(u"abc")));
    CElementOOXML& last = paragraph->Enfant(paragraph->nGetNombreEnfants() - 1);
    // With a single run left nothing is taken away, as that run is the text. Otherwise one draw in
    // three removes the last field character.
    if (paragraph->nGetNombreEnfants() > 1 && random() % 3 == 0) {
        last.pclDetache();
    } else {
        // Beginnings and ends are drawn independently, so the census also meets ends without a
        // beginning and fields left open over many blocks.
        const auto kind = random() % 2 ? EGenreCaractereChamp::Debut : EGenreCaractereChamp::Fin;
        paragraph->AjouteEnFin(pclCreeRun(std::make_unique<CElementW_fldChar>(kind)));
    }
}

/// Holds what the census says before each block, asked in any order, against a census of a copy.
void expectCensusIsExact(CElementW_body& body, std::mt19937& random) {
    const ElementPossede fresh = body.pclClone(nullptr);
    const auto& counted = static_cast<const IConteneurHistoire&>(*fresh->pclEn<CElementW_body>());
    // One more than the number of blocks, as the census can also be asked what precedes the end of
    // the body.
    std::vector<size_t> order(body.nGetNombreEnfants() + 1);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    for (const size_t block : order) ASSERT_EQ(body.AvantBloc(block), counted.AvantBloc(block)) << "block " << block;
}

TEST(StoryPositions, CountWhatPrecedesEachBlockThroughEdits) {
    CElementW_body body;
    for (int i = 0; i < 40; ++i) body.AjouteEnFin(std::make_unique<CElementW_p>());
    std::mt19937 random(3);
    for (int round = 0; round < 150; ++round) {
        if (round % 2) {
            // From the end backwards, each edit after a look before it, as a replacement of every match does; then a
            // block comes in near the start, so that the later ones are counted again.
            for (size_t block = body.nGetNombreEnfants(); block > 0;
                 block -= std::min<size_t>(block, 1 + random() % 4)) {
                // The answer is dropped: the call is there to have the census count up to this
                // block before the block itself changes.
                body.AvantBloc(block - 1);
                editFieldCharacter(body, block - 1, random);
            }
            body.InsereElementTableau(random() % 4, std::make_unique<CElementW_p>());
        }
        for (unsigned edits = 1 + random() % 8; edits > 0; --edits) {
            // Two draws in three change only field characters, which leaves the list of blocks
            // alone; the third may also insert or remove a block.
            random() % 3 ? editFieldCharacter(body, random() % (body.nGetNombreEnfants() + 1), random)
                         : editAtRandom(body, random);
            // Asking at a random block after each edit leaves the census counted up to differing
            // places when the next edit comes.
            body.AvantBloc(random() % (body.nGetNombreEnfants() + 1));
        }
        ASSERT_NO_FATAL_FAILURE(expectCensusIsExact(body, random)) << "round " << round;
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
    // Before "f" stand the five letters of "ab", "c" and "de", two paragraph ends and one list
    // label, which makes 8.
    EXPECT_EQ(story.body().PositionDe(last), 8u);
    expectIndexIsExact(story.body());

    // Without numbering the paragraph loses its label, and everything behind it moves back by one,
    // from 8 to 7.
    story.nth<CElementW_p>(2).SetNumerotation(false, 0, 0);
    EXPECT_EQ(story.body().PositionDe(last), 7u);
    expectIndexIsExact(story.body());

    // The detached link is held in a variable because it owns the text that "last" refers to;
    // dropped, it would leave that reference dangling.
    const ElementPossede removed = story.nth<CElementW_hyperlink>().pclDetache();
    EXPECT_EQ(story.body().PositionDe(last), std::nullopt);
}

TEST(StoryBlocks, AreMarkedAsChangedWhenABlockComesOrGoesAndOnlyThen) {
    const Story story(R"(<p>{ab}<hyperlink>{c}</hyperlink></p><tbl><tr><tc><p>{d}</p></tc></tr></tbl>)"
                      "<sdt><sdtContent><p>{e}</p></sdtContent></sdt>");
    CElementW_body& body = story.body();
    // The cases run in order on one story and their edits add up. Each looks its element up when
    // it runs, so a case that removes something must not come before one that needs it.
    const struct {
        const char* edit;
        std::function<void()> make;
        // Whether the edit changes which blocks there are, and so must change the generation.
        bool bMoves;
    } cases[] = {
        {"typing", [&] { story.nth<CElementW_t>().vSetTexte(u"abc"); }, false},
        {"a run in a paragraph",
         [&] { story.nth<CElementW_p>().AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(u"x"))); }, false},
        {"a run in a link",
         [&] { story.nth<CElementW_hyperlink>().AjouteEnFin(pclCreeRun(std::make_unique<CElementW_t>(u"x"))); }, false},
        {"a paragraph in a cell", [&] { story.nth<CElementW_tc>().AjouteEnFin(std::make_unique<CElementW_p>()); },
         true},
        {"a paragraph in a content control",
         [&] { story.nth<CElementW_sdtContent>().InsereElementTableau(0, std::make_unique<CElementW_p>()); }, true},
        {"a cell's properties replaced by those that hide its paragraphs under a merge",
         [&] {
             auto& cellule = story.nth<CElementW_tc>();
             auto suite = std::make_unique<CElementW_tcPr>();
             // A cell that continues a vertical merge hides its paragraphs, so the blocks change
             // although no paragraph is inserted or removed.
             suite->fusionVerticale = EFusion::Suite;
             cellule.pclPlace(cellule.proprietes, std::move(suite));
         },
         true},
        {"a row taken out", [&] { story.nth<CElementW_tr>().pclDetache(); }, true},
        {"a paragraph of the body taken out", [&] { story.nth<CElementW_p>().pclDetache(); }, true},
    };
    for (const auto& c : cases) {
        const uint64_t before = body.nGetGenerationBlocs();
        c.make();
        // Only a difference is tested, as the generation promises no particular step. An unneeded
        // change fails as well as a missing one.
        EXPECT_EQ(body.nGetGenerationBlocs() != before, c.bMoves) << c.edit;
    }
    // A generation remembered from one story must not pass for that of another, so even a body
    // just made has a different one.
    EXPECT_NE(CElementW_body().nGetGenerationBlocs(), body.nGetGenerationBlocs()) << "no other story starts there";
}

}  // namespace
}  // namespace test
}  // namespace zo
