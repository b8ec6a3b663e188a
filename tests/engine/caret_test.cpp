// tests/engine/caret_test.cpp: moving the caret and selecting, by characters, words and lines.
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

#include "document/locks.h"
#include "module/thread_flags.h"
#include "tests/engine/editor.h"

namespace zo::test {
namespace {

using host::Key;
using enum EUniteCurseur;

std::pair<uint32_t, int32_t> selected(const Editor& editor) {
    return {editor.caret().nGetDebut(), editor.caret().nGetEtendue()};
}

/// Puts the caret at the end of the first line of a paragraph that wraps at 22: the End key from 2.
void toTheEndOfTheFirstLine(const Editor& editor) {
    editor.document.selection().Place(2);
    editor.control->press(Key::End);
}

/// Counts what the selection tells of its changes while it lives.
struct SelectionNotices {
    explicit SelectionNotices(const Editor& editor)
        : subscription(editor.document->Centre().selection.Abonne([this](CSuiviSelection&) { ++count; })) {}
    SelectionNotices(const SelectionNotices&) = delete;
    SelectionNotices& operator=(const SelectionNotices&) = delete;

    int count = 0;
    const CAbonnement subscription;
};

/// The top of the one caret drawn on the first page; not a number when there is none or more than one.
double caretTop(const Editor& editor) {
    const std::vector<CRectF> carets = editor.overlays(0, EStyleSurimpression::Curseur);
    return carets.size() == 1 ? carets[0].y : std::nan("");
}

TEST(Caret, MovesByUnits) {
    // The second paragraph runs from 8 to 41, and wraps at 30.
    const Editor editor("<p>{ab}<r><rPr><b/></rPr><t>c</t></r>{ def}</p><p>{twenty characters of  wrapped one}</p>");
    const struct {
        uint32_t from;
        EUniteCurseur unit;
        uint32_t moved, extended;
    } cases[] = {
        {5, DebutMot, 4, 4},      {4, DebutMot, 0, 0},        {8, DebutMot, 8, 8},        {5, FinMot, 7, 7},
        {0, FinMot, 3, 3},        {1, MotSuivant, 4, 4},      {5, MotSuivant, 7, 7},      {7, MotSuivant, 8, 8},
        {26, MotSuivant, 30, 30}, {41, MotSuivant, 41, 42},   {30, MotPrecedent, 26, 26}, {6, MotPrecedent, 4, 4},
        {29, DebutMot, 26, 26},   {29, FinMot, 37, 37},  // from between two blanks
        {7, FinMot, 8, 8},                               // from a paragraph's mark, which ends its word
        {8, MotPrecedent, 4, 4},  {35, DebutLigne, 30, 30},   {2, FinLigne, 7, 8},        {10, FinLigne, 30, 30},
        {9, DebutDocument, 0, 0}, {9, FinDocument, 41, 42},   {9, DebutRangee, 9, 9},     {9, EUniteCurseur{9}, 9, 9},
        {42, DebutMot, 41, 41},   {42, MotPrecedent, 41, 41},  // from the end of the story, where a selection reaches
        {42, FinMot, 42, 42},     {42, MotSuivant, 42, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by unit " + std::to_string(static_cast<int>(c.unit)));
        editor.document.selection().Place(c.from);
        editor.caret().DeplaceUnite(c.unit);
        EXPECT_EQ(editor.caret().nGetDebut(), c.moved);
        editor.document.selection().Place(c.from);
        editor.caret().EtendUnite(c.unit);
        EXPECT_EQ(editor.caret().nGetDebut() + editor.caret().nGetEtendue(), c.extended);
    }

    // The start of the word before the caret is found from its anchor, not from the end that a selection moves.
    editor.document.selection().Place(26);
    editor.caret().EtendUnite(MotSuivant);
    EXPECT_EQ(editor.caret().nGetDebutMot(), 15u);
    editor.document.selection().Place(29);
    EXPECT_EQ(editor.caret().nGetDebutMot(), 26u);

    editor.document.selection().Place(10);
    editor.control->press(Key::End);
    EXPECT_NEAR(caretTop(editor), 36, 0.1);
    editor.control->press(Key::Home);
    EXPECT_EQ(editor.caret().nGetDebut(), 8u);
}

// Past the mark of an empty story, where a selection reaches, the word before is one character back, though never
// position 0: a selection taken back a word from there stays where it is, where one taken to the start of the word
// reaches 0. (A caret moved either way lands on the mark, the last place it can take.)
TEST(Caret, ASelectionTakenBackAWordFromTheEndOfAnEmptyStoryStopsShortOfItsStart) {
    const Editor editor("<p/>");
    for (const auto& [unit, to] : {std::pair{MotPrecedent, 1u}, {DebutMot, 0u}}) {
        editor.document.selection().Place(1);
        editor.caret().EtendUnite(unit);
        EXPECT_EQ(editor.caret().nGetDebut() + editor.caret().nGetEtendue(), to)
            << "by unit " << static_cast<int>(unit);
        editor.document.selection().Place(1);
        editor.caret().DeplaceUnite(unit);
        EXPECT_EQ(editor.caret().nGetDebut(), 0u) << "by unit " << static_cast<int>(unit);
    }
}

// Moving by words stops at the start of a paragraph that opens with blanks, then passes them.
TEST(Caret, MovesToTheNextWordThroughTheBlanksThatOpenAParagraph) {
    const Editor editor("<p>{ab}</p><p>{  cd}</p>");
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 2}, {2, 3}, {3, 5}, {4, 5}, {5, 7}};
    for (const auto& [from, to] : cases) {
        editor.document.selection().Place(from);
        editor.caret().DeplaceUnite(MotSuivant);
        EXPECT_EQ(editor.caret().nGetDebut(), to) << "from " << from;
        editor.document.selection().Place(from);
        editor.caret().EtendUnite(MotSuivant);
        EXPECT_EQ(editor.caret().nGetDebut() + editor.caret().nGetEtendue(), to) << "extended from " << from;
    }
}

TEST(Caret, StaysOnItsLineAtTheEndOfIt) {
    const std::string lineBreak = "<r><br/></r>", six = repeated("<p>{a}</p>", 6);
    const struct {
        const char* what;
        std::string body;
        uint32_t start, end, page;
        double y;
    } cases[] = {
        {"before a line break", "<p>{ab}" + lineBreak + "{c}</p>", 0, 2, 0, 20},
        {"before a page break", "<p>{ab}<r><br w:type='page'/></r>{c}</p>", 0, 2, 0, 20},
        {"before a page break and a mark", "<p>{ab}<r><rPr><b/></rPr><br w:type='page'/></r></p>", 0, 2, 0, 20},
        {"before a column break", "<p>{ab}<r><br w:type='column'/></r>{c}</p>", 0, 2, 0, 20},
        {"empty after a line break", "<p>{ab}" + lineBreak + "</p>", 3, 3, 0, 36},
        {"an empty paragraph that starts a page", six + "<p>{a}</p><p/>", 14, 14, 1, 20},
        {"an empty line that starts a page", six + "<p>{a}" + lineBreak + "</p>", 14, 14, 1, 20},
        {"a line that wraps to the next page", six + "<p>{" + repeated("word ", 6) + "}</p>", 12, 37, 0, 116},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Editor editor(c.body + "<p>{z}</p>");
        editor.document.selection().Place(c.start);
        editor.control->press(Key::End);
        EXPECT_EQ(editor.caret().nGetDebut(), c.end);
        for (uint32_t page = 0; page < editor.control->pageCount(); ++page) {
            const std::vector<CRectF> carets = editor.overlays(page, EStyleSurimpression::Curseur);
            EXPECT_EQ(carets.size(), page == c.page ? 1u : 0u) << "page " << page;
            for (const CRectF& caret : carets) EXPECT_NEAR(caret.y, c.y, 0.1);
        }
        editor.control->press(Key::Home);
        EXPECT_EQ(editor.caret().nGetDebut(), c.start);
    }
}

TEST(Caret, AClickBesideTheLastLineOfASectionStaysInIt) {
    const Editor editor(
        "<p><pPr><sectPr><pgMar w:top='300' w:left='300' w:bottom='300' w:right='300'/></sectPr></pPr>{ab}</p>"
        "<p>{c}</p>");
    editor.control->click(0, {150, 25});
    EXPECT_EQ(editor.caret().nGetDebut(), 2u);
}

/// A paragraph "body" that holds a text box of two paragraphs, "one" and "two", at the margin.
constexpr const char* kBodyAndTextBox =
    "<p>{body}<r><drawing><wp:anchor><wp:extent cx='1428750' cy='571500'/>"
    "<wp:positionH relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionH>"
    "<wp:positionV relativeFrom='margin'><wp:posOffset>381000</wp:posOffset></wp:positionV><wp:wrapNone/>"
    "<a:graphic><a:graphicData><wps:wsp><wps:spPr/><wps:txbx><txbxContent><p>{one}</p><p>{two}</p></txbxContent>"
    "</wps:txbx><wps:bodyPr lIns='0' "
    "tIns='0'/></wps:wsp></a:graphicData></a:graphic></wp:anchor></drawing></r></p>";

TEST(Caret, EntersATextBoxAndLeavesIt) {
    const Editor editor(kBodyAndTextBox);
    const auto expectCaretAt = [&](double x, double y) {
        const std::vector<CRectF> carets = editor.overlays(0, EStyleSurimpression::Curseur);
        ASSERT_EQ(carets.size(), 1u);
        EXPECT_NEAR(carets[0].x, x, 0.1);
        EXPECT_NEAR(carets[0].y, y, 0.1);
    };
    editor.control->click(0, {29, 68});
    expectCaretAt(28, 60);
    editor.control->press(Key::Down);
    editor.control->type(u"-");
    expectCaretAt(36, 76);
    EXPECT_EQ(editor.drawnText(0), u"bodyonet-wo");
    editor.control->click(0, {37, 25});
    expectCaretAt(36, 20);
}

/// The record of a point in a group beside its shapes names the group, and the group is entered from it.
TEST(Caret, TheRecordOfAPointInAGroupEntersTheGroup) {
    std::string shapes;
    for (const char* x : {"0", "1333500"})
        shapes += std::string("<wps:wsp><wps:spPr><a:xfrm><a:off x='") + x +
                  "' y='0'/><a:ext cx='95250' cy='95250'/></a:xfrm></wps:spPr></wps:wsp>";
    const Editor editor(
        "<p>{body}<r><drawing><wp:anchor><wp:extent cx='1428750' cy='571500'/>"
        "<wp:positionH relativeFrom='margin'><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom='margin'><wp:posOffset>381000</wp:posOffset></wp:positionV><wp:wrapNone/>"
        "<a:graphic><a:graphicData><wpg:wgp><wpg:grpSpPr><a:xfrm><a:ext cx='1428750' cy='571500'/>"
        "<a:chExt cx='1428750' cy='571500'/></a:xfrm></wpg:grpSpPr>" +
        shapes + "</wpg:wgp></a:graphicData></a:graphic></wp:anchor></drawing></r></p>");
    editor.engine().vAttendFinTravaux();
    const auto hit = editor.engine().vCreeTravailTestPosition(0, {100, 90}, 0);
    const CEnregistrementTravail& found = hit->Corps().Feuille();
    ASSERT_TRUE(found.bEstImbrique());
    ASSERT_TRUE(editor.document->ChangeHistoireActive({.position = found.positionConteneur,
                                                       .page = 0,
                                                       .sousGenre = found.nGetGenreGeneral(),
                                                       .element = found.element},
                                                      0));
    ECategorieHistoire kind = ECategorieHistoire::Aucune;
    uint64_t element = 0;
    editor.document->GetCategorieHistoireActive(kind, element);
    EXPECT_EQ(kind, ECategorieHistoire::Groupe);
    EXPECT_EQ(element, found.element);
}

// A text box's story, and a footer's, have lines of their own: a selection that reaches the end of one shrinks by a
// word move too.
TEST(Caret, MovesByWordsAtBothEndsOfATextBoxOrAFooter) {
    const Editor editor(kBodyAndTextBox, "<p>{foot two}</p>");
    using host::Modifiers;
    const Modifiers extending{.shift = true, .control = true}, byWords{.control = true};
    const struct {
        Key key;
        Modifiers modifiers;
        uint32_t boxEnd, footerEnd;
    } steps[] = {
        {Key::End, extending, 8, 9}, {Key::Left, extending, 7, 8},  {Key::Left, extending, 4, 5},
        {Key::End, extending, 8, 9}, {Key::Right, extending, 8, 9}, {Key::End, byWords, 7, 8},
        {Key::Right, byWords, 7, 8}, {Key::Left, byWords, 4, 5},    {Key::Home, byWords, 0, 0},
        {Key::Left, byWords, 0, 0},  {Key::Left, extending, 0, 0},
    };
    for (const bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "footer" : "text box");
        if (footer)
            editor.document->AllerAHistoire(ECategorieHistoire::Pied);
        else
            editor.control->click(0, {29, 68});
        ICurseurSelection& caret = editor.document->pclGetSuiviSelectionActive()->Curseur();
        ASSERT_EQ(caret.nGetDebut(), footer ? 0u : 1u);
        for (size_t i = 0; i < std::size(steps); ++i) {
            editor.control->press(steps[i].key, steps[i].modifiers);
            EXPECT_EQ(caret.nGetDebut() + caret.nGetEtendue(), footer ? steps[i].footerEnd : steps[i].boxEnd)
                << "step " << i;
        }
    }
}

