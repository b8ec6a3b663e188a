// tests/layout/flow/paragraph_test.cpp: lines, spacing, tabs, labels, frames and the look of runs.
#include "document/layout/boxes/border_box.h"
#include "document/layout/boxes/label_box.h"
#include "document/layout/boxes/paragraph_box.h"
#include "document/layout/drawing/hit_test.h"
#include "document/layout/drawing/range_shapes.h"
#include "ooxml/values/units.h"
#include "runtime/numbers/locale_source.h"
#include "tests/layout/flow/paged.h"
#include "tests/layout/flow/tables.h"

namespace zo::test {
namespace {

// One row of a table test: body is the markup to lay out, or the fragment that a test places
// between its own "{a}" and "{c}", expected is the text that the layout must print back, and what
// goes to the failure message so that a failing row can be told from its neighbours.
struct Case {
    const char* what;
    std::string body, expected;
};

// The tab has a run of its own, so it can be concatenated between braced pieces of text without
// opening or closing anything around it.
const std::string kTab = "<r><tab/></r>";
// Paragraph properties, not content: it goes into the second argument of para, where other
// properties may follow it.
const std::string kListed = R"(<numPr><numId val="1"/></numPr>)";

// Positions are given in pixels and written in twips, 15 to the pixel at 96 dpi, so stop("left",
// 100) writes pos='1500'. A negative position passes through with its sign, which the case of a
// stop before the margin relies on.
std::string stop(std::string_view kind, int pixels) {
    return "<tab val='" + std::string(kind) + "' pos='" + std::to_string(pixels * 15) + "'/>";
}

// Takes the stops already joined, so that several of them share one tabs element within the
// paragraph's properties.
std::string stops(const std::string& list) {
    return "<tabs>" + list + "</tabs>";
}

// Both arguments go into the markup as they are, without escaping, so text with a "<" or "&" would
// break it. Unlike text in braces, the run can carry its own properties; the text defaults to a
// single "a" for the tests that look only at its format.
std::string run(std::string_view properties, std::string_view text = "a") {
    return "<r><rPr>" + std::string(properties) + "</rPr><t>" + std::string(text) + "</t></r>";
}

// A paragraph is hidden when its mark and all that it holds are hidden text.
const std::string kHiddenMark = "<rPr><vanish/></rPr>";

/// Its runs all hidden.
std::string hiddenField(std::string_view instruction, std::string_view result = "") {
    // The field is first built as a shown one and its runs are then hidden in the text of the
    // markup, so its begin, instruction, result and end marks are hidden alike.
    std::string hidden = field(instruction, result);
    // The search matches a bare "<r>" and so would miss a run tag with attributes. Stepping 3 past
    // the match resumes at the inserted properties, whose "<rPr>" does not match "<r>", so the
    // loop moves on and ends.
    for (size_t at = 0; (at = hidden.find("<r>", at)) != std::string::npos; at += 3)
        hidden.insert(at + 3, "<rPr><vanish/></rPr>");
    return hidden;
}

// Expected strings read text@x,baseline in pixels from the body's corner. The base font gives 10
// px to a letter and lines of 20 px with the baseline at 16, so a second line stands at 36 and a
// third at 56: "c" at 36 proves that the hidden paragraph between took no line.
TEST(HiddenText, TakesNoRoomAndAHiddenParagraphNoLine) {
    // Two letters rather than one, so that any room they took would show as a shift of 20 px.
    const std::string hidden = run("<vanish/>", "xx");
    const std::string hiddenSymbol = hiddenField("SYMBOL");
    // Hiding the text without the mark keeps an empty line, hence "c" at 56. The hidden
    // paragraph's spacing of 450 twips would push "c" down 30 px to 66 if it counted. In the last
    // row, the 20 px after "a" drop out because "a" and "c" share a style; were the hidden
    // paragraph of style "x" compared instead, "c" would stand at 56. The substr(3) cuts the
    // drawing's leading "<r>" so that the run can be reopened with hidden properties.
    const Case cases[] = {
        {"a hidden run", para("{a}" + hidden + "{c}"), "a@0,16 c@10,16"},
        {"a hidden paragraph", para("{a}") + para(hidden, kHiddenMark) + para("{c}"), "a@0,16 c@0,36"},
        {"the symbol of a hidden field", para("{a}" + hiddenSymbol + "{c}"), "a@0,16 c@10,16"},
        {"an empty one with a hidden mark", para("{a}") + para("", kHiddenMark) + para("{c}"), "a@0,16 c@0,36"},
        {"with a bookmark", para("{a}") + para("<bookmarkStart id='0' name='x'/>" + hidden, kHiddenMark) + para("{c}"),
         "a@0,16 c@0,36"},
        {"with a drawing of a hidden run",
         para("{a}") + para("<r><rPr><vanish/></rPr>" + drawing({30, 10}).substr(3), kHiddenMark) + para("{c}"),
         "a@0,16 c@0,36"},
        {"its text shown, its mark hidden", para("{a}") + para("{b}", kHiddenMark) + para("{c}"),
         "a@0,16 b@0,36 c@0,56"},
        {"its text hidden, its mark shown", para("{a}") + para(hidden) + para("{c}"), "a@0,16 c@0,56"},
        {"its spacing is not there",
         para("{a}") + para(hidden, kHiddenMark + R"(<spacing before="450"/>)") + para("{c}"), "a@0,16 c@0,36"},
        {"contextual spacing looks past it",
         para("{a}", R"(<spacing after="300"/><contextualSpacing/>)") +
             para(hidden, kHiddenMark + R"(<pStyle val="x"/>)") + para("{c}", R"(<contextualSpacing/>)"),
         "a@0,16 c@0,36"},
    };
    // Each row is laid out as a document of its own, so rows share no positions or list numbers
    // and can be reordered.
    for (const Case& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.expected) << c.what;
}

/// A complex field whose instruction is stored in those pieces, each in a run of its own. A piece may begin with the
/// properties of its run.
std::string inPieces(const std::vector<std::string>& pieces, std::string_view result = "") {
    // The pieces are stored between a begin and an end mark, one run to a piece, in the order
    // given; the reader has to join them to learn what the field is.
    std::string field = "<r><fldChar fldCharType='begin'/></r>";
    for (const std::string& piece : pieces) {
        // The 6 is the length of "</rPr>", so properties is where the instruction text begins, or
        // 0 for a piece without properties. A piece that opens with "<rPr>" must also close it, as
        // the result of find is not checked.
        const size_t properties = piece.starts_with("<rPr>") ? piece.find("</rPr>") + 6 : 0;
        // The properties are moved ahead of the instrText element, since they belong to the run;
        // left inside it they would be read as part of the instruction.
        field += "<r>" + piece.substr(0, properties) + "<instrText>" + piece.substr(properties) + "</instrText></r>";
    }
    // Without a result the separator is left out too, so the field goes straight from its
    // instruction to its end.
    if (!result.empty()) field += "<r><fldChar fldCharType='separate'/></r>" + std::string(result);
    return field + "<r><fldChar fldCharType='end'/></r>";
}

// A complex field shows its stored result, and a SYMBOL field its symbol only when the result takes no position.
TEST(Fields, ShowTheirResultOrElseTheirSymbol) {
    // Put in front of a piece for inPieces, which hides the run of that piece alone.
    const std::string hidden = "<rPr><vanish/></rPr>";
    // Written by hand so that this row has surely no separate mark, whatever the field helper
    // writes for an empty result.
    const std::string unseparated =
        "<r><fldChar fldCharType='begin'/><instrText>SYMBOL</instrText></r>"
        "<r><fldChar fldCharType='end'/></r>";
    // A hidden result still takes positions, so neither it nor the symbol shows and "c" follows
    // "a" at 10. Character 128512 is U+1F600, two UTF-16 units, and moves "c" to 30 where a simple
    // letter gives 20. The two numbers that are too large end in 41 hexadecimal: cut to 32 or 64
    // bits they would show an "A" instead of nothing.
    const Case cases[] = {
        {"without a result", field("SYMBOL", ""), "a@0,16 *@10,16 c@20,16"},
        {"without a separator", unseparated, "a@0,16 *@10,16 c@20,16"},
        {"with a result", field("SYMBOL", "{x}"), "a@0,16 x@10,16 c@20,16"},
        {"with a hidden result", field("SYMBOL", run("<vanish/>", "x")), "a@0,16 c@10,16"},
        {"with a field as its result", field("SYMBOL", field("PAGE", "{1}")), "a@0,16 1@10,16 c@20,16"},
        {"in the result of another", field("TOC", "{t}" + field("SYMBOL", "")), "a@0,16 t@10,16 *@20,16 c@30,16"},
        {"beyond the first plane", field("SYMBOL 128512", ""), "a@0,16 \U0001F600@10,16 c@30,16"},
        {"in hexadecimal", field("SYMBOL 0x1F600", ""), "a@0,16 \U0001F600@10,16 c@30,16"},
        {"in hexadecimal of a symbol font", field("SYMBOL 0XF04a \\f Wingdings", ""), "a@0,16 \uF04A@10,16 c@20,16"},
        {"of the null character", field("SYMBOL 0x0", ""), "a@0,16 c@10,16"},
        {"past the last plane", field("SYMBOL 0x1000000041", ""), "a@0,16 c@10,16"},
        {"past every 64-bit number", field("SYMBOL 0x10000000000000041", ""), "a@0,16 c@10,16"},
        {"its instruction in pieces", inPieces({"SYMBOL 12", "8512"}), "a@0,16 \U0001F600@10,16 c@30,16"},
        // Hidden or not, a piece is part of the instruction; the first piece gives the symbol its format.
        {"its last piece hidden", inPieces({"SYMBOL 12", hidden + "8512"}), "a@0,16 \U0001F600@10,16 c@30,16"},
        {"its first piece hidden", inPieces({hidden + "SYMBOL 12", "8512"}), "a@0,16 c@10,16"},
        {"a quoted argument across pieces", inPieces({"SYMBOL 128512 \\f \"Sym", "bol\""}),
         "a@0,16 \U0001F600@10,16 c@30,16"},
        {"a quote that no piece closes", inPieces({"SYMBOL 128512", " \\f \"Symbol"}), "a@0,16 c@10,16"},
        {"a piece that names another field", inPieces({"SYMBOL", "S"}), "a@0,16 c@10,16"},
    };
    // The neighbours make the field's width visible: "c" stands at 10 when the field shows nothing
    // and at 20 when it shows one letter.
    for (const Case& c : cases) EXPECT_EQ(Paged(para("{a}" + c.body + "{c}")).shown(), c.expected) << c.what;
}

// A field in the instruction of a SYMBOL field is a field of its own, shown where it stands, and no part of that
// instruction; however deep they nest, and whatever marks no field pairs, each field shows its own symbol.
TEST(Fields, AFieldInASymbolsInstructionIsAFieldOfItsOwn) {
    // The marks are kept apart from field() so that the cases can nest them, leave them open or
    // close what was not opened.
    const std::string begin = "<r><fldChar fldCharType='begin'/></r>", end = "<r><fldChar fldCharType='end'/></r>";
    // One run holding part of an instruction, without the marks around it.
    const auto piece = [](std::string_view text) { return "<r><instrText>" + std::string(text) + "</instrText></r>"; };
    std::string deep;
    // Three hundred fields are opened before the first is closed, each with "SYMBOL 6" as the
    // start of its instruction, so the layout has to keep 300 unfinished instructions apart.
    for (int level = 0; level < 300; ++level) deep += begin + piece("SYMBOL 6");
    // The end marks close the innermost field first. It receives "5" and becomes SYMBOL 65, "A";
    // the other 299 receive "6" and become SYMBOL 66, "B". A piece credited to the wrong field
    // would change these letters.
    for (int level = 0; level < 300; ++level) deep += piece(level == 0 ? "5" : "6") + end;
    // An inner field ends before the outer one, so its symbol comes first: "B" at 10, then the "A"
    // that "SYMBOL 6" and "5" make together at 20. Stray end and separate marks must not disturb
    // the field after them, and a field with no end shows no symbol.
    const Case cases[] = {
        {"a symbol in the instruction", begin + piece("SYMBOL 6") + field("SYMBOL 66", "") + piece("5") + end,
         "a@0,16 B@10,16 A@20,16 c@30,16"},
        {"a symbol between the letters of the name",
         begin + piece("SYM") + field("SYMBOL 66", "") + piece("BOL 65") + end, "a@0,16 B@10,16 A@20,16 c@30,16"},
        {"a result in the instruction", begin + piece("SYMBOL 6") + field("PAGE", "{x}") + piece("5") + end,
         "a@0,16 x@10,16 A@20,16 c@30,16"},
        {"marks that no begin opened", end + "<r><fldChar fldCharType='separate'/></r>" + end + field("SYMBOL 65", ""),
         "a@0,16 A@10,16 c@20,16"},
        {"begins that nothing ends", begin + piece("SYMBOL 65") + begin + piece("SYMBOL 66"), "a@0,16 c@10,16"},
    };
    // Here too, "a" and "c" mark the places before and after, so a symbol too many or too few
    // shifts "c" by 10 px.
    for (const Case& c : cases) EXPECT_EQ(Paged(para("{a}" + c.body + "{c}")).shown(), c.expected) << c.what;

    // The innermost ends first.
    const Paged paged(para(deep + "{c}"));
    // The symbols run over several pages, so the pages' strings are joined, each followed by a
    // blank; the check of the end counts on that last blank.
    std::string shown;
    for (const STPageMiseEnPage& page : paged.pages) shown += Paged::shown(page) + " ";
    EXPECT_TRUE(shown.starts_with("A@0,16 B@10,16 ")) << shown;
    // One "A" and 299 "B" account for the 300 fields, none lost and none shown twice.
    EXPECT_EQ(std::ranges::count(shown, 'B'), 299);
    // A line holds 20 letters and a page 5 lines, so 300 symbols fill three pages exactly: the
    // last stands at 190 on the fifth line, baseline 96, and "c" opens the fourth page.
    EXPECT_TRUE(shown.ends_with(" B@180,96 B@190,96 c@0,16 ")) << shown;
}

// A field is of the kind that its whole instruction names, and of no kind that the pieces before its last name.
TEST(Fields, AreOfTheKindThatTheirWholeInstructionNames) {
    // The pieces are chosen so that a decision taken after the first one fails: "TOC" followed by
    // "X" is no table of contents, and "PA" followed by "GE" is a page number although "PA" alone
    // names nothing.
    const struct {
        std::vector<std::string> pieces;
        uint32_t classes;
        bool bPageNumber;
    } cases[] = {
        {{"T", "OC"}, kChampTableDesMatieres, false},
        {{"TOC", "X"}, kChampAutre, false},
        {{"PAGE", "X"}, kChampAutre, false},
        {{"PA", "GE"}, kChampPage, true},
    };
    for (const auto& c : cases) {
        const std::string what = c.pieces[0] + "|" + c.pieces[1];
        // The result "{r}" gives the field something to show, so that there is a paragraph box
        // whose attached field can be asked for its kind.
        const Paged paged(para(inPieces(c.pieces, "{r}")));
        const auto boxes = paged.boxes(EGenreBoite::Paragraphe);
        // Guards the two accesses below, which take the first box and its first attachment without
        // a check. A failure here leaves the whole test, so later rows are not tried.
        ASSERT_FALSE(boxes.empty() || boxes.front()->Attaches().empty()) << what;
        EXPECT_EQ(boxes.front()->Attaches()[0]->pclGetDescripteurChamp()->nGetClasses(), c.classes) << what;
        // The page keeps its own note of whether it shows a page number; it must agree with the
        // field's kind, or the two would have been worked out from different instructions.
        EXPECT_EQ(paged.pages[0].champs.bNumeroPage, c.bPageNumber) << what;
    }
}

// A page break waits for what is shown after it, so that the paragraph mark right after it stays on its page: hidden
// text, and fields and links that hold only hidden text, leave it waiting.
TEST(HiddenText, LeavesAPageBreakWaitingForWhatIsShown) {
    // Used both as a bare run and as the content of a field, a link and a simple field.
    const std::string hidden = run("<vanish/>", "xx");
    // Expected is the second page alone. "b" at 16 means that the first paragraph's mark stayed on
    // page one; the last row is the counterpart, where a shown "1" moves to page two and its
    // paragraph takes the first line there, leaving "b" at 36.
    const Case cases[] = {
        {"hidden text", hidden, "b@0,16"},
        {"a hidden field", hiddenField("PAGE", hidden), "b@0,16"},
        {"a link of hidden text", "<hyperlink anchor='x'>" + hidden + "</hyperlink>", "b@0,16"},
        {"a simple field of hidden text", "<fldSimple instr='PAGE'>" + hidden + "</fldSimple>", "b@0,16"},
        {"a field shown", field("PAGE", "{1}"), "1@0,16 b@0,36"},
    };
    for (const Case& c : cases) {
        const Paged paged(para("{a}<r><br type='page'/></r>" + c.body) + para("{b}"));
        // Without a second page, shown(1) would have nothing to read.
        ASSERT_EQ(paged.pages.size(), 2u) << c.what;
        EXPECT_EQ(paged.shown(1), c.expected) << c.what;
    }
}

TEST(HiddenText, HidesTheDrawingsOfItsRuns) {
    // Expects markup that begins with exactly "<r>": those 3 characters are replaced by a run
    // start with hidden properties. The parameter hides the function run within the lambda.
    const auto hidden = [](const std::string& run) { return "<r><rPr><vanish/></rPr>" + run.substr(3); };
    const struct {
        const char* what;
        std::string drawing;
        const char* shown;
    } cases[] = {
        {"in the line", drawing({30, 30}), "a@0,16 c@10,16"},
        {"against the page", drawing({100, 30}, anchorAt({0, 0}, "Square")), "a@0,16 c@10,16"},
    };
    // The drawing is checked in two ways: the text closes up, with "c" at 10, and no floating box
    // is placed. Text alone would not show a drawing that is laid out but wraps nothing.
    for (const auto& c : cases) {
        const Paged paged(para("{a}" + hidden(c.drawing) + "{c}"));
        EXPECT_EQ(paged.shown(), c.shown) << c.what;
        EXPECT_EQ(paged.places(EGenreBoite::Flottante), "") << c.what;
        // The same drawing without the hidden property must give a floating box; otherwise the
        // empty string above could come from markup that places no drawing at all.
        EXPECT_NE(Paged(para("{a}" + c.drawing + "{c}")).places(EGenreBoite::Flottante), "") << c.what << ", shown";
    }
}

// The hidden paragraph ends a section, so its mark must still exist to send "z" to a new page, yet
// it may not open a line. Its box, 1 px wide, stands at 21 on the line of "ab", just past the text
// that ends at 20.
TEST(HiddenText, TheSectionMarkOfAHiddenParagraphStandsBesideTheLastBox) {
    const Paged paged(para("{ab}") + para(run("<vanish/>", "xx"), kHiddenMark + section()) + para("{z}"));
    EXPECT_EQ(paged.words(), "ab|z");
    EXPECT_EQ(paged.places(EGenreBoite::Paragraphe), "0,0 20x20; 21,0 1x20");
    // The last paragraph box is the mark's, as the first belongs to "ab".
    const CBoite* mark = paged.boxes(EGenreBoite::Paragraphe).back();
    // "ab" and its mark take 0 to 2, so the hidden paragraph starts at 3. The box begins there and
    // not at the mark itself, position 5, so positions 3 and 4 are covered too.
    EXPECT_EQ(mark->vnGetPosition(), 3u) << "it covers the hidden paragraph";
}

TEST(HiddenText, IsNeverHitNorCoveredByTheBoxesAroundIt) {
    // "a" 0, its mark 1; the hidden paragraph 2 to 4; the hidden "yy" 5 and 6, then "c" 7 and its mark 8.
    const Paged paged(para("{a}") + para(run("<vanish/>", "xx"), kHiddenMark) + para(run("<vanish/>", "yy") + "{c}"));
    // Hit tests take page coordinates, while the cases are written from the body's corner, so its
    // origin is added below.
    const CRectF body = paged.pages[0].boite->corps.rectangle;
    // Two points on each line, on its first letter and far right of its text. The second must give
    // the line's own mark, 1 and 8, and the left of line two must give 7 for "c", not 5 for the
    // hidden text before it.
    const struct {
        CPointF inBody;
        uint32_t character;
    } cases[] = {{{2, 10}, 0}, {{100, 10}, 1}, {{2, 30}, 7}, {{100, 30}, 8}};
    for (const auto& c : cases) {
        const auto result = piTestePosition(paged.pages[0].boite.get(), {body.x + c.inBody.x, body.y + c.inBody.y}, 0);
        EXPECT_EQ(result->Feuille().caractere, c.character) << c.inBody.x << "," << c.inBody.y;
    }
}

TEST(HiddenText, LeavesTheCaretWhereTheTextShownAfterItBegins) {
    // "a" 0, the hidden "xx" 1 and 2, "c" 3 and its mark 4; the hidden paragraph 5 to 7; "d" 8.
    const std::string hidden = run("<vanish/>", "xx");
    const Paged paged(para("{a}" + hidden + "{c}") + para(hidden, kHiddenMark) + para("{d}"));
    // The story is built from the laid-out body, so carets are looked up in what is shown on this
    // page.
    const CHistoireAffichee story(paged.pages[0].boite->corps);
    const CRectF body = paged.pages[0].boite->corps.rectangle;
    // Positions 1 and 2 are hidden and share the place of "c", x 10. Those of the hidden
    // paragraph, 5 to 7, share the start of "d" on the second line, y 20, instead of staying at
    // the end of the first.
    const std::pair<uint32_t, CPointF> cases[] = {{0, {0, 0}},  {1, {10, 0}}, {2, {10, 0}}, {3, {10, 0}},
                                                  {4, {20, 0}}, {5, {0, 20}}, {7, {0, 20}}, {8, {0, 20}}};
    for (const auto& [position, expected] : cases) {
        // An empty result means that the position has no place here; it has to be checked before
        // the region is read.
        std::optional<STFormePlage> caret = FormeCurseur(story, position, false);
        ASSERT_TRUE(caret) << position;
        const CRectF place = caret->region.rectangles.GetElement(0);
        // The body's origin is taken off so that the expected places do not depend on the margins.
        EXPECT_EQ(CPointF(place.x - body.x, place.y - body.y), expected) << position;
    }
    // "d" is 8 and its mark 9, so 10 is the first position that the story does not have.
    EXPECT_FALSE(FormeCurseur(story, 10, false)) << "past the story";
}

TEST(HiddenText, WithNothingShownAfterItOnThePageLeavesTheCaretWhereTheShownTextEnds) {
    // Gives the caret's corner in whole pixels from the body's corner, or "none" when the position
    // has no place on that page, so that both outcomes can be compared as strings.
    const auto caretOn = [](const Paged& paged, size_t page, uint32_t position) -> std::string {
        const CHistoireAffichee story(paged.pages[page].boite->corps);
        std::optional<STFormePlage> caret = FormeCurseur(story, position, false);
        if (!caret) return "none";
        const CRectF place = caret->region.rectangles.GetElement(0);
        const CRectF body = paged.pages[page].boite->corps.rectangle;
        return std::to_string(std::lround(place.x - body.x)) + "," + std::to_string(std::lround(place.y - body.y));
    };
    // "ab" 0 and 1, its mark 2; the hidden paragraph 3 to 5, which ends the story.
    const std::string hidden = para(run("<vanish/>", "xx"), kHiddenMark);
    const Paged last(para("{ab}") + hidden);
    // The mark at 2 and the hidden positions 3 and 5 share one place, right of "ab" at 20, since
    // no text follows that could take them.
    for (const uint32_t position : {2u, 3u, 5u}) EXPECT_EQ(caretOn(last, 0, position), "20,0") << position;
    EXPECT_EQ(caretOn(last, 0, 6), "none") << "past the story";
    const CRectF body = last.pages[0].boite->corps.rectangle;
    // At y 60 there is no line, as the only one ends at 20. The hit falls back to that line's
    // mark, 2, and not to the hidden paragraph, though this comes later in the story.
    const auto hit = piTestePosition(last.pages[0].boite.get(), {body.x + 100, body.y + 60}, 0);
    EXPECT_EQ(hit->Feuille().caractere, 2u) << "a click below the last line is on its mark";

    // The page ends after the hidden paragraph, 15 to 17; the next starts with "b".
    const Paged broken(lines(5) + hidden + para("{b}"));
    ASSERT_EQ(broken.words(), "l0/l1/l2/l3/l4|b");
    // Position 16 goes to the end of "l4", x 20 on the fifth line, y 80. The "none" on the next
    // page matters as much: a position found on two pages would give two carets.
    EXPECT_EQ(caretOn(broken, 0, 16), "20,80");
    EXPECT_EQ(caretOn(broken, 1, 16), "none") << "it is on one page only";
    EXPECT_EQ(caretOn(broken, 1, 18), "0,0");
    // In a cell, both are looked for in the cell: "a" 0, its mark 1, the hidden paragraph 2 to 4; "b" 5 next door.
    const Paged inCell(table({40, 40}, row(cell(para("{a}") + hidden) + cell(para("{b}")))));
    // Confirms the numbering that the loop below relies on: "b" at 5 means that 2 to 4 are the
    // hidden paragraph in the first cell.
    ASSERT_EQ(inCell.boxes(EGenreBoite::Paragraphe)[1]->vnGetPosition(), 5u);
    for (const uint32_t position : {2u, 4u}) EXPECT_EQ(caretOn(inCell, 0, position), "10,0") << position;
    // A page that a hidden paragraph begins, 2 to 4, shows the caret in it where its text begins.
    const Paged started(para("{a}", section()) + hidden + para("{b}"));
    ASSERT_EQ(started.words(), "a|b");
    EXPECT_EQ(caretOn(started, 1, 3), "0,0");
    EXPECT_EQ(caretOn(started, 0, 3), "none");
}

TEST(HiddenText, LeavesACellOrAPageThatShowsNothingElseTheMarkOfItsLastParagraph) {
    const std::string hidden = para(run("<vanish/>", "xx"), kHiddenMark);
    // The first cell holds two hidden paragraphs, to tell the last mark from the first; the second
    // row has nothing to show in either cell, so its height comes from the marks alone.
    const Paged cells(
        table({40, 40}, row(cell(hidden + hidden) + cell(para("{b}"))) + row(cell(hidden) + cell(hidden))) +
        para("{c}"));
    // Each cell is a full line high: the mark that is left keeps the row at 20 px, and "c" comes
    // under two rows at 20 + 20 + 16 = 56.
    EXPECT_EQ(cells.places(ERoleConteneur::Cellule), "0,0 40x20; 40,0 40x20; 0,20 40x20; 40,20 40x20");
    EXPECT_EQ(cells.shown(), "b@40,16 c@0,56");
    // "xx" 0 and 1, its mark 2; again, 3 to 5: that last mark alone has a box, and a click in the cell finds it.
    const std::vector<CBoite*> marks = cells.boxes(EGenreBoite::Paragraphe);
    // One box for each of the four cells and one for "c". The first cell counts once although it
    // has two paragraphs, which shows that the earlier hidden one left no box.
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0]->vnGetPosition(), 5u);
    const CRectF body = cells.pages[0].boite->corps.rectangle;
    // One point near either side of the 40 px wide cell: the mark has no width to speak of, yet a
    // click beside it must find it.
    for (const CPointF inCell : {CPointF{5, 10}, CPointF{35, 10}}) {
        const auto hit = piTestePosition(cells.pages[0].boite.get(), {body.x + inCell.x, body.y + inCell.y}, 0);
        EXPECT_EQ(hit->Feuille().caractere, 5u) << inCell.x;
    }
    const CHistoireAffichee story(cells.pages[0].boite->corps);
    // Position 1 is in the first of the two hidden paragraphs, which has no box; the caret falls
    // back to the mark in the same cell rather than to "b" in the next.
    std::optional<STFormePlage> caret = FormeCurseur(story, 1, false);
    ASSERT_TRUE(caret);
    EXPECT_EQ(caret->region.rectangles.GetElement(0).y, body.y) << "in the first cell";

