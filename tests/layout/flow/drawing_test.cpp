// tests/layout/flow/drawing_test.cpp: pictures, text boxes and groups among the text.
#include "document/layout/boxes/shape_box.h"
#include "document/layout/drawing/draw_command.h"
#include "graphics/painting/painting_visitor.h"
#include "tests/layout/flow/paged.h"
#include "tests/layout/flow/tables.h"

namespace zo::test {
namespace {

std::string textBox(std::string_view content, std::string_view bodyProperties = "<wps:bodyPr/>") {
    return "<wps:wsp><wps:spPr/><wps:txbx><txbxContent>" + std::string(content) + "</txbxContent></wps:txbx>" +
           std::string(bodyProperties) + "</wps:wsp>";
}

TEST(InlinePictures, StandOnTheBaselineAndMoveLikeAWord) {
    const Paged paged(para("{a}" + drawing({50, 30}) + "{b}" + drawing({150, 20})) + para(drawing({10, 60})));
    EXPECT_EQ(paged.shown(), "a@0,30 b@60,30");
    EXPECT_EQ(paged.places(EGenreBoite::Flottante), "10,0 50x30; 0,34 150x20");
    EXPECT_EQ(paged.places(EGenreBoite::Flottante, 1), "0,0 10x60");
    EXPECT_EQ(Paged(lines(1) + para(drawing({10, 500}))).pages.size(), 1u) << "no page could hold it";
    EXPECT_EQ(Paged(para(drawing({10, 60})) + lines(1)).shown(), "l0@0,80");
    EXPECT_EQ(Paged(para(drawing({10, 60}), R"(<spacing line="300" lineRule="atLeast"/>)") + lines(1)).shown(),
              "l0@0,80");
}

// A line wider than its room is not moved out past its start, and so past the page's left edge.
TEST(InlinePictures, WiderThanTheColumnStayAtTheStartWhateverTheAlignment) {
    const struct {
        const char* alignment;
        std::string expected;
    } cases[] = {
        {"right", "0,6 300x10"},
        {"center", "0,6 300x10"},
        {"both", "0,6 300x10"},
    };
    for (const auto& c : cases) {
        const std::string properties = std::string("<jc val='") + c.alignment + "'/>";
        EXPECT_EQ(Paged(para(drawing({300, 10}), properties)).places(EGenreBoite::Flottante), c.expected)
            << c.alignment;
    }
    EXPECT_EQ(Paged(para(drawing({150, 10}), "<jc val='right'/>")).places(EGenreBoite::Flottante), "55,6 150x10")
        << "one that fits";
}

TEST(InlinePictures, OfVmlAreShownRatherThanTheirShape) {
    const auto boxes = [](const std::string& content) {
        const Paged paged(para("<r><pict><v:shape style='width:30pt;height:15pt'>" + content + "</v:shape></pict></r>"),
                          [](Docx& docx) { docx.relate("word/document.xml", "image", "a.png", "rId9", true); });
        return paged.places(EGenreBoite::Flottante) + " | " + paged.places(ERoleConteneur::ZoneTexte);
    };
    EXPECT_EQ(boxes("<v:imagedata r:id='rId9'/>"), "0,0 40x20 | ");
    EXPECT_EQ(boxes(""), "0,0 40x20 | 0,0 40x20");
}

TEST(AnchoredPictures, MakeTheTextFlowAround) {
    const std::string text = "{aaaaaa bbbbbb cccccc}";
    const struct {
        CRectF place;
        const char *wrap, *shown;
    } cases[] = {
        {{0, 0, 100, 30}, "Square", "aaaaaa@100,16 bbbbbb@100,36 cccccc@0,56"},
        {{80, 0, 40, 10}, "Square", "aaaaaa@0,16 bbbbbb@120,16 cccccc@0,36"},
        {{100, 0, 110, 30}, "Square", "aaaaaa@0,16 bbbbbb@0,36 cccccc@0,56"},
        {{0, 0, 180, 30}, "Square", "aaaaaa@0,46 bbbbbb@70,46 cccccc@140,46"},
        {{50, 0, 10, 30}, "TopAndBottom", "aaaaaa@0,46 bbbbbb@70,46 cccccc@140,46"},
        {{0, 0, 100, 30}, "None", "aaaaaa@0,16 bbbbbb@70,16 cccccc@140,16"},
    };
    for (const auto& c : cases) {
        const Paged paged(
            para(drawing({c.place.largeur, c.place.hauteur}, anchorAt({c.place.x, c.place.y}, c.wrap)) + text));
        EXPECT_EQ(paged.shown(), c.shown) << rounded(c.place);
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), rounded(c.place));
    }
}

