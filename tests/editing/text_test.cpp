// tests/editing/text_test.cpp: replacing ranges, typing, and the keys.
#include "document/editing/edit_options.h"
#include "document/editing/replace_all.h"
#include "document/editing/replace_command.h"
#include "document/formats/range_formats.h"
#include "document/objects/properties_object.h"
#include "document/objects/text/fragment.h"
#include "document/objects/text/range_values.h"
#include "document/tables/table_operations.h"
#include "document/visitors/bookmarks.h"
#include "module/thread_flags.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/tree/tree_walk.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/run_content.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "tests/editing/editing_fixture.h"
#include "tests/editing/reported_changes.h"
#include "tests/support/occurrences.h"

namespace zo::test {
namespace {

const std::string kStart = "<bookmarkStart id=\"1\" name=\"b\"/>";
const std::string kEnd = "<bookmarkEnd id=\"1\"/>";

TEST(Replace, GivesTheExpectedTextAndReportsItsLength) {
    const std::string page = "<p>{a}" + field("X", "{123}") + "{b}</p>";
    // A table whose first or last cell a field enters or leaves.
    const std::string first = table({"@", "<p>{k}</p>"}), last = table({"<p>{k}</p>", "@"});
    const std::string intoFirst = first.substr(0, first.find('@')), afterFirst = first.substr(first.find('@') + 1);
    const std::string intoLast = last.substr(0, last.find('@')), afterLast = last.substr(last.find('@') + 1);
    const struct {
        const char* what;
        std::string body;
        std::u16string text;
        int32_t start, length;
        std::string after;
        uint32_t inserted, options = 0;
    } cases[] = {
        {"at the end", "<p>{ab}</p>", u"X", -1, 0, "abX\n", 1},
        {"backwards", "<p>{abcd}</p>", u"X", 3, -2, "aXd\n", 1},
        {"a paragraph", "<p>{ab}</p>", u"X\r\nY", 1, 0, "aX\nYb\n", 3},
        {"lone CR and ESC", "<p>{ab}</p>", u"X\r\033Y", 1, 0, "aXYb\n", 2},
        {"breaks", "<p>{ab}</p>", u"X\n\f\033A\tY", 0, 0, "X****Yab\n", 6},
        {"before a tab", "<p><r><tab/></r>{a}</p>", u"X\r\nY", 0, 0, "X\nY*a\n", 3},
        {"three paragraphs", "<p>{ab}</p><p>{cd}</p><p>{ef}</p>", u"", 1, 6, "af\n", 0},
        {"marks at both ends", "<p>{a}</p><p>{b}</p><p>{c}</p>", u"X", 1, 3, "aXc\n", 1},
        {"past the end", "<p>{a}</p><p>{b}</p>", u"", 0, 99, "\n", 0},
        {"cells keep a paragraph", "<p>{a}</p>" + table({"<p>{b}</p><p>{c}</p>"}) + "<p>{d}</p>", u"", 0, 7, "\n\n\n",
         0},
        {"a list item", item("{ab}"), u"\r\n", 2, 0, "*a\n*b\n", 2},
        {"before a label", item("{ab}"), u"X", 0, 0, "*Xab\n", 1},
        {"a whole link", "<p>{a}" + link("{bc}") + "{d}</p>", u"X", 1, 3, "aXd\n", 1},
        {"a field's result takes the field", page, u"X", 1, 3, "aXb\n", 1},
        {"at a result's end", page, u"X", 4, 0, "a123*Xb\n", 1},
        {"in a result, when allowed", page, u"X", 2, 1, "a1X3*b\n", 1, kEditionDansLesChamps},
        {"at an empty field", "<p>" + field("X", "") + "</p>", u"X", 0, 0, "X*\n", 1},
        // The mark that follows a field is not its own: what the range leaves of the paragraph stays where it was.
        {"a link and a field that fill a paragraph", "<p>" + link("{ab}") + field("X", "{c}") + "</p>" + item("{d}"),
         u"X", 0, 5, "X\n*d\n", 1},
        {"the same by nothing", "<p>" + link("{ab}") + field("X", "{c}") + "</p>" + item("{d}"), u"", 0, 5, "\n*d\n",
         0},
        {"a field that fills two paragraphs", "<p>" + field("X", "{c}</p><p>{de}") + "</p><p>{f}</p>", u"X", 0, 5,
         "X\nf\n", 1},
        {"a field that fills the second of its paragraphs", item("{a}" + field("X", "{c}</p><p>{de}")) + "<p>{f}</p>",
         u"X", 2, 5, "*aX\nf\n", 1},
        // A range that takes a field whole takes the marks inside it: its paragraphs join, and what the first starts
        // with before the range, such as a label, stays before the new text.
        {"a field across two paragraphs that keep text", "<p>{a}" + field("X", "{c}</p><p>{de}") + "{g}</p>", u"X", 1,
         5, "aXg\n", 1},
        {"a field that starts a list item", item(field("X", "{c}</p><p>{de}")) + "<p>{f}</p>", u"X", 1, 5, "*X\nf\n",
         1},
        {"a field across paragraphs and the mark after it",
         "<p>{a}" + field("X", "{c}</p><p>{de}") + "{g}</p><p>{h}</p>", u"X", 1, 7, "aXh\n", 1},
        {"two fields across paragraphs",
         "<p>{a}" + field("X", "{c}</p><p>{d}") + "{x}" + field("X", "{e}</p><p>{f}") + "{g}</p>", u"X", 1, 9, "aXg\n",
         1},
        // A table or a content control in the result stays with what it holds, and the marks beside it.
        {"a field around a table", "<p>{a}" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "{g}</p>",
         u"X", 1, 7, "aX\nt\ng\n", 1},
        {"a field around a content control",
         "<p>{a}" + field("X", "{c}</p><sdt><sdtContent><p>{s}</p></sdtContent></sdt><p>{de}") + "{g}</p>", u"X", 1, 7,
         "aX\ns\ng\n", 1},
        // The text goes where the field began, before what the field holds, and no paragraph stays empty.
        {"a field that fills its paragraph around a table",
         "<p>" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "</p><p>{z}</p>", u"X", 0, 7, "X\nt\nz\n",
         1},
        {"a field that fills its paragraph around a content control",
         "<p>" + field("X", "{c}</p><sdt><sdtContent><p>{s}</p></sdtContent></sdt><p>{de}") + "</p>", u"X", 0, 7,
         "X\ns\n\n", 1},
        {"a paragraph and a field around a table",
         "<p>{a}</p><p>" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "{g}</p>", u"X", 1, 9,
         "aX\nt\n\n", 1},
        // A range that ends past the field, in the paragraph where it ended, joins what it leaves of that paragraph
        // to the one where the field began, as it does when it starts before the field.
        {"a field around a table and the text after it",
         "<p>" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "{gh}</p><p>{z}</p>", u"X", 0, 8,
         "Xh\nt\nz\n", 1},
        {"a text, a field around a table and the text after it",
         "<p>{a}" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "{g}</p><p>{z}</p>", u"X", 1, 8,
         "aX\nt\nz\n", 1},
        {"a paragraph, a field around a table and the text after it",
         "<p>{a}</p><p>" + field("X", "{c}</p>" + table({"<p>{t}</p>"}) + "<p>{de}") + "{gh}</p><p>{z}</p>", u"X", 1, 9,
         "aXh\nt\nz\n", 1},
        // A field that goes into a cell or out of one leaves what the range leaves of the cell in it, as a range over
        // the same text without the field does.
        {"a text and a field into a cell",
         "<p>{a}" + field("X", "{c}</p>" + intoFirst + "<p>{de}") + "{gh}</p>" + afterFirst + "<p>{z}</p>", u"X", 1, 5,
         "aX\ngh\nk\nz\n", 1},
        {"a field into a cell",
         "<p>" + field("X", "{c}</p>" + intoFirst + "<p>{de}") + "{gh}</p>" + afterFirst + "<p>{z}</p>", u"X", 0, 5,
         "X\ngh\nk\nz\n", 1},
        {"a field out of a cell",
         intoLast + "<p>{a}" + field("X", "{c}</p>" + afterLast + "<p>{de}") + "{gh}</p><p>{z}</p>", u"X", 3, 5,
         "k\naX\ngh\nz\n", 1},
        {"in a smart tag", "<p>{a}<smartTag><smartTagPr/>{bc}</smartTag>{d}</p>", u"X", 2, 1, "abXd\n", 1},
        {"across wrappers", "<p>{a}<dir>{bc}</dir><customXml>{d}</customXml>{e}</p>", u"Y", 2, 2, "abYe\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, withList());
        const auto before = static_cast<int32_t>(doc.text().size());
        doc.changes();
        expectOneExactStep(*doc, [&] {
            EXPECT_EQ(doc.api().pclRemplaceTexte(c.text, c.start, c.length, c.options)->nGetLongueur(), c.inserted);
            EXPECT_EQ(doc.changes().at(0).delta, static_cast<int32_t>(doc.text().size()) - before);
        });
        EXPECT_EQ(doc.text(), c.after);
    }
}

// A pure insertion where a link starts goes into the link, as typing on at its start does; a replacement that ends
// there stays out of it.
TEST(Replace, InsertsAtALinksStartIntoTheLink) {
    const std::string body = "<p>{ab}" + link("{c}") + "</p>";
    Edited inserted(body);
    inserted.api().RemplaceTexte(u"X", 2, 0, 0);
    EXPECT_EQ(inserted.shown(), Edited("<p>{ab}" + link("{Xc}") + "</p>").shown());
    // Over a run of its own, the text takes that run; over a tab, it goes on with the text before.
    for (const auto& [before, after] :
         {std::pair<std::string, std::string>{"{b}", "{a}{X}"}, {"<r><tab/></r>", "{aX}"}}) {
        Edited replaced("<p>{a}" + before + link("{c}") + "</p>");
        replaced.api().RemplaceTexte(u"X", 1, 1, 0);
        EXPECT_EQ(replaced.shown(), Edited("<p>" + after + link("{c}") + "</p>").shown()) << before;
    }
}

/// A text inserts what a save keeps: tabs, breaks, no-break spaces and pairs, and none of the characters that a file
/// cannot hold, which are dropped as a lone CR is.
TEST(Replace, InsertsWhatASaveKeeps) {
    Edited doc("<p>{ab}</p>");
    const std::u16string text(u"\t\r\n\n\u00A0\U0001F600\0\x01\x0B\x1F\uFFFF.", 13);
    EXPECT_EQ(doc.api().pclRemplaceTexte(text, 1, 0, 0)->nGetLongueur(), 7u);
    EXPECT_EQ(doc.plainText(), u"a\t\r\n\r\n\u00A0\U0001F600.b");
    EXPECT_EQ(doc.savedText(), doc.plainText());
}

/// A paragraph that a text ends inside a link, a content control or a simple field would end beside it, which is not
/// cut: the whole text goes beside it, in its order, where the range that the insertion answers finds it.
TEST(Replace, ATextThatEndsAParagraphInWhatIsNotCutGoesBesideIt) {
    const std::pair<std::string, uint32_t> around[] = {
        {link("{lk}"), 0},
        {"<sdt><sdtContent>{lk}</sdtContent></sdt>", 0},
        {"<fldSimple instr=\"AUTHOR\">{lk}</fldSimple>", kEditionDansLesChamps},
    };
    const std::u16string text = u"a\tb\r\nc";
    for (const auto& [element, options] : around) {
        // At its start the text goes before it; further in, after it.
        for (const auto& [position, after] : {std::pair(1u, u"xa\tb\r\nclky"), std::pair(2u, u"xlka\tb\r\ncy")}) {
            SCOPED_TRACE(element + " at " + std::to_string(position));
            Edited doc("<p>{x}" + element + "{y}</p>");
            expectOneExactStep(*doc, [&] {
                const auto inserted = doc.api().pclRemplaceTexte(text, position, 0, options);
                EXPECT_EQ(doc.api().sGetTexteBrut(inserted->nGetDebut(), inserted->nGetLongueur()), CXString(text));
            });
            EXPECT_EQ(doc.plainText(), CXString(after));
        }
    }
}

TEST(Replace, RefusesFieldResultsAndPageBreaksInHeaders) {
    Edited doc("<p>{a}" + field("X", "{123}") + "</p>");
    const std::string before = doc.shown();
    doc.api().RemplaceTexte(u"X", 2, 0, 0);
    doc.api().RemplaceTexte(u"X", 2, 1, 0);
    doc.api().RemplaceTexte(u"X", 50, 0, 0);
    EXPECT_EQ(doc.shown(), before);
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 0u);
    EXPECT_FALSE(TexteRicheDe(doc.header()).Remplace(u"\f", 0, 0, 0));
    EXPECT_TRUE(TexteRicheDe(doc.header()).Remplace(u"x", 0, 0, 0));
}

TEST(Replace, RemovesOnlyWhatPairsInsideTheRange) {
    const std::string cell = table({"@"});
    const std::string intoCell = cell.substr(0, cell.find('@')), afterCell = cell.substr(cell.find('@') + 1);
    const std::string fieldEnd = "<r><fldChar fldCharType=\"end\"/></r>";
    const std::string fieldStart = field("X", "").substr(0, field("X", "").size() - fieldEnd.size());
    const std::string kPermission = "<permStart id=\"4\"/>";
    const std::string kPermissionEnd = "<permEnd id=\"4\"/>";
    const std::string kComment = "<commentRangeStart id=\"5\"/>", kCommentEnd = "<commentRangeEnd id=\"5\"/>";
    const auto simple = [](const std::string& content) { return "<fldSimple instr=\"X\">" + content + "</fldSimple>"; };
    const struct {
        std::string body;
        int32_t start, length;
        uint32_t options;
        std::string after;
    } cases[] = {
        {"<p>{ab}" + kStart + "{c}" + kEnd + "{de}</p>", 1, 3, 0, "<p>{a}{e}</p>"},
        {"<p>{ab}" + kStart + "{c}" + kEnd + "{de}</p>", 1, 3, kEditionGardeSignets,
         "<p>{a}" + kStart + kEnd + "{e}</p>"},
        {"<p>{ab}</p><p>" + kStart + "{c}</p><p>{de}" + kEnd + "</p>", 1, 5, 0,
         "<p>{a}" + kStart + "{e}" + kEnd + "</p>"},
        {"<p>{ab}</p><p>" + field("X", "{c}</p><p>{de}") + "</p>", 1, 5, 0, "<p>{a}" + field("X", "{e}") + "</p>"},
        // The same where a smart tag, a content control or a link holds them in the paragraph that goes.
        {"<p>{ab}</p><p><smartTag>" + kStart + "</smartTag>{c}</p><p>{de}" + kEnd + "</p>", 1, 5, 0,
         "<p>{a}" + kStart + "{e}" + kEnd + "</p>"},
        {"<p>{ab}</p><p><sdt><sdtContent>" + kStart + "</sdtContent></sdt>{c}</p><p>{de}" + kEnd + "</p>", 1, 5, 0,
         "<p>{a}" + kStart + "{e}" + kEnd + "</p>"},
        {"<p>{ab}</p><p><smartTag>" + fieldStart + "</smartTag>{c}</p><p>{de}" + fieldEnd + "</p>", 1, 5, 0,
         "<p>{a}" + field("X", "{e}") + "</p>"},
        {"<p>{ab}</p><p>" + link(fieldStart) + "{c}</p><p>{de}" + fieldEnd + "</p>", 1, 6, 0,
         "<p>{a}" + field("X", "{e}") + "</p>"},
        // A link that the range takes whole goes, but not the mark that it holds of a bookmark that the range cuts.
        {"<p>{a}" + link(kStart + "{bc}") + "{d}" + kEnd + "{e}</p>", 1, 3, 0,
         "<p>{a}" + kStart + "{d}" + kEnd + "{e}</p>"},
        {"<p>{a}" + kStart + "{b}" + link("{c}" + kEnd + "{d}") + "{e}</p>", 2, 3, 0,
         "<p>{a}" + kStart + "{b}" + kEnd + "{e}</p>"},
        {"<p>{a}" + link(kStart + "{bc}") + "{d}" + kEnd + "{e}</p>", 1, 4, 0, "<p>{a}{e}</p>"},
        {"<p>{a}" + link(kStart + "{b}" + kEnd) + "{c}</p>", 1, 2, kEditionGardeSignets,
         "<p>{a}" + kStart + kEnd + "{c}</p>"},
        // A field or a bookmark that the range cuts keeps its beginning before its end: what stays of it in a paragraph
        // that goes moves to the one that follows in the story, the cell's, rather than past the table that holds its
        // end.
        {"<p>{x}</p><p>{a}" + field("X", "{b}</p>" + intoCell + "<p>{c}") + "{d}</p>" + afterCell + "<p>{z}</p>", 0, 6,
         kEditionDansLesChamps, "<p/>" + intoCell + "<p>" + field("X", "") + "{d}</p>" + afterCell + "<p>{z}</p>"},
        {"<p>{x}</p><p>{a}" + kStart + "{b}</p>" + intoCell + "<p>{cd}" + kEnd + "</p>" + afterCell + "<p>{z}</p>", 0,
         6, 0, "<p/>" + intoCell + "<p>" + kStart + "{d}" + kEnd + "</p>" + afterCell + "<p>{z}</p>"},
        // What is left of the last paragraph moves back over the emptied table or out of a content control to join
        // the first, and the marks that stood between the two go with it to where they meet.
        {"<p>{ab}</p>" + kStart + table({"<p>{t}</p>"}) + "<p>{cd}" + kEnd + "</p><p/>", 1, 5, 0,
         "<p>{a}" + kStart + "{d}" + kEnd + "</p>" + table({"<p/>"}) + "<p/>"},
        {"<p>" + kStart + "{ab}</p>" + table({"<p>{t}</p>"}) + kEnd + "<p>{cd}</p><p/>", 1, 5, 0,
         "<p>" + kStart + "{a}" + kEnd + "{d}</p>" + table({"<p/>"}) + "<p/>"},
        {"<p>{ab}</p>" + kStart + "<sdt><sdtContent>" + kPermission + "<p>{cd}" + kEnd + "</p><p/></sdtContent></sdt>",
         1, 3, 0, "<p>{a}" + kStart + kPermission + "{d}" + kEnd + "</p><sdt><sdtContent><p/></sdtContent></sdt>"},
        {"<sdt><sdtContent><p>{ab}</p>" + kStart + "</sdtContent></sdt><p>{cd}" + kEnd + "</p><p/>", 1, 3, 0,
         "<sdt><sdtContent><p>{a}" + kStart + "{d}" + kEnd + "</p></sdtContent></sdt><p/>"},
        // The removal of text takes no mark of a comment's range or a permission, which the document keeps as XML:
        // those of a paragraph or a link that goes whole stay, as do those of bookmarks that the range cuts.
        {"<p>{ab}</p><p>" + kComment + "{c}</p><p>{de}" + kCommentEnd + "</p>", 1, 5, 0,
         "<p>{a}" + kComment + "{e}" + kCommentEnd + "</p>"},
        {"<p>{ab}" + kComment + "</p><p>{c}" + kCommentEnd + "</p><p>{de}</p>", 1, 5, 0,
         "<p>{a}" + kComment + kCommentEnd + "{e}</p>"},
        {"<p>{ab}</p><p><smartTag>" + kPermission + "</smartTag>{c}</p><p>{de}" + kPermissionEnd + "</p>", 1, 5, 0,
         "<p>{a}" + kPermission + "{e}" + kPermissionEnd + "</p>"},
        {"<p>{a}" + link(kComment + "{bc}") + "{d}" + kCommentEnd + "{e}</p>", 1, 3, 0,
         "<p>{a}" + kComment + "{d}" + kCommentEnd + "{e}</p>"},
        // A simple field that goes whole takes the marks that it holds whole, as it does its result, but not one whose
        // other mark is outside the range, also in a link that goes too.
        {"<p>{a}" + simple(kComment + "{r}") + "{b}</p><p>{c}" + kCommentEnd + "</p>", 1, 2, 0,
         "<p>{a}" + kComment + "{b}</p><p>{c}" + kCommentEnd + "</p>"},
        {"<p>{a}" + simple(kStart + "{r}") + "{b}</p><p>{c}" + kEnd + "</p>", 1, 2, 0,
         "<p>{a}" + kStart + "{b}</p><p>{c}" + kEnd + "</p>"},
        {"<p>{a}" + link("{q}" + simple(kPermission + "{r}" + kStart + kEnd)) + "{b}" + kPermissionEnd + "</p>", 1, 4,
         0, "<p>{a}" + kPermission + "{b}" + kPermissionEnd + "</p>"},
        // A bookmark whose marks the range takes goes, one of them in a simple field.
        {"<p>{a}" + simple(kStart + "{r}") + "{b}" + kEnd + "{c}</p>", 1, 3, 0, "<p>{a}{c}</p>"},
        // Where the removal keeps bookmarks, a simple field that goes whole leaves every mark that it holds where it
        // stood, as a field of characters does, also in a link or a content control that goes with it.
        {"<p>{a}" + simple(kStart + "{r}" + kEnd) + "{b}</p>", 0, 3, kEditionGardeSignets,
         "<p>" + kStart + kEnd + "{b}</p>"},
        {"<p>{a}" + link("{q}" + simple(kStart + "<smartTag>{r}" + kEnd + "</smartTag>")) + "{bc}</p>", 1, 5,
         kEditionGardeSignets, "<p>{a}" + kStart + kEnd + "{c}</p>"},
        {"<p>{a}<sdt><sdtContent>" + simple(kStart + "{r}" + kEnd) + "</sdtContent></sdt>{b}</p>", 0, 3,
         kEditionGardeSignets, "<p>" + kStart + kEnd + "{b}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Edited doc(c.body);
        expectOneExactStep(*doc, [&] { doc.api().RemplaceTexte({}, c.start, c.length, c.options); });
        EXPECT_EQ(doc.shown(), Edited(c.after).shown());
    }
}

/// A bookmark that marks a place, its two marks side by side, stays where the removal of the character beside it
/// leaves that place, whichever way the removal comes; one that marks a place inside a removal goes with it.
TEST(Replace, KeepsABookmarkThatMarksAPlaceAtEitherEdge) {
    const std::string mark = kStart + kEnd;
    const auto placed = [](uint32_t at) {
        return [at](Edited& doc) {
            doc.selection().Place(at);
            return &doc;
        };
    };
    using Removal = std::function<void(Edited&)>;
    const struct {
        const char* what;
        Removal remove;
        std::string after;
    } cases[] = {
        {"the character after it", [](Edited& d) { d.api().RemplaceTexte({}, 2, 1, 0); }, "<p>{ab}" + mark + "{d}</p>"},
        {"the character before it", [](Edited& d) { d.api().RemplaceTexte({}, 1, 1, 0); },
         "<p>{a}" + mark + "{cd}</p>"},
        {"Delete", [&](Edited& d) { placed(2)(d)->api().EffaceAvant(1); }, "<p>{ab}" + mark + "{d}</p>"},
        {"Backspace", [&](Edited& d) { placed(2)(d)->api().EffaceArriere(1); }, "<p>{a}" + mark + "{cd}</p>"},
        {"Delete over a selection after it",
         [](Edited& d) {
             d.selection().SetPlage(2, 2);
             d.api().EffaceAvant(1);
         },
         "<p>{ab}" + mark + "</p>"},
        {"Backspace over a selection before it",
         [](Edited& d) {
             d.selection().SetPlage(0, 2);
             d.api().EffaceArriere(1);
         },
         "<p>" + mark + "{cd}</p>"},
        {"a removal inside which it lies", [](Edited& d) { d.api().RemplaceTexte({}, 1, 2, 0); }, "<p>{a}{d}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<p>{ab}" + mark + "{cd}</p>");
        expectOneExactStep(*doc, [&] { c.remove(doc); });
        EXPECT_EQ(doc.shown(), Edited(c.after).shown());
    }
    // Typed over, the character after it gives its place to what is typed.
    Edited doc("<p>{ab}" + mark + "{cd}</p>");
    doc.selection().SetPlage(2, 1);
    expectOneExactStep(*doc, [&] { doc.type(u"X"); });
    CVisiteurSignets bookmarks(doc->pclGetRacine(), u"b");
    bookmarks.Execute();
    ASSERT_EQ(bookmarks.Signets().size(), 1u);
    EXPECT_EQ(bookmarks.Signets()[0].etendue, (STEtendue{2, 2}));
    EXPECT_EQ(doc.text(), "abXd\n");
}

TEST(Replace, ThroughAFragmentTakesWhatItHoldsOrIsRefused) {
    const auto around = [](const std::string& content) { return "<p>{a}" + content + "{z}</p>"; };
    const std::string toc = field("TOC", "{c}");
    const std::string simple = "<fldSimple instr=\"TOC\">{c}</fldSimple>";
    const std::string empty = "<hyperlink anchor=\"top\"/>";
    const struct {
        const char* what;
        std::string body;
        uint32_t start, length;
        std::string after;  ///< Nothing when the write is refused.
    } cases[] = {
        {"a field's result", around(toc), 1, 1, "asweepz\n"},
        {"a field's result after an empty link", around(empty + toc), 2, 1, "a*sweepz\n"},
        {"a field's result after a link", around(link("{b}") + toc), 3, 1, "ab*sweepz\n"},
        {"a field's result and its end", around(toc), 1, 2, "asweepz\n"},
        {"a text and the field after it", around(toc), 0, 2, "sweepz\n"},
        {"an empty link before a field", around(empty + toc), 1, 1, "asweepc*z\n"},
        {"a simple field and its end", around(simple), 1, 2, "asweepz\n"},
        {"the end of a link before a field", around(link("{b}") + toc), 2, 1, ""},
        {"the end of a field", around(toc), 2, 1, ""},
        {"part of a field's result", around(field("TOC", "{cd}")), 1, 1, ""},
        {"a simple field's result", around(simple), 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body);
        const std::string before = doc.shown(), text = doc.text();
        const auto last = static_cast<uint32_t>(text.size()) - 2;
        const Ref<CPlageDocument> z = doc.range(last, 1);
        const auto fragment = pclCreeDocFragmentVM(doc.get(), STEtendue::De(c.start, int32_t(c.length)));
        const std::u16string held = fragment->sGetTexte();
        CXError error;
        fragment->SetTexte(u"sweep", error);

        const bool refused = c.after.empty();
        EXPECT_EQ(error.eGetCode(), refused ? EErreur::OperationImpossible : EErreur::Aucune);
        EXPECT_EQ(doc.text(), refused ? text : c.after);
        EXPECT_EQ(fragment->sGetTexte(), refused ? held : u"sweep");
        EXPECT_EQ(sTexteDePlage(doc, z->Etendue()), u"z");
        EXPECT_EQ(doc.api().nGetNbAnnulations(), refused ? 0u : 1u);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
        EXPECT_EQ(fragment->pclGetPlage()->Etendue(), STEtendue::De(c.start, int32_t(c.length)));
        EXPECT_EQ(z->Etendue(), STEtendue::De(last, 1));
        // What a refused range already reads is no error to write.
        if (!refused) continue;
        CXError again;
        fragment->SetTexte(held, again);
        EXPECT_EQ(again.eGetCode(), EErreur::Aucune);
    }
}

/// Writes `text` over the range of the document's one bookmark "b" through its fragment, which takes it as one step
/// that undo takes back exactly.
void writeThroughBookmarkB(Edited& doc, const std::u16string& text) {
    CVisiteurSignets bookmarks(doc->pclGetRacine(), u"b");
    bookmarks.Execute();
    ASSERT_EQ(bookmarks.Signets().size(), 1u);
    const auto fragment = pclCreeDocFragmentVM(doc.get(), bookmarks.Signets()[0].etendue);
    CXError error;
    expectOneExactStep(*doc, [&] { fragment->SetTexte(text, error); });
    EXPECT_EQ(error.eGetCode(), EErreur::Aucune);
}

/// Writing the text of a bookmark's range leaves the bookmarks that it holds, also one in a simple field that the
/// new text takes the place of.
TEST(Replace, ThroughABookmarksFragmentKeepsTheBookmarksInASimpleField) {
    const std::string inner = "<bookmarkStart id=\"2\" name=\"c\"/>", innerEnd = "<bookmarkEnd id=\"2\"/>";
    Edited doc("<p>{a}" + kStart + "<fldSimple instr=\"X\">" + inner + "{r}" + innerEnd + "</fldSimple>" + kEnd +
               "{z}</p>");
    ASSERT_NO_FATAL_FAILURE(writeThroughBookmarkB(doc, u"x"));
    EXPECT_EQ(doc.text(), "axz\n");
    for (const char16_t* name : {u"b", u"c"}) {
        CVisiteurSignets kept(doc->pclGetRacine(), name);
        kept.Execute();
        EXPECT_EQ(kept.Signets().size(), 1u);
    }
    EXPECT_NE(doc.shown().find(kStart + inner + innerEnd), std::string::npos);
}

/// The text written into a bookmark's range stays in the bookmark, whatever the range starts with: the new text takes
/// the place of the first piece, before the end of the bookmark. So does one that replaces what a bookmark ends with.
TEST(Replace, ThroughABookmarksFragmentLeavesTheTextInTheBookmark) {
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"a text", "{r}"},
        {"a simple field", "<fldSimple instr=\"X\">{r}</fldSimple>"},
        {"a simple field and a text", "<fldSimple instr=\"X\">{r}</fldSimple>{q}"},
        {"a field", field("X", "{r}")},
        {"a link", link("{r}")},
        // A field that begins in a link keeps it from folding; both go whole.
        {"a link that a field crosses",
         link("{r}<r><fldChar fldCharType=\"begin\"/></r><r><instrText>PAGE</instrText></r>"
              "<r><fldChar fldCharType=\"separate\"/></r>{c}") +
             "{d}<r><fldChar fldCharType=\"end\"/></r>"},
        {"a tab", "<r><tab/></r>{q}"},
        {"a paragraph's mark", "</p><p>"},
        {"a paragraph's mark and a text", "</p><p>{q}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<p>{a}" + kStart + c.content + kEnd + "{z}</p>");
        const std::string before = doc.shown();
        ASSERT_NO_FATAL_FAILURE(writeThroughBookmarkB(doc, u"xy"));
        EXPECT_EQ(doc.shown(), Edited("<p>{a}" + kStart + "{xy}" + kEnd + "{z}</p>").shown());
        CVisiteurSignets kept(doc->pclGetRacine(), u"b");
        kept.Execute();
        ASSERT_EQ(kept.Signets().size(), 1u);
        EXPECT_EQ(kept.Signets()[0].etendue, (STEtendue{1, 3}));
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
        if (c.content.starts_with("</p>")) continue;

        Edited ending("<p>" + kStart + "{a}" + c.content + kEnd + "{z}</p>");
        const auto length = static_cast<int32_t>(ending.text().size()) - 3;
        ending.api().RemplaceTexte(u"xy", 1, length, 0);
        EXPECT_EQ(ending.shown(), Edited("<p>" + kStart + "{a}{xy}" + kEnd + "{z}</p>").shown());
    }
}

/// A bookmark that marks a place at the start of another's text, both its marks there, keeps marking that place when
/// the text is written, whatever the text starts with: the new text goes after it.
TEST(Replace, ThroughABookmarksFragmentLeavesAPlaceMarkedAtItsStartEmpty) {
    const std::string point = "<bookmarkStart id=\"2\" name=\"c\"/><bookmarkEnd id=\"2\"/>";
    const std::string contents[] = {"{r}", "<r><tab/></r>{q}", "<fldSimple instr=\"X\">{r}</fldSimple>", link("{r}")};
    for (const std::string& content : contents) {
        SCOPED_TRACE(content);
        Edited doc("<p>{a}" + kStart + point + content + kEnd + "{z}</p>");
        ASSERT_NO_FATAL_FAILURE(writeThroughBookmarkB(doc, u"xy"));
        EXPECT_EQ(doc.shown(), Edited("<p>{a}" + kStart + point + "{xy}" + kEnd + "{z}</p>").shown());
    }
}

/// Writing the text of a bookmark leaves it, and another that starts or ends beside it, such as one that marks the same
/// text or a place at its edge.
TEST(Replace, ThroughABookmarksFragmentKeepsTheBookmarksBesideIt) {
    const std::string start = "<bookmarkStart id=\"2\" name=\"c\"/>", end = "<bookmarkEnd id=\"2\"/>";
    const struct {
        const char* what;
        std::string before, after, written;
    } cases[] = {
        {"one over the same text", start + kStart, end + kEnd, start + kStart + "{xy}" + end + kEnd},
        {"one over the same text, with a tab", start + kStart + "<r><tab/></r>", end + kEnd,
         start + kStart + "{xy}" + end + kEnd},
        {"a place at its end", kStart + "{r}", kEnd + start + end, kStart + "{xy}" + kEnd + start + end},
        {"a place at its start", start + end + kStart, "{r}" + kEnd, start + end + kStart + "{xy}" + kEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<p>{a}" + c.before + "{q}" + c.after + "{z}</p>");
        ASSERT_NO_FATAL_FAILURE(writeThroughBookmarkB(doc, u"xy"));
        EXPECT_EQ(doc.shown(), Edited("<p>{a}" + c.written + "{z}</p>").shown());
    }
}

/// Replacing the occurrences of a text leaves a bookmark that holds just one of them, as writing the bookmark's text
/// does, and another that marks the same text: the new text goes in their place, inside them.
TEST(Replace, AllOccurrencesLeaveTheBookmarksThatHoldJustOne) {
    const std::string start = "<bookmarkStart id=\"2\" name=\"c\"/>", end = "<bookmarkEnd id=\"2\"/>";
    const std::pair<std::string, std::string> cases[] = {
        {kStart + "{q}" + kEnd, kStart + "{xy}" + kEnd},
        {start + kStart + "{q}" + kEnd + end, start + kStart + "{xy}" + kEnd + end},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        Edited doc("<p>{a }" + before + "{ z}</p>");
        expectOneExactStep(*doc, [&] { EXPECT_EQ(nRemplaceOccurrences(*doc, {.texte = u"q"}, u"xy"), 1u); });
        EXPECT_EQ(doc.shown(), Edited("<p>{a }" + after + "{ z}</p>").shown());
    }
}

/// A fragment reads the two hyphens as the characters that its text turns back into them, so that writing back what it
/// read keeps them: the plain text reads a hyphen that breaks for the first, and nothing for the second.
TEST(Replace, ThroughAFragmentKeepsTheHyphensThatItRead) {
    Edited doc("<p>{a}<r><noBreakHyphen/></r>{b}<r><softHyphen/></r>{c}<r><br/></r>{d}</p>");
    const auto fragment = pclCreeDocFragmentVM(doc.get(), STEtendue::De(0, 7));
    const std::u16string read = fragment->sGetTexte();
    EXPECT_EQ(read, u"a\u2011b\u00ADc\nd");
    CXError error;
    fragment->SetTexte(read + u"\u2011", error);
    EXPECT_EQ(doc.text(), "a*b*c*d*\n");
    EXPECT_EQ(fragment->sGetTexte(), read + u"\u2011");
    EXPECT_NO_THROW(doc.nth<CElementW_noBreakHyphen>(1));
    EXPECT_NO_THROW(doc.nth<CElementW_softHyphen>(0));
}

TEST(Replace, EmptyingAStoryResetsItsParagraph) {
    Edited doc("<p><pPr><pStyle val=\"Title\"/></pPr>{ab}</p>");
    doc.api().RemplaceTexte({}, 0, 2, 0);
    EXPECT_EQ(doc.nth<CElementW_p>().proprietes->idStyle, "");

    // What a removal from the start leaves beside the paragraph mark, a picture or a field of no result, is content:
    // the paragraph keeps its style.
    const std::string picture = R"(<r><drawing><wp:inline><wp:docPr id="1" name="n"/>)"
                                R"(<a:graphic><a:graphicData uri="u"/></a:graphic></wp:inline></drawing></r>)";
    for (const std::string& kept : {picture, field("X", "")}) {
        SCOPED_TRACE(kept);
        Edited left("<p><pPr><pStyle val=\"Title\"/></pPr>{ab}" + kept + "</p>");
        left.api().RemplaceTexte({}, 0, 2, 0);
        EXPECT_EQ(left.nth<CElementW_p>().proprietes->idStyle, "Title");
    }
}

TEST(Replace, AllOccurrencesKeepTheFormatOfTheirStart) {
    Edited doc("<p>{a }" + bold("wo") + "{rd, word}</p>");
    TexteRicheDe(doc.header()).RemplaceTexte(u"word", 0, 0, 0);
    expectOneExactStep(*doc, [&] { EXPECT_EQ(doc.api().nRemplaceTout(u"word", u"sword"), 3u); });
    EXPECT_THAT(doc.shown(), testing::StartsWith(Edited("<p>{a }" + bold("sword") + "{, sword}</p>").shown()));
    EXPECT_EQ(textOf(doc.header()), "sword\n");
}

TEST(PlainText, KeepsTabsBreaksAndLinks) {
    Edited doc("<p>{ab}<r><tab/><br/><cr/></r></p><p>" + link("{c}") + "{de}</p>");
    EXPECT_EQ(doc.api().sGetTexteBrut(1, 8), u"b\t\r\n\n\r\ncd");
    Edited wrapped("<p>{a}<smartTag>{b}</smartTag><bdo>{c}</bdo><sdt><sdtContent>{d}</sdtContent></sdt></p>");
    EXPECT_EQ(wrapped.api().sGetTexteBrut(1, 3), u"bcd");
    Edited hyphens("<p>{a}<r><noBreakHyphen/></r>{b}<r><softHyphen/></r>{c}</p>");
    EXPECT_EQ(hyphens.api().sGetTexteBrut(0, 5), u"a\u2011b\u00ADc");
    EXPECT_EQ(hyphens.api().sGetTexteBrut(1, 1), u"\u2011");
}

// Whatever stands at its position, a tab, a break, a hyphen or a field, a range that holds no character has no text.
TEST(PlainText, OfAnEmptyRangeIsEmpty) {
    Edited doc("<p>{a}<r><tab/><br/><cr/><noBreakHyphen/><softHyphen/></r>" + link("{b}") +
               "<fldSimple instr=\"REF x\">{c}</fldSimple>{d}</p><p><r><tab/></r></p>");
    const uint32_t length = doc.api().sGetTexteBrut(0, kLongueurJusquALaFin).Vue().size();
    for (uint32_t position = 0; position <= length; ++position)
        EXPECT_EQ(doc.api().sGetTexteBrut(position, 0), u"") << position;
}

// The text of a range over a link in which a field begins goes on after the link.
TEST(PlainText, KeepsWhatFollowsALinkThatAFieldCrosses) {
    const std::string begin =
        "<r><fldChar fldCharType=\"begin\"/></r><r><instrText>PAGE</instrText></r>"
        "<r><fldChar fldCharType=\"separate\"/></r>";
    const std::string end = "<r><fldChar fldCharType=\"end\"/></r>";
    Edited begunInLink("<p>{a}" + link("{b}" + begin + "{c}") + "{d}" + end + "{e}</p>");
    EXPECT_EQ(begunInLink.api().sGetTexteBrut(0, 5), u"abcd");
    EXPECT_EQ(begunInLink.api().sGetTexteBrut(1, 4), u"bcd");
    // A link that holds where the field turns from its instruction to its result: what it holds of the result is text.
    Edited turnsInLink("<p>{a}<r><fldChar fldCharType=\"begin\"/></r><r><instrText>PAGE</instrText></r>" +
                       link("{b}<r><fldChar fldCharType=\"separate\"/></r>{c}") + "{d}" + end + "{e}</p>");
    EXPECT_EQ(turnsInLink.api().sGetTexteBrut(0, 4), u"ac");
    EXPECT_EQ(turnsInLink.api().sGetTexteBrut(0, 6), u"acd");
}

// A range over a link or simple field that a field crosses takes the field whole or leaves it whole: what stays of it
// never has a beginning without its end, nor an end without its beginning.
TEST(Replace, LeavesNoFieldCutWhereItCrossesALink) {
    const std::string open = "<r><fldChar fldCharType=\"begin\"/></r><r><instrText>PAGE</instrText></r>";
    const std::string turn = "<r><fldChar fldCharType=\"separate\"/></r>";
    const std::string end = "<r><fldChar fldCharType=\"end\"/></r>";
    const std::string begunInLink = "<p>{a}" + link("{b}" + open + turn + "{c}") + "{d}" + end + "{e}</p>";
    const std::string turnedInLink = "<p>{a}" + open + link("{b}" + turn + "{c}" + end + "{d}") + "{e}</p>";
    const std::string endedInLink = "<p>{a}" + open + turn + "{b}" + link("{c}" + end + "{d}") + "{e}</p>";
    const std::string begunInSimple =
        "<p>{a}<fldSimple instr=\"PAGE\">{b}" + open + turn + "{c}</fldSimple>{d}" + end + "{e}</p>";
    const std::string taggedLink =
        "<p>{a}<smartTag>" + link("{b}" + open + turn + "{c}") + "</smartTag>{d}" + end + "{e}</p>";
    const struct {
        const std::string& body;
        int32_t start, length;
        std::string after;
    } cases[] = {
        // The field goes whole, and so does the link, emptied.
        {begunInLink, 0, 5, "Xe\n"},
        {turnedInLink, 0, 6, "Xe\n"},
        {begunInSimple, 0, 5, "Xe\n"},
        // From the link's first character as well: the new text goes where the link was, not into it.
        {begunInLink, 1, 4, "aXe\n"},
        {taggedLink, 1, 4, "aXe\n"},
        // The field goes whole; the link keeps what the range leaves of it.
        {turnedInLink, 1, 3, "aXd*e\n"},
        // The field stays whole, and so does the link that holds its beginning.
        {begunInLink, 1, 3, "aX*d*e\n"},
        // A range that starts in a result is refused, as it is where no link is in play.
        {endedInLink, 2, 4, "abc*d*e\n"},
        {begunInSimple, 1, 3, "abc*d*e\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.start) + "," + std::to_string(c.length));
        Edited doc(c.body);
        const auto replace = [&] { doc.api().pclRemplaceTexte(u"X", c.start, c.length, 0); };
        if (c.after == doc.text()) {
            expectNoChange(*doc, replace);
        } else {
            expectOneExactStep(*doc, replace);
        }
        EXPECT_EQ(doc.text(), c.after);
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(nOccurrences(saved, "fldCharType=\"begin\""), nOccurrences(saved, "fldCharType=\"end\""));
    }
}

TEST(PlainText, KeepsEmptyParagraphs) {
    Edited doc("<p>{ab}</p><p/><p/><p>{cd}</p>");
    EXPECT_EQ(doc.api().sGetTexteBrut(0, kLongueurJusquALaFin), u"ab\r\n\r\n\r\ncd");
    EXPECT_EQ(doc.api().sGetTexteBrut(2, 2), u"\r\n");
}

TEST(PlainText, BecomesTheContentOfADocumentWithoutAStep) {
    const Ref<CDocument> document = pclCreeDocumentModele();
    CXError error;
    ASSERT_TRUE(document->bCharge(nullptr, CValeurVM::Texte(u"word"), {}, EModeOuverture::Lecture, 0, error));
    EXPECT_EQ(textOf(*document), "word\n");
    EXPECT_EQ(document->Annulation().nGetNbAnnulations(), 0u);
}

TEST(PlainText, DoesNotInheritThePasswordOfWhatItReplaces) {
    const Edited doc;
    CXBuffer bytes;
    CXError error;
    const auto load = [&](const CValeurVM& source) {
        return doc->bCharge(nullptr, source, {}, EModeOuverture::Lecture, 0, error);
    };
    doc->SetMotDePasse(u"secret");
    ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
    ASSERT_TRUE(load(CValeurVM::Texte(u"word")));
    ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
    EXPECT_TRUE(load(CValeurVM::BufferPartage(bytes)));
}

/// A property is no step of the history: once it is written, the document differs from the file, however far the
/// steps that came before are undone, and those steps still undo their own text.
TEST(DocumentProperties, AWrittenOneLeavesTheDocumentToSave) {
    Edited doc("<p>{ab}</p>");
    doc.type(u"x");
    doc->Annulation().MarqueEnregistre();
    doc.type(u"y");

    const auto properties = pclCreeAttache<CDocProprieteVM>(doc.get());
    ASSERT_TRUE(properties->bSetTexte(EProprieteDocument::Titre, CXString(u"New")));
    EXPECT_NE(doc->nGetEtatModification(), 0u);
    doc.api().Annule();
    EXPECT_NE(doc->nGetEtatModification(), 0u) << "undo leads back to the text saved, not to the file";
    doc.api().Refait();
    doc.api().Annule();
    EXPECT_NE(doc->nGetEtatModification(), 0u);
    doc.api().Annule();
    EXPECT_EQ(doc.plainText(), CXString(u"ab"));
    EXPECT_EQ(properties->sGetTexte(EProprieteDocument::Titre), CXString(u"New"));
}

TEST(Typing, MergesWordsAndNumbers) {
    // A vowel sign that follows its consonant is alphabetic, as the C library classes it; an accent that goes with any
    // letter is not.
    const std::pair<std::u16string, uint32_t> cases[] = {{u"abc", 1},    {u"a b", 3}, {u"aé", 1},
                                                         {u"12", 1},     {u"09", 1},  {u"9:", 2},
                                                         {u"/0", 2},     {u"a1", 2},  {u"\u0915\u093F\u0915", 1},
                                                         {u"e\u0301", 2}};
    for (const auto& [keys, steps] : cases) {
        Edited doc;
        doc.type(keys);
        EXPECT_EQ(doc.api().nGetNbAnnulations(), steps) << sVersUTF8(keys);
        for (uint32_t i = 0; i < steps; ++i) doc.undo();
        EXPECT_EQ(doc.shown(), "<p/>");
        EXPECT_EQ(doc.selection().nGetDebut(), 0u);
        for (uint32_t i = 0; i < steps; ++i) doc.redo();
        EXPECT_EQ(doc.text(), sVersUTF8(keys) + "\n");
    }

    // A letter beyond the first plane is typed whole, as one key.
    Edited pairs;
    for (const std::u16string_view key : {u"\U00020000", u"\U00020001"}) pairs.api().SaisitTexte(key);
    EXPECT_EQ(pairs.api().nGetNbAnnulations(), 1u);
}

TEST(Typing, IsRedoneWhereItWent) {
    // Before a label the first key goes after it and before the link, and the second into the link: two steps, each
    // redone as it was.
    Edited doc(item("{a}") + item(link("{lin}")), withList());
    doc.selection().Place(3);
    doc.api().pclGetFormatCaractere(3, CMiseEnFormeCaractere()).SetGras(true);
    doc.type(u"bc");
    const std::string typed = doc.shown();
    const uint32_t steps = doc.api().nGetNbAnnulations();
    for (uint32_t i = 0; i < steps; ++i) doc.undo();
    for (uint32_t i = 0; i < steps; ++i) doc.redo();
    EXPECT_EQ(doc.shown(), typed);
}

// Typing over a selection replaces it as a step of its own, and the key typed after it starts another; so does a key
// typed over a selection that starts where the last key's text ends.
TEST(Typing, OverASelectionIsAStepOfItsOwn) {
    Edited doc("<p>{xy}</p>");
    doc.selection().SetPlage(0, 1);
    doc.type(u"a");
    doc.type(u"b");
    EXPECT_EQ(doc.text(), "aby\n");
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 2u);
    doc.selection().SetPlage(2, 1);
    doc.type(u"c");
    EXPECT_EQ(doc.text(), "abc\n");
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 3u);
    doc.undo();
    EXPECT_EQ(doc.text(), "aby\n");
    doc.undo();
    EXPECT_EQ(doc.text(), "ay\n");
}

TEST(Typing, StartsAStepElsewhereOrOnceFrozen) {
    Edited doc;
    doc.type(u"a");
    doc.api().FigeSaisie();
    doc.type(u"b");
    doc.selection().Place(0);
    doc.type(u"c");
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 3u);

