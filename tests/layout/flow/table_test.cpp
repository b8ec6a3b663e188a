// tests/layout/flow/table_test.cpp: the widths, heights, borders and page breaks of tables.
#include <cstdio>

#include "document/layout/boxes/border_box.h"
#include "document/layout/boxes/box_painting.h"
#include "document/layout/boxes/paragraph_box.h"
#include "document/layout/drawing/draw_command.h"
#include "document/layout/flow/flow_context.h"
#include "document/layout/flow/tables/column_widths.h"
#include "graphics/painting/painting_visitor.h"
#include "runtime/geometry/rectangles.h"
#include "runtime/text/encoding.h"
#include "tests/layout/flow/paged.h"
#include "tests/layout/flow/tables.h"

namespace zo::test {
namespace {

const std::string kFree = "<tcW w='0' type='auto'/>";
const std::string kHeader = "<tblHeader/>";

std::string text(const std::string& word, const std::string& properties = "") {
    return cell(para("{" + word + "}"), properties);
}

std::string rows(int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += row(text("r" + std::to_string(i)));
    return all;
}

TEST(Tables, SizeAndPlaceTheirCells) {
    const std::string one = row(text("a"));
    const std::string half = table({9, 9}, row(text("a", "<tcW w='2500' type='pct'/>") + text("b", kFree)));
    const std::string merged =
        row(text("a") + cell(lines(3), "<vMerge val='restart'/>")) + row(text("b") + cell("<p/>", "<vMerge/>"));
    const struct {
        const char* what;
        std::string body, cells;
    } cases[] = {
        {"grid and span", table({30, 50}, row(text("a") + text("b")) + row(text("c", "<gridSpan val='2'/>"))),
         "0,0 30x20; 30,0 50x20; 0,20 80x20"},
        {"centred", table({45}, one, "<jc val='center'/>"), "80,0 45x20"},
        {"right", table({45}, one, "<jc val='right'/>"), "160,0 45x20"},
        {"indented", table({45}, one, "<tblInd w='150' type='dxa'/>"), "10,0 45x20"},
        {"a percentage", table({45}, row(text("a", kFree)), "<tblW w='2000' type='pct'/>"), "0,0 82x20"},
        {"a percentage of empty cells, in the grid's proportions",
         table({10, 30}, row(cell("<p/>", kFree) + cell("<p/>", kFree)), "<tblW w='5000' type='pct'/>"),
         "0,0 51x20; 51,0 154x20"},
        {"a percentage of empty cells without a grid",
         "<tbl><tblPr><tblW w='5000' type='pct'/></tblPr>" + row(cell("<p/>", kFree) + cell("<p/>", kFree)) + "</tbl>",
         "0,0 102x20; 102,0 102x20"},
        {"a percentage of the fitted outer cell",
         table({45}, row(cell(half + "<p/>", kFree)), "<tblW w='2000' type='pct'/>"),
         "0,0 82x40; 0,0 41x20; 41,0 10x20"},
        {"by content", table({9, 9}, row(text("ab", kFree) + text("abcd", kFree))), "0,0 20x20; 20,0 40x20"},
        {"fixed layout", table({30, 50}, row(text("a", kFree) + text("b", kFree)), "<tblLayout type='fixed'/>"),
         "0,0 30x20; 30,0 50x20"},
        {"a word widens its column", table({20}, row(text("abcdef"))), "0,0 60x20"},
        {"a table of automatic width whose first row is wider than the column is fitted into it",
         table({150, 150}, row(text("a", "<tcW w='2250' type='dxa'/>") + text("b", "<tcW w='2250' type='dxa'/>")),
               "<tblW w='0' type='auto'/>"),
         "0,0 102x20; 102,0 102x20"},
        // A picture cannot be broken as words are: its column keeps its width and the text beside it gives way.
        {"a picture in the line is as narrow as its column gets",
         table({9, 9}, row(cell(para(drawing({150, 20})), kFree) + text("b b b b b b b b b b b b b b", kFree))),
         "0,0 150x100; 150,0 55x100"},
        {"at least", table({30}, row(text("a"), "<trHeight val='750'/>")), "0,0 30x50"},
        {"at least, its margins beyond",
         table({30}, row(cell(lines(1), "<tcMar><top w='75' type='dxa'/><bottom w='75' type='dxa'/></tcMar>"),
                         "<trHeight val='750'/>")),
         "0,0 30x60"},
        {"exactly", table({30}, row(cell(lines(3)), "<trHeight val='450' hRule='exact'/>")), "0,0 30x30"},
        {"exactly, its margins within",
         table({30}, row(cell(lines(1), "<tcMar><top w='75' type='dxa'/><bottom w='75' type='dxa'/></tcMar>"),
                         "<trHeight val='450' hRule='exact'/>")),
         "0,0 30x30"},
        {"a merged cell enlarges its last row", table({30, 30}, merged), "0,0 30x20; 30,0 30x60; 0,20 30x40"},
        {"a merge covers the columns of its first cell, below a narrower cell",
         table({30, 30, 30}, row(cell(lines(2), "<gridSpan val='2'/><vMerge val='restart'/>") + text("x")) +
                                 row(cell("<p/>", "<vMerge/>") + text("y"))),
         "0,0 60x40; 60,0 30x20; 60,20 30x20"},
        {"and below a wider one",
         table({30, 30, 30}, row(cell(lines(2), "<vMerge val='restart'/>") + text("x") + text("w")) +
                                 row(cell("<p/>", "<gridSpan val='2'/><vMerge/>") + text("y"))),
         "0,0 30x40; 30,0 30x20; 60,0 30x20; 30,20 30x20"},
        {"a merge that goes on from nothing",
         table({30, 30, 30},
               row(cell(para("{a}"), "<vMerge/>") + cell("<p/>", "<gridSpan val='2'/><vMerge val='restart'/>")) +
                   row(text("b") + text("c") + cell("<p/>", "<vMerge/>"))),
         "0,0 30x20; 30,0 60x20; 0,20 30x20; 30,20 30x20; 60,20 30x20"},
        {"floating", table({30}, one, "<tblpPr vertAnchor='page' tblpX='150' tblpY='900'/>"), "10,20 30x20"},
        {"floating from the page's edge",
         table({30}, one, "<tblpPr vertAnchor='page' horzAnchor='page' tblpX='750' tblpY='900'/>"), "10,20 30x20"},
        {"floating at the right of the page",
         table({30}, one, "<tblpPr vertAnchor='page' horzAnchor='page' tblpXSpec='right' tblpY='900'/>"),
         "215,20 30x20"},
        {"absurd spans",
         table({30}, row(text("a", "<gridSpan val='0'/>") + text("b", "<gridSpan val='2000000000'/>")),
               "<tblLayout type='fixed'/>"),
         "0,0 30x20; 30,0 1x20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).places(ERoleConteneur::Cellule), c.cells) << c.what;
}

// A table wider than its column is not moved back past its start, and none starts left of the page's edge (40 px left
// of the body), nor of its cell's when nested.
TEST(Tables, StayOnThePageWhateverTheirAlignmentAndIndent) {
    const std::string one = row(text("a")), fixed = "<tblLayout type='fixed'/>";
    const std::string nested = table({20}, one, fixed + "<tblInd w='-600' type='dxa'/>");
    const struct {
        const char* what;
        std::string body, tables;
    } cases[] = {
        {"right", table({300}, one, fixed + "<jc val='right'/>"), "0,0 300x20"},
        {"centred", table({300}, one, fixed + "<jc val='center'/>"), "0,0 300x20"},
        {"right and indented", table({300}, one, fixed + "<jc val='right'/><tblInd w='150' type='dxa'/>"),
         "10,0 300x20"},
        {"indented into the margin", table({30}, one, "<tblInd w='-300' type='dxa'/>"), "-20,0 30x20"},
        {"indented past the page", table({30}, one, "<tblInd w='-1500' type='dxa'/>"), "-40,0 30x20"},
        {"as wide as its room, indented past the page",
         table({30}, row(text("a", kFree)), "<tblW w='5000' type='pct'/><tblInd w='-1500' type='dxa'/>"),
         "-40,0 245x20"},
        {"floating past the page",
         table({30}, one, "<tblpPr vertAnchor='page' horzAnchor='page' tblpX='-750' tblpY='900'/>"), "-40,20 30x20"},
        {"floating right, wider than the page",
         table({300}, one, fixed + "<tblpPr horzAnchor='page' tblpXSpec='right' tblpY='0'/>"), "-40,0 300x20"},
        {"nested, past its cell", table({50}, row(cell(nested + "<p/>"))), "0,0 50x40; 0,0 20x20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).places(ERoleConteneur::Tableau), c.tables) << c.what;
}

// A row that starts some columns in puts its cells under those columns, takes the table's left border on its first
// cell, and goes on with the merges above the columns where its cells stand.
TEST(Tables, StartARowWhereItsGridLeavesIt) {
    const std::string before = "<gridBefore val='1'/>";
    const std::string fixed = "<tblLayout type='fixed'/>";
    const std::string full = row(text("a") + text("b") + text("c"));
    const struct {
        const char* what;
        std::string body, cells;
    } cases[] = {
        {"fixed", table({30, 50, 40}, full + row(text("d") + text("e"), before), fixed),
         "0,0 30x20; 30,0 50x20; 80,0 40x20; 30,20 50x20; 80,20 40x20"},
        {"fitted", table({30, 50, 40}, full + row(text("d") + text("e"), before)),
         "0,0 30x20; 30,0 50x20; 80,0 40x20; 30,20 50x20; 80,20 40x20"},
        {"under a merge",
         table({30, 50},
               row(text("a") + cell(lines(3), "<vMerge val='restart'/>")) + row(cell("<p/>", "<vMerge/>"), before),
               fixed),
         "0,0 30x20; 30,0 50x60"},
        {"a count below none", table({30, 50}, row(text("a") + text("b"), "<gridBefore val='-4'/>"), fixed),
         "0,0 30x20; 30,0 50x20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).places(ERoleConteneur::Cellule), c.cells) << c.what;

    const std::string left = "<tblBorders><left val='single' sz='6' color='FF0000'/></tblBorders>";
    const Paged paged(table({30, 30}, row(text("a") + text("b")) + row(text("d"), before), left + fixed));
    const std::vector<CBoite*> frames = paged.boxes(EGenreBoite::Bordure, 0);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(static_cast<CBoiteBordure*>(frames.back())->traits.gauche.bVisible());
}

// A cell that goes on with a merge joins the cell above it only when that one starts or goes on with a merge at the
// same column: under a cell that merges nothing it is an empty cell of its own, in its own place, as the HTML has it.
TEST(Tables, JoinAContinuingCellOnlyToAMergeAbove) {
    const std::string below = cell(para("{hidden}"), "<vMerge/>");
    const struct {
        const char* what;
        std::string body, cells, words;
    } cases[] = {
        {"under a plain cell", table({30, 30}, row(text("a") + text("b")) + row(below + text("d"))),
         "0,0 30x20; 30,0 30x20; 0,20 30x20; 30,20 30x20", "a b/d"},
        {"under a spanning cell",
         table({30, 30}, row(text("a", "<gridSpan val='2'/>")) + row(cell("<p/>", "<gridSpan val='2'/><vMerge/>"))),
         "0,0 60x20; 0,20 60x0", "a"},
        {"under a cell of another width",
         table({30, 30}, row(text("a", "<gridSpan val='2'/>")) + row(below + text("d"))),
         "0,0 60x20; 0,20 30x20; 30,20 30x20", "a/d"},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body);
        EXPECT_EQ(paged.places(ERoleConteneur::Cellule), c.cells) << c.what;
        EXPECT_EQ(paged.words(), c.words) << c.what;
    }
}

/// The words that painting the first page shows, by the clips in force where they start.
std::string paintedWords(const Paged& paged) {
    const auto painter = Cree<RecordingPainter>();
    CVisiteurDessinPeintre context(painter);
    CCommandeDessin command(context);
    paged.pages.at(0).boite->vnAccepte(command, EModeParcours::Dessin);
    std::vector<CRectF> clips{{-1e6, -1e6, 2e6, 2e6}};
    std::string words;
    for (const PaintCall& call : painter->calls) {
        const CRectF place = call.boxOnDevice();
        if (call.what == "save") clips.push_back(clips.back());
        if (call.what == "restore") clips.pop_back();
        if (call.what == "clip") clips.back() = IntersectionRectangles(clips.back(), place);
        const CRectF& clip = clips.back();
        if (call.what == "text" && place.x >= clip.x && place.x < clip.dDroite() && place.y >= clip.y &&
            place.y < clip.dBas())
            words += (words.empty() ? "" : " ") + sVersUTF8(call.text);
    }
    return words;
}

// The text that an exact height leaves no room for is cut off at the cell's edge, and does not run into the rows below.
TEST(Tables, CutTheTextOfARowOfExactHeight) {
    const std::string three = cell(para("{a}") + para("{b}") + para("{c}"));
    const struct {
        const char* what;
        std::string rule, words;
    } cases[] = {
        {"exact", "<trHeight val='450' hRule='exact'/>", "a x y z"},
        {"at least", "<trHeight val='450'/>", "a b c x y z"},
    };
    for (const auto& c : cases) {
        const Paged paged(table({30, 30}, row(three + text("x"), c.rule) + row(text("y"))) + para("{z}"));
        EXPECT_EQ(paintedWords(paged), c.words) << c.what;
    }

    const auto cut = [](const std::string& content) {
        const Paged paged(table({30}, row(cell(content), "<trHeight val='450' hRule='exact'/>")));
        std::vector<bool> flags;
        for (CBoite* box : paged.boxes(EGenreBoite::Conteneur)) {
            const auto& container = static_cast<const CBoiteConteneur&>(*box);
            if (container.role == ERoleConteneur::Cellule) flags.push_back(container.bRogne);
        }
        return flags;
    };
    // A floating picture or table may stand outside the cell, even from a table nested in it; a picture in the line,
    // the shading of a paragraph and the line of a bar tab are text, and are cut off with it.
    const std::string floating = drawing({10, 60}, anchorAt({0, 0}, "None"));
    const std::string textBox = "<wps:wsp><wps:spPr/><wps:txbx><txbxContent>" + para("{t}") +
                                "</txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
    const struct {
        const char* what;
        std::string content;
        std::vector<bool> cut;
    } contents[] = {
        {"text", para("{a}"), {true}},
        {"floating picture", para("{a}" + floating), {false}},
        {"picture in the line", para("{a}" + drawing({10, 60})), {true}},
        {"text box in the line", para("{a}" + drawing({40, 60}, "", textBox)), {true}},
        {"floating text box", para("{a}" + drawing({40, 60}, anchorAt({0, 0}, "None"), textBox)), {false}},
        {"shaded paragraph", para("{a}", "<shd val='clear' fill='000080'/>"), {true}},
        {"bar tab", para("{a}", "<tabs><tab val='bar' pos='150'/></tabs>"), {true}},
        {"floating picture in a nested table", table({20}, row(cell(para("{a}" + floating)))), {false, false}},
        {"nested table", table({20}, row(cell(para("{a}")))), {true, false}},
        {"floating nested table",
         table({20}, row(cell(para("{a}"))), "<tblpPr vertAnchor='page' tblpX='150' tblpY='900'/>"),
         {false, false}},
    };
    for (const auto& c : contents) EXPECT_EQ(cut(c.content), c.cut) << c.what;
}

TEST(Tables, PlaceTextInTheirCells) {
    const std::string margins = "<tcMar><top w='75' type='dxa'/><left w='150' type='dxa'/></tcMar>";
    const Paged paged(table({40, 40, 40}, row(text("a", margins) + text("b", "<vAlign val='center'/>") +
                                              cell(para("{c}<r><br type='page'/></r>{d}")))) +
                      para("{e}"));
    EXPECT_EQ(paged.shown(), "a@10,21 b@40,26 c@80,16 d@80,36 e@0,56");
}

// A cell lets a word pass its right edge by a little; the pieces of a word cut to fit it have the same allowance, so
// that every line of the word holds as much as its last one may.
TEST(Tables, CutAWordWiderThanTheCellToTheSameRoomAsAWholeWord) {
    const struct {
        int width;
        const char *word, *lines;
    } cases[] = {
        {28, "abc", "abc"},                  // a whole word of 30 fits
        {28, "abcdefgh", "abc/def/gh"},      // and so do its pieces
        {20, "abcdef", "ab/cd/ef"},          // the column is 19.997 px
        {25, "abcdefghi", "ab/cd/ef/gh/i"},  // one of 30 does not
        {5, "abc", "a/b/c"},
    };
    for (const auto& c : cases) {
        const Paged paged(table({c.width}, row(text(c.word, kFree)), "<tblLayout type='fixed'/>"));
        EXPECT_EQ(paged.words(), c.lines) << c.width << " px";
    }
}

// So has a tab whose stop lies just past it: the default stop at 50 px stays on the line in a cell of 48, not of 45.
TEST(Tables, KeepATabOnItsLineWithinTheSameRoom) {
    const std::pair<int, const char*> cases[] = {{48, "0,0 48x20"}, {45, "0,0 45x40"}};
    for (const auto& [width, cells] : cases) {
        const Paged paged(table({width}, row(cell(para("{a}<r><tab/></r>"), kFree)), "<tblLayout type='fixed'/>"));
        EXPECT_EQ(paged.places(ERoleConteneur::Cellule), cells) << width << " px";
    }
}

// A cell's text is aligned in the room that its borders leave, the bottom one as the top one: text at the bottom ends
// where the other cells' text ends, above the border.
TEST(Tables, AlignTextBetweenTheirBorders) {
    const std::string borders = "<tblBorders><top val='single' sz='24'/><bottom val='single' sz='48'/></tblBorders>";
    const Paged paged(table(
        {30, 30, 30, 30},
        row(text("a") + text("b", "<vAlign val='center'/>") + text("c", "<vAlign val='bottom'/>") + cell(lines(2))),
        borders));
    EXPECT_EQ(paged.places(ERoleConteneur::Cellule), "0,0 30x52; 30,0 30x52; 60,0 30x52; 90,0 30x52");
    EXPECT_EQ(paged.shown(), "a@0,20 b@30,30 c@60,40 l0@90,20 l1@90,40");
}

// A merged cell keeps its right line beside the cells of each row that it spans, and that line takes room from them:
// their text starts past it.
TEST(Tables, StartTheTextPastTheLineOfAMergedNeighbour) {
    const std::string right = "<tcBorders><right val='single' sz='48'/></tcBorders>";
    const Paged paged(table({30, 40},
                            row(cell(para("{a}"), "<vMerge val='restart'/>" + right) + text("b")) +
                                row(cell("<p/>", "<vMerge/>") + text("c")),
                            "<tblLayout type='fixed'/>"));
    EXPECT_EQ(paged.places(ERoleConteneur::Cellule), "0,0 30x40; 30,0 40x20; 30,20 40x20");
    EXPECT_EQ(paged.shown(), "a@0,16 b@38,16 c@38,36");
}

// A paragraph's side borders stand their width and distance outside its text, in the cell's margin; a cell without
// the room for them keeps them within its edges, off its neighbour.
TEST(Tables, KeepAParagraphFrameInsideItsCell) {
    const std::string sides = R"(<pBdr><left val="single" sz="6" space="3"/><right val="single" sz="6" space="3"/>)"
                              R"(</pBdr>)";
    const std::string margins = "<tcMar><left w='150' type='dxa'/><right w='150' type='dxa'/></tcMar>";
    const struct {
        const char* what;
        std::string cellProperties, frame;
    } cases[] = {
        {"without margins", "", "0,0 60x20"},
        {"with margins", margins, "5,0 50x20"},
    };
    for (const auto& c : cases) {
        const Paged paged(
            table({60, 60}, row(cell(para("{a}", sides), c.cellProperties) + text("b")), "<tblLayout type='fixed'/>"));
        EXPECT_EQ(paged.places(EGenreBoite::Bordure), c.frame) << c.what;
    }
}

TEST(Tables, LightenTheAutomaticTextOfADarkCell) {
    const auto colours = [](const Paged& paged) {
        std::vector<CCouleur> all;
        for (CBoite* box : paged.boxes(EGenreBoite::Paragraphe)) {
            const auto* run = pclGetBoiteParagraphe(box);
            if (run->segments.front().genre == EGenreSegment::Texte) all.push_back(run->couleurTexte);
        }
        return all;
    };
    const std::string dark = "<shd val='clear' fill='000080'/>";
    const Paged paged(
        table({30, 30, 30, 30}, row(text("a", dark) + text("b", "<shd val='nil' fill='000080'/>") +
                                    cell(para("<r><rPr><shd val='clear' fill='FFFF00'/></rPr><t>c</t></r>"), dark) +
                                    text("d", "<shd val='clear' fill='FFFF00'/>"))));
    EXPECT_EQ(colours(paged), (std::vector{kCouleurBlanche, kCouleurNoire, kCouleurNoire, kCouleurNoire}));
    // A solid pattern covers the cell's fill.
    const Paged solid(table({30, 30}, row(text("a", "<shd val='solid' color='000080' fill='FFFFFF'/>") +
                                          text("b", "<shd val='solid' color='FFFFFF' fill='000080'/>"))));
    EXPECT_EQ(colours(solid), (std::vector{kCouleurBlanche, kCouleurNoire}));

    // The cells of a nested table that paint no fill, as an automatic one is not painted, show the dark cell that holds
    // them; a light one hides it.
    const Paged nested(
        table({100}, row(cell(table({30, 30, 30}, row(text("e") + text("f", "<shd val='clear' fill='FFFF00'/>") +
                                                      text("g", "<shd val='clear' fill='auto'/>"))) +
                                  para("{h}"),
                              dark))));
    EXPECT_EQ(colours(nested), (std::vector{kCouleurBlanche, kCouleurNoire, kCouleurBlanche, kCouleurBlanche}));
}

// A table's own fill lies under each of its cells: it shows where a cell paints none of its own, and its automatic text
// is lightened there as on a dark cell.
TEST(Tables, LayTheirOwnFillUnderTheirCells) {
    const Paged paged(table(
        {30, 30, 30},
        row(text("a") + text("b", "<shd val='clear' fill='FFFF00'/>") + text("c", "<shd val='clear' fill='auto'/>")),
        "<shd val='clear' fill='000080'/>"));
    std::string fills;
    for (CBoite* box : paged.boxes(EGenreBoite::Bordure)) {
        const CCouleur fill = static_cast<CBoiteBordure*>(box)->trame.fond;
        char place[32];
        std::snprintf(place, sizeof place, "%06X@%.0f ", static_cast<unsigned>(fill), box->rectangle.x);
        if (bVraieCouleur(fill)) fills += place;
    }
    // A colour is held blue first.
    EXPECT_EQ(fills, "800000@0 800000@30 00FFFF@30 800000@60 ");
    std::vector<CCouleur> colours;
    for (CBoite* box : paged.boxes(EGenreBoite::Paragraphe))
        colours.push_back(pclGetBoiteParagraphe(box)->couleurTexte);
    EXPECT_EQ(colours, (std::vector{kCouleurBlanche, kCouleurNoire, kCouleurBlanche}));
}

TEST(Tables, DrawASharedEdgeOnce) {
    const auto border = [](const std::string& side, int colour) {
        return "<" + side + " val='single' sz='6' color='" + std::to_string(colour) + "00000'/>";
    };
    const std::string borders = "<tblBorders>" + border("top", 1) + border("left", 2) + border("bottom", 3) +
                                border("right", 4) + border("insideH", 5) + border("insideV", 6) + "</tblBorders>";
    const std::string cells = row(text("a") + text("b"));
    const Paged paged(lines(3) + table({30, 30}, cells + cells + cells, borders));
    const auto sides = [](const Paged& paged, size_t page) {
        std::string all;
        for (CBoite* box : paged.boxes(EGenreBoite::Bordure, page)) {
            const auto& frame = *static_cast<CBoiteBordure*>(box);
            const STTraitsBordure& t = frame.traits;
            for (const STTraitBordure& side :
                 {frame.bContinueGroupe ? STTraitBordure{} : t.haut, t.gauche, t.bas, t.droite}) {
                all += side.bVisible() ? char('0' + nRouge(side.couleur) / 16) : '-';
            }
            all += ' ';
        }
        return all;
    };
    EXPECT_EQ(sides(paged, 0), "125- 1654 -25- -654 ");
    EXPECT_EQ(sides(paged, 1), "523- 5634 ");

    // The cell merged down draws its left edge the whole way: the cell beside what it covers draws no right one.
    const std::string merged =
        row(text("a") + cell(lines(2), "<vMerge val='restart'/>")) + row(text("b") + cell("<p/>", "<vMerge/>"));
    EXPECT_EQ(sides(Paged(table({30, 30}, merged, borders)), 0), "125- 1634 -23- ");

    // Under the header shown again, the row that goes on meets the header's bottom line as the first row under the
    // header does: it draws its own top where the header has no bottom, and else leaves the edge to the header.
    // So do rows with top lines of their own and no bottom ones, which draw no line under the header's.
    const std::string ownTops = "<tcBorders>" + border("top", 8) + "<bottom val='nil'/></tcBorders>";
    const struct {
        std::string bottom, rowBorders, header;
    } headers[] = {
        {"<bottom val='nil'/>", "", "12-4 5254 "},
        {border("bottom", 7), "", "1274 -254 "},
        {border("bottom", 7), ownTops, "1274 -2-4 "},
    };
    for (const auto& h : headers) {
        const std::string header = row(cell(para("{h}"), "<tcBorders>" + h.bottom + "</tcBorders>"), kHeader);
        std::string body;
        for (int i = 0; i < 6; ++i) body += row(text("r" + std::to_string(i), h.rowBorders));
        const Paged repeated(table({30}, header + body, borders));
        ASSERT_EQ(repeated.words(), "h/r0/r1/r2|h/r3/r4/r5");
        for (size_t page = 0; page < 2; ++page) EXPECT_EQ(sides(repeated, page).substr(0, 10), h.header) << page;
    }
}

TEST(Tables, BreakBetweenRows) {
    const std::string header = row(text("h"), kHeader), tall = row(cell(lines(6)));
    const struct {
        const char* what;
        std::string body, words;
    } cases[] = {
        {"plain", lines(3) + table({30}, rows(4)) + para("{z}"), "l0/l1/l2/r0/r1|r2/r3/z"},
        {"a header", table({30}, header + rows(9)), "h/r0/r1/r2/r3|h/r4/r5/r6/r7|h/r8"},
        {"the header moves, and is not doubled", lines(5) + table({30}, header + rows(1)), "l0/l1/l2/l3/l4|h/r0"},
        {"the header that fits alone moves with its first row", lines(4) + table({30}, header + rows(2)),
         "l0/l1/l2/l3|h/r0/r1"},
        {"rows taller than the page", table({30}, header + tall + tall), "h/l0/l1/l2/l3/l4/l5|h/l0/l1/l2/l3/l4/l5"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).words(), c.words) << c.what;

    // A merged cell of the header reaches below its row, and the rows after a repeated header start below it too.
    const std::string merged = row(cell(lines(3), "<vMerge val='restart'/>"), kHeader) + row(cell("<p/>", "<vMerge/>"));
    const Paged paged(table({30}, merged + rows(4)));
    EXPECT_EQ(paged.shown(0), "l0@0,16 l1@0,36 l2@0,56 r0@0,76 r1@0,96");
    EXPECT_EQ(paged.shown(1), "l0@0,16 l1@0,36 l2@0,56 r2@0,76 r3@0,96");
}

/// What painting a page draws above `bottom` (from the top of the usual body), a call a line: its kind, its place, and
/// its text.
std::string paintedAbove(const Paged& paged, size_t page, double bottom) {
    const auto painter = Cree<RecordingPainter>();
    CVisiteurDessinPeintre context(painter);
    CCommandeDessin command(context);
    paged.pages.at(page).boite->vnAccepte(command, EModeParcours::Dessin);
    std::string all;
    for (const PaintCall& call : painter->calls) {
        if (call.what == "save" || call.what == "restore" || call.what == "clip" || call.what == "transform") continue;
        const CRectF place = call.boxOnDevice();
        const CRectF inBody{place.x - 40, place.y - 40, place.largeur, place.hauteur};
        if (inBody.y < bottom) all += call.what + " " + rounded(inBody) + " " + sVersUTF8(call.text) + "\n";
    }
    return all;
}

// The header shown again on each page shows all that the first shows: its list label, the same and not the next, and
// its picture, at the same places; the rows below it start where they do on the first page.
TEST(Tables, RepeatTheirHeaderWithItsPicturesAndLabels) {
    const std::string listed = "<numPr><numId val='1'/></numPr>";
    const std::string header = row(cell(para("{h}", listed) + para(drawing({20, 30})), kFree), kHeader);
    std::string body;
    for (int i = 0; i < 5; ++i) body += row(cell(para("{r" + std::to_string(i) + "}", listed), kFree));
    Paged paged(table({60}, header + body));
    ASSERT_EQ(paged.pages.size(), 3u);
    EXPECT_EQ(paged.shown(0), "1.@0,16 h@40,16 2.@0,70 r0@40,70 3.@0,90 r1@40,90");
    EXPECT_EQ(paged.shown(1), "1.@0,16 h@40,16 4.@0,70 r2@40,70 5.@0,90 r3@40,90");
    EXPECT_EQ(paged.shown(2), "1.@0,16 h@40,16 6.@0,70 r4@40,70");
    // So does the layout of a later page alone, which lays the table out again from its start.
    const auto alone = paged.paginator().MetEnPage(paged.pages[1].suite.value());
    ASSERT_TRUE(alone);
    EXPECT_EQ(Paged::shown(*alone), paged.shown(2));

    // All that the header paints, its picture's placeholder among it, is painted again at the same places.
    const std::string first = paintedAbove(paged, 0, 50);
    EXPECT_THAT(first, testing::HasSubstr("line 0,20 20x30"));
    for (size_t page = 1; page < 3; ++page) {
        EXPECT_EQ(paintedAbove(paged, page, 50), first) << page;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante, page), "0,20 20x30") << page;
    }
}

// Rows and cells that content controls hold are the table's own, at any depth, and break between pages as the others.
TEST(Tables, TakeTheRowsAndCellsOfTheirContentControls) {
    const auto control = [](const std::string& content) {
        return "<sdt><sdtPr/><sdtContent>" + content + "</sdtContent></sdt>";
    };
    const Paged paged(lines(3) +
                      table({30, 30}, row(text("a") + control(text("b"))) +
                                          control(row(text("c")) + control(row(text("d")))) + row(text("e"))) +
                      para("{z}"));
    EXPECT_EQ(paged.words(), "l0/l1/l2/a b/c|d/e/z");
    EXPECT_EQ(paged.shown(0), "l0@0,16 l1@0,36 l2@0,56 a@0,76 b@30,76 c@0,96");
    EXPECT_EQ(paged.shown(1), "d@0,16 e@0,36 z@0,56");
}

// So are those of custom XML, which may also hold whole blocks.
TEST(Tables, TakeTheRowsAndCellsOfCustomXml) {
    const auto custom = [](const std::string& content) {
        return "<customXml><customXmlPr/>" + content + "</customXml>";
    };
    const Paged paged(
        custom(para("{y}") + table({30, 30}, row(text("a") + custom(text("b"))) + custom(row(text("c"))))) +
        para("{z}"));
    EXPECT_EQ(paged.words(), "y/a b/c/z");
}

TEST(Tables, CountListsOnceInTwoPasses) {
    const std::string item = para("", "<numPr><numId val='1'/></numPr>");
    EXPECT_EQ(Paged(item + table({30}, row(cell(item + item, kFree))) + item).words(), "1./2./3./4.");
}

TEST(Tables, NestAtABoundedCost) {
    std::string nested = para("{a}");
    for (int depth = 0; depth < 24; ++depth) nested = table({30}, row(cell(nested, kFree)));
    int lines = 0;
    const Paged paged(nested, nullptr, {.bDoitInterrompre = [&] { return ++lines > 100; }});
    EXPECT_EQ(paged.words(), "a");
}

TEST(Tables, StayEmptyBeyondTheNestingLimit) {
    const auto nested = [](uint32_t depth) {
        std::string blocks = para("{a}");
        while (depth-- > 0) blocks = table({30}, row(cell(blocks)));
        return Paged(blocks + para("{b}")).words();
    };
    EXPECT_EQ(nested(CContexteFlux::kImbricationMax), "a/b");
    EXPECT_EQ(nested(CContexteFlux::kImbricationMax + 1), "b");
}

TEST(ColumnFitting, SharesTheRoom) {
    const STBesoinCellule given{.colonne = 0, .imposee = 100, .minimale = 10};
    const STBesoinCellule free{.colonne = 1, .preferee = 80, .minimale = 30};
    const STBesoinCellule other{.colonne = 0, .preferee = 20, .minimale = 10};
    const STBesoinCellule across{.ligne = 1, .nColonnes = 2, .preferee = 200, .minimale = 10};
    // Over a column that gives nothing yet, here a free one's maximum and a given one's preference, a merged cell
    // spreads nothing.
    const STBesoinCellule acrossGiven{.ligne = 1, .nColonnes = 2, .imposee = 300, .preferee = 200, .minimale = 10};
    // Only the row of the first merged cell widens the columns.
    const STBesoinCellule left{.colonne = 0, .preferee = 20}, right{.colonne = 1, .preferee = 20};
    const STBesoinCellule acrossLater{.ligne = 2, .nColonnes = 2, .preferee = 400};
    // Where a cell above is merged down, the column needs at least its width in the grid.
    const STBesoinCellule under{.ligne = 1, .bCouverte = true};
    const STBesoinCellule beside{.ligne = 1, .colonne = 1, .preferee = 20, .minimale = 10};
    const struct {
        std::vector<STBesoinCellule> cells;
        double room;
        std::vector<double> widths;
        std::vector<double> grid = {};
    } cases[] = {
        {{given, free}, 500, {100, 80}},
        {{given, free}, 160, {100, 60}},
        {{given, free}, 100, {70, 30}},
        {{given, free}, 20, {5, 15}},
        {{other, free, across}, 500, {40, 160}},
        {{{}}, 0, {0}},
        {{given, free, acrossGiven}, 500, {100, 80}},
        {{left, right, across, acrossLater}, 1000, {100, 100}},
        {{other, free, under, beside}, 500, {50, 80}, {50, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(AjusteLargeursColonnes(c.cells, c.room, c.grid), c.widths) << c.room;
}

// The free columns share what the fixed ones leave in proportion to what they preferred before a merged cell widened
// them, so that they may take more than the room left, and the fixed column then gives way too.
TEST(ColumnFitting, SharesInProportionToWhatColumnsPreferredBeforeAMerge) {
    const std::vector<STBesoinCellule> cells{
        {.colonne = 0, .imposee = 100, .preferee = 50, .minimale = 10},
        {.colonne = 1, .preferee = 20, .minimale = 5},
        {.colonne = 2, .preferee = 20, .minimale = 5},
        {.ligne = 1, .colonne = 1, .nColonnes = 2, .preferee = 200, .minimale = 10},
    };
    const std::vector<double> widths = AjusteLargeursColonnes(cells, 200, {});
    ASSERT_EQ(widths.size(), 3u);
    // Each column has its least width and a share of the rest by how far its greatest lies beyond it: 90, 70 and 70.
    EXPECT_NEAR(widths[0], 10 + 90 * 180.0 / 230, 1e-9);
    EXPECT_NEAR(widths[1], 5 + 70 * 180.0 / 230, 1e-9);
    EXPECT_NEAR(widths[2], widths[1], 1e-9);
}

}  // namespace
}  // namespace zo::test