// A band across the page keeps the text as far above and below it as the drawing asks.
TEST(AnchoredPictures, KeepTheirDistancesAboveAndBelowABand) {
    const auto distant = [](CPointF offset, std::string_view distances) {
        return "<r><drawing><wp:anchor " + std::string(distances) + "><wp:extent cx='476250' cy='285750'/>" +
               anchorAt(offset, "TopAndBottom") +
               "<a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic></wp:anchor></drawing></r>";
    };
    const struct {
        const char* what;
        std::string body, shown;
    } cases[] = {
        {"below", para(distant({0, 0}, "distB='190500'") + "{aaaaaa bbbbbb}"), "aaaaaa@0,66 bbbbbb@70,66"},
        {"above", para(distant({0, 30}, "distT='190500'") + "{aaaaaa bbbbbb}"), "aaaaaa@0,76 bbbbbb@70,76"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.shown) << c.what;
}

// The room that a drawing takes reaches past each side by its effect extent and its distance from the text; behind the
// text it takes none. A band across the page reaches its left edge, which text indented into the margin meets too.
TEST(AnchoredPictures, TakeTheirExtentsAndDistancesAsRoom) {
    const auto anchored = [](std::string_view attributes, std::string_view extent, std::string_view wrap) {
        return "<r><drawing><wp:anchor " + std::string(attributes) + "><wp:extent cx='952500' cy='285750'/>" +
               std::string(extent) + anchorAt({0, 0}, wrap) +
               "<a:graphic><a:graphicData><pic:pic/></a:graphicData></a:graphic></wp:anchor></drawing></r>";
    };
    const struct {
        const char* what;
        std::string body, shown;
    } cases[] = {
        {"extent and distance",
         para(anchored("distR='190500'", "<wp:effectExtent l='0' t='0' r='95250' b='0'/>", "Square") +
              "{aaaaaa bbbbbb}"),
         "aaaaaa@130,16 bbbbbb@130,36"},
        {"behind the text", para(anchored("behindDoc='1'", "", "None") + "{aaaaaa bbbbbb}"),
         "aaaaaa@0,16 bbbbbb@70,16"},
        {"in front of the text", para(anchored("behindDoc='0'", "", "None") + "{aaaaaa bbbbbb}"),
         "aaaaaa@0,16 bbbbbb@70,16"},
        {"band, text in the margin", para(anchored("", "", "TopAndBottom") + "{a}", "<ind left='-450'/>"), "a@-30,46"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.shown) << c.what;
}

// The lines of its paragraph that come before its anchor flow around it as those after do, unless its place follows
// the pen; text behind or in front of it stays where it was.
TEST(AnchoredPictures, MakeTheTextBeforeTheirAnchorFlowAroundToo) {
    const std::string square = anchorAt({0, 0}, "Square");
    const auto byCharacter =
        "<wp:positionH relativeFrom='character'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
        "<wp:wrapSquare/>";
    const struct {
        const char* what;
        std::string body, shown, place;
    } cases[] = {
        {"at the end", para("{aaaaaa bbbbbb cccccc}" + drawing({100, 30}, square)),
         "aaaaaa@100,16 bbbbbb@100,36 cccccc@0,56", "0,0 100x30"},
        {"in the middle", para("{aaaaaa bbbbbb }" + drawing({100, 30}, square) + "{cccccc}"),
         "aaaaaa@100,16 bbbbbb@100,36 cccccc@0,56", "0,0 100x30"},
        {"top and bottom", para("{aaaaaa}" + drawing({10, 30}, anchorAt({50, 0}, "TopAndBottom")) + "{ bbbbbb}"),
         "aaaaaa@0,46 bbbbbb@70,46", "50,0 10x30"},
        {"from its paragraph",
         lines(1) + para("{aaaaaa bbbbbb}" + drawing({100, 30}, anchorAt({0, 0}, "Square", "paragraph"))),
         "l0@0,16 aaaaaa@100,36 bbbbbb@100,56", "0,20 100x30"},
        {"in front of the text", para("{aaaaaa}" + drawing({100, 30}, anchorAt({0, 0}, "None"))), "aaaaaa@0,16",
         "0,0 100x30"},
        {"by the character", para("{aaaaaa }" + drawing({30, 30}, byCharacter) + "{bb cc}"),
         "aaaaaa@0,16 bb@100,16 cc@130,16", "70,0 30x30"},
        {"a text box as high as its text",
         para("{aaaaaa bbbbbb cccccc}" +
              drawing({100, 80}, square, textBox(para("{x}"), "<wps:bodyPr><a:spAutoFit/></wps:bodyPr>"))),
         "aaaaaa@100,16 bbbbbb@100,36 cccccc@0,56 x@10,21", "0,0 100x30"},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body);
        EXPECT_EQ(paged.shown(), c.shown) << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), c.place) << c.what;
    }
}