    // Another story shares the history, and a key there that goes on at the position where the body's word ends is
    // still a step of its own: redone as part of that word, it would land in the body.
    Edited two;
    IDocument& header = two.header();
    TexteRicheDe(header).RemplaceTexte(u"x", 0, 0, 0);
    const uint32_t steps = two.api().nGetNbAnnulations();
    two.type(u"a");
    header.pclGetSuiviSelection()->Place(1);
    TexteRicheDe(header).SaisitTexte(u"b");
    EXPECT_EQ(two.api().nGetNbAnnulations(), steps + 2);
    two.undo();
    EXPECT_EQ(textOf(header), "x\n");
    EXPECT_EQ(two.text(), "a\n");
    two.redo();
    EXPECT_EQ(textOf(header), "xb\n");
}

TEST(Typing, GoesOnAfterWhatWasTyped) {
    Edited doc("<p>{ab}" + field("X", "{1}") + "</p>");
    doc.selection().SetPlage(2, -2);
    doc.api().SaisitTexte(u"cd");
    doc.type(u"e");
    doc.selection().Place(4);
    doc.type(u"fg");
    EXPECT_EQ(doc.text(), "cde1*fg\n");
}

TEST(Typing, TakesTheFormatChosenOnTheCaret) {
    Edited doc("<p>{ab}</p>");
    const auto chooseBold = [&](uint32_t position) {
        doc.selection().Place(position);
        doc.api().pclGetFormatCaractere(position, doc.nth<CElementW_t>()).SetGras(true);
    };
    chooseBold(1);
    expectOneExactStep(*doc, [&] { doc.type(u"XY"); });
    EXPECT_EQ(doc.nth<CElementW_t>(1).GetTexte(), u"XY");
    for (const size_t run : {0, 1, 2}) EXPECT_EQ(doc.nth<CElementW_t>(run).bGetGras(), run == 1);

    // A letter typed before the format was chosen is a step of its own, which the bold ones do not join.
    Edited word("<p>{ab}</p>");
    word.selection().Place(2);
    word.type(u"c");
    word.api().pclGetFormatCaractere(3, word.nth<CElementW_t>()).SetGras(true);
    word.type(u"de");
    EXPECT_EQ(word.api().nGetNbAnnulations(), 2u);
    for (int i = 0; i < 2; ++i) word.undo();
    EXPECT_EQ(word.text(), "ab\n");
    for (int i = 0; i < 2; ++i) word.redo();
    EXPECT_EQ(word.nth<CElementW_t>(0).GetTexte(), u"abc");
    EXPECT_EQ(word.nth<CElementW_t>(1).GetTexte(), u"de");
    EXPECT_TRUE(word.nth<CElementW_t>(1).bGetGras());

    chooseBold(0);
    doc.selection().Place(1);
    doc.selection().Place(0);
    doc.type(u"Z");
    EXPECT_FALSE(doc.nth<CElementW_t>().bGetGras());
}