TEST(Caret, MovesByCharactersWithinTheStory) {
    const Editor editor("<p><pPr><numPr><ilvl w:val='0'/><numId w:val='1'/></numPr></pPr>{a\U0001F600b}</p>");
    const SelectionNotices published(editor);
    for (const auto& [step, expected] : {std::pair{-1, 1u}, {1, 2u}, {1, 4u}, {-1, 2u}, {100, 5u}, {1, 5u}}) {
        editor.caret().DeplaceCaracteres(step);
        EXPECT_EQ(editor.caret().nGetDebut(), expected) << step;
    }
    EXPECT_EQ(published.count, 4);
    editor.caret().EtendCaracteres(-2);
    EXPECT_EQ(selected(editor), std::pair(5u, -3));
    EXPECT_EQ(editor.caret().pclGetPlage()->nGetDebut(), 2u);
}

// A selection takes in the story's last mark by characters as it does by lines and units, and a key that extends
// rightwards never draws its end back. The caret itself stays before that mark.
TEST(Caret, ExtendsByCharactersOverTheLastMark) {
    const Editor editor("<p>{ab}</p>");
    const host::Modifiers extending{.shift = true};
    editor.document.selection().Place(1);
    const struct {
        Key key;
        host::Modifiers modifiers;
        std::pair<uint32_t, int32_t> expected;
    } steps[] = {
        {Key::Right, extending, {1, 1}}, {Key::Right, extending, {1, 2}}, {Key::Right, extending, {1, 2}},
        {Key::Left, extending, {1, 1}},  {Key::Right, extending, {1, 2}}, {Key::Right, {}, {2, 0}},
        {Key::Right, {}, {2, 0}},        {Key::End, extending, {2, 1}},   {Key::Right, extending, {2, 1}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        editor.control->press(steps[i].key, steps[i].modifiers);
        EXPECT_EQ(selected(editor), steps[i].expected) << "step " << i;
    }
    // Typing over such a selection keeps the mark, which no edit removes.
    editor.control->press(Key::Right, extending);
    editor.control->type(u"c");
    EXPECT_EQ(textOf(editor.document), "abc\n");
    EXPECT_EQ(selected(editor), std::pair(3u, 0));
}

TEST(Caret, OnlyAMoveToALineEndLeavesItAtTheEnd) {
    const Editor editor("<p>{ab}</p>");
    CSuiviSelection& selection = editor.document.selection();
    const std::pair<std::function<void()>, bool> moves[] = {
        {[&] { editor.caret().DeplaceUnite(FinLigne); }, true},
        {[&] { editor.caret().DeplaceLignes(1); }, false},  // there is no line below, so it stays
        {[&] { editor.caret().DeplaceUnite(FinLigne); }, true},
        {[&] { editor.caret().DeplaceUnite(FinMot); }, false},
        {[&] { editor.caret().DeplaceUnite(FinLigne); }, true},
        {[&] { editor.caret().DeplaceCaracteres(-1); }, false},
    };
    for (size_t i = 0; i < std::size(moves); ++i) {
        moves[i].first();
        EXPECT_EQ(selection.bEnFinDeLigne(), moves[i].second) << "move " << i;
    }
    EXPECT_EQ(editor.caret().nGetDebut(), 1u);
}

// Up from the end of the first line, which wraps, finds no line above: the caret stays on that line.
TEST(Caret, StaysOnTheFirstLineWithNoneAbove) {
    const Editor editor("<p>{twenty characters of  wrapped one}</p>");
    toTheEndOfTheFirstLine(editor);
    editor.control->press(Key::Up);
    EXPECT_NEAR(caretTop(editor), 20, 0.1) << "on the first line";
    editor.control->press(Key::End);
    EXPECT_EQ(selected(editor), std::pair(22u, 0)) << "at the end of the first line";
}

// A click at the start of the line after the caret's, where the caret stands at the same position, moves it there.
TEST(Caret, ShowsAClickAtTheStartOfTheNextLineThere) {
    const Editor editor("<p>{twenty characters of  wrapped one}</p>");
    toTheEndOfTheFirstLine(editor);
    ASSERT_NEAR(caretTop(editor), 20, 0.1);
    const SelectionNotices published(editor);
    editor.control->click(0, {21, 41});
    ASSERT_EQ(selected(editor), std::pair(22u, 0));
    EXPECT_EQ(published.count, 1);
    EXPECT_NEAR(caretTop(editor), 36, 0.1) << "on the second line";
    editor.control->press(Key::Down);
    EXPECT_EQ(selected(editor), std::pair(22u, 0)) << "from the start of the last line, at its column";
}

// The undo of an edit after the caret puts it back on the side of the line break where it stood before that edit,
// and tells of it, though its position is the same.
TEST(Caret, TellsOfTheSideThatAnUndoPutsItBackOn) {
    const Editor editor("<p>{twenty characters of  wrapped one}</p><p>{z}</p>");
    toTheEndOfTheFirstLine(editor);
    editor.text().RemplaceTexte(u"q", 35, 0, 0);
    editor.control->click(0, {21, 41});
    ASSERT_EQ(selected(editor), std::pair(22u, 0));
    ASSERT_NEAR(caretTop(editor), 36, 0.1);
    const SelectionNotices published(editor);
    editor.document.undo();
    ASSERT_EQ(selected(editor), std::pair(22u, 0));
    EXPECT_EQ(published.count, 1);
    EXPECT_NEAR(caretTop(editor), 20, 0.1) << "at the end of the first line";
}

TEST(Caret, ARangeSetFromElsewhereStandsAtTheStartOfTheNextLine) {
    // The paragraph wraps at 22, where the bookmark starts, and ends at 33.
    const Editor editor(
        "<p>{twenty characters of  }<bookmarkStart w:id='1' w:name='b'/>{wrapped one}<bookmarkEnd w:id='1'/></p>");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"going to a bookmark", [&] { EXPECT_TRUE(editor.document->bAllerASignet(u"b")); }},
        {"the range setter", [&] { editor.document.selection().SetPlage(22, 0); }},
        {"a double click on the word there",
         [&] {
             editor.control->click(0, {30, 44}, 2);
         }},
    };
    for (const auto& [way, setRange] : ways) {
        SCOPED_TRACE(way);
        toTheEndOfTheFirstLine(editor);
        ASSERT_EQ(selected(editor), std::pair(22u, 0));
        setRange();
        editor.caret().Replie();
        ASSERT_EQ(selected(editor), std::pair(22u, 0));
        EXPECT_FALSE(editor.document.selection().bEnFinDeLigne());
        EXPECT_NEAR(caretTop(editor), 36, 0.1) << "on the second line";
        editor.control->press(Key::End);
        EXPECT_EQ(selected(editor), std::pair(33u, 0)) << "to the end of the second line";
    }
}