// The first line of a paragraph stands below its space before: an object that only that space reaches leaves it where
// it is, and one that it meets there sends it aside.
TEST(AnchoredPictures, MoveTheFirstLineOnlyWhereItStandsBelowItsSpaceBefore) {
    const std::string before = R"(<spacing before="300"/>)";
    const struct {
        const char* what;
        CPointF at;
        const char* wrap;
        std::string properties, shown;
    } cases[] = {
        {"beside the space", {0, 25}, "Square", before, "a@0,16 b@0,56"},
        {"across the space", {0, 25}, "TopAndBottom", before, "a@0,16 b@0,56"},
        {"beside the line", {0, 45}, "Square", before, "a@0,16 b@50,56"},
        {"beside the line, without space", {0, 25}, "Square", "", "a@0,16 b@50,36"},
    };
    for (const auto& c : cases) {
        const Paged paged(para("{a}" + drawing({50, 10}, anchorAt(c.at, c.wrap))) + para("{b}", c.properties));
        EXPECT_EQ(paged.shown(), c.shown) << c.what;
    }
}

// A first line sent below an object, one across the column or one that leaves too little room beside it, starts where a
// first line starts, its first-line indent included; the next lines start at the left indent.
TEST(AnchoredPictures, SendTheFirstLineBelowThemWithItsIndent) {
    const std::string across = drawing({10, 30}, anchorAt({50, 0}, "TopAndBottom"));
    const std::string text = "{aaaaaa bbbbbb cccccc}";
    const struct {
        const char* what;
        std::string body, shown;
    } cases[] = {
        {"indented", para(across + text, R"(<ind firstLine="300"/>)"), "aaaaaa@20,46 bbbbbb@90,46 cccccc@0,66"},
        {"hanging", para(across + text, R"(<ind left="600" hanging="300"/>)"),
         "aaaaaa@20,46 bbbbbb@90,46 cccccc@40,66"},
        // The room beside it is too narrow for the first word, which goes below it.
        {"beside too little room",
         para(drawing({150, 30}, anchorAt({0, 0}, "Square")) + text, R"(<ind firstLine="300"/>)"),
         "aaaaaa@20,46 bbbbbb@90,46 cccccc@0,66"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.shown) << c.what;
}

// Each takes its own room, also where another stands at the same point, before its anchor or after it.
TEST(AnchoredPictures, AtTheSamePointEachTakeTheirRoom) {
    const std::string small = drawing({100, 30}, anchorAt({0, 0}, "Square"));
    const std::string tall = drawing({50, 60}, anchorAt({0, 0}, "Square"));
    const std::string shown = "aaaaaa@100,16 bbbbbb@100,36 cccccc@50,56 dddddd@120,56";
    EXPECT_EQ(Paged(para("{aaaaaa bbbbbb cccccc dddddd}" + small + tall)).shown(), shown);
    EXPECT_EQ(Paged(para(small + tall + "{aaaaaa bbbbbb cccccc dddddd}")).shown(), shown);
}

// Room that would push the first line of the paragraph past the page's foot is not taken before the anchor: every
// page that the paragraph ran over would take it again and hold a single line below the body.
TEST(AnchoredPictures, TakeNoRoomBeforeTheirAnchorThatLeavesTheFirstLineNone) {
    const std::string text = "{aaaaaa bbbbbb cccccc dddddd eeeeee ffffff gggggg}";
    const std::string shown =
        "aaaaaa@0,16 bbbbbb@70,16 cccccc@140,16 dddddd@0,36 eeeeee@70,36 ffffff@140,36 gggggg@0,56";
    const struct {
        const char* what;
        std::string body, place;
    } cases[] = {
        {"top and bottom", para(text + drawing({50, 120}, anchorAt({0, 0}, "TopAndBottom"))), "0,0 50x120"},
        {"as wide as the column", para(text + drawing({205, 90}, anchorAt({0, 0}, "Square", "paragraph"))),
         "0,0 205x90"},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body);
        EXPECT_EQ(paged.pages.size(), 1u) << c.what;
        EXPECT_EQ(paged.shown(), shown) << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), c.place) << c.what;
    }
    // Nor does the frame of the paragraph move below the room that was given back: it stays around the lines.
    const std::string framed = R"(<pBdr><top val="single" sz="6" space="3"/></pBdr><spacing before="150"/>)";
    const Paged paged(para("{aaaaaa}" + drawing({50, 120}, anchorAt({0, 0}, "TopAndBottom")), framed));
    EXPECT_EQ(paged.shown(), "aaaaaa@0,31");
    EXPECT_EQ(paged.places(EGenreBoite::Bordure), "0,10 205x25");
}