// A format chosen on a caret that is not the selection's, as the language does on a fragment, belongs to its position:
// an edit that adds or removes characters at or before it, which leaves the selection where it is, moves what stands
// there and drops the format; one that only formats or rewrites as many characters keeps it.
TEST(Typing, ForgetsTheFormatOfAPositionThatAnEditMoves) {
    const struct {
        const char* what;
        std::function<void(Edited&)> edit;
        bool kept;
    } cases[] = {
        {"text before it", [](Edited& d) { bEnregistre<CCommandeRemplacePlage>(*d, u"XYZ", 2u, 0, 0u); }, false},
        {"text removed before it", [](Edited& d) { bEnregistre<CCommandeRemplacePlage>(*d, u"", 2u, 1, 0u); }, false},
        {"a table before it", [](Edited& d) { d.api().EnregistreCommandeTableau(2, 1, 1); }, false},
        {"an undo before it", [](Edited& d) { d.undo(); }, false},
        {"text after it", [](Edited& d) { bEnregistre<CCommandeRemplacePlage>(*d, u"XYZ", 5u, 0, 0u); }, true},
        // What stands at the position stays there.
        {"bold before it",
         [](Edited& d) { Cree<CMiseEnFormeDocPlage>(d.range(0, 2))->vModifie(EProprieteCaractere::Gras, true); }, true},
        {"as many characters before it", [](Edited& d) { bEnregistre<CCommandeRemplacePlage>(*d, u"XY", 0u, 2, 0u); },
         true},
    };
    for (const auto& c : cases) {
        Edited doc("<p>{abcdef}</p>");
        doc.api().RemplaceTexte(u"!", 1, 0, 0);
        doc.selection().Place(0);
        doc.api().pclGetFormatCaractere(4, doc.nth<CElementW_t>()).SetGras(true);
        c.edit(doc);
        EXPECT_EQ(doc.api().pclGetFormatEnAttente(4) != nullptr, c.kept) << c.what;
        doc.api().RemplaceTexte(u"Q", 4, 0, 0);
        EXPECT_EQ(doc.shown().find("<b val=\"1\"/></rPr><t>Q</t>") != std::string::npos, c.kept) << c.what;
    }
}