    const Paged alone(hidden);
    // A page with nothing else to show gets a box without width but a line high, so that the caret
    // has somewhere to stand.
    EXPECT_EQ(alone.places(EGenreBoite::Paragraphe), "0,0 0x20");
    // The counterpart: as soon as "a" is shown, the hidden paragraph adds no box of its own.
    EXPECT_EQ(Paged(para("{a}") + hidden).places(EGenreBoite::Paragraphe), "0,0 10x20") << "only when nothing shows";
}

TEST(HiddenText, BeforeAParagraphMarkLeavesTheMarkWhereItIs) {
    // "a" 0, the hidden "xx" 1 and 2, the mark 3; "c" 4 and its mark 5. The mark stands after "a", on its line.
    const Paged paged(para("{a}" + run("<vanish/>", "xx")) + para("{c}"));
    const CHistoireAffichee story(paged.pages[0].boite->corps);
    const CRectF body = paged.pages[0].boite->corps.rectangle;
    // Positions 1 to 3 share x 10 on the first line: the text hidden before a shown mark must not
    // take the caret on to "c", which starts at y 20 with position 4.
    const std::pair<uint32_t, CPointF> carets[] = {{1, {10, 0}}, {2, {10, 0}}, {3, {10, 0}}, {4, {0, 20}}};
    for (const auto& [position, expected] : carets) {
        std::optional<STFormePlage> caret = FormeCurseur(story, position, false);
        ASSERT_TRUE(caret) << position;
        const CRectF place = caret->region.rectangles.GetElement(0);
        EXPECT_EQ(CPointF(place.x - body.x, place.y - body.y), expected) << position;
    }
    // The point lies right of the text on the first line, where the nearest positions are the
    // hidden ones; the mark at 3 has to win over 1 and 2.
    const auto hit = piTestePosition(paged.pages[0].boite.get(), {body.x + 100, body.y + 10}, 0);
    EXPECT_EQ(hit->Feuille().caractere, 3u) << "right of the line is its mark";
}