// A page keeps what starts it, however low; but text that objects anchored ahead of it push past the foot would never
// show there, and goes on at the top of the next page, which they leave free.
TEST(AnchoredPictures, LeaveTheTextThatTheyPushPastTheFootToTheNextPage) {
    const std::string text = "{aaaaaa bbbbbb}";
    const struct {
        const char* what;
        CSizeF size;
        const char* wrap;
    } cases[] = {
        {"top and bottom, taller than the body", {50, 200}, "TopAndBottom"},
        {"square, across the column", {205, 200}, "Square"},
        {"top and bottom, leaving less than a line", {50, 90}, "TopAndBottom"},
    };
    for (const auto& c : cases) {
        const Paged paged(para(drawing(c.size, anchorAt({0, 0}, c.wrap)) + text));
        ASSERT_EQ(paged.pages.size(), 2u) << c.what;
        EXPECT_EQ(paged.shown(0), "") << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante, 0), rounded({0, 0, c.size.largeur, c.size.hauteur})) << c.what;
        EXPECT_EQ(paged.shown(1), "aaaaaa@0,16 bbbbbb@70,16") << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante, 1), "") << c.what;
    }
    const Paged columns(para(drawing({50, 200}, anchorAt({0, 0}, "TopAndBottom")) + text) +
                        section(R"(<cols num="2" space="375"/>)"));
    ASSERT_EQ(columns.pages.size(), 2u) << "the band spans both columns";
    EXPECT_EQ(columns.shown(1), "aaaaaa@0,16 bbbbbb@0,36");
    // A paragraph of the object alone takes its mark along, where the caret shows and what is typed there too.
    const Paged alone(para(drawing({50, 200}, anchorAt({0, 0}, "TopAndBottom"))) + lines(1));
    ASSERT_EQ(alone.pages.size(), 2u);
    EXPECT_EQ(alone.shown(1), "l0@0,36");
}

/// As many words "aaaaaa" as that, on lines that start at the x given for each from the top, and hold three else.
std::string wordsFrom(int count, std::vector<int> starts = {}) {
    std::string shown;
    for (int line = 0, word = 0; word < count; ++line) {
        const int start = line < int(starts.size()) ? starts[line] : 0;
        for (int x = start; x + 60 <= 205 && word < count; x += 70, ++word) {
            shown +=
                (shown.empty() ? "" : " ") + ("aaaaaa@" + std::to_string(x)) + "," + std::to_string(16 + 20 * line);
        }
    }
    return shown;
}

std::string aaaaaa(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += "aaaaaa ";
    return text + "}";
}

// An object goes with its anchor, and the pages that its paragraph runs over before it take no room for it; unless
// without that room the page would reach the anchor, and so show the object over the text before it.
TEST(AnchoredPictures, TakeNoRoomOnThePagesBeforeTheirAnchors) {
    const std::string atTheTop = drawing({100, 30}, anchorAt({0, 0}, "Square"));
    const Paged far(para(aaaaaa(16) + atTheTop));
    ASSERT_EQ(far.pages.size(), 2u);
    EXPECT_EQ(far.shown(0), wordsFrom(15));
    EXPECT_EQ(far.places(EGenreBoite::Flottante, 0), "");
    EXPECT_EQ(far.shown(1), "aaaaaa@100,16");
    EXPECT_EQ(far.places(EGenreBoite::Flottante, 1), "0,0 100x30");

    const Paged near(para(aaaaaa(15) + atTheTop));
    ASSERT_EQ(near.pages.size(), 2u);
    EXPECT_EQ(near.shown(0), wordsFrom(11, {100, 100}));
    EXPECT_EQ(near.shown(1), wordsFrom(4, {100, 100}));
    EXPECT_EQ(near.places(EGenreBoite::Flottante, 1), "0,0 100x30");

    // One anchored on the first page keeps its room there; one anchored on the next takes none.
    const Paged both(para(atTheTop + aaaaaa(16) + drawing({100, 30}, anchorAt({105, 75}, "Square"))));
    ASSERT_EQ(both.pages.size(), 2u);
    EXPECT_EQ(both.shown(0), wordsFrom(11, {100, 100}));
    EXPECT_EQ(both.places(EGenreBoite::Flottante, 0), "0,0 100x30");
    EXPECT_EQ(both.shown(1), wordsFrom(5));
    EXPECT_EQ(both.places(EGenreBoite::Flottante, 1), "105,75 100x30");
}