TEST(Keys, ActOnWhatIsAroundTheCaret) {
    using Key = std::function<void(CTexteRiche&, uint32_t)>;
    const Key backspace = [](CTexteRiche& api, uint32_t) { api.EffaceArriere(1); };
    const Key erase = [](CTexteRiche& api, uint32_t) { api.EffaceAvant(1); };
    const Key tab = [](CTexteRiche& api, uint32_t) { api.Tabulation(1); };
    const Key enter = [](CTexteRiche& api, uint32_t caret) { api.InsereParagraphe(caret); };
    const std::string linked = "<p>{a}" + link("{bc}") + "{d}</p>";
    const std::string cells = table({"<p>{a}</p>", "<p>{b}</p>"}) + "<p/>";
    const struct {
        const char* what;
        std::string body;
        uint32_t caret;
        const Key& key;
        std::string after;
        STEtendue selection;
        int32_t extent = 0;  ///< Of the selection from the caret, when it is not a caret.
    } cases[] = {
        {"backspace", "<p>{a}</p><p>{b}</p>", 2, backspace, "ab\n", {1, 1}},
        {"backspace at the start", "<p>{a}</p>", 0, backspace, "a\n", {0, 0}},
        {"backspace after a link", linked, 4, backspace, "abc*d\n", {1, 4}},
        {"delete before a link", linked, 1, erase, "abc*d\n", {1, 4}},
        // A link that a smart tag or a content control holds is one all the same.
        {"backspace after a link in a smart tag",
         "<p>{a}<smartTag>" + link("{bc}") + "</smartTag>{d}</p>",
         4,
         backspace,
         "abc*d\n",
         {1, 4}},
        {"delete before a link in a content control",
         "<p>{a}<sdt><sdtContent>" + link("{bc}") + "</sdtContent></sdt>{d}</p>",
         1,
         erase,
         "abc*d\n",
         {1, 4}},
        // A character selected is no caret: it goes, link or not.
        {"delete of a character that starts a link", linked, 1, erase, "ac*d\n", {1, 1}, 1},
        {"backspace after a field", "<p>{a}" + field("X", "{12}") + "</p>", 4, backspace, "a\n", {1, 1}},
        {"delete before a field", "<p>" + field("X", "{12}") + "{a}</p>", 0, erase, "a\n", {0, 0}},
        {"backspace after a label", item("{a}"), 1, backspace, "a\n", {0, 0}},
        {"backspace of the character after a label", item("{ab}"), 1, backspace, "*b\n", {1, 1}, 1},
        // A selection made backwards goes as one made forwards, and leaves a caret where it began.
        {"backspace over a selection made backwards", "<p>{abc}</p>", 3, backspace, "a\n", {1, 1}, -2},
        {"delete of a selection made backwards", "<p>{abc}</p>", 3, erase, "a\n", {1, 1}, -2},
        {"tab", "<p>{ab}</p>", 1, tab, "a*b\n", {2, 2}},
        {"tab in a cell", cells, 0, tab, "a\nb\n\n", {2, 2}},
        {"tab in the last cell", cells, 2, tab, "a\nb\n\n\n\n", {4, 4}},
        // Right after a link the caret is at the end of the link, before it is in the cell: Tab types a tab there.
        {"tab after a link in a cell",
         table({"<p>" + link("{a}") + "</p>", "<p>{b}</p>"}) + "<p/>",
         2,
         tab,
         "a**\nb\n\n",
         {3, 3}},
        {"enter in an item", item("{a}"), 2, enter, "*a\n*\n", {4, 4}},
        {"enter in an empty item", item(""), 1, enter, "\n", {0, 0}},
        {"enter before a label", item("{a}"), 0, enter, "\n*a\n", {1, 1}},
        // The paragraph left above leaves the list from whatever level, rather than become an item of the level above.
        {"enter before a label of the second level", item("{a}", 1), 0, enter, "\n*a\n", {1, 1}},
        // Between the halves of a pair stands no character: the break and the caret go after it.
        {"enter between the halves of a pair", "<p>{x\xF0\x9F\x98\x80}</p>", 2, enter, "x\xF0\x9F\x98\x80\n\n", {4, 4}},
        {"backspace in a smart tag", "<p>{a}<smartTag>{bc}</smartTag></p>", 2, backspace, "ac\n", {1, 1}},
        {"backspace after a field in a smart tag",
         "<p>{a}<smartTag>" + field("X", "{12}") + "</smartTag></p>",
         4,
         backspace,
         "a\n",
         {1, 1}},
        // Unlike a link, a wrapper is cut where the paragraph ends.
        {"enter in custom XML", "<p><customXml>{ab}</customXml></p>", 1, enter, "a\nb\n", {2, 2}},
        {"enter inside a link", linked, 2, enter, "abc*\nd\n", {5, 5}},
        {"enter at a link's start", linked, 1, enter, "a\nbc*d\n", {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, withList());
        const std::string before = doc.shown();
        if (c.extent != 0) {
            doc.selection().SetPlage(c.caret, c.extent);
        } else {
            doc.selection().Place(c.caret);
        }
        c.key(doc.api(), c.caret);
        EXPECT_EQ(doc.text(), c.after);
        EXPECT_EQ(doc.selection().Etendue().debut, c.selection.debut);
        EXPECT_EQ(doc.selection().Etendue().fin, c.selection.fin);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

TEST(Keys, LeaveNoStepWhenNothingIsErased) {
    Edited doc("<p>{ab}</p>");
    doc.selection().Place(2);
    doc.api().EffaceAvant(1);
    doc.api().EffaceAvant(5);
    doc.selection().Place(0);
    doc.api().EffaceArriere(1);
    // Nor when no tab is typed, over a caret or a selection, which stays.
    doc.api().Tabulation(0);
    doc.selection().SetPlage(0, 2);
    doc.api().Tabulation(-1);
    EXPECT_EQ(doc.selection().nGetEtendue(), 2);
    EXPECT_EQ(doc.text(), "ab\n");
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 0u);
    EXPECT_TRUE(doc.changes().empty());
}

// An empty text in place of nothing is a replacement like any other: the host is told of it, at its place, with nothing
// replaced and nothing moved.
TEST(Replace, AnEmptyTextInPlaceOfNothingPostsAChangeThatMovesNothing) {
    Edited doc("<p>{ab}</p>");
    doc.changes();
    doc.api().pclRemplaceTexte(u"", 1, 0, 0);
    const CTableauModifications changes = doc.changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].debut, 1u);
    EXPECT_EQ(changes[0].longueur, 0u);
    EXPECT_EQ(changes[0].delta, 0);
    EXPECT_EQ(changes[0].nature, ENatureModification::Remplacement);
    EXPECT_EQ(doc.text(), "ab\n");
}