TEST(Lines, BreakAtBlanksOrElseAnywhere) {
    // An indent of 3000 twips, or 200 px, leaves 5 px of the 205 px column, less than one letter.
    // Each line then holds the least that may not be split, which is how the cases below find the
    // unbreakable units.
    const std::string narrow = R"(<ind right="3000"/>)";
    // Here "/" stands for a new line and a blank for a new run or word. Twenty letters fit: 9 + 1
    // + 10 do, while 15 + 1 + 6 do not, so the last word moves whole even when two runs make it
    // up. U+0300 is the first combining mark and stays with its letter; U+02FF just before it is
    // none and may break. Five regional indicators pair up from the left as two flags and one left
    // over.
    const Case cases[] = {
        {"at a space", para("{aaaaaaaaa bbbbbbbbbb cc}"), "aaaaaaaaa bbbbbbbbbb/cc"},
        {"a word of two runs moves whole", para("{aaaaaaaaaaaaaaa bb}{bbbb}"), "aaaaaaaaaaaaaaa/bb bbbb"},
        {"not at a hyphen", para("{aaaaaaaaaaaaaaa bb-bbb}"), "aaaaaaaaaaaaaaa/bb-bbb"},
        {"a long word", para("{a bbbbbbbbbbbbbbbbbbbbcc}"), "a/bbbbbbbbbbbbbbbbbbbb/cc"},
        {"one character at least", para("{abc}", narrow), "a/b/c"},
        {"not between a letter and its accent", para("{aaaaaaaaaaaaaaaaaaae\u0301ff}"),
         "aaaaaaaaaaaaaaaaaaa/e\u0301ff"},
        {"one letter and its accents at least", para("{a\u0301\u0323b\u0301}", narrow), "a\u0301\u0323/b\u0301"},
        {"the first of the marks", para("{a\u0300\u02FFb}", narrow), "a\u0300/\u02FF/b"},
        {"nor after a joiner, whatever follows it", para("{a\u200Db}", narrow), "a\u200Db"},
        {"nor inside joined emoji", para("{\U0001F469\u200D\U0001F467\U0001F3FDb}", narrow),
         "\U0001F469\u200D\U0001F467\U0001F3FD/b"},
        {"nor inside a flag", para("{\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA\U0001F1E9b}", narrow),
         "\U0001F1EB\U0001F1F7/\U0001F1E9\U0001F1EA/\U0001F1E9/b"},
        {"breaks and returns", para("{a}<r><br/></r>{b}<r><cr/></r>{c}"), "a/b/c"},
        {"capitals", para(run("<caps/>", "ab")), "AB"},
        {"soft hyphens show", para("{a}<r><softHyphen/></r>"), "a -"},
        {"through wrappers", para("{aaaaaaaaa }<smartTag>{bbbb}<dir>{bbbbbb}</dir></smartTag><bdo>{ cc}</bdo>"),
         "aaaaaaaaa bbbb bbbbbb/cc"},
    };
    for (const Case& c : cases) EXPECT_EQ(Paged(c.body).words(), c.expected) << c.what;
}