// The end of a selection taken to the end of a line that wraps stands where the next line starts, yet the keys that
// follow go on from the line that it ended, as they do after an undo that puts such a selection back.
TEST(Caret, ExtendsOnFromTheEndOfTheLineThatItReached) {
    // The paragraph wraps at 22 and 44; a caret at 2 is 36 px across.
    const Editor editor("<p>{twenty characters of  twenty characters of  wrapped one}</p>");
    const host::Modifiers extending{.shift = true};
    const struct {
        const char* what;
        Key key;
        bool afterUndo;
        std::pair<uint32_t, int32_t> expected;
    } cases[] = {
        {"down, at the same column", Key::Down, false, {2u, 22}},
        {"to the end of the line again", Key::End, false, {2u, 20}},
        {"back to the start of that line", Key::Home, false, {2u, -2}},
        {"down, after the undo of typing over it", Key::Down, true, {2u, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor.document.selection().Place(2);
        editor.overlays(0, EStyleSurimpression::Curseur);  // which gives the selection its column
        editor.control->press(Key::End, extending);
        ASSERT_EQ(selected(editor), std::pair(2u, 20));
        if (c.afterUndo) {
            editor.control->type(u"x");
            editor.document.undo();
            ASSERT_EQ(selected(editor), std::pair(2u, 20));
            editor.overlays(0, EStyleSurimpression::Curseur);
        }
        editor.control->press(c.key, extending);
        EXPECT_EQ(selected(editor), c.expected);
    }
}

// A range set from elsewhere has no abscissa until a move or a drawing gives it one; either way it is the anchor's, so
// a line extension leads to the same place whether or not the range was drawn first.
TEST(Caret, ExtendsByLinesAtTheAnchorsAbscissaDrawnOrNot) {
    // The paragraph wraps at 22 and 44.
    const Editor editor("<p>{twenty characters of  twenty characters of  wrapped one}</p>");
    const struct {
        uint32_t start;
        int32_t extent, lines;
        std::pair<uint32_t, int32_t> expected;
    } cases[] = {
        {2, 3, 1, {2u, 22}},
        {27, -3, -1, {27u, -22}},
    };
    for (const auto& c : cases) {
        for (const bool drawn : {true, false}) {
            SCOPED_TRACE(std::to_string(c.start) + (drawn ? ", drawn" : ", not drawn yet"));
            editor.document.selection().SetPlage(c.start, c.extent);
            editor.overlays(0, EStyleSurimpression::Selection);
            if (!drawn) editor.document.selection().SetAbscisse(CSuiviSelection::kSansAbscisse);
            editor.caret().EtendLignes(c.lines);
            EXPECT_EQ(selected(editor), c.expected);
        }
    }
}

// Only the page of the anchor tells its abscissa: a page that the range runs onto from there would tell that of its own
// first or last character instead.
TEST(Caret, ExtendsByLinesAcrossAPageBreakAtTheAnchorsAbscissaDrawnOrNot) {
    // Paragraphs of 7 positions, 7 to a page: 52 is at 3 on the first line of the second page, 38 on the last but one
    // of the first.
    const Editor editor(repeated("<p>{line x}</p>", 14));
    ASSERT_EQ(editor.pages().size(), 2u);
    const struct {
        uint32_t start;
        int32_t extent, lines;
        std::pair<uint32_t, int32_t> expected;
    } cases[] = {
        {52, -10, -1, {52u, -14}},
        {52, -10, 1, {52u, 0}},
        {38, 14, 1, {38u, 21}},
    };
    for (const auto& c : cases) {
        for (const bool drawn : {true, false}) {
            SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.lines) + (drawn ? ", drawn" : ""));
            editor.document.selection().SetPlage(c.start, c.extent);
            editor.pages();
            if (!drawn) editor.document.selection().SetAbscisse(CSuiviSelection::kSansAbscisse);
            editor.caret().EtendLignes(c.lines);
            EXPECT_EQ(selected(editor), c.expected);
        }
    }
}