TEST(Keys, NeverEraseHalfOfASurrogatePair) {
    Edited doc("<p>{a\U0001F600b}</p>");
    doc.selection().Place(3);
    doc.api().EffaceArriere(1);
    EXPECT_EQ(doc.text(), "ab\n");
    EXPECT_EQ(doc.selection().nGetDebut(), 1);
    doc.undo();
    doc.selection().Place(1);
    doc.api().EffaceAvant(1);
    EXPECT_EQ(doc.text(), "ab\n");
}

/// A position between the halves of a pair stands for none: an edit there takes the pair whole, or goes after it, so
/// that no half is left alone for a save to replace.
TEST(Replace, NeverSplitASurrogatePair) {
    using Edit = std::function<void(Edited&)>;
    const struct {
        const char* what;
        Edit edit;
        std::u16string after;
    } cases[] = {
        {"a range that ends inside", [](Edited& d) { d.api().RemplaceTexte(u"X", 1, 1, 0); }, u"aXb"},
        {"a range that starts inside", [](Edited& d) { d.api().RemplaceTexte(u"X", 2, 1, 0); }, u"aXb"},
        {"a removal", [](Edited& d) { d.api().RemplaceTexte(u"", 2, 2, 0); }, u"a"},
        {"an insertion", [](Edited& d) { d.api().RemplaceTexte(u"X", 2, 0, 0); }, u"a\U0001F600Xb"},
        {"typing",
         [](Edited& d) {
             d.selection().Place(2);
             d.type(u"X");
         },
         u"a\U0001F600Xb"},
        {"a paragraph", [](Edited& d) { d.api().InsereParagraphe(2); }, u"a\U0001F600\r\nb"},
        {"a bookmark", [](Edited& d) { d.api().bAjouteSignet(u"m", *d.range(2, 0)); }, u"a\U0001F600b"},
    };
    for (const auto& c : cases) {
        Edited doc("<p>{a\U0001F600b}</p>");
        c.edit(doc);
        EXPECT_EQ(doc.plainText(), c.after) << c.what;
        EXPECT_EQ(doc.savedText(), c.after) << c.what;
    }
}

TEST(Replace, LaysOutEverythingAgainWhenASectionEnds) {
    const auto laysOutAll = [](Edited& doc) {
        return std::ranges::count(doc.changes(), ENatureModification::ToutLeDocument, &STModification::nature) > 0;
    };
    const std::string twoSections = "<p>{one}</p><p><pPr><sectPr/></pPr>{two}</p><p>{three}</p><sectPr/>";
    Edited doc(twoSections);
    doc.api().RemplaceTexte(u"", 4, 1, 0);
    EXPECT_FALSE(laysOutAll(doc));
    doc.api().RemplaceTexte(u"", 6, 1, 0);
    EXPECT_TRUE(laysOutAll(doc));
    doc.api().pclInsereContenu(Edited(twoSections)->pclGetRacine(), 1);
    EXPECT_TRUE(laysOutAll(doc));

    // The field's segment lies in the paragraph where it ends, but the join takes the mark of the one where it begins,
    // whether the range starts before the field (at "w") or with it (at "c").
    const std::string fieldAcross =
        "<p>{one}</p><p><pPr><sectPr/></pPr>{tw}" + field("X", "{c}</p><p>{de}") + "{g}</p><p>{three}</p><sectPr/>";
    for (const int32_t start : {5, 6}) {
        Edited across(fieldAcross);
        across.api().RemplaceTexte(u"X", start, 11 - start, 0);
        ASSERT_EQ(across.text(), start == 5 ? "one\ntXg\nthree\n" : "one\ntwXg\nthree\n");
        EXPECT_TRUE(laysOutAll(across)) << start;
    }
}