// Measures are in twips, 15 to the pixel, and the column is 205 px wide with 40 px of margin
// beside it. Text may reach into the margins through negative indents but stops at the page's
// edge, hence the smallest x of -40 and a right edge of 245; in a cell the limit is the cell.
TEST(Lines, AreAlignedAndSpaced) {
    // Two lines in one paragraph show line spacing and first-line indents without any space
    // between paragraphs joining in. The automatic space measures 19 px in these cases: "b" stands
    // at 20 + 19 + 16 = 55.
    const std::string twoLines = "{a}<r><br/></r>{b}", automatic = R"(<spacing beforeAutospacing="1"/>)";
    const std::string automaticAfter = R"(<spacing afterAutospacing="1"/>)";
    // The 20 px after show whether the contextual rule applied: "b" stands at 36 when the space is
    // dropped and at 56 when it is kept.
    const std::string contextual = R"(<spacing after="300"/><contextualSpacing/>)";
    // Justifying shares the free room among the blanks: "aaaaa bbbbb cc" is 140 px in a column of
    // 200, so both blanks grow by 30 and the words start at 90 and 180. After a tab, only blanks
    // behind it grow, and text aligned on a right or centre stop keeps its place. Double spacing
    // adds its room below the line, 16 then 56, while half shrinks the ascent too, 8 then 18. The
    // taller label gives a baseline of 32, then 32 + 4 + 16 = 52, where its own descent of 8 would
    // make it 56.
    const Case cases[] = {
        {"right, without the last blank", para("{ab }", R"(<jc val="right"/>)"), "ab@185,16"},
        {"right, past a negative right indent", para("{ab }", R"(<ind right="-150"/><jc val="right"/>)"), "ab@195,16"},
        {"right, at the page's edge", para("{ab }", R"(<ind right="-3000"/><jc val="right"/>)"), "ab@225,16"},
        {"wrapped at the page's edge", para("{aaaaaaaaaa bbbbbbbbbb cccccccccc}", R"(<ind right="-3000"/>)"),
         "aaaaaaaaaa@0,16 bbbbbbbbbb@110,16 cccccccccc@0,36"},
        {"wrapped at a cell's edge", table({60}, row(cell(para("{aaa bbb}", R"(<ind right="-600"/>)")))),
         "aaa@0,16 bbb@0,36"},
        {"wrapped at the page's edge in the next column",
         para(R"({aaaaaaaaaa}<r><br type="column"/></r>{bbbbbbbbbb cccccccccc})", R"(<ind right="-3000"/>)") +
             section(R"(<cols num="2" space="375"/>)"),
         "aaaaaaaaaa@0,16 bbbbbbbbbb@115,16 cccccccccc@115,36"},
        {"centre", para("{ab}", R"(<ind right="75"/><jc val="center"/>)"), "ab@90,16"},
        {"right, with what its tab placed",
         para("{a}" + kTab + "{b c}", R"(<jc val="right"/>)" + stops(stop("left", 100))), "a@75,16 b@175,16 c@195,16"},
        {"justified but the last", para("{aaaaa bbbbb cc dddddd e}", R"(<ind right="75"/><jc val="both"/>)"),
         "aaaaa@0,16 bbbbb@90,16 cc@180,16 dddddd@0,36 e@70,36"},
        {"justified after its last tab",
         para("{a b}" + kTab + "{c d eeeeeeeeee}", R"(<jc val="both"/>)" + stops(stop("left", 100))),
         "a@0,16 b@20,16 c@100,16 d@195,16 eeeeeeeeee@0,36"},
        {"justified after the last of its tabs",
         para("{a b}" + kTab + "{c d}" + kTab + "{e f ggggggggggg}",
              R"(<jc val="both"/>)" + stops(stop("left", 60) + stop("left", 120))),
         "a@0,16 b@20,16 c@60,16 d@80,16 e@120,16 f@195,16 ggggggggggg@0,36"},
        {"justified, but for what a right stop aligned",
         para("{a b}" + kTab + "{c d}<r><br/></r>{e}", R"(<jc val="both"/>)" + stops(stop("right", 150))),
         "a@0,16 b@20,16 c@120,16 d@140,16 e@0,36"},
        {"justified, but for what a centre stop aligned",
         para("{a b}" + kTab + "{c d}<r><br/></r>{e}", R"(<jc val="both"/>)" + stops(stop("center", 150))),
         "a@0,16 b@20,16 c@135,16 d@155,16 e@0,36"},
        {"justified after a right stop that could not align",
         para("{a}" + kTab + "{b c ddddddddddddddddddd}", R"(<jc val="both"/>)" + stops(stop("right", 30))),
         "a@0,16 b@10,16 c@195,16 ddddddddddddddddddd@0,36"},
        // The line's first stretch ends with the tab, which has aligned nothing on its stop: the next stretch, past the
        // object, is justified all the same.
        {"justified past an object, after a right stop that had nothing to align",
         para(drawing({40, 10}, anchorAt({60, 0}, "Square")) + "{a}" + kTab + "{bbbbbb cc}<r><br/></r>{e}",
              R"(<jc val="both"/>)" + stops(stop("right", 50))),
         "a@0,16 bbbbbb@100,16 cc@185,16 e@0,36"},
        {"indents", para(twoLines, R"(<ind left="-150" firstLine="450"/>)"), "a@20,16 b@-10,36"},
        {"indented past the page's edge", para("{ab}", R"(<ind left="-1500"/>)"), "ab@-40,16"},
        {"hanging past it", para(twoLines, R"(<ind left="-300" hanging="1500"/>)"), "a@-40,16 b@-20,36"},
        {"indented past a cell's edge", table({50}, row(cell(para("{a}", R"(<ind left="-600"/>)")))), "a@0,16"},
        {"exact", para(run(R"(<sz val="90"/>)") + "<r><br/></r>{b}", R"(<spacing line="300" lineRule="exact"/>)"),
         "a@0,16 b@0,36"},
        {"at least", para(twoLines, R"(<spacing line="600" lineRule="atLeast"/>)"), "a@0,32 b@0,72"},
        {"double", para(twoLines, R"(<spacing line="480" lineRule="auto"/>)"), "a@0,16 b@0,56"},
        {"half", para(twoLines, R"(<spacing line="120" lineRule="auto"/>)"), "a@0,8 b@0,18"},
        {"one baseline", para("{b}" + run(R"(<sz val="60"/>)")), "b@0,32 a@10,32"},
        // A label raises its line's ascent, but its descent does not push the next line down.
        {"a taller label", para(twoLines, kListed + R"(<rPr><sz val="60"/></rPr>)"), "1.@0,32 a@50,32 b@40,52"},
        {"the larger space wins", para("{a}", R"(<spacing after="150"/>)") + para("{b}", R"(<spacing before="450"/>)"),
         "a@0,16 b@0,66"},
        {"automatic", para("{a}", automatic) + para("{b}", automatic), "a@0,16 b@0,55"},
        {"none at the top, after a bookmark", "<bookmarkStart id='0' name='x'/>" + para("{a}", automatic), "a@0,16"},
        {"none in a list", para("", kListed) + para("", kListed + automatic), "1.@0,16 2.@0,36"},
        {"after a list", para("", kListed) + para("{b}", automatic), "1.@0,16 b@0,55"},
        {"automatic after, but for a cell's last paragraph",
         table({60}, row(cell(para("{a}", automaticAfter) + para("{c}", automaticAfter))) + row(cell(para("{b}")))),
         "a@0,16 c@0,55 b@0,75"},
        {"contextual", para("{a}", contextual) + para("{b}", contextual) + para("{c}", R"(<pStyle val="x"/>)"),
         "a@0,16 b@0,36 c@0,76"},
        {"contextual, unstyled beside the default style",
         para("{a}", contextual) + para("{b}", contextual + R"(<pStyle val="Normal"/>)"), "a@0,16 b@0,36"},
        {"contextual, styles of the same name but for its case",
         para("{a}", contextual + R"(<pStyle val="Quote"/>)") + para("{b}", contextual + R"(<pStyle val="quote"/>)"),
         "a@0,16 b@0,56"},
        {"contextual, styles of the same name but for the blanks at its ends",
         para("{a}", contextual + R"(<pStyle val="Quote"/>)") + para("{b}", contextual + R"(<pStyle val=" Quote "/>)"),
         "a@0,16 b@0,36"},
    };
    // Cases with more than one paragraph depend on the order of their paragraphs, as the space
    // between two comes from what both ask for.
    for (const Case& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.expected) << c.what;
}