// So do the columns before the anchor's, for an object placed from its column or its paragraph, which stands elsewhere
// in its anchor's column; one placed from the margin stands in the first column too. Where the first column would reach
// the anchor without that room, the object would stand over the text before it, and the room stays.
TEST(AnchoredPictures, TakeNoRoomInTheColumnsBeforeTheirAnchors) {
    // Two columns 90 wide, the second from 115: a line holds one word, a column five lines.
    const std::string fromColumn =
        "<wp:positionH relativeFrom='column'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV><wp:wrapSquare/>";
    const std::string fromColumnAtTheTop =
        "<wp:positionH relativeFrom='column'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionV><wp:wrapSquare/>";
    const struct {
        const char* what;
        std::string body, shown, place;
    } cases[] = {
        {"from its column", aaaaaa(7) + drawing({10, 10}, fromColumn),
         "aaaaaa@0,16 aaaaaa@0,36 aaaaaa@0,56 aaaaaa@0,76 aaaaaa@0,96 aaaaaa@125,16 aaaaaa@115,36 bb@115,56",
         "115,0 10x10"},
        {"from its column, at the top of the margin", aaaaaa(7) + drawing({10, 10}, fromColumnAtTheTop),
         "aaaaaa@0,16 aaaaaa@0,36 aaaaaa@0,56 aaaaaa@0,76 aaaaaa@0,96 aaaaaa@125,16 aaaaaa@115,36 bb@115,56",
         "115,0 10x10"},
        {"from the margin", aaaaaa(7) + drawing({10, 10}, anchorAt({0, 0}, "Square")),
         "aaaaaa@10,16 aaaaaa@0,36 aaaaaa@0,56 aaaaaa@0,76 aaaaaa@0,96 aaaaaa@115,16 aaaaaa@115,36 bb@115,56",
         "0,0 10x10"},
        {"reaching its anchor without it", aaaaaa(4) + drawing({90, 30}, fromColumn),
         "aaaaaa@0,46 aaaaaa@0,66 aaaaaa@0,86 aaaaaa@115,46 bb@115,66", "115,0 90x30"},
        {"reaching it on a line that goes on to the next", aaaaaa(5) + drawing({90, 30}, fromColumn),
         "aaaaaa@0,16 aaaaaa@0,36 aaaaaa@0,56 aaaaaa@0,76 aaaaaa@0,96 bb@115,46", "115,0 90x30"},
    };
    for (const auto& c : cases) {
        const Paged paged(para(c.body + "{bb}") + section(R"(<cols num="2" space="375"/>)"));
        EXPECT_EQ(paged.shown(), c.shown) << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), c.place) << c.what;
    }
}