TEST(Typing, KeepsTheFormatChosenWhileTheLayoutRewritesAHeader) {
    Edited doc("<p>{a}</p>");
    IDocument& header = doc.header();
    doc.api().pclGetFormatCaractere(0, CMiseEnFormeCaractere());
    {
        const CDrapeauxThread layingOut(EDrapeauThread::MiseEnPage);
        TexteRicheDe(header).RemplaceTexte(u"10", 0, 0, 0);
    }
    ASSERT_EQ(header.pclGetSuiviSelection()->nGetDebut(), 2);
    EXPECT_TRUE(doc.api().pclGetFormatEnAttente(0));
}

/// A field's result that the layout rewrites before a caret, as the layout does, moves the caret, and the format chosen
/// there goes with it: the next key takes it, and nothing else does.
TEST(Typing, TakesTheFormatChosenAfterAFieldThatTheLayoutRewrites) {
    const struct {
        const char* what;
        uint32_t start, length;
        std::u16string result;
        uint32_t caret;
    } cases[] = {
        {"a longer result", 0, 1, u"10", 3},
        {"a shorter one", 0, 1, u"", 1},
        {"one after the caret", 3, 1, u"10", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<p>{9 x}</p>");
        doc.selection().Place(2);
        doc.api().pclGetFormatCaractere(2, doc.nth<CElementW_t>()).SetGras(true);
        {
            const CDrapeauxThread layingOut(EDrapeauThread::MiseEnPage);
            doc.api().Remplace(c.result, c.start, static_cast<int32_t>(c.length), 0);
        }
        ASSERT_EQ(doc.selection().nGetDebut(), c.caret);
        EXPECT_EQ(doc.api().pclGetFormatEnAttente(2) != nullptr, c.caret == 2);
        EXPECT_TRUE(doc.api().pclGetFormatEnAttente(c.caret));
        doc.type(u"y");
        EXPECT_NE(doc.shown().find("<b val=\"1\"/></rPr><t>y</t>"), std::string::npos) << doc.shown();
    }
}

TEST(Keys, ChangeLevelsIndentsAndStyles) {
    Edited list(item("{a}"), withList());
    list.selection().Place(1);
    expectOneExactStep(*list, [&] { list.api().Tabulation(1); });
    EXPECT_EQ(list.nth<CElementW_p>().piGetNumerotation()->nGetNiveau(), 1);
    // That is the list's last level, past which the item would leave the list: before its label or after it, it stays.
    for (const uint32_t caret : {0u, 1u}) {
        list.selection().Place(caret);
        expectNoChange(*list, [&] { list.api().Tabulation(1); });
    }
    // Right after the label, a tab that stands there already keeps the item at its level: Tab types another.
    Edited tabbed(item("<r><tab/></r>{a}"), withList());
    tabbed.selection().Place(1);
    tabbed.api().Tabulation(1);
    EXPECT_EQ(tabbed.nth<CElementW_p>().piGetNumerotation()->nGetNiveau(), 0);
    EXPECT_EQ(tabbed.text(), "***a\n") << "the label, then both tabs";

    Edited indented("<p>{a}</p><p><pPr><ind left=\"720\" firstLine=\"200\"/></pPr>{b}</p>");
    indented.selection().Place(2);
    expectOneExactStep(*indented, [&] { indented.api().EffaceArriere(1); });
    EXPECT_EQ(indented.nth<CElementW_p>(1).nGetRetraitGauche(), 0);
    EXPECT_EQ(indented.nth<CElementW_p>(1).nGetRetraitPremiereLigne(), 0);

    Edited titled("<p><pPr><pStyle val=\"Head\"/></pPr>{ab}</p>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort("<style type=\"paragraph\" styleId=\"Head\"><next val=\"Body\"/></style>"
                            "<style type=\"paragraph\" styleId=\"Body\"/>"));
    });
    titled.api().InsereParagraphe(2);
    titled.api().InsereParagraphe(1);
    EXPECT_EQ(titled.nth<CElementW_p>(1).proprietes->idStyle, "Head");
    EXPECT_EQ(titled.nth<CElementW_p>(2).proprietes->idStyle, "Body");

    // A next style that the document lacks leaves the new paragraph in the style of the one that it ends.
    Edited orphan("<p><pPr><pStyle val=\"Head\"/></pPr>{ab}</p>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort("<style type=\"paragraph\" styleId=\"Head\"><next val=\"Gone\"/></style>"));
    });
    orphan.api().InsereParagraphe(2);
    EXPECT_EQ(orphan.nth<CElementW_p>(1).proprietes->idStyle, "Head");
}

// The paragraph that Enter adds has the properties in force; a tracked change of them stays the change of the paragraph
// that it was recorded on, by its id, which one paragraph alone holds. Undo takes back the new paragraph alone.
TEST(Keys, EndAParagraphWhoseFormatIsATrackedChange) {
    const std::string changed = R"(<p><pPr><jc val="center"/><pPrChange id="6" author="A"><pPr/></pPrChange></pPr>)";
    for (const uint32_t at : {1u, 2u}) {
        Edited doc(changed + "{ab}</p>");
        doc.api().InsereParagraphe(at);
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(nOccurrences(saved, "<w:pPrChange"), 1u) << at << saved;
        EXPECT_EQ(nOccurrences(saved, R"(<w:jc w:val="center"/>)"), 2u) << at << saved;
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited(changed + "{ab}</p>").shown()) << at;
    }
}

/// What a content control holds is text like the rest: keys go into it, a caret at its edge types into the run on the
/// caret's side as at a smart tag's, a selection typed over loses the part that lies in one, and the step is undone.
// A smart tag or custom XML marks out text and is cut with it: the paragraph ends where the caret is, and each half of
// the text stays marked, with the properties that hold its data.
TEST(Keys, EndAParagraphInsideASmartTag) {
    const auto tagged = [](const std::string& runs) {
        return R"(<customXml element="x"><customXmlPr><attr name="n" val="v"/></customXmlPr>)"
               R"(<smartTag element="s"><smartTagPr><attr name="m" val="w"/></smartTagPr>)" +
               runs + "</smartTag></customXml>";
    };
    const struct {
        std::string body;
        uint32_t at;
        std::string after;
    } cases[] = {
        {"<p>{a}<smartTag>{bc}</smartTag>{d}</p>", 2,
         "<p>{a}<smartTag>{b}</smartTag></p><p><smartTag>{c}</smartTag>{d}</p>"},
        {"<p>{a}<smartTag>{b}<customXml>{cd}</customXml></smartTag></p>", 3,
         "<p>{a}<smartTag>{b}<customXml>{c}</customXml></smartTag></p><p><smartTag><customXml>{d}</customXml></"
         "smartTag></p>"},
        {"<p>{a}" + tagged("{bc}") + "{d}</p>", 2, "<p>{a}" + tagged("{b}") + "</p><p>" + tagged("{c}") + "{d}</p>"},
        // At its edge, it goes whole to one side.
        {"<p>{a}<smartTag>{bc}</smartTag>{d}</p>", 1, "<p>{a}</p><p><smartTag>{bc}</smartTag>{d}</p>"},
        {"<p>{a}" + tagged("{bc}") + "{d}</p>", 1, "<p>{a}</p><p>" + tagged("{bc}") + "{d}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.at));
        for (const bool typed : {false, true}) {
            Edited doc(c.body);
            expectOneExactStep(*doc, [&] {
                if (typed) {
                    doc.api().RemplaceTexte(u"\r\n", static_cast<int32_t>(c.at), 0, 0);
                } else {
                    doc.api().InsereParagraphe(c.at);
                }
            });
            EXPECT_EQ(doc.shown(), Edited(c.after).shown());
        }
    }
}

TEST(Typing, GoesIntoWhatAContentControlHolds) {
    const std::string inline_ = "<p>{a}<sdt><sdtContent>{bc}</sdtContent></sdt>{d}</p>";
    const std::string blocks = "<p>{a}</p><sdt><sdtContent><p>{bc}</p></sdtContent></sdt><p>{d}</p>";
    const struct {
        const char* where;
        std::string before;
        uint32_t start;
        int32_t length;
        std::string typed;
    } cases[] = {
        {"inside its runs", inline_, 2, 0, "<p>{a}<sdt><sdtContent>{bxc}</sdtContent></sdt>{d}</p>"},
        {"at its start", inline_, 1, 0, "<p>{ax}<sdt><sdtContent>{bc}</sdtContent></sdt>{d}</p>"},
        {"at its end", inline_, 3, 0, "<p>{a}<sdt><sdtContent>{bcx}</sdtContent></sdt>{d}</p>"},
        {"over its text", inline_, 1, 2, "<p>{a}<sdt><sdtContent>{x}</sdtContent></sdt>{d}</p>"},
        {"over the paragraph", inline_, 0, 4, "<p>{x}</p>"},
        {"in its paragraph", blocks, 3, 0, "<p>{a}</p><sdt><sdtContent><p>{bxc}</p></sdtContent></sdt><p>{d}</p>"},
        {"over its paragraph's text", blocks, 2, 2,
         "<p>{a}</p><sdt><sdtContent><p>{x}</p></sdtContent></sdt><p>{d}</p>"},
    };
    for (const auto& c : cases) {
        Edited doc(c.before);
        doc.selection().SetPlage(c.start, c.length);
        doc.type(u"x");
        EXPECT_EQ(doc.shown(), Edited(c.typed).shown()) << c.where;
        EXPECT_EQ(doc.selection().nGetDebut(), c.start + 1) << c.where;
        CXBuffer bytes;
        CXError error;
        ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
        EXPECT_EQ(Edited(bytes).text(), doc.text()) << c.where;
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited(c.before).shown()) << c.where;
    }
}