// The blanks that end a line hang right of what is centred, also where nothing else shows; a right-aligned line of
// blanks alone ends with them.
TEST(Lines, HangTheirLastBlanksPastTheirCentre) {
    // These rows compare the box and not the text, since blanks alone print no text whose place
    // could be read.
    const struct {
        const char* what;
        std::string body, place;
    } cases[] = {
        {"after text", para("{ab   }", R"(<jc val="center"/>)"), "92,0 50x20"},
        {"alone", para("{   }", R"(<jc val="center"/>)"), "102,0 30x20"},
        {"a tab alone", para(kTab, R"(<jc val="center"/>)"), "102,0 50x20"},
        {"right-aligned, alone", para("{   }", R"(<jc val="right"/>)"), "175,0 30x20"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).places(EGenreBoite::Paragraphe), c.place) << c.what;
}

// A line value of none gives lines of their own height, not lines drawn over each other; one below zero counts as
// much as above it.
TEST(Lines, OfNoGivenHeightTakeTheirOwn) {
    const std::string twoLines = "{a}<r><br/></r>{b}";
    // Builds the two-line paragraph with the given spacing attributes, so that the rows differ in
    // nothing else.
    const auto spaced = [&](std::string_view spacing) {
        return para(twoLines, "<spacing " + std::string(spacing) + "/>");
    };
    // A height of 0 falls back to the font's own, whatever the rule: 16 then 36, or 32 then 40 +
    // 16 = 56 where the first line has a 40 px font. Below zero the size counts: -480 spaces like
    // 480, double, and -600 exact gives lines of 40 px, baselines 32 and 72.
    const Case cases[] = {
        {"automatic, none", spaced(R"(line="0" lineRule="auto")"), "a@0,16 b@0,36"},
        {"exact, none", spaced(R"(line="0" lineRule="exact")"), "a@0,16 b@0,36"},
        {"at least none", spaced(R"(line="0" lineRule="atLeast")"), "a@0,16 b@0,36"},
        {"automatic, below zero", spaced(R"(line="-480" lineRule="auto")"), "a@0,16 b@0,56"},
        {"exact, below zero", spaced(R"(line="-600" lineRule="exact")"), "a@0,32 b@0,72"},
        {"exact, a taller font",
         para(run(R"(<sz val="60"/>)") + "<r><br/></r>{b}", R"(<spacing line="0" lineRule="exact"/>)"),
         "a@0,32 b@0,56"},
    };
    for (const Case& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.expected) << c.what;
}