// One placed by the line or the character that lands over the text before its anchor keeps that place, and that text
// flows around it as the text after it does: in the body, a cell, a text box or a header alike.
TEST(AnchoredPictures, PlacedByTheLineMakeTheTextBeforeThemFlowAround) {
    const auto byLine = [](const std::string& horizontal) {
        return "<wp:positionH relativeFrom='" + horizontal +
               "</wp:positionH><wp:positionV relativeFrom='line'><wp:posOffset>0</wp:posOffset></wp:positionV>"
               "<wp:wrapSquare/>";
    };
    const std::string fromMargin = drawing({30, 30}, byLine("margin'><wp:posOffset>0</wp:posOffset>"));
    const std::string leftOfIt = drawing({30, 30}, byLine("character'><wp:align>right</wp:align>"));
    const std::string text = para("{aaaaaa }" + fromMargin + "{bb cc}");
    const std::string overLineBefore = drawing(
        {30, 20},
        "<wp:positionH relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='line'><wp:posOffset>-190500</wp:posOffset></wp:positionV><wp:wrapSquare/>");
    // On the second line of a cell 205 wide; on the first of one that is wider while it is fitted to its text.
    const std::string at100 = drawing({30, 30}, byLine("margin'><wp:posOffset>952500</wp:posOffset>"));
    const std::string wraps = para("{aaaaaa bbbbbb cccccc dddddd }" + at100 + "{ee}");
    const struct {
        const char* what;
        std::string body, shown, place;
        Paged::Parts parts = nullptr;
    } cases[] = {
        {"from the margin", text, "aaaaaa@30,16 bb@100,16 cc@130,16", "0,0 30x30"},
        {"left of its character", para("{aaaaaa }" + leftOfIt + "{bb cc}"), "aaaaaa@70,16 bb@140,16 cc@170,16",
         "40,0 30x30"},
        {"on the second line", para("{aaaaaa bbbbbb cccccc dd }" + fromMargin + "{ee}"),
         "aaaaaa@0,16 bbbbbb@70,16 cccccc@140,16 dd@30,36 ee@60,36", "0,20 30x30"},
        {"over the line before it", para("{aaaaaa bbbbbb cccccc dd }" + overLineBefore + "{ee}"),
         "aaaaaa@30,16 bbbbbb@100,16 cccccc@0,36 dd@70,36 ee@100,36", "0,0 30x20"},
        {"with another before it", para(drawing({100, 30}, anchorAt({100, 0}, "Square")) + "{aaaaaa }" + fromMargin),
         "aaaaaa@30,16", "100,0 100x30; 0,0 30x30"},
        {"in a cell", table({200}, row(cell(text))), "aaaaaa@30,16 bb@100,16 cc@130,16", "0,0 30x30"},
        {"in a cell fitted to its text",
         table({70}, row(cell(wraps, "<tcW w='0' type='auto'/>")), "<tblLayout type='autofit'/>"),
         "aaaaaa@0,16 bbbbbb@70,16 cccccc@140,16 dddddd@0,36 ee@70,36", "100,20 30x30"},
        {"in a text box", para(drawing({200, 80}, anchorAt({0, 0}, "None"), textBox(text))),
         "aaaaaa@40,21 bb@110,21 cc@140,21", "0,0 200x80; 10,5 30x30"},
        {"in a header", lines(1) + section(R"(<headerReference type="default" r:id="part"/>)"),
         "aaaaaa@30,-14 bb@100,-14 cc@130,-14 l0@0,16", "",
         [&](Docx& file) { file.with(ETypeElement::PartieHeader, fromShort(text), "part"); }},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body, c.parts);
        EXPECT_EQ(paged.shown(), c.shown) << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), c.place) << c.what;
    }
    const Paged next(para(aaaaaa(16) + fromMargin + "{bb}"));
    ASSERT_EQ(next.pages.size(), 2u) << "on the next page of its paragraph";
    EXPECT_EQ(next.shown(0), wordsFrom(15));
    EXPECT_EQ(next.shown(1), "aaaaaa@30,16 bb@100,16");
    EXPECT_EQ(next.places(EGenreBoite::Flottante, 1), "0,0 30x30");

    // A header, a text box or a cell learns it within the walk: a page whose first walk stands, as its anchor comes
    // into a column that took no room for an object the second time, still shows their text around their objects. So
    // does the body, which one more walk lays out with the places that the first learnt.
    const std::string fromColumn =
        "<wp:positionH relativeFrom='column'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV><wp:wrapSquare/>";
    const std::string inColumns = aaaaaa(4) + drawing({90, 30}, fromColumn) + "{bb}";
    const std::string columns = R"(<cols num="2" space="375"/>)";
    const std::string columnWords = "aaaaaa@0,46 aaaaaa@0,66 aaaaaa@0,86 aaaaaa@115,46 bb@115,66";
    const struct {
        const char* what;
        std::string body, shown;
        Paged::Parts parts = nullptr;
    } firstWalks[] = {
        {"in a header", para(inColumns) + section(R"(<headerReference type="default" r:id="part"/>)" + columns),
         "aaaaaa@30,-14 bb@100,-14 cc@130,-14 " + columnWords,
         [&](Docx& file) { file.with(ETypeElement::PartieHeader, fromShort(text), "part"); }},
        {"in a text box",
         para(drawing({200, 80}, anchorAt({0, 0}, "None"), textBox(text)) + inColumns) + section(columns),
         "aaaaaa@40,21 bb@110,21 cc@140,21 " + columnWords},
        {"in a cell", table({90}, row(cell(text))) + para(inColumns) + section(columns),
         "aaaaaa@30,16 bb@30,36 cc@60,36 aaaaaa@0,86 aaaaaa@115,46 aaaaaa@115,66 aaaaaa@115,86"},
        {"in the body", text + para(inColumns) + section(columns),
         "aaaaaa@0,46 bb@0,66 cc@30,66 aaaaaa@0,86 aaaaaa@115,46 aaaaaa@115,66 aaaaaa@115,86"},
    };
    for (const auto& c : firstWalks) EXPECT_EQ(Paged(c.body, c.parts).shown(), c.shown) << c.what;

    // The rows that a page break sends to the next page are laid out with what their page learnt.
    std::string rows;
    for (int i = 0; i < 7; ++i) rows += row(cell(para("{r" + std::to_string(i) + "}")));
    const Paged laterRow(table({200}, rows + row(cell(text))));
    ASSERT_EQ(laterRow.pages.size(), 2u) << "in a row on the next page";
    EXPECT_EQ(laterRow.shown(1), "r5@0,16 r6@0,36 aaaaaa@30,56 bb@100,56 cc@130,56");
    EXPECT_EQ(laterRow.places(EGenreBoite::Flottante, 1), "0,40 30x30");
}

