// tests/layout/flow/resume_test.cpp: a page depends only on its start state, and the pages cover every position once.
#include <random>

#include "document/layout/boxes/floating_box.h"
#include "document/layout/boxes/paragraph_box.h"
#include "tests/layout/flow/paged.h"
#include "tests/layout/flow/tables.h"

namespace zo::test {
namespace {

// Lays out bodies of text page by page and compares what comes out when a page is made from
// nothing but the state that the page before it left. The random bodies built here feed the
// broadest test, which passes each page's `suite` on to the next call of `MetEnPage` and walks the
// boxes with a running position. The tests after it use small fixed bodies, each for one rule of
// resuming: bookmarks and fields at a break, content controls, the range a page depends on,
// interruption. The builder's methods share one generator, so adding, removing or moving a draw
// changes the body that a seed gives.
class RandomBody {
public:
    explicit RandomBody(unsigned seed) : random_(seed) {}

    // Goes on from where the generator stands, so a second call on the same object gives another
    // body. The fixed last paragraph keeps a body from ending in a table or a bare bookmark.
    std::string body() {
        const std::string columns = below(2) ? "<cols num='2' space='75'/>" : "";
        return repeat(25, [&] { return block(); }) + para("{end}") + section("<type val='continuous'/>" + columns);
    }

private:
    // Gives 0 to `limit` - 1, and `limit` must not be 0. As a condition it holds unless 0 is
    // drawn: `below(4)` is true three times in four, `below(3) == 0` once in three.
    unsigned below(unsigned limit) { return random_() % limit; }
    // Calls `make` anew for each part, so that each draws its own content; a count of 0 gives an
    // empty string.
    std::string repeat(unsigned count, const std::function<std::string()>& make) {
        std::string all;
        while (count-- > 0) all += make();
        return all;
    }
    std::string text() {
        return "{" +
               repeat(1 + below(9),
                      [&] { return std::string(1 + below(below(9) ? 7 : 30), 'a') + (below(4) ? " " : ""); }) +
               "}";
    }
    // The ids differ, but the name is the same `b` throughout, the one that the random hyperlinks
    // point to.
    std::string bookmark() { return "<bookmarkStart id='" + std::to_string(++bookmarks_) + "' name='b'/>"; }
    std::string piece() {
        switch (below(16)) {
            case 0: return "<hyperlink anchor='b'>" + text() + "</hyperlink>";
            case 1: return field("TOC", text() + field("PAGE", text()));
            case 2: return "<fldSimple instr='DATE'>" + text() + "</fldSimple>";
            case 3: return below(2) ? "<r><br type='page'/></r>" : "<r><br type='column'/></r>";
            case 4: return "<r><tab/><cr/><sym char='41'/><tab/></r>";
            case 5: return drawing({40, 30});
            case 6: return drawing({50, 30}, anchorAt({double(below(180)), double(below(90))}, "Square"));
            case 7: return bookmark();
            case 8: return field("SYMBOL", "");
            // Draws 9 to 15 end here, so seven pieces in sixteen are plain text and each case
            // above is one in sixteen.
            default: return text();
        }
    }
    std::string paragraph() {
        std::string properties = below(3) ? "<jc val='both'/>" : "<numPr><numId val='1'/></numPr>";
        if (below(3) == 0) {
            properties +=
                "<pBdr><top val='single' sz='8' space='1'/><bottom val='single' sz='8'/></pBdr>"
                "<shd val='pct25' fill='FFFF00'/>";
        }
        if (below(4) == 0) properties += "<tabs><tab val='bar' pos='450'/></tabs>";
        // No piece at all is drawn one time in five, which leaves an empty paragraph to place.
        return para(repeat(below(5), [&] { return piece(); }), properties);
    }
    std::string block() {
        // A function and not a string, so that each row of a table draws its own paragraph.
        const auto oneRow = [&] { return row(cell(paragraph()) + cell(para("{a}"), "<tcW type='auto'/>")); };
        switch (below(12)) {
            // The table has 0 to 5 rows below its header, so a header may stand alone. The header
            // holds plain text only: a bookmark in it would be shown again on later pages and
            // upset the count in the test below.
            case 0: return table({90, 40}, row(cell(para("{h}")), "<tblHeader/>") + repeat(below(6), oneRow));
            case 1: return "<sdt><sdtContent>" + paragraph() + paragraph() + "</sdtContent></sdt>";
            case 2: return para(below(2) ? "" : text(), section(below(2) ? "<type val='oddPage'/>" : ""));
            case 3: return bookmark();
            default: return paragraph();
        }
    }