TEST(Tabs, GoToTheirStops) {
    // Taken from the system's locale, which the layout aligns on too, and used in both the text
    // and the expected string, so the cases hold with a comma as with a point. The cast needs a
    // separator that fits in one char.
    const std::string point(1, static_cast<char>(cSeparateurDecimalSysteme()));
    // Default stops come every 50 px from the indent, so two tabs from 10 lead to 110. A right
    // stop at 200 puts "123" at 170, a centre stop at 100 puts "ab" at 90, and a decimal stop at
    // 100 puts the whole part "-12" before it, at 70. When the text would pass the column, the tab
    // narrows: "abcd" starts at 205 - 40 = 165, not 190. The hanging indent serves as a stop of
    // its own, ahead of those listed after it.
    const Case cases[] = {
        {"default, from the line's start", para(kTab + kTab + "{a}", R"(<ind left="150"/>)"), "a@110,16"},
        {"right", para("{a}" + kTab + "{123}", stops(stop("right", 200))), "a@0,16 123@170,16"},
        {"centre", para(kTab + "{ab}", stops(stop("center", 100))), "ab@90,16"},
        {"decimal", para(kTab + "{-12" + point + "5}", stops(stop("decimal", 100))), "-12" + point + "5@70,16"},
        {"decimal, a minus after a digit ends the whole part", para(kTab + "{12-3}", stops(stop("decimal", 100))),
         "12-3@80,16"},
        {"past the column", para(kTab + "{abcd}", stops(stop("left", 190))), "abcd@165,16"},
        {"a stop serves once", para(kTab + kTab + "{a}", stops(stop("right", 120))), "a@150,16"},
        {"hanging", para("{a}" + kTab + "{b}", R"(<ind left="1050" hanging="1050"/>)"), "a@0,16 b@70,16"},
        {"past the hanging indent, the first stop",
         para("{aaaaaaaaa}" + kTab + "{b}", R"(<ind left="1050" hanging="1050"/>)" + stops(stop("left", 150))),
         "aaaaaaaaa@0,16 b@150,16"},
        {"the hanging indent, then the first stop",
         para("{a}" + kTab + "{b}" + kTab + "{c}", R"(<ind left="1050" hanging="1050"/>)" + stops(stop("left", 150))),
         "a@0,16 b@70,16 c@150,16"},
        {"a label's tab, then the first stop", para("{a}" + kTab + "{b}", kListed + stops(stop("left", 150))),
         "1.@0,16 a@40,16 b@150,16"},
        {"a label's keeps its width", para("{aaaaaaaaaa bbbbbbb}", kListed), "1.@0,16 aaaaaaaaaa@40,16 bbbbbbb@40,36"},
        {"onto the next line", para("{aaaaaaaaaaaaaaaaaaaa }" + kTab + "{b}"), "aaaaaaaaaaaaaaaaaaaa@0,16 b@50,36"},
        {"leader", para(kTab + "{a}", stops("<tab val='left' leader='dot' pos='525'/>")), ".@15,16 .@5,16 a@35,16"},
        {"on a stop", para(kTab + "{a}", R"(<ind left="900"/>)" + stops(stop("left", 60))), "a@60,16"},
        {"on the hanging indent", para("{a}<r><br/></r>" + kTab + "{b}", R"(<ind left="900" hanging="900"/>)"),
         "a@0,16 b@60,36"},
        {"a stop before the margin is none", para(kTab + "{a}", R"(<ind left="-300"/>)" + stops(stop("left", -10))),
         "a@30,16"},
    };
    // Leader marks print before the text and from right to left, so their order in the expected
    // string is part of the check.
    for (const Case& c : cases) EXPECT_EQ(Paged(c.body).shown(), c.expected) << c.what;
    // Each kind of leader and the character it is drawn with; "heavy" shares the point that "dot"
    // uses.
    const std::pair<std::string, std::string> leaders[] = {
        {"heavy", "."}, {"hyphen", "\u2010"}, {"underscore", "_"}, {"middleDot", "\u00B7"}};
    // The tab is 35 px wide and holds two marks, at 5 and 15. They are counted back from the stop
    // and leave the last 10 px before the text free.
    for (const auto& [kind, mark] : leaders) {
        EXPECT_EQ(Paged(para(kTab + "{a}", stops("<tab val='left' leader='" + kind + "' pos='525'/>"))).shown(),
                  mark + "@15,16 " + mark + "@5,16 a@35,16")
            << kind;
    }
    EXPECT_EQ(
        Paged(para("{a}" + kTab + "{b}"),
              [](Docx& file) { file.with(ETypeElement::PartieSettings, fromShort(R"(<defaultTabStop val="0"/>)")); })
            .shown(),
        "a@0,16 b@10,16")
        << "no default stops but their start";
    // In a cell, a decimal stop aligns text even without a tab: "1" ends at 100 when the text
    // starts at 90, and "22" when it starts at 80.
    const std::string decimal = stops(stop("decimal", 100));
    EXPECT_EQ(Paged(table({200}, row(cell(para("{1" + point + "5}<r><br/></r>{22" + point + "75}", decimal))))).shown(),
              "1" + point + "5@90,16 22" + point + "75@80,36")
        << "every line of a cell that has no tab";
    // The tab is swallowed by the same alignment: 12.5 starts at 80 as it would without the tab,
    // and does not go on to a further stop.
    EXPECT_EQ(Paged(table({200}, row(cell(para(kTab + "{12" + point + "5}", decimal))))).shown(),
              "12" + point + "5@80,16")
        << "a tab that comes first in a cell";
    // The default stops fall every 50 px. Where the next lies past a cell's edge, the tab takes the next line and
    // narrows there to leave the word after it room, rather than stand alone on it; only that edge narrows it.
    const auto cellOf = [](int width, const std::string& content) {
        return table({width}, row(cell(para(content))), "<tblLayout type='fixed'/>");
    };
    // In the cell of 55 px the stop at 50 fits but "b" would end at 60, so both take the second
    // line, where the tab ends at 55 - 10 = 45. With two tabs, the first has a line to itself and
    // the second narrows for "b" on the third, baseline 56.
    const Case edges[] = {
        {"the stop within the cell, the word past it", cellOf(55, "{a}" + kTab + "{b}"), "a@0,16 b@45,36"},
        {"the stop past the cell", cellOf(45, "{a}" + kTab + "{b}"), "a@0,16 b@35,36"},
        {"two tabs", cellOf(45, "{a}" + kTab + kTab + "{b}"), "a@0,16 b@35,56"},
        {"a picture after it", cellOf(45, "{a}" + kTab + drawing({20, 10}) + "{b}"), "a@0,16 b@0,56"},
        // Not where a picture stops the word: the tab would grow past its stop for one letter, and the rest go below.
        {"a picture past the stop", para(drawing({100, 30}, anchorAt({55, 0}, "Square")) + kTab + "{bbbbbbbb}"),
         "bbbbbbbb@0,56"},
    };
    for (const Case& c : edges) EXPECT_EQ(Paged(c.body).shown(), c.expected) << c.what;
    // The picture ends at the cell's edge, 45 - 20 = 25, and stands on the second line's baseline:
    // 36 - 10 = 26.
    EXPECT_EQ(Paged(cellOf(45, "{a}" + kTab + drawing({20, 10}) + "{b}")).places(EGenreBoite::Flottante), "25,26 20x10")
        << "a picture after the tab starts on the tab's line";
    // A bookmark takes no room, so a tab behind it still counts as the first thing in the cell.
    const std::string bookmark = "<bookmarkStart id='0' name='x'/><bookmarkEnd id='0'/>";
    EXPECT_EQ(Paged(table({200}, row(cell(para(bookmark + kTab + "{12" + point + "5}", decimal))))).shown(),
              "12" + point + "5@80,16")
        << "a tab that comes first in a cell but for a bookmark";
    EXPECT_EQ(Paged(para("{a}", stops(stop("bar", 30)) + R"(<spacing after="150"/>)")).places(EGenreBoite::Flottante),
              "30,0 1x30");
}

/// A label aligned in the middle or at the end stands that much of its width before the place where it starts; the text
/// after its tab stays where it was.
TEST(Labels, StandBeforeTheirStartByTheirAlignment) {
    // Gives a function that writes the numbering part with the wanted alignment. It keeps a string
    // of its own, since it runs after listed has returned and a view might then point to nothing.
    const auto listed = [](std::string_view alignment) {
        return [alignment = std::string(alignment)](Docx& file) {
            file.entry("word/numbering.xml",
                       R"(<w:numbering xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                       R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/>)"
                       R"(<w:numFmt w:val="decimal"/><w:lvlText w:val="%1.."/><w:lvlJc w:val=")" +
                           alignment +
                           R"("/><w:pPr><w:ind w:left="1200" w:hanging="600"/></w:pPr></w:lvl></w:abstractNum>)"
                           R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)"
                           R"(</w:numbering>)");
        };
    };
    // The indent of 1200 twips less the hanging 600 starts the label at 40 px and the text at 80.
    // "1.." is 30 px wide, so centred it moves back 15 to 25 and right-aligned 30 to 10. The
    // values "start" and "end" act as "left" and "right" do.
    const std::pair<const char*, const char*> cases[] = {
        {"left", "1..@40,16 a@80,16"},  {"start", "1..@40,16 a@80,16"}, {"center", "1..@25,16 a@80,16"},
        {"right", "1..@10,16 a@80,16"}, {"end", "1..@10,16 a@80,16"},
    };
    for (const auto& [alignment, shown] : cases)
        EXPECT_EQ(Paged(para("{a}", kListed), listed(alignment)).shown(), shown) << alignment;

    // The label takes the mark's look but its underline, which would run under its tab too.
    const Paged underlined(para("{a}", kListed + R"(<rPr><u val="single"/><b/></rPr>)"));
    const auto labels = underlined.boxes(EGenreBoite::Libelle);
    // Has to hold before the first label is taken and cast to a numbering label below.
    ASSERT_THAT(labels, testing::SizeIs(1));
    const CBoiteParagraphe& text = *static_cast<const CBoiteLibelleNumerotation*>(labels[0])->pclGetTexte();
    EXPECT_EQ(text.soulignement, ESoulignement::Aucun);
}