TEST(AnchoredPictures, AreAlignedInTheirReference) {
    const struct {
        std::string fromH, alignH, fromV, alignV, place;
    } cases[] = {
        {"margin", "right", "margin", "bottom", "194,94 11x11"},
        {"page", "center", "page", "top", "97,-40 11x11"},
        {"rightMargin", "left", "bottomMargin", "top", "205,105 11x11"},
        {"insideMargin", "right", "topMargin", "bottom", "-11,-11 11x11"},
        {"character", "right", "line", "top", "9,20 11x11"},
        {"column", "left", "paragraph", "top", "0,20 11x11"},
        // What is aligned on the bottom of the page stands on its last row of pixels, as on the bottom margin's.
        {"page", "left", "page", "bottom", "-40,133 11x11"},
        {"leftMargin", "right", "bottomMargin", "bottom", "-11,133 11x11"},
        {"outsideMargin", "left", "insideMargin", "top", "205,-40 11x11"},
        // Inside and outside alignments leave the object where the pen is.
        {"margin", "inside", "margin", "outside", "20,20 11x11"},
    };
    const auto anchor = [](const auto& c) {
        return "<wp:positionH relativeFrom='" + c.fromH + "'><wp:align>" + c.alignH +
               "</wp:align></wp:positionH><wp:positionV relativeFrom='" + c.fromV + "'><wp:align>" + c.alignV +
               "</wp:align></wp:positionV><wp:wrapNone/>";
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paged(lines(1) + para("{ab}" + drawing({11, 11}, anchor(c)))).places(EGenreBoite::Flottante), c.place)
            << c.fromH;
    }
    // An offset from the character counts from the pen, and one from the line from its top.
    const std::string offsets =
        "<wp:positionH relativeFrom='character'><wp:posOffset>47625</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='line'><wp:posOffset>66675</wp:posOffset></wp:positionV><wp:wrapNone/>";
    EXPECT_EQ(Paged(lines(1) + para("{ab}" + drawing({11, 11}, offsets))).places(EGenreBoite::Flottante),
              "25,27 11x11");
    // From the paragraph, only the top and an offset count from its top: the other alignments leave the object on the
    // line of its anchor, here the second one.
    for (const char* alignV : {"top", "bottom", "center"}) {
        const std::string fromParagraph =
            "<wp:positionH relativeFrom='margin'><wp:align>left</wp:align></wp:positionH>"
            "<wp:positionV relativeFrom='paragraph'><wp:align>" +
            std::string(alignV) + "</wp:align></wp:positionV><wp:wrapNone/>";
        EXPECT_EQ(Paged(para("{ab}<r><br/></r>{cd}" + drawing({11, 11}, fromParagraph))).places(EGenreBoite::Flottante),
                  std::string_view(alignV) == "top" ? "0,0 11x11" : "0,20 11x11")
            << alignV;
    }
    // On the second page, an even one, the inside margin is the right one, or the bottom one; the outside margin the
    // left one, or the top one.
    const Paged even(lines(5) + para("{ab}" + drawing({11, 11}, anchor(cases[3]))));
    EXPECT_EQ(even.places(EGenreBoite::Flottante, 1), "234,-11 11x11");
    const Paged evenInside(lines(5) + para("{ab}" + drawing({11, 11}, anchor(cases[8]))));
    EXPECT_EQ(evenInside.places(EGenreBoite::Flottante, 1), "-40,105 11x11");
}

TEST(AnchoredPictures, InTheSecondColumnCountFromItsEdge) {
    // Two columns 90 wide, the second from 115 to 205.
    const struct {
        std::string position, place;
    } cases[] = {
        {"<wp:align>left</wp:align>", "115,0 10x10"},
        {"<wp:align>center</wp:align>", "155,0 10x10"},
        {"<wp:align>right</wp:align>", "195,0 10x10"},
        {"<wp:posOffset>" + std::to_string(10 * 9525) + "</wp:posOffset>", "125,0 10x10"},
    };
    for (const auto& c : cases) {
        const std::string anchor = "<wp:positionH relativeFrom='column'>" + c.position +
                                   "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0"
                                   "</wp:posOffset></wp:positionV><wp:wrapNone/>";
        const Paged paged(para("{a}") + para("<r><br type='column'/></r>" + drawing({10, 10}, anchor) + "{b}") +
                          section(R"(<cols num="2" space="375"/>)"));
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), c.place) << c.position;
    }
}

TEST(AnchoredPictures, FollowTheirLineToTheNextPage) {
    const Paged paged(lines(5) + para(drawing({50, 10}, anchorAt({0, 0}, "Square")) + "{a}"));
    EXPECT_EQ(paged.places(EGenreBoite::Flottante, 0), "");
    EXPECT_EQ(paged.shown(1), "a@50,16");
}

TEST(TextBoxes, ShowTheirText) {
    const auto box = [](std::string_view content, std::string_view properties) {
        return para(drawing({100, 80}, anchorAt({20, 10}, "None"), textBox(content, properties)));
    };
    EXPECT_EQ(Paged(box(para("{aaaaa bbb}"), "<wps:bodyPr/>")).shown(), "aaaaa@30,31 bbb@30,51");
    // A negative right indent takes the text no further than the box's edge.
    EXPECT_EQ(Paged(box(para("{aaaaa bbbbb}", R"(<ind right="-3000"/>)"), "<wps:bodyPr/>")).shown(),
              "aaaaa@30,31 bbbbb@30,51");
    EXPECT_EQ(Paged(box(para("{a}"), "<wps:bodyPr anchor='ctr'/>")).shown(), "a@30,56");
    EXPECT_EQ(Paged(box(para("{a}"), "<wps:bodyPr anchor='ctr'><a:spAutoFit/></wps:bodyPr>")).shown(), "a@30,31")
        << "a box as high as its text has no room to centre it in";
    EXPECT_EQ(Paged(box(lines(9), "<wps:bodyPr/>")).words(), "l0/l1/l2/l3/l4/l5/l6/l7/l8");
    EXPECT_EQ(Paged(box(lines(1), "<wps:bodyPr><a:spAutoFit/></wps:bodyPr>")).places(ERoleConteneur::ZoneTexte),
              "20,10 100x30");
}