    std::mt19937 random_;
    int bookmarks_ = 0;
};

// Looks at the boxes above and not at `box` itself, and goes all the way up, since the repeated
// container need not be the direct parent.
bool isRepeated(const CBoite& box) {
    for (CBoite* above = box.pclGetParent(); above; above = above->pclGetParent()) {
        if (const CBoiteConteneur* container = pclGetBoiteConteneur(above); container && container->bRepetition)
            return true;
    }
    return false;
}

/// A frame, or the line of a bar tab.
bool coversNoPosition(CBoite& box) {
    // The line of a bar tab is of the kind `Flottante`, as a floating picture is, so only its type
    // tells that it takes no position.
    return box.vnGetGenre() == EGenreBoite::Bordure || dynamic_cast<CBoiteFilet*>(&box);
}

/// The kind, the position and the place of each box of its body.
std::string everyBox(const STPageMiseEnPage& page) {
    // One string holds the boxes in the order of the walk, so a comparison also catches boxes that
    // changed places, and a failure prints them.
    std::string all;
    page.boite->corps.PourChaqueDescendant([&](CBoite& box) {
        all += std::to_string(static_cast<int>(box.vnGetGenre())) + "@" + std::to_string(box.vnGetPosition()) + " " +
               rounded(box.vGetRectanglePage()) + "\n";
    });
    return all;
}

TEST(Resuming, GivesTheSamePagesAndCoversEachPositionOnce) {
    for (unsigned seed = 0; seed < 25; ++seed) {
        // A failure names the seed, which is enough to build the same body again.
        SCOPED_TRACE(seed);
        Paged paged(RandomBody(seed).body());
        uint32_t next = 0;
        size_t bookmarks = 0;
        CEtatDebutPage state;
        for (const STPageMiseEnPage& page : paged.pages) {
            // The state is all that is handed over from the page before; the default one stands
            // for the start of the body.
            const auto alone = paged.paginator().MetEnPage(state);
            ASSERT_EQ(Paged::shown(*alone), Paged::shown(page));
            ASSERT_EQ(everyBox(*alone), everyBox(page));
            ASSERT_EQ(alone->suite, page.suite);
            // The ranges are half-open: each page must start at the very position where the one
            // before it ended.
            ASSERT_EQ(page.etendue.debut, next);
            page.boite->corps.PourChaqueDescendant([&](CBoite& box) {
                const EGenreBoite kind = box.vnGetGenre();
                // Counted before the boxes without a position of their own are left out, as
                // bookmarks are among those.
                bookmarks += kind == EGenreBoite::Signet;
                // Leaves out this box only; the walk still goes on to the boxes inside a
                // container. Text of a repeated header has the positions of its first showing,
                // which would set `next` back.
                if (kind == EGenreBoite::Conteneur || kind == EGenreBoite::Signet || coversNoPosition(box) ||
                    isRepeated(box))
                    return;
                EXPECT_EQ(box.vnGetPosition(), next);
                // Taken from the box's own position and not added to `next`, so that one gap is
                // reported once and not again for each box after it. A floating box counts as one
                // position, whatever it holds.
                next = box.vnGetPosition() + (kind == EGenreBoite::Flottante ? 1 : box.vnGetNombreCaracteres(true));
            });
            ASSERT_EQ(page.etendue.fin, next);
            state = page.suite.value_or(state);
        }
        EXPECT_EQ(next, paged.story.body().nGetLongueur());
        const std::string xml = paged.story.shown();
        // Takes one off for each bookmark in the XML. With fewer boxes than bookmarks the unsigned
        // count wraps to a huge number, which fails as well. Without `++at` the search would find
        // the same bookmark for ever.
        for (size_t at = 0; (at = xml.find("<bookmarkStart", at)) != xml.npos; ++at) --bookmarks;
        EXPECT_EQ(bookmarks, 0u);
    }
}

// The first line of the last paragraph fills the first page; the bookmark before its tab ends that line, and the tab,
// which does not fit there, starts the next page.
TEST(Resuming, PutsABookmarkAtThePageBreakOnTheNextPageOnly) {
    const std::string ended = "{aaaaaaaaaaaaaaaaaaaa}<bookmarkStart id='1' name='m'/><r><tab/></r>{b}";
    // The bar tab adds a box of its own to the paragraph, which must not change where the bookmark
    // goes.
    for (const std::string properties : {"", "<tabs><tab val='bar' pos='450'/></tabs>"}) {
        SCOPED_TRACE(properties);
        const Paged paged(lines(4) + para(ended, properties));
        ASSERT_EQ(paged.words(), "l0/l1/l2/l3/aaaaaaaaaaaaaaaaaaaa|b");
        EXPECT_EQ(paged.places(EGenreBoite::Signet, 0), "");
        // No width and the height of a line, at the very start of the second page.
        EXPECT_EQ(paged.places(EGenreBoite::Signet, 1), "0,0 0x20");
    }
}

TEST(Resuming, InAContentControlGivesThePagesOfItsBareBlocks) {
    const auto control = [](const std::string& blocks) {
        return "<sdt><sdtPr/><sdtContent>" + blocks + "</sdtContent></sdt>";
    };
    // Two of these follow each other in each copy of the blocks, so both list numbers and
    // paragraph spacing have to carry on across the edges of the controls.
    const std::string spaced = para("{a}", "<numPr><numId val='1'/></numPr><spacing before='150' after='75'/>");
    const std::string blocks = lines(7) + table({60}, row(cell(lines(3))) + row(cell(lines(3)))) + spaced + spaced;
    // Both bodies hold the blocks four times; in the second, one copy is two controls deep, two
    // are one deep and the last is outside.
    const Paged bare(blocks + blocks + blocks + blocks), held(control(blocks + control(blocks) + blocks) + blocks);
    ASSERT_EQ(held.pages.size(), bare.pages.size());
    for (size_t page = 0; page < bare.pages.size(); ++page) {
        EXPECT_EQ(held.shown(page), bare.shown(page));
        // Equal states and ranges mean that the controls themselves take up no positions.
        EXPECT_EQ(held.pages[page].suite, bare.pages[page].suite);
        EXPECT_EQ(held.pages[page].dependances, bare.pages[page].dependances);
    }
}

TEST(Resuming, KeepsOpenLinksAndFieldsAndIgnoresStrayEnds) {
    const std::string end = "<r><fldChar fldCharType='end'/></r>";
    // The stray end and the field's beginning each fill a line without words, so with `l0`, `l1`
    // and `a` the first page has its five lines, and `b` starts the next inside both the field and
    // the link.
    const Paged paged(para(end) + para("<r><fldChar fldCharType='begin'/><instrText>TOC</instrText></r>") + lines(2) +
                      para("<hyperlink anchor='b'>{a}<r><br/></r>{b}</hyperlink>" + end) + para("{c}"));
    ASSERT_EQ(paged.words(), "l0/l1/a|b/c");
    const auto boxes = paged.boxes(EGenreBoite::Paragraphe, 1);
    // The field, opened first, comes before the link inside it.
    ASSERT_EQ(boxes.front()->Attaches().size(), 2u);
    EXPECT_EQ(boxes.front()->Attaches()[0]->pclGetDescripteurChamp()->nGetClasses(), 0x10u);
    EXPECT_EQ(boxes.front()->Attaches()[1]->pclGetDescripteurLien()->sGetAncre(), u"b");
    EXPECT_TRUE(boxes.back()->Attaches().empty());
}

// The instruction of a field may go on in a later paragraph, or after a page break: the next page reads it whole.
TEST(Resuming, ReadsTheInstructionOfAnOpenFieldWhole) {
    const auto piece = [](std::string_view text) { return "<r><instrText>" + std::string(text) + "</instrText></r>"; };
    const std::string begin = "<r><fldChar fldCharType='begin'/></r>", pageBreak = "<r><br type='page'/></r>";
    const std::string rest = "<r><fldChar fldCharType='separate'/></r>{a}<r><fldChar fldCharType='end'/></r>";
    const struct {
        std::string body;
        uint32_t classes;
        bool bPageCount;
    } cases[] = {
        {lines(4) + para(begin + piece("T")) + para(piece("OC") + rest), 0x10, false},
        {lines(4) + para(begin + piece("NUM")) + para(piece("PAGES") + rest), 0x04, true},
        {lines(4) + para(begin + piece("NUM") + pageBreak + piece("PAGES") + rest), 0x04, true},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body);
        // Makes sure that the break falls inside the field; elsewhere the checks below would prove
        // nothing about resuming.
        ASSERT_EQ(paged.words(), "l0/l1/l2/l3|a") << c.body;
        const auto boxes = paged.boxes(EGenreBoite::Paragraphe, 1);
        ASSERT_FALSE(boxes.empty() || boxes.front()->Attaches().empty()) << c.body;
        EXPECT_EQ(boxes.front()->Attaches()[0]->pclGetDescripteurChamp()->nGetClasses(), c.classes) << c.body;
        EXPECT_EQ(paged.pages[1].champs.bNombrePages, c.bPageCount) << c.body;
    }
}

TEST(Resuming, TellsWhatEachPageDependsOn) {
    const Paged paged(lines(11));
    // `l0` to `l9` take three positions each, two characters and the mark, and a page holds five
    // lines: the second page runs from 5 * 3 = 15 to 30.
    EXPECT_EQ(paged.pages[1].etendue, (STEtendue{15, 30}));
    // One paragraph more on either side: `l4` starts at 12, and `l10`, with three characters and
    // its mark, ends at 34.
    EXPECT_EQ(paged.pages[1].dependances, (STEtendue{12, 34}));

    const Paged inTable(lines(1) + table({30}, row(cell(lines(4))) + row(cell(lines(4))) + row(cell(lines(4)))));
    // A page inside a table depends on the whole of it: after the first line's 3 positions come 3
    // rows of 4 lines, 3 + 36 = 39.
    EXPECT_EQ(inTable.pages[1].dependances, (STEtendue{3, 39}));
}

// "a" 0 and its section mark 1 end the first page; hidden paragraphs 2 to 4 and 5 to 7, and "b" 8 and 9, stand on the
// next. The line of the bar tab of "a" reaches down through its space after, which contextual spacing takes away when
// "b", the next paragraph shown, has the same style: the first page depends on "b" too.
TEST(Resuming, APageDependsOnTheParagraphShownAfterTheHiddenOnes) {
    const std::string bar = "<tabs><tab val='bar' pos='450'/></tabs><spacing after='300'/><contextualSpacing/>";
    // Both the text and the paragraph mark are hidden; with the mark shown, the paragraph would
    // still take a line.
    const std::string hidden = para("<r><rPr><vanish/></rPr><t>xx</t></r>", "<rPr><vanish/></rPr>");
    const auto laidOut = [&](const std::string& styleOfB) {
        return Paged(para("{a}", bar + section()) + hidden + hidden + para("{b}", "<contextualSpacing/>" + styleOfB));
    };
    const Paged alike = laidOut(""), unlike = laidOut("<pStyle val='x'/>");
    ASSERT_EQ(alike.words(), "a|b");
    EXPECT_EQ(alike.places(EGenreBoite::Flottante), "30,0 1x20");
    // The line of 20 px and the space after it, 300 twips or 20 px, which stays because the styles
    // differ.
    EXPECT_EQ(unlike.places(EGenreBoite::Flottante), "30,0 1x40");
    EXPECT_EQ(alike.pages[0].etendue, (STEtendue{0, 2}));
    EXPECT_EQ(alike.pages[0].dependances, (STEtendue{0, 10}));
    // The search for a shown paragraph then runs to the end of the body, at 2 + 3 + 3 = 8.
    EXPECT_EQ(Paged(para("{a}", bar + section()) + hidden + hidden).pages[0].dependances, (STEtendue{0, 8}))
        << "with none shown after them";
}

// A page that a section starts looks back past the hidden paragraph that ends that section, 3 to 5, to "a" 0 to 2:
// "b", of the same style, then takes no space before, as after a section that a paragraph shown ends.
TEST(Resuming, APageDependsOnTheParagraphShownBeforeTheHiddenOnes) {
    const std::string b = para("{b}", "<spacing before='300'/><contextualSpacing/>");
    const std::string hidden = para("<r><rPr><vanish/></rPr><t>xx</t></r>", "<rPr><vanish/></rPr>" + section());
    const Paged shown(para("{a}") + para("{yy}", section()) + b), past(para("{ab}") + hidden + b);
    ASSERT_EQ(past.words(), "ab|b");
    // Only what is shown can be compared: `b` stands at 5 in one body and at 6 in the other.
    EXPECT_EQ(past.shown(1), shown.shown(1));
    EXPECT_EQ(past.pages[1].etendue, (STEtendue{6, 8}));
    EXPECT_EQ(past.pages[1].dependances, (STEtendue{0, 8}));
}

TEST(Resuming, SurvivesAnInterruptionAndAStaleState) {
    Paged paged(lines(2) + table({30}, row(cell(lines(2))) + row(cell(lines(2)))) + lines(1));
    for (int allowed = 0; allowed < 6; ++allowed) {
        int asked = 0;
        // True exactly once, at question number `allowed` + 1, so the second call below is not
        // interrupted. The first page must ask at least six times for each round to be cut short.
        paged.settings.bDoitInterrompre = [&] { return asked++ == allowed; };
        CPaginateur paginator = paged.paginator();
        EXPECT_FALSE(paginator.MetEnPage({}));
        // The same paginator is used again, so anything that the interrupted call left behind in
        // it would show here.
        EXPECT_EQ(Paged::shown(*paginator.MetEnPage({})), paged.shown());
    }
    // The callback refers to `asked`, which ended with the loop, so it has to go before the next
    // layout.
    paged.settings.bDoitInterrompre = nullptr;
    // The body has 6 + 12 + 3 = 21 positions, so the later states point past its end, and others
    // into the middle of a paragraph or table; a page must come back for each.
    for (uint32_t position = 0; position < 30; ++position) EXPECT_TRUE(paged.paginator().MetEnPage({position, 1}));
}

}  // namespace
}  // namespace zo::test