TEST(ParagraphFrames, MergeWhenBordersAndIndentsAgree) {
    // A size of 6 is in eighths of a point and makes 1 px, and 3 points of space make 4, so each
    // border takes 5 px. There is no right border, so the frame reaches 5 px out on the left alone
    // and is 205 + 5 = 210 wide.
    const std::string borders = R"(<pBdr><top val="single" sz="6" space="3"/><left val="single" sz="6" space="3"/>)"
                                R"(<bottom val="single" sz="6" space="3"/></pBdr><spacing after="150"/>)";
    const Paged merged(para("{a}", borders) + para("{b}", borders) + para("{c}"));
    // The top border puts "a" at 5 + 16 = 21. The next paragraph has neither a bottom nor a top
    // border above it, just the 10 px of space: 35 + 16 = 51. After "b" come the bottom border and
    // the space again, 60 + 10 + 16 = 86.
    EXPECT_EQ(merged.shown(), "a@0,21 b@0,51 c@0,86");
    // The first frame covers the space after its paragraph, 5 + 20 + 10 = 35, so that the left
    // border runs on without a gap into the second, which starts at 35.
    EXPECT_EQ(merged.places(EGenreBoite::Bordure), "-5,0 210x35; -5,35 210x25");
    // The flag on the second frame marks it as the continuation of the one above it.
    EXPECT_TRUE(static_cast<CBoiteBordure*>(merged.boxes(EGenreBoite::Bordure)[1])->bContinueGroupe);

    // One frame over lines of two widths would leave its top or its bottom open where the wider one goes on.
    for (const char* indent : {R"(<ind left="15"/>)", R"(<ind right="15"/>)"}) {
        const Paged apart(para("{a}", borders) + para("{b}", borders + indent));
        EXPECT_FALSE(static_cast<CBoiteBordure*>(apart.boxes(EGenreBoite::Bordure)[1])->bContinueGroupe) << indent;
    }

    // Nor do borders that differ on one side.
    for (const auto& [from, to] :
         {std::pair{R"(<left val="single" sz="6")", R"(<left val="single" sz="12")"},
          std::pair{R"(<top val="single" sz="6")", R"(<top val="single" color="FF0000" sz="6")"},
          std::pair{R"(<top val="single")", R"(<top val="double")"}}) {
        // Changes one side in a copy and leaves borders as it is for the next pair. Each search
        // text must occur in borders as written: if it did not, replace would throw for a position
        // past the end.
        const std::string other = std::string(borders).replace(borders.find(from), std::string_view(from).size(), to);
        const Paged apart(para("{a}", borders) + para("{b}", other));
        EXPECT_FALSE(static_cast<CBoiteBordure*>(apart.boxes(EGenreBoite::Bordure).at(1))->bContinueGroupe) << to;
    }

    // A view that lays a negative indent out at the margin lines the frames up as if there were none.
    const STReglagesMiseEnPage view{EModeVue::AjusteALaVue,
                                    {int32_t(300 / kPixelsParMicron), int32_t(90 / kPixelsParMicron)}};
    const std::string outdented = borders + R"(<ind left="-150" hanging="150"/>)";
    // The paragraph with the negative indent stands between two plain ones, so both of its joins
    // are tested.
    const Paged lined(para("{a}", borders) + para("{b}", outdented) + para("{c}", borders), nullptr, view);
    const Paged even(para("{a}", borders) + para("{b}", borders) + para("{c}", borders), nullptr, view);
    // Comparing with a document that has no indents checks the rule without fixing the places,
    // which depend on the view's size.
    EXPECT_EQ(lined.shown(), even.shown());
    EXPECT_EQ(lined.places(EGenreBoite::Bordure), even.places(EGenreBoite::Bordure));
    EXPECT_EQ(lined.boxes(EGenreBoite::Bordure).size(), 3u);
    for (CBoite* frame : {lined.boxes(EGenreBoite::Bordure)[1], lined.boxes(EGenreBoite::Bordure)[2]})
        EXPECT_TRUE(static_cast<CBoiteBordure*>(frame)->bContinueGroupe);

    // A border of no style is none.
    const std::string noRight = std::string(borders).insert(borders.find("</pBdr>"), R"(<right val="nil"/>)");
    const Paged alike(para("{a}", borders) + para("{b}", noRight));
    EXPECT_TRUE(static_cast<CBoiteBordure*>(alike.boxes(EGenreBoite::Bordure)[1])->bContinueGroupe);
    const std::string bottom = R"(<pBdr><bottom val="single" sz="6" space="3"/></pBdr>)";
    // The first frame is 20 + 5 = 25 px high and "b" stands at 25 + 16 = 41. The top border of
    // style "nil" adds nothing to that.
    EXPECT_EQ(Paged(para("{a}", bottom) + para("{b}", R"(<pBdr><top val="nil"/></pBdr>)")).shown(), "a@0,16 b@0,41");
    // A top border of another frame below it draws under the bottom one, not across it.
    const std::string top = R"(<pBdr><top val="single" sz="6" space="3"/></pBdr>)";
    // Both borders keep their room: the second frame starts at 25, where the first ends, and its
    // top border puts "b" at 25 + 5 + 16 = 46.
    const Paged stacked(para("{a}", bottom) + para("{b}", top));
    EXPECT_EQ(stacked.shown(), "a@0,16 b@0,46");
    EXPECT_EQ(stacked.places(EGenreBoite::Bordure), "0,0 205x25; 0,25 205x25");

    // Four lines leave room for one more, so the paragraph's second line goes to the next page.
    // The shading is cut into a frame of one line on each page.
    const Paged split(lines(4) + para("{a}<r><br/></r>{b}", R"(<shd val="clear" fill="FF0000"/>)"));
    EXPECT_EQ(split.places(EGenreBoite::Bordure, 0), "0,80 205x20");
    EXPECT_EQ(split.places(EGenreBoite::Bordure, 1), "0,0 205x20");

    const std::string shaded = R"(<shd val="clear" fill="FF0000"/>)";
    // The indent asks for 100 px to the left and gets the 40 of the margin, so the shading is 40 +
    // 205 = 245 wide, starting where the text does.
    EXPECT_EQ(Paged(para("{a}", R"(<ind left="-1500"/>)" + shaded)).places(EGenreBoite::Bordure), "-40,0 245x20")
        << "not past the page's edge";
    const std::string outside = R"(<ind left="-1500"/>)" + bottom;
    // With a border between them "b" would stand at 41, so 36 shows that the two were joined,
    // although both indents were cut back to the page's edge.
    EXPECT_EQ(Paged(para("{a}", outside) + para("{b}", outside)).shown(), "a@-40,16 b@-40,36")
        << "the same frame, with no border between them";
}

// A drawing that the overflowing line held goes with it to the next page, and leaves the frame on this one whole.
TEST(ParagraphFrames, KeepNoHoleForADrawingOfTheLineThatMoved) {
    // The offset is in EMU, 9525 to the pixel, so the drawing stands 100 px from the margin and
    // level with its paragraph's top.
    const std::string anchor =
        "<wp:positionH relativeFrom='margin'><wp:posOffset>952500</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
        "<wp:wrapSquare/>";
    // The drawing is anchored in the second line, which does not fit under four lines and "a". It
    // may already have been placed on this page when the line turns out to overflow.
    const Paged split(
        lines(4) + para("{a}<r><br/></r>" + drawing({30, 10}, anchor) + "{b}", R"(<shd val="clear" fill="FF0000"/>)"));
    ASSERT_EQ(split.places(EGenreBoite::Bordure, 0), "0,80 205x20");
    EXPECT_EQ(split.places(EGenreBoite::Flottante, 0), "");
    // The shading leaves a gap for each drawing listed in exclusions; an entry kept for the
    // drawing that moved would cut a hole with nothing in it.
    EXPECT_TRUE(static_cast<CBoiteBordure*>(split.boxes(EGenreBoite::Bordure, 0)[0])->exclusions.empty());
    EXPECT_EQ(split.places(EGenreBoite::Flottante, 1), "100,0 30x10");
}