/// A range that reaches into a table, or out of it, takes the text inside the range and leaves the cells where they
/// were: the text of a cell stays in its cell.
TEST(Deleting, AcrossATableEdgeKeepsTheCells) {
    const auto row = [](const std::string& left, const std::string& right) {
        const auto cell = [](const std::string& text) {
            return text.empty() ? "<tc><p/></tc>" : "<tc><p>{" + text + "}</p></tc>";
        };
        return "<tr>" + cell(left) + cell(right) + "</tr>";
    };
    const auto grid = [](const std::string& rows) {
        return "<tbl><tblPr/><tblGrid><gridCol w=\"2835\"/><gridCol w=\"2835\"/></tblGrid>" + rows + "</tbl>";
    };
    const std::string header = "<tr><trPr><tblHeader/></trPr><tc><p>{A}</p></tc><tc><p>{B}</p></tc></tr>";
    const struct {
        const char* what;
        std::string before;
        std::u16string text;
        int32_t start, length;
        std::string after;
    } cases[] = {
        {"into the first row", "<p>{some words}</p>" + grid(header + row("left cell", "x")) + "<p>{end}</p>", u"", 5,
         11,
         "<p>{some }</p>" +
             grid("<tr><trPr><tblHeader/></trPr><tc><p/></tc><tc><p/></tc></tr>" + row("eft cell", "x")) +
             "<p>{end}</p>"},
        {"into it, with a text", "<p>{ab}</p>" + grid(row("cd", "e")) + "<p/>", u"X", 1, 3,
         "<p>{aX}</p>" + grid(row("d", "e")) + "<p/>"},
        {"out of its last cell", grid(row("ab", "cd")) + "<p>{ef}</p>", u"", 4, 3, grid(row("ab", "c")) + "<p>{f}</p>"},
        {"from a cell to the next", grid(row("ab", "cd")) + "<p/>", u"", 1, 3, grid(row("a", "d")) + "<p/>"},
        {"from a row to the next", grid(row("ab", "c") + row("de", "f")) + "<p/>", u"", 1, 5,
         grid(row("a", "") + row("e", "f")) + "<p/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.before);
        expectOneExactStep(*doc, [&] { doc.api().RemplaceTexte(c.text, c.start, c.length, 0); });
        EXPECT_EQ(doc.shown(), Edited(c.after).shown());
    }
}

/// The stretch that an edit reports holds all that it changed, also where it moves text in or out of a table, and so
/// does the stretch that its undo and its redo report.
TEST(Replace, ReportsAllThatItChanged) {
    const auto grid = [](const std::string& rows) {
        return "<tbl><tblPr/><tblGrid><gridCol w=\"2835\"/><gridCol w=\"2835\"/></tblGrid>" + rows + "</tbl>";
    };
    const std::string rows =
        "<tr><tc><p>{ab}</p></tc><tc><p>{c}</p></tc></tr><tr><tc><p>{de}</p></tc><tc><p>{f}</p></tc></tr>";
    const std::string pasted = "<p>{x}</p>" + grid(rows) + "<p>{y}</p>";
    const struct {
        const char* what;
        std::string body;
        std::function<void(Edited&)> edit;
    } cases[] = {
        {"a deletion into a table", "<p>{some words}</p>" + grid(rows) + "<p/>",
         [](Edited& doc) { doc.api().RemplaceTexte({}, 5, 8, 0); }},
        {"a deletion out of a table", grid(rows) + "<p>{some words}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte({}, 8, 4, 0); }},
        {"a deletion over a table whose next paragraph joins the first",
         "<p>{ab}</p>" + grid(rows) + "<p>{cdefgh}</p><p>{i}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"X", 1, 13, 0); }},
        {"a paragraph mark before a table", "<p>{ab}</p>" + grid(rows) + "<p/>",
         [](Edited& doc) { doc.api().RemplaceTexte({}, 2, 1, 0); }},
        // "ab", then the label of "cd".
        {"a join that takes the label of the last paragraph", "<p>{ab}</p>" + item("{cd}"),
         [](Edited& doc) { doc.api().RemplaceTexte({}, 1, 3, 0); }},
        {"a join that drops the label of the next paragraph", "<p>{ab}</p>" + item("{cd}"),
         [](Edited& doc) { doc.api().RemplaceTexte({}, 2, 1, 0); }},
        {"a paste of a table", "<p>{abcd}</p>",
         [&](Edited& doc) { doc.api().pclInsereContenu(Edited(pasted)->pclGetRacine(), 2); }},
        // The paragraph that the first one joins takes its label.
        {"a paste that starts with a list item", "<p>{abcd}</p>",
         [](Edited& doc) {
             doc.api().pclInsereContenu(Edited(item("{x}") + "<p>{y}</p>", withList())->pclGetRacine(), 2);
         }},
        {"a row taken out", "<p>{a}</p>" + grid(rows) + "<p/>",
         [](Edited& doc) { doc.api().pclGetOperationsTableau(3)->SupprimeLigne(); }},
        // "f" in the content control, which the merge covered, starts it now, and shows.
        {"a row taken out that starts a merge that goes on in a content control",
         "<p>{a}</p>" +
             grid("<tr><tc><p>{b}</p></tc><tc><p>{c}</p></tc></tr>"
                  "<tr><tc><tcPr><vMerge val=\"restart\"/></tcPr><p>{d}</p></tc><tc><p>{e}</p></tc></tr>"
                  "<sdt><sdtContent><tr><tc><tcPr><vMerge/></tcPr><p>{f}</p></tc><tc><p>{g}</p></tc></tr></sdtContent>"
                  "</sdt><tr><tc><tcPr><vMerge/></tcPr><p>{h}</p></tc><tc><p>{i}</p></tc></tr>") +
             "<p/>",
         [](Edited& doc) { doc.api().pclGetOperationsTableau(6)->SupprimeLigne(); }},
        // "f", a cell of its row that a content control holds, starts the merge now, and shows.
        {"a row taken out that starts a merge that goes on in a cell of a content control",
         "<p>{a}</p>" +
             grid("<tr><tc><tcPr><vMerge val=\"restart\"/></tcPr><p>{d}</p></tc><tc><p>{e}</p></tc></tr>"
                  "<tr><sdt><sdtContent><tc><tcPr><vMerge/></tcPr><p>{f}</p></tc></sdtContent></sdt>"
                  "<tc><p>{g}</p></tc></tr>") +
             "<p/>",
         [](Edited& doc) { doc.api().pclGetOperationsTableau(3)->SupprimeLigne(); }},
        {"a column taken out", "<p>{a}</p>" + grid(rows) + "<p/>",
         [](Edited& doc) { doc.api().pclGetOperationsTableau(3)->SupprimeColonne(); }},
        {"a table taken out", "<p>{a}</p>" + grid(rows) + "<p>{b}</p>",
         [](Edited& doc) { doc.api().pclGetOperationsTableau(3)->SupprimeTableau(); }},
        {"a paragraph break before a table", "<p>{ab}</p>" + grid(rows) + "<p/>",
         [](Edited& doc) { doc.api().InsereParagraphe(2); }},
        // "ab", then what follows the label of "cd".
        {"a replacement whose join takes the label of the next paragraph", "<p>{ab}</p>" + item("{cd}"),
         [](Edited& doc) { doc.api().RemplaceTexte(u"XYZ", 1, 2, 0); }},
        // From the mark of "ab" into "ef", whose label "ab" takes.
        {"a replacement whose join gives the first paragraph a label", "<p>{ab}</p><p>{cd}</p>" + item("{ef}"),
         [](Edited& doc) { doc.api().RemplaceTexte(u"X", 2, 6, 0); }},
        // From "H" over a table and "*eitem" to the end of a link and a field, whose paragraph goes: what stays of
        // the first paragraph now stands before the table.
        {"a replacement from before a table to the mark of a later paragraph",
         item("{bcH}") + grid("<tr><tc><p/></tc><tc><p/></tc></tr>") + item("{eitem}") + "<p>" + link("{bclink}") +
             field("X", "{f}") + "</p>" + grid("<tr><tc><p>{w}</p></tc><tc><p/></tc></tr>") + "<p/><p>{last}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"\t", 3, 20, 0); }},
        // "link", "f" and "Unknown author", each with its end, up to the mark, which stays.
        {"a replacement of a link and fields that fill a paragraph before a list item",
         item("{item}") + "<p>" + link("{link}") + field("X", "{f}") + field("AUTHOR", "{Unknown author}") + "</p>" +
             item("{last}", 1),
         [](Edited& doc) { doc.api().RemplaceTexte(u"new", 6, 22, kEditionDepuisUnChamp); }},
        // A field across two paragraphs, whose marks it takes: they join, and a label before it stays.
        {"a replacement of a field across paragraphs", "<p>{ab}" + field("X", "{c}</p><p>{de}") + "{g}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"new", 2, 5, 0); }},
        {"a replacement of a field that starts a list item", item(field("X", "{c}</p><p>{de}")) + "<p>{f}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"new", 1, 5, 0); }},
        // The field fills its paragraph and holds a table: the paragraph where it ends goes instead.
        {"a replacement of a field around a table",
         "<p>" + field("X", "{c}</p>" + grid(rows) + "<p>{de}") + "</p>" + item("{f}"),
         [](Edited& doc) {
             const auto end = static_cast<int32_t>(doc.text().find('*'));
             doc.api().RemplaceTexte(u"new", 0, end + 1, 0);
         }},
        // What the range leaves of the paragraph where the field ends joins the one where it began, before the table.
        {"a replacement of a field around a table and the text after it",
         "<p>{a}" + field("X", "{c}</p>" + grid(rows) + "<p>{de}") + "{gh}</p>" + item("{f}"),
         [](Edited& doc) {
             const auto end = static_cast<int32_t>(doc.text().find('*'));
             doc.api().RemplaceTexte(u"new", 1, end + 1, 0);
         }},
        // The key takes the field whole, and with it the mark of the paragraph where it ends, past what it covers.
        {"a delete before a field around a table",
         "<p>{a}" + field("X", "{c}</p>" + grid(rows) + "<p>{de}") + "</p>" + item("{f}"),
         [](Edited& doc) {
             doc->pclGetSuiviSelection()->Place(1);
             doc.api().EffaceAvant(1);
         }},
        // "nown author" from inside the field: the new text goes after the mark that ends the field.
        {"a replacement of the end of a field result", "<p>{ab}" + field("AUTHOR", "{Unknown author}") + "</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"new", 5, 11, kEditionDepuisUnChamp); }},
        // The field goes whole; the paragraph that it filled stays.
        {"a backspace that takes a field after a table",
         grid(rows) + "<p>" + field("AUTHOR", "{n author}") + "</p>" + item("{last}"),
         [](Edited& doc) {
             doc->pclGetSuiviSelection()->Place(25);
             doc.api().EffaceArriere(1);
         }},
        // The field goes whole, and the link that it filled with it, whose end followed the range.
        {"a deletion of a field that fills a link", "<p>{a}" + link(field("X", "{c}")) + "{b}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte({}, 1, 2, 0); }},
        // "bc", the link's end and "d": the field that begins in the link goes whole, and then the link.
        {"a replacement of a link from its first character and of the field that begins in it",
         "<p>{a}" + link("{b}<r><fldChar fldCharType=\"begin\"/></r><r><fldChar fldCharType=\"separate\"/></r>{c}") +
             "{d}<r><fldChar fldCharType=\"end\"/></r>{e}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"X", 1, 4, 0); }},
        // A link is not cut: the paragraph ends before it.
        {"a paragraph break inside a link", "<p>{ab}" + link("{cdef}") + "{g}</p>",
         [](Edited& doc) { doc.api().RemplaceTexte(u"x\r\ny", 4, 1, 0); }},
        // The mark of "ab" between "c" and "d": the split gives "d" a label, and both joins take a label.
        {"a paste of a paragraph with no text into a list item", "<p>{ab}</p>" + item("{cd}"),
         [](Edited& doc) { doc.api().pclInsereContenuPlage(*doc.range(2, 1), 5); }},
        {"a cut of a paragraph mark pasted into a list item", "<p>{ab}</p>" + item("{cd}"),
         [](Edited& doc) {
             const CPorteeGroupe group(&*doc);
             const Ref<CPlageDocument> cut = doc.range(2, 1);
             doc.api().pclInsereContenuPlage(*cut, 5);
             doc.api().RemplaceTexte({}, cut->nGetDebut(), cut->nGetLongueur(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, withList());
        const std::string xml = toShort(bodyXml(*doc));
        const Places before = placesOf(*doc);
        doc.changes();
        c.edit(doc);
        const Places after = placesOf(*doc);
        ASSERT_NE(after, before);
        EXPECT_EQ(uncoveredChanges(before, after, doc.changes(), *doc), "");
        doc.undo();
        ASSERT_EQ(toShort(bodyXml(*doc)), xml);
        ASSERT_EQ(placesOf(*doc), before);
        EXPECT_EQ(uncoveredChanges(after, before, doc.changes(), *doc), "");
        doc.redo();
        ASSERT_EQ(placesOf(*doc), after);
        EXPECT_EQ(uncoveredChanges(before, after, doc.changes(), *doc), "");
    }
}

/// A live range that ends with what a text replaces ends with the new text, also where the text goes after a mark
/// that the replaced range starts with, or after the mark that ends a field whose result it ends, which then moves
/// before the text.
TEST(Replace, KeepsARangeThatEndsWithWhatItReplacesOnTheNewText) {
    const std::string result = "<p>{ab}" + field("X", "{Unknown author}") + "</p>";
    const struct {
        const char* what;
        std::string body;
        int32_t start, length;  ///< Of the live range.
        STEtendue replaced;
        uint32_t options;
        std::string after, range;
    } cases[] = {
        {"from a label", item("{d}"), 0, 2, {0, 2}, 0, "*sweep\n", "*sweep"},
        {"from the end of a field", "<p>{a}" + field("X", "{b}") + "{c}</p>", 2, 2, {2, 4}, 0, "ab*sweep\n", "*sweep"},
        {"at the end of a field's result", result, 2, 14, {5, 16}, kEditionDepuisUnChamp, "abUnk*sweep\n", "Unk*sweep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, withList());
        const Ref<CPlageDocument> range = doc.range(c.start, c.length);
        doc.api().RemplaceTexte(u"sweep", c.replaced.debut, static_cast<int32_t>(c.replaced.nLongueur()), c.options);
        EXPECT_EQ(doc.text(), c.after);
        EXPECT_EQ(doc.text().substr(range->nGetDebut(), range->nGetLongueur()), c.range);
    }
}

/// A join that gives the paragraph where a range starts a label, or takes its own, moves what follows it: the new text
/// still goes where the range started, and the range answered holds it.
TEST(Replace, PutsItsTextWhereTheRangeStartedWhenAJoinChangesALabel) {
    const std::string gains = "<p>{ab}</p><p>{cd}</p>" + item("{ef}");
    const std::string loses = item("{ab}") + "<p>{cd}</p><p><pPr><jc val=\"center\"/></pPr>{ef}</p>";
    const struct {
        const char* what;
        std::string body;
        int32_t start, length;
        std::string after;
    } cases[] = {
        {"from the mark of a paragraph that gains a label", gains, 2, 6, "*abXf\n"},
        {"from inside the text of a paragraph that gains a label", gains, 1, 7, "*aXf\n"},
        {"from the mark of a paragraph that loses its label", loses, 3, 5, "abXf\n"},
        {"from inside the text of a paragraph that loses its label", loses, 2, 6, "aXf\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, withList());
        const Ref<CPlageDocument> inserted = doc.api().pclRemplaceTexte(u"X", c.start, c.length, 0);
        EXPECT_EQ(doc.text(), c.after);
        EXPECT_EQ(doc.text().substr(inserted->nGetDebut(), inserted->nGetLongueur()), "X");
    }
}

/// No position lies inside what holds no character: a content control or a smart tag whose last character goes goes
/// with it, and typing where it stood goes into the text beside it. What it still held that counts no character (a
/// bookmark mark, a proofing mark, a run with only a rendered page break) takes its place.
TEST(Deleting, TheLastCharacterOfAControlTakesTheControl) {
    const std::string control = "<sdt><sdtPr><tag val=\"t\"/></sdtPr><sdtContent>{b}</sdtContent></sdt>";
    const struct {
        const char* what;
        std::string before;
        std::string deleted;
    } cases[] = {
        {"a content control", "<p>{a}" + control + "{c}</p>", "<p>{a}{c}</p>"},
        {"a smart tag", "<p>{a}<smartTag element=\"x\">{b}</smartTag>{c}</p>", "<p>{a}{c}</p>"},
        {"a control in a control", "<p>{a}<sdt><sdtPr/><sdtContent>" + control + "</sdtContent></sdt>{c}</p>",
         "<p>{a}{c}</p>"},
        {"a control that holds a bookmark mark",
         "<p>{a}<sdt><sdtPr/><sdtContent><bookmarkStart id=\"1\" name=\"m\"/>{b}</sdtContent></sdt>{c}"
         "<bookmarkEnd id=\"1\"/></p>",
         "<p>{a}<bookmarkStart id=\"1\" name=\"m\"/>{c}<bookmarkEnd id=\"1\"/></p>"},
        {"a control that holds proofing marks",
         "<p>{a}<sdt><sdtPr/><sdtContent><proofErr type=\"spellStart\"/>{b}<proofErr type=\"spellEnd\"/>"
         "</sdtContent></sdt>{c}</p>",
         "<p>{a}<proofErr type=\"spellStart\"/><proofErr type=\"spellEnd\"/>{c}</p>"},
        {"a control whose run keeps a rendered page break",
         "<p>{a}<sdt><sdtPr/><sdtContent><r><t>b</t><lastRenderedPageBreak/></r></sdtContent></sdt>{c}</p>",
         "<p>{a}<r><lastRenderedPageBreak/></r>{c}</p>"},
    };
    for (const auto& c : cases) {
        for (const bool backspace : {true, false}) {
            Edited doc(c.before);
            doc.selection().Place(backspace ? 2 : 1);
            backspace ? doc.api().EffaceArriere(1) : doc.api().EffaceAvant(1);
            const std::string deleted = doc.shown();
            EXPECT_EQ(deleted, Edited(c.deleted).shown()) << c.what;
            doc.type(u"x");
            EXPECT_EQ(doc.text(), "axc\n") << c.what;
            const std::string typed = doc.shown();
            doc.undo();
            EXPECT_EQ(doc.shown(), deleted) << c.what;
            doc.undo();
            EXPECT_EQ(doc.shown(), Edited(c.before).shown()) << c.what;
            doc.redo();
            EXPECT_EQ(doc.shown(), deleted) << c.what;
            doc.redo();
            EXPECT_EQ(doc.shown(), typed) << c.what;
        }
    }
    // So does a link or a simple field that was all it held, taken out whole.
    for (const std::string& held : {link("{b}"), std::string("<fldSimple instr=\"PAGE\">{1}</fldSimple>")}) {
        const std::string before = "<p>{a}<sdt><sdtPr/><sdtContent>" + held + "</sdtContent></sdt>{c}</p>";
        Edited doc(before);
        CElementOOXML& element = doc.nth<CElementW_sdtContent>().Enfant(0);
        doc.api().bEnregistreCommande(*element.pclGetInterfaceModele(), 1, element.nGetLongueur());
        EXPECT_EQ(doc.shown(), Edited("<p>{a}{c}</p>").shown()) << held;
        doc.undo();
        EXPECT_EQ(doc.shown(), Edited(before).shown()) << held;
    }
    // A field that was all it held goes whole, and takes it too.
    Edited field_("<p>{a}<sdt><sdtPr/><sdtContent>" + field("PAGE", "{1}") + "</sdtContent></sdt>{c}</p>");
    const std::string withField = field_.text();
    field_.api().RemplaceTexte(u"", 1, static_cast<int32_t>(withField.size()) - 3, 0);
    EXPECT_EQ(field_.shown(), Edited("<p>{a}{c}</p>").shown()) << withField;
    field_.undo();
    EXPECT_EQ(field_.text(), withField);
    // Anything else that it holds keeps it.
    Edited kept("<p>{a}<sdt><sdtPr/><sdtContent>{b}<r><tab/></r></sdtContent></sdt></p>");
    kept.selection().Place(2);
    kept.api().EffaceArriere(1);
    EXPECT_EQ(kept.shown(), Edited("<p>{a}<sdt><sdtPr/><sdtContent><r><tab/></r></sdtContent></sdt></p>").shown());
}

/// The halves of a pair typed one by one, each with a format of its own or none, end in one text, whichever comes
/// first: split between two runs, a save would replace each.
TEST(Typing, PutsTheHalvesOfAPairInOneText) {
    const std::string link = "<p>{a}<hyperlink anchor=\"top\"><r><t>b</t></r></hyperlink>{c}</p>";
    const struct {
        const char* what;
        std::string xml;
        uint32_t first, second;
        bool boldFirst, italicSecond;
        std::string after;
    } cases[] = {
        {"high then low, both formatted", "<p>{ab}</p>", 1, 2, true, true,
         "<p>{a}<r><rPr><b val=\"0\"/><i val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>{b}</p>"},
        {"low then high, both formatted", "<p>{ab}</p>", 1, 1, true, true,
         "<p>{a}<r><rPr><b val=\"0\"/><i val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>{b}</p>"},
        {"low formatted, then high", "<p>{ab}</p>", 1, 1, true, false,
         "<p>{a}<r><rPr><b val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>{b}</p>"},
        {"low then high, at a link's start", link, 1, 1, true, true,
         "<p>{a}<hyperlink anchor=\"top\"><r><rPr><b val=\"0\"/><i val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>{b}"
         "</hyperlink>{c}</p>"},
        {"high then low, at a link's end", link, 2, 3, false, true,
         "<p>{a}<hyperlink anchor=\"top\">{b}<r><rPr><i val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r></hyperlink>{c}"
         "</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool highFirst = c.second > c.first;
        Edited doc(c.xml);
        doc.selection().Place(c.first);
        if (c.boldFirst) doc.api().pclGetFormatCaractere(c.first, doc.nth<CElementW_t>()).SetGras(true);
        doc.type(highFirst ? u"\xD83D" : u"\xDE00");
        doc.selection().Place(c.second);
        if (c.italicSecond) doc.api().pclGetFormatCaractere(c.second, doc.nth<CElementW_t>()).SetItalique(true);
        doc.type(highFirst ? u"\xDE00" : u"\xD83D");
        EXPECT_EQ(doc.shown(), Edited(c.after).shown());
        const uint32_t steps = doc.api().nGetNbAnnulations();
        for (uint32_t i = 0; i < steps; ++i) doc.undo();
        EXPECT_EQ(doc.shown(), Edited(c.xml).shown());
        for (uint32_t i = 0; i < steps; ++i) doc.redo();
        EXPECT_EQ(doc.shown(), Edited(c.after).shown());
        EXPECT_EQ(doc.savedText(), doc.plainText());
    }
}

/// A removal between the halves of a pair that stand in two runs puts them into one text, the first half's, as typing
/// them there would: split, a save would replace each.
TEST(Deleting, PutsTheHalvesOfAPairThatItBringsTogetherInOneText) {
    const struct {
        const char* what;
        std::string after;
        std::u16string rest;
    } cases[] = {
        {"a half alone in its run", "<p>{a}<r><rPr><b val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>{b}</p>", u""},
        {"a half before more text",
         "<p>{a}<r><rPr><b val=\"1\"/></rPr><t>\xF0\x9F\x98\x80</t></r>"
         "<r><rPr><b val=\"0\"/><i val=\"1\"/></rPr><t>c</t></r>{b}</p>",
         u"c"},
    };
    for (const auto& c : cases) {
        for (const bool backspace : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (backspace ? ", backwards" : ", forwards"));
            // A high half typed in bold, an "x" after it, then a low half in italics after that.
            Edited doc("<p>{ab}</p>");
            doc.selection().Place(1);
            doc.api().pclGetFormatCaractere(1, doc.nth<CElementW_t>()).SetGras(true);
            doc.type(u"\xD83Dx");
            doc.selection().Place(3);
            doc.api().pclGetFormatCaractere(3, doc.nth<CElementW_t>()).SetItalique(true);
            doc.type(u"\xDE00" + c.rest);
            const std::string typed = doc.shown();
            doc.selection().Place(backspace ? 3 : 2);
            backspace ? doc.api().EffaceArriere(1) : doc.api().EffaceAvant(1);
            const std::string deleted = doc.shown();
            EXPECT_EQ(deleted, Edited(c.after).shown());
            doc.undo();
            EXPECT_EQ(doc.shown(), typed);
            doc.redo();
            EXPECT_EQ(doc.shown(), deleted);
            EXPECT_EQ(doc.savedText(), doc.plainText());
        }
    }
}

/// So does the removal of a tab, a drawing or a field that stands between two halves: each half alone in its run, a
/// save would replace it.
TEST(Deleting, AnElementBetweenTheHalvesOfAPairPutsThemInOneText) {
    const auto removal = [](auto element) {
        return [element](const Edited& d, uint32_t length) { d.api().bEnregistreCommande(element(d), 2, length); };
    };
    const struct {
        const char* what;
        std::string xml;
        std::function<void(const Edited&, uint32_t)> remove;
    } cases[] = {
        {"a tab", "<p>{a}<r><tab/></r>{b}</p>",
         removal([](const Edited& d) -> INoeudDocument& { return d.nth<CElementW_tabCaractere>(); })},
        {"a drawing", "", removal([](const Edited& d) -> INoeudDocument& { return d.nth<CElementWp_anchor>(); })},
        {"a field", "<p>{a}" + field("PAGE", "{1}") + "{b}</p>",
         removal([](const Edited& d) -> INoeudDocument& { return d.nth<CElementW_fldChar>(); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.xml.empty() ? "<p>{ab}</p>" : c.xml);
        if (c.xml.empty()) doc.api().pclInsereImage(*picture(), 1);
        const auto length = static_cast<uint32_t>(doc.plainText().Vue().size() - 2);
        // A high half typed after "a", then a low half before "b", with the element between them.
        doc.selection().Place(1);
        doc.type(u"\xD83D");
        doc.selection().Place(2 + length);
        doc.type(u"\xDE00");
        ASSERT_EQ(doc.plainText().Vue().size(), 4 + length);
        const std::string typed = doc.shown();
        c.remove(doc, length);
        EXPECT_EQ(doc.plainText(), u"a\U0001F600b");
        EXPECT_EQ(doc.savedText(), doc.plainText());
        doc.undo();
        EXPECT_EQ(doc.shown(), typed);
    }
}

/// The halves stand as a file may give them: beside a bookmark, or the high one in the branch of an alternate content
/// that the document shows. Removing the mark between them puts them in one text; a high half that ends a text further
/// back in the paragraph joins nothing.
TEST(Deleting, AMarkBetweenTheHalvesOfAPairPutsThemInOneText) {
    const std::string branch = R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:t>a</w:t></mc:Choice>)"
                               R"(<mc:Fallback><w:t>f</w:t></mc:Fallback></mc:AlternateContent></w:r>)";
    const std::string mark = R"(<bookmarkStart id="1" name="m"/>)";
    using Texts = std::vector<std::u16string>;
    const struct {
        const char* what;
        std::string xml;
        Texts after;
    } cases[] = {
        {"beside a bookmark", "<p>{a}" + mark + "{b}</p>", {u"a\U0001F600", u"b"}},
        {"in a shown branch", "<w:p>" + branch + fromShort(mark + "{b}</p>"), {u"a\U0001F600", u"f", u"b"}},
        {"further back",
         "<p>{a}<r><tab/></r>{c}" + mark + "{b}</p>",
         {u"a\xD83D", u"c",
          u"\xDE00"
          "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.xml);
        // Every text of the paragraph, in every branch.
        const auto texts = [&] {
            std::vector<CElementW_t*> found;
            VisiteArbre(
                doc.nth<CElementW_p>(),
                [&](CElementOOXML& element) {
                    if (auto* text = element.pclEn<CElementW_t>()) found.push_back(text);
                    return EVisite::Entre;
                },
                true);
            return found;
        };
        texts().front()->pclSetTexte(CXString(u"a\xD83D"));
        texts().back()->pclSetTexte(
            CXString(u"\xDE00"
                     "b"));
        const std::string before = doc.shown();
        const auto position = static_cast<uint32_t>(doc.plainText().Vue().find(u'\xDE00'));
        doc.api().bEnregistreCommande(doc.nth<CElementW_bookmarkStart>(), position, 0);
        Texts after;
        for (const CElementW_t* text : texts()) after.emplace_back(text->GetTexte().Vue());
        EXPECT_EQ(after, c.after);
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

}  // namespace
}  // namespace zo::test