// An end brought back onto the anchor leaves a caret on the line where that end arrived, drawn there and going on
// from there, whichever side of the line break the anchor stood on.
TEST(Caret, ExtendedBackToItsAnchorStandsWhereTheEndArrived) {
    // The paragraph wraps at 22; an end taken to the end of the second line takes in its mark, at 33.
    const Editor editor("<p>{twenty characters of  wrapped one}</p>");
    const host::Modifiers extending{.shift = true};
    const struct {
        const char* what;
        Key place, away, back, onward;
        double y;
        std::pair<uint32_t, int32_t> expected;
    } cases[] = {
        // The end comes back from the second line to its start, where the anchor stands at the end of the first.
        {"to the second line", Key::End, Key::Down, Key::Home, Key::End, 36, {22u, 12}},
        // The end comes back from the first line to its end, where the anchor stands at the start of the second.
        {"to the first line", Key::Home, Key::Up, Key::End, Key::Home, 20, {22u, -22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor.document.selection().Place(c.place == Key::End ? 2 : 30);
        editor.control->press(c.place);
        ASSERT_EQ(selected(editor), std::pair(22u, 0));
        editor.control->press(c.away, extending);
        const SelectionNotices published(editor);
        editor.control->press(c.back, extending);
        ASSERT_EQ(selected(editor), std::pair(22u, 0));
        EXPECT_EQ(published.count, 1);
        EXPECT_NEAR(caretTop(editor), c.y, 0.1);
        editor.control->press(c.onward, extending);
        EXPECT_EQ(selected(editor), c.expected);
    }
}

TEST(Caret, KeepsItsColumnThroughShortLinesAndPages) {
    const Editor editor(repeated("<p>{abcdefghi}</p>", 6) + "<p>{ab}</p><p>{abcdefghi}</p>");
    editor.document.selection().Place(56);
    for (const auto& [key, expected] :
         {std::pair{Key::Down, 62u}, {Key::Down, 69u}, {Key::Down, 69u}, {Key::Up, 62u}}) {
        editor.control->press(key);
        EXPECT_EQ(editor.caret().nGetDebut(), expected);
    }
    editor.caret().DeplaceLignes(-5);
    EXPECT_EQ(editor.caret().nGetDebut(), 16u);
    editor.caret().EtendLignes(-2);
    EXPECT_EQ(selected(editor), std::pair(16u, -16));
    editor.caret().EtendLignes(100);
    EXPECT_EQ(selected(editor), std::pair(16u, 73 - 16));
}

TEST(Caret, GoesDownAColumnOfATable) {
    const std::string row = "<tr><tc><p>{l}</p></tc><tc><p>{r}</p></tc></tr>";
    const Editor editor(
        "<p>{a line of twenty one}</p><tbl><tblGrid><gridCol w:w='1500'/><gridCol w:w='1500'/></tblGrid>" + row + row +
        "</tbl><p>{z}</p>");
    const std::string text = textOf(editor.document);
    editor.document.selection().Place(20);
    for (const size_t expected : {text.find("r\n") + 1, text.rfind("r\n") + 1, text.find('z') + 1}) {
        editor.control->press(Key::Down);
        EXPECT_EQ(editor.caret().nGetDebut(), expected);
    }
    editor.control->press(Key::Up);
    EXPECT_EQ(editor.caret().nGetDebut(), text.rfind("r\n") + 1);
    editor.caret().DeplaceUnite(DebutRangee);
    EXPECT_GT(editor.caret().nGetDebut(), text.find("r\n") + 1);
    EXPECT_LE(editor.caret().nGetDebut(), text.rfind("l\n"));
}

TEST(Caret, PassesOverTheCellsBesideItsOwnAtEveryDepth) {
    // Cell a holds p, a nested table (n1, n2) and q; its neighbour b holds b1. The columns start at 20 and 116, and
    // those of the nested table at 20 and 68: at characters 0, 12 and 6 of a line.
    const auto cell = [](std::string_view text) { return "<tc><p>{" + std::string(text) + "}</p></tc>"; };
    const auto table = [](int column, std::string_view rows) {
        const std::string width = "<gridCol w:w='" + std::to_string(column) + "'/>";
        return "<tbl><tblPr><tblLayout w:type='fixed'/></tblPr><tblGrid>" + width + width + "</tblGrid>" +
               std::string(rows) + "</tbl>";
    };
    const std::string nested = table(720, "<tr>" + cell("n1") + cell("n2") + "</tr>");
    const Editor editor("<p>{above the table, long}</p>" +
                        table(1440, "<tr><tc><p>{p}</p>" + nested + "<p>{q}</p></tc>" + cell("b1") + "</tr><tr>" +
                                        cell("a2") + cell("b2") + "</tr>") +
                        "<p>{below the table, long}</p>");
    const std::string text = textOf(editor.document);
    struct Place {
        std::string_view text;
        uint32_t offset = 0;
        uint32_t position(const std::string& all) const { return static_cast<uint32_t>(all.find(text)) + offset; }
    };
    const struct {
        Place from;
        host::Key key;
        Place to;
    } cases[] = {
        {{"ong"}, host::Key::Down, {"b1", 2}},     // into the second column, past the whole first
        {{"b1"}, host::Key::Up, {"ble"}},          // out of the table, past the nested table beside
        {{"b1"}, host::Key::Down, {"b2"}},         // to the next row, past the nested table beside
        {{"a2", 1}, host::Key::Up, {"q", 1}},      // from the first column to the last line above
        {{"n1", 1}, host::Key::Down, {"q", 1}},    // out of a nested table, within its cell
        {{"n2", 1}, host::Key::Down, {"q", 1}},    // the same from its second column
        {{"n2", 1}, host::Key::Up, {"p", 1}},      // and out of it upwards
        {{"p"}, host::Key::Down, {"n1"}},          // into a nested table
        {{"q"}, host::Key::Up, {"n1"}},            // and from below
        {{"below"}, host::Key::Up, {"a2"}},        // into the last row from outside
        {{"below", 12}, host::Key::Up, {"b2"}},    // and to its second column
        {{"b2"}, host::Key::Down, {"below", 12}},  // and out of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from.text) + " to " + std::string(c.to.text));
        editor.document.selection().Place(c.from.position(text));
        editor.control->press(c.key);
        EXPECT_EQ(editor.caret().nGetDebut(), c.to.position(text));
    }
}

TEST(Caret, ClicksSelectAWordOrAParagraph) {
    const Editor editor("<p>{abc def}</p><p>{" + repeated("word ", 50) + "}</p>");
    for (const double x : {53.0, 61.0, 150.0}) {
        editor.control->click(0, {x, 25}, 2);
        EXPECT_EQ(selected(editor), std::pair(4u, 3)) << x;
    }
    editor.control->click(1, {30, 25}, 3);
    EXPECT_EQ(selected(editor), std::pair(8u, 251));

    editor.control->click(0, {29, 25});
    editor.control->click(0, {61, 25}, 1, {.shift = true});
    editor.control->type(u"-");
    EXPECT_TRUE(textOf(editor.document).starts_with("a-ef\n"));
}

// The layout writes the page numbers of a footer while it only reads the document: a triple click there reads the
// footer's paragraphs under the footer's own lock.
TEST(Threads, AFootersParagraphIsSelectedUnderTheFootersLock) {
    const Editor editor("<p>{body}</p>", "<p>{a footer}</p>");
    CSuiviSelection& footer = *editor.document.footer().pclGetSuiviSelection();
    std::atomic<bool> selected = false;
    std::optional<std::jthread> selecting;
    {
        const CDrapeauxThread layout(EDrapeauThread::MiseEnPage);
        const CVerrouEcritureDocument writing(editor.document.footer());
        selecting.emplace([&] {
            footer.Place(3, EModeSelection::Paragraphe);
            selected = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(selected) << "read while the footer was being written";
    }
    selecting.reset();
    EXPECT_EQ(std::pair(footer.nGetDebut(), footer.nGetEtendue()), std::pair(0u, 9));
}

/// A character outside the first plane is two positions: a word that holds one, begins or ends with it, or is only it,
/// is selected whole from either half, beside a blank or a punctuation mark.
TEST(Caret, SelectsAWordWithTheWholeOfEachCharacter) {
    const std::string smile = "\xF0\x9F\x98\x80", han = "\xF0\xA0\x80\x80";
    const Editor editor("<p>{" + smile + "ab " + han + " cd" + han + ", " + smile + "," + han + "x " + smile + "}</p>");
    const struct {
        uint32_t at, start;
        int32_t length;
    } cases[] = {
        {0, 0, 4},   {1, 0, 4},   {5, 5, 2},   {6, 5, 2},   {10, 8, 5},  {11, 8, 5},
        {14, 14, 6}, {15, 14, 6}, {17, 14, 6}, {18, 14, 6}, {21, 21, 2}, {22, 21, 2},
    };
    for (const auto& c : cases) {
        editor.document.selection().Place(c.at, EModeSelection::Mot);
        EXPECT_EQ(selected(editor), std::pair(c.start, c.length)) << "at " << c.at;
    }
}

/// The end of a link or of a field inside a word, which has no width, stays with the word on either side of it, as do
/// two such ends together: "ab", "cd" and "ef" are one word from any of its characters, by every word move.
TEST(Caret, TakesAWordWholeAcrossTheEndsOfLinksAndFieldsInIt) {
    const std::string field =
        "<r><fldChar w:fldCharType='begin'/></r><r><instrText>QUOTE x</instrText></r>"
        "<r><fldChar w:fldCharType='separate'/></r>{d}<r><fldChar w:fldCharType='end'/></r>";
    const struct {
        const char* what;
        std::string body;
        std::string text;
    } cases[] = {
        {"a link", "<p>{ab}<hyperlink w:anchor='x'>{cd}</hyperlink>{ef gh}</p>", "abcd*ef gh"},
        {"a field",
         "<p>{ab}<r><fldChar w:fldCharType='begin'/></r><r><instrText>QUOTE x</instrText></r>"
         "<r><fldChar w:fldCharType='separate'/></r>{cd}<r><fldChar w:fldCharType='end'/></r>{ef gh}</p>",
         "abcd*ef gh"},
        {"a field that ends with the link around it",
         "<p>{ab}<hyperlink w:anchor='x'>{c}" + field + "</hyperlink>{ef gh}</p>", "abcd**ef gh"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Editor editor(c.body);
        ASSERT_EQ(textOf(editor.document).substr(0, c.text.size()), c.text);
        const auto word = static_cast<uint32_t>(c.text.find(' '));
        for (uint32_t at = 0; at <= word; ++at) {
            SCOPED_TRACE("at " + std::to_string(at));
            if (at < word) {
                editor.document.selection().Place(at, EModeSelection::Mot);
                EXPECT_EQ(selected(editor), std::pair(0u, static_cast<int32_t>(word)));
            }
            for (const auto& [unit, to] : {std::pair{DebutMot, 0u},
                                           {MotPrecedent, 0u},
                                           {FinMot, at < word ? word : word + 3},
                                           {MotSuivant, word + 1}}) {
                editor.document.selection().Place(at);
                editor.caret().DeplaceUnite(unit);
                EXPECT_EQ(editor.caret().nGetDebut(), to) << "by unit " << static_cast<int>(unit);
            }
        }
        editor.document.selection().Place(word + 1);
        editor.caret().DeplaceUnite(MotPrecedent);
        EXPECT_EQ(editor.caret().nGetDebut(), 0u);
    }
}

}  // namespace
}  // namespace zo::test