TEST(Runs, TakeTheirColourAndShareAnUnderline) {
    const std::string link = R"(<rStyle val="Hyperlink"/>)";
    // Six runs with different properties, each expected in a box of its own, so the indexes below
    // follow the order of the runs here.
    const Paged paged(para(run(R"(<shd val="clear" fill="000080"/>)") + run(R"(<shd val="clear" fill="FFFF00"/>)") +
                           run(R"(<u val="single"/>)") + run(R"(<sz val="60"/><u val="single"/>)") + run(link) +
                           field("TOC", run(link))));
    const auto boxes = paged.boxes(EGenreBoite::Paragraphe);
    const auto box = [&](size_t i) { return pclGetBoiteParagraphe(boxes.at(i)); };
    EXPECT_EQ(box(0)->couleurTexte, kCouleurBlanche);
    EXPECT_EQ(box(1)->couleurTexte, kCouleurNoire);
    // The two underlined runs have descents of 4 and 8 px. Both boxes report 6, halfway between,
    // so that one straight line runs under them.
    EXPECT_DOUBLE_EQ(box(2)->descente, 6);
    EXPECT_DOUBLE_EQ(box(3)->descente, 6);
    // Words are underlined each on its own, and the strike-through stands the first font's descent above the baseline.
    const Paged words(para(run(R"(<u val="words"/><strike/>)") + run(R"(<sz val="60"/><u val="words"/>)")));
    const auto wordBoxes = words.boxes(EGenreBoite::Paragraphe);
    EXPECT_DOUBLE_EQ(pclGetBoiteParagraphe(wordBoxes.at(0))->descente, 4);
    EXPECT_DOUBLE_EQ(pclGetBoiteParagraphe(wordBoxes.at(1))->descente, 8);
    EXPECT_DOUBLE_EQ(pclGetBoiteParagraphe(wordBoxes.at(0))->hauteurBarre, 4);
    // The second run has no strike-through, so its height stays 0; the first one's is not passed
    // on to it.
    EXPECT_DOUBLE_EQ(pclGetBoiteParagraphe(wordBoxes.at(1))->hauteurBarre, 0);
    EXPECT_EQ(box(4)->couleurTexte, CouleurRVB(0, 0, 255));
    EXPECT_EQ(box(5)->couleurTexte, kCouleurNoire) << "a link in a table of contents";
    // The underline stands a font's descent below the baseline, at least 2 px, and is a 24th of its size thick, at
    // least 1 px; that of a superscript rises with it.
    const struct {
        const char* properties;
        double position, thickness;
    } underlines[] = {
        {R"(<sz val="10"/><u val="single"/>)", 2, 1},
        {R"(<sz val="60"/><u val="double"/>)", 8, 40.0 / 24},
        {R"(<vertAlign val="superscript"/><u val="dotted"/>)", 8.0 / 3 - 40.0 / 3 * 0.4, 1},
    };
    for (const auto& c : underlines) {
        const Paged one(para(run(c.properties)));
        const CBoiteParagraphe& underlined = *pclGetBoiteParagraphe(one.boxes(EGenreBoite::Paragraphe).at(0));
        // The expected values are fractions such as 40/24, so they are compared with a small
        // tolerance and not for equality.
        EXPECT_NEAR(underlined.descente, c.position, 1e-9) << c.properties;
        EXPECT_NEAR(underlined.epaisseurTrait, c.thickness, 1e-9) << c.properties;
    }

    // The same link in a table of contents that is black on a page has to be blue in this view.
    const Paged view(para(field("TOC", run(link))), nullptr, {EModeVue::AjusteALaVue, {80000, 20000}});
    const auto viewBoxes = view.boxes(EGenreBoite::Paragraphe);
    ASSERT_THAT(viewBoxes, testing::SizeIs(1));
    EXPECT_EQ(pclGetBoiteParagraphe(viewBoxes[0])->couleurTexte, CouleurRVB(0, 0, 255))
        << "a page sized to the view shows it as a link";
    // The empty paragraph after the table brings a second box, hence the size of 2 below; the
    // cell's is the first.
    const Paged inCell(table({100}, row(cell(para(field("TOC", run(link)))))) + para(""), nullptr,
                       {EModeVue::AjusteALaVue, {80000, 20000}});
    const auto cellBoxes = inCell.boxes(EGenreBoite::Paragraphe);
    ASSERT_THAT(cellBoxes, testing::SizeIs(2));
    EXPECT_EQ(pclGetBoiteParagraphe(cellBoxes[0])->couleurTexte, kCouleurNoire)
        << "but only in its body: a cell on it shows a table of contents as a page does";

    // Automatic text is light on what its paragraph paints under it, unless its own shading shows there.
    const std::string bar = R"(<pBdr><top val="single" sz="6" space="3"/></pBdr>)";
    // Paragraph and run properties are kept apart because the text is judged against the last
    // thing painted under it: the paragraph's shading, then the run's, then the highlight. For a
    // grey the weights add up to 256, so its luminance is its own value: 3C is 60 and dark, 3D is
    // 61 and not.
    const struct {
        const char* what;
        std::string paragraph, run;
        CCouleur colour;
    } shaded[] = {
        {"a dark paragraph", R"(<shd val="clear" fill="000080"/>)", "", kCouleurBlanche},
        {"a light run on it", R"(<shd val="clear" fill="000080"/>)", R"(<shd val="clear" fill="FFFF00"/>)",
         kCouleurNoire},
        // Dark is a luminance, (76 red + 151 green + 29 blue) / 256, below 61.
        {"a grey just dark enough", "", R"(<shd val="clear" fill="3C3C3C"/>)", kCouleurBlanche},
        {"a grey just too light", "", R"(<shd val="clear" fill="3D3D3D"/>)", kCouleurNoire},
        {"a fill that no pattern shows", R"(<shd val="nil" fill="000080"/>)", "", kCouleurNoire},
        {"which a border shows", bar + R"(<shd val="nil" fill="000080"/>)", "", kCouleurBlanche},
        // A solid pattern covers the fill, and a dense one all but hides it: the text stands on what they paint.
        {"a dark solid pattern", R"(<shd val="solid" color="000080" fill="FFFF00"/>)", "", kCouleurBlanche},
        {"a light solid pattern", R"(<shd val="solid" color="FFFF00" fill="000080"/>)", "", kCouleurNoire},
        {"a run's automatic solid pattern", "", R"(<shd val="solid" color="auto" fill="auto"/>)", kCouleurBlanche},
        {"a dense dark pattern", "", R"(<shd val="pct90" color="000000" fill="FFFFFF"/>)", kCouleurBlanche},
        {"a sparse dark pattern", "", R"(<shd val="pct10" color="000000" fill="FFFFFF"/>)", kCouleurNoire},
        {"a dark hatch on a light fill", "", R"(<shd val="horzStripe" color="000000" fill="FFFFFF"/>)", kCouleurNoire},
        // The highlight is painted over all of them.
        {"a dark highlight", "", R"(<highlight val="black"/>)", kCouleurBlanche},
        {"a light highlight on a dark paragraph", R"(<shd val="clear" fill="000080"/>)", R"(<highlight val="yellow"/>)",
         kCouleurNoire},
        {"a dark highlight over a light shading", "", R"(<shd val="clear" fill="FFFF00"/><highlight val="darkBlue"/>)",
         kCouleurBlanche},
    };
    for (const auto& c : shaded) {
        // An empty run field still gives a run with the letter "a", whose colour is then decided
        // by the paragraph alone.
        const Paged one(para(run(c.run), c.paragraph));
        EXPECT_EQ(pclGetBoiteParagraphe(one.boxes(EGenreBoite::Paragraphe).at(0))->couleurTexte, c.colour) << c.what;
    }

    // And on a dark page, where nothing else is painted under it: in the body, in a cell and in the header.
    const std::string light = R"(<shd val="clear" fill="FFFF00"/>)";
    // The document has a run without shading, a light one beside it, a run in a cell and a header.
    // The id "part" in the section's reference must match the one under which the header is added,
    // or no header is found.
    Paged page(para(run("") + run(light)) + table({60}, row(cell(para(run(""))))) +
                   section(R"(<headerReference type="default" r:id="part"/>)"),
               [](Docx& file) { file.with(ETypeElement::PartieHeader, fromShort("<p>{h}</p>"), "part"); });
    // The constructor has already laid the document out with the default page colour, and text
    // colours are fixed in the boxes. The colour is therefore set first, then the old pages are
    // dropped and the first page is laid out again.
    page.story.package().SetCouleurFond(CouleurRVB(0, 0, 0x80));
    page.pages.clear();
    page.pages.push_back(*page.paginator().MetEnPage(CEtatDebutPage()));
    std::vector<CCouleur> colours;
    for (CBoite* box : page.boxes(EGenreBoite::Paragraphe)) {
        const auto* run = pclGetBoiteParagraphe(box);
        // Boxes without text, such as those of marks, have no colour worth comparing and would
        // shift the list below.
        if (!run->segments.empty() && run->segments.front().genre == EGenreSegment::Texte)
            colours.push_back(run->couleurTexte);
    }
    // In document order: the plain run is white on the dark page, the one with the yellow shading
    // black, and the one in the cell white.
    EXPECT_EQ(colours, (std::vector{kCouleurBlanche, kCouleurNoire, kCouleurBlanche}));
    // The header is a part of its own beside the body, so its text is fetched and checked apart
    // from the list above.
    CBoite* header = page.pages[0].boite->Partie(EZonePage::Entete).pclGetPremiere();
    ASSERT_NE(pclGetBoiteParagraphe(header), nullptr);
    EXPECT_EQ(pclGetBoiteParagraphe(header)->couleurTexte, kCouleurBlanche);
}

}  // namespace
}  // namespace zo::test