// A box turned over shows its text readable. Turned over from side to side, the text is turned back; upside down, it is
// turned back from side to side too, and so stands turned half round, as it does in a box turned over both ways, which
// is a box turned half round.
TEST(TextBoxes, KeepTheirTextReadableWhenTurnedOver) {
    const struct {
        const char* flips;
        bool outerH, outerV, textH;
    } cases[] = {
        {"flipH='1'", true, false, true},
        {"flipV='1'", false, true, true},
        {"flipH='1' flipV='1'", true, true, false},
    };
    for (const auto& c : cases) {
        const std::string shape = std::string("<wps:wsp><wps:spPr><a:xfrm ") + c.flips +
                                  "/></wps:spPr><wps:txbx><txbxContent>" + para("{a}") +
                                  "</txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
        const Paged paged(para(drawing({100, 80}, anchorAt({20, 10}, "None"), shape)));
        std::vector<std::pair<ERoleConteneur, std::pair<bool, bool>>> mirrors;
        for (CBoite* box : paged.boxes(EGenreBoite::Conteneur)) {
            const CBoiteConteneur& container = *pclGetBoiteConteneur(box);
            mirrors.push_back({container.role, {container.bMiroirH, container.bMiroirV}});
        }
        EXPECT_EQ(mirrors, (std::vector<std::pair<ERoleConteneur, std::pair<bool, bool>>>{
                               {ERoleConteneur::ZoneTexte, {c.outerH, c.outerV}},
                               {ERoleConteneur::ContenuZoneTexte, {c.textH, false}}}))
            << c.flips;
    }
}

TEST(Groups, PlaceTheirShapesThroughTheirTransform) {
    const auto shape = [](const std::string& x) {
        return "<wps:wsp><wps:spPr><a:xfrm><a:off x='" + x +
               "' y='0'/><a:ext cx='95250' cy='95250'/></a:xfrm></wps:spPr></wps:wsp>";
    };
    const std::string group =
        "<wpg:wgp><wpg:grpSpPr><a:xfrm><a:ext cx='952500' cy='190500'/><a:chOff x='95250' y='0'/>"
        "<a:chExt cx='476250' cy='95250'/></a:xfrm></wpg:grpSpPr>" +
        shape("95250") + shape("476250") + "</wpg:wgp>";
    const Paged paged(para(drawing({100, 20}, anchorAt({5, 7}, "None"), group)));
    EXPECT_EQ(paged.places(ERoleConteneur::ZoneTexte), "5,7 20x20; 85,7 20x20");
}

TEST(Canvases, DrawTheirBackgroundBeneathTheirMembers) {
    const auto fills = [](const std::string& background) {
        const std::string canvas =
            "<wpc:wpc><wpc:bg>" + background +
            "</wpc:bg><wps:wsp><wps:spPr><a:xfrm><a:ext cx='95250' cy='95250'/></a:xfrm><a:prstGeom prst='rect'/>"
            "<a:solidFill><a:srgbClr val='00FF00'/></a:solidFill></wps:spPr></wps:wsp></wpc:wpc>";
        const Paged paged(para(drawing({100, 20}, anchorAt({5, 7}, "None"), canvas)));
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), "5,7 100x20; 5,7 10x10");
        const auto* shape = dynamic_cast<const CBoiteForme*>(paged.boxes(EGenreBoite::Flottante).at(0));
        EXPECT_TRUE(shape && shape->description.bSansContour);

        const auto painter = Cree<RecordingPainter>();
        CVisiteurDessinPeintre context(painter);
        CCommandeDessin command(context);
        paged.pages.at(0).boite->vnAccepte(command, EModeParcours::Dessin);
        std::vector<std::pair<CCouleur, uint32_t>> fills;
        for (const PaintCall& call : painter->all("path")) {
            const CBrosseGenerique brush = call.fill.value_or(CBrosseGenerique());
            fills.emplace_back(brush.couleur, brush.opacite);
        }
        return fills;
    };
    using testing::ElementsAre;
    using testing::Pair;
    EXPECT_THAT(fills("<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>"),
                ElementsAre(Pair(0x0000FFu, kOpaque), Pair(0x00FF00u, kOpaque)));
    EXPECT_THAT(fills("<a:pattFill prst='pct5'/>"), ElementsAre(Pair(kCouleurNoire, 0u), Pair(0x00FF00u, kOpaque)));
}

}  // namespace
}  // namespace zo::test
