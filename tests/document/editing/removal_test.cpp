// tests/document/editing/removal_test.cpp: removing whole elements, and bookmarks.
#include "document/editing/bookmark_removal.h"
#include "document/editing/element_removal.h"
#include "document/editing/node_commands.h"
#include "document/stories/element_span.h"
#include "document/tables/table_commands.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/document/support/undo_checks.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(ElementRemoval, LeavesACellAnEmptyParagraph) {
    Document doc("<tbl><tr>" + textCell("abc") + "</tr></tbl><p>{y}</p>");
    const auto y = doc.range(4, 1);
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeSupprimeElement>(*doc, doc.nth<CElementW_p>()); });
    EXPECT_EQ(textOf(doc), "\ny\n");
    EXPECT_EQ(y->Etendue(), (STEtendue{1, 2}));
}

// A cell that the removal would leave ending with a table gets a paragraph after it in the document, as its saved file
// has, also when a content control or custom XML holds that table.
TEST(ElementRemoval, LeavesACellThatWouldEndWithATableAnEmptyParagraph) {
    const std::string inner = R"(<tbl><tblGrid><gridCol w="100"/></tblGrid><tr>)" + textCell("x") + "</tr></tbl>";
    for (const auto& [open, close] : {std::pair{"", ""}, std::pair{"<sdt><sdtContent>", "</sdtContent></sdt>"},
                                      std::pair{R"(<customXml element="e">)", "</customXml>"}}) {
        SCOPED_TRACE(open);
        Document doc("<tbl><tr><tc><p>{a}</p>" + std::string(open) + inner + close + "<p>{b}</p></tc></tr></tbl><p/>");
        expectOneExactStep(*doc, [&] { bEnregistre<CCommandeSupprimeElement>(*doc, doc.nth<CElementW_p>(2)); });
        EXPECT_THAT(doc.shown(), HasSubstr(textCell("x") + "</tr></tbl>" + close + "<p/></tc>"));
        EXPECT_TRUE(doc.nth<CElementW_tc>().Enfants().back()->pclEn<CElementW_p>());
    }
}

// A cell that ended with a table already, as it was read, gets its paragraph after the table, away from the paragraph
// that goes: what follows moves by what went and by what came, each where it did, and a bare paragraph goes too.
TEST(ElementRemoval, ReportsTheParagraphThatACellEndingWithATableGetsWhereItStands) {
    const std::string inner = R"(<tbl><tblGrid><gridCol w="100"/></tblGrid><tr>)" + textCell("x") + "</tr></tbl>";
    for (const std::string& removed : {std::string("<p>{ab}</p>"), std::string("<p/>")}) {
        SCOPED_TRACE(removed);
        Document doc("<tbl><tr><tc><p>{c}</p>" + removed + inner + "</tc></tr></tbl><p>{yz}</p>");
        const auto on = [&](char what) { return doc.range(static_cast<uint32_t>(textOf(doc).find(what)), 1); };
        const auto onX = on('x'), onZ = on('z');
        expectOneExactStep(*doc,
                           [&] { EXPECT_TRUE(bEnregistre<CCommandeSupprimeElement>(*doc, doc.nth<CElementW_p>(1))); });
        EXPECT_EQ(textOf(doc), "c\nx\n\nyz\n");
        EXPECT_EQ(onX->Etendue(), (STEtendue{2, 3}));
        EXPECT_EQ(onZ->Etendue(), (STEtendue{6, 7}));
    }
}

// A cell or a header that would be given back the bare paragraph that it loses is left as it is, with no step to undo;
// an empty paragraph that has a format of its own goes, and its bare successor is one step.
TEST(ElementRemoval, TakesNoStepToReplaceABareParagraphByAnother) {
    const struct {
        const char* where;
        std::string body;
        bool inHeader, removed;
    } cases[] = {
        {"alone in its cell", "<tbl><tr><tc><p/></tc>" + textCell("d") + "</tr></tbl><p>{y}</p>", false, false},
        {"alone in a header", "<p>{y}</p>", true, false},
        {"with a format, alone in its cell",
         R"(<tbl><tr><tc><p><pPr><jc val="center"/></pPr></p></tc>)" + textCell("d") + "</tr></tbl><p>{y}</p>", false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Document doc(c.body);
        IDocument& story = c.inHeader ? doc.header() : *doc;
        CElementOOXML& paragraph = c.inHeader ? story.piGetRacineHistoire()->Blocs().Enfant(0) : doc.nth<CElementW_p>();
        ASSERT_TRUE(paragraph.pclEn<CElementW_p>());
        if (c.removed) {
            expectOneExactStep(*doc, [&] { EXPECT_TRUE(bEnregistre<CCommandeSupprimeElement>(story, paragraph)); });
            continue;
        }
        const std::string before = xmlOf(story.piGetRacineHistoire()->Blocs());
        const size_t steps = doc.history().nGetNbAnnulations();
        EXPECT_FALSE(bEnregistre<CCommandeSupprimeElement>(story, paragraph));
        EXPECT_EQ(xmlOf(story.piGetRacineHistoire()->Blocs()), before);
        EXPECT_EQ(doc.history().nGetNbAnnulations(), steps);
    }
}

TEST(ElementRemoval, ReportsAListLabelFirst) {
    Document doc(R"(<p>{a}</p><p><pPr><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>{bc}</p><p/>)",
                 [](Docx& docx) {
                     docx.with(ETypeElement::PartieNumbering,
                               fromShort(R"(<abstractNum abstractNumId="0"><lvl ilvl="0"/></abstractNum>)"
                                         R"(<num numId="1"><abstractNumId val="0"/></num>)"));
                 });
    doc.changes();
    auto& item = doc.nth<CElementW_p>(1);
    ASSERT_TRUE(bEnregistre<CCommandeSupprimeElement>(*doc, item));
    IDocument* body = doc.get();
    EXPECT_EQ(doc.changes(),
              (CTableauModifications{{body, 2, 1, -1, ENatureModification::Structure}, {body, 2, 3, -3}}));
    EXPECT_FALSE(bEnregistre<CCommandeSupprimeElement>(*doc, item));
}

// So do a comment's range and a permission, whose marks the document keeps as XML; one held whole goes.
TEST(ElementRemoval, KeepsTheMarkOfACommentOrAPermissionThatReachesOut) {
    Document doc(R"(<p><commentRangeStart id="4"/>{a}</p><p>{b}<commentRangeEnd id="4"/><permStart id="6"/>)"
                 R"(<permEnd id="6"/></p><p>{c}</p>)");
    expectOneExactStep(*doc,
                       [&] { ASSERT_TRUE(bEnregistre<CCommandeSupprimeElement>(*doc, doc.nth<CElementW_p>(1))); });
    EXPECT_EQ(doc.shown(), R"(<p><commentRangeStart id="4"/>{a}</p><p><commentRangeEnd id="4"/>{c}</p>)");
    // Their ends are paired by their ids as numbers: "06" and "6" name one range, which the paragraph holds whole.
    Document written(R"(<p><commentRangeStart id="4"/>{a}</p><p>{b}<commentRangeEnd id="04"/><permStart id="06"/>)"
                     R"(<permEnd id="6"/></p><p>{c}</p>)");
    expectOneExactStep(
        *written, [&] { ASSERT_TRUE(bEnregistre<CCommandeSupprimeElement>(*written, written.nth<CElementW_p>(1))); });
    EXPECT_EQ(written.shown(), R"(<p><commentRangeStart id="4"/>{a}</p><p><commentRangeEnd id="04"/>{c}</p>)");
    // A row that goes leaves the mark where it stood, among the rows.
    Document rows("<p>{x}</p><tbl><tr><tc><p><permStart id=\"5\"/>{a}</p></tc></tr><tr>" + textCell("b") +
                  "</tr></tbl><p>{c}<permEnd id=\"5\"/></p>");
    expectOneExactStep(*rows, [&] { ASSERT_TRUE(bSupprimeLigne(rows, rows.nth<CElementW_tbl>(), 0)); });
    EXPECT_THAT(rows.shown(), HasSubstr(R"(<permStart id="5"/><tr>)"));
}

/// A bookmark that reaches out of the element keeps the rest of its span: its mark there moves to the paragraph after,
/// or to the end of the one before when it was the last. One held whole goes with the element.
TEST(ElementRemoval, KeepsTheMarkOfABookmarkThatReachesOut) {
    const std::string start = "<bookmarkStart id=\"1\" name=\"m\"/>", end = "<bookmarkEnd id=\"1\"/>";
    const std::string table = "<tbl><tr><tc><p>{t}</p></tc></tr></tbl>";
    const std::string comment = "<commentRangeStart id=\"4\"/>", permission = "<permEnd id=\"5\"/>";
    const struct {
        const char* what;
        std::string xml;
        size_t removed;
        std::string after;
    } cases[] = {
        {"its start", "<p>" + start + "{a}</p><p>{b}" + end + "</p>", 0, "<p>" + start + "{b}" + end + "</p>"},
        {"its end", "<p>{a}" + start + "</p><p>{b}" + end + "</p><p>{c}</p>", 1,
         "<p>{a}" + start + "</p><p>" + end + "{c}</p>"},
        {"its end, in the last", "<p>{a}" + start + "{b}</p><p>{c}" + end + "</p>", 1,
         "<p>{a}" + start + "{b}" + end + "</p>"},
        {"both ends", "<p>{a}</p><p>" + start + "{b}" + end + "</p><p>{c}</p>", 1, "<p>{a}</p><p>{c}</p>"},
        {"in a table", "<tbl><tr><tc><p>" + start + "{a}</p></tc></tr></tbl><p>{b}" + end + "</p>", 0,
         "<p>" + start + "{b}" + end + "</p>"},
        {"alone in a cell", "<tbl><tr><tc><p>" + start + "{a}</p></tc></tr></tbl><p>{b}" + end + "</p>", 0,
         "<tbl><tr><tc>" + start + "<p/></tc></tr></tbl><p>{b}" + end + "</p>"},
        // A mark never moves across a table: the span would take it in.
        {"its end, before a table", "<p>{a}" + start + "</p><p>{b}" + end + "</p>" + table + "<p>{c}</p>", 1,
         "<p>{a}" + start + end + "</p>" + table + "<p>{c}</p>"},
        {"its start, before a table", "<p>{a}</p><p>" + start + "{b}</p>" + table + "<p>{c}" + end + "</p>", 1,
         "<p>{a}" + start + "</p>" + table + "<p>{c}" + end + "</p>"},
        {"its start, between tables", table + "<p>" + start + "{b}</p>" + table + "<p>{c}" + end + "</p>", 1,
         table + start + table + "<p>{c}" + end + "</p>"},
        // The marks of comments and permissions hold no text: a mark moves over them.
        {"its start, before a comment's mark", "<p>{z}</p><p>" + start + "{a}</p>" + comment + "<p>{b}" + end + "</p>",
         1, "<p>{z}</p>" + comment + "<p>" + start + "{b}" + end + "</p>"},
        {"its end, after a permission's mark", "<p>{a}" + start + "</p>" + permission + "<p>{b}" + end + "</p>", 1,
         "<p>{a}" + start + end + "</p>" + permission},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc(c.xml);
        const std::string before = doc.shown();
        CElementOOXML& element = std::string_view(c.what) == "in a table"
                                     ? static_cast<CElementOOXML&>(doc.nth<CElementW_tbl>())
                                     : doc.nth<CElementW_p>(c.removed);
        expectOneExactStep(*doc, [&] { ASSERT_TRUE(bEnregistre<CCommandeSupprimeElement>(*doc, element)); });
        EXPECT_EQ(doc.shown(), Document(c.after).shown());
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

/// The same for a link or a table that goes as a node: a mark inside a link stays in its place, before it.
TEST(NodeRemoval, KeepsTheMarkOfABookmarkThatReachesOut) {
    const std::string start = "<bookmarkStart id=\"1\" name=\"m\"/>", end = "<bookmarkEnd id=\"1\"/>";
    const struct {
        const char* what;
        std::string xml;
        bool table;
        std::string after;
    } cases[] = {
        {"a link", "<p>{a}<hyperlink anchor=\"top\">" + start + "{b}</hyperlink>{c}" + end + "</p>", false,
         "<p>{a}" + start + "{c}" + end + "</p>"},
        {"a link that holds both", "<p>{a}<hyperlink anchor=\"top\">" + start + "{b}" + end + "</hyperlink>{c}</p>",
         false, "<p>{a}{c}</p>"},
        {"a table", "<tbl><tr><tc><p>{a}" + end + "</p></tc></tr></tbl><p>{b}</p>", true, "<p>" + end + "{b}</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc(c.table ? "<p>" + start + "{x}</p>" + c.xml : c.xml);
        const std::string before = doc.shown();
        CElementOOXML& element = c.table ? static_cast<CElementOOXML&>(doc.nth<CElementW_tbl>())
                                         : static_cast<CElementOOXML&>(doc.nth<CElementW_hyperlink>());
        const STEtendue span = *EtendueDe(*doc, element);
        expectOneExactStep(*doc, [&] {
            ASSERT_TRUE(bEnregistre<CCommandeSupprimeNoeud>(*doc, element, span.debut, span.nLongueur()));
        });
        EXPECT_EQ(doc.shown(), Document(c.table ? "<p>" + start + "{x}</p>" + c.after : c.after).shown());
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

/// The same for a row or a column of a table: the mark stays where the row or the cell stood, and a save keeps it
/// there.
TEST(TableRemoval, KeepsTheMarkOfABookmarkThatReachesOut) {
    const std::string start = "<bookmarkStart id=\"1\" name=\"m\"/>", end = "<bookmarkEnd id=\"1\"/>";
    const auto grid = [](const std::string& rows) {
        return "<tbl><tblGrid><gridCol w=\"100\"/><gridCol w=\"100\"/></tblGrid>" + rows + "</tbl>";
    };
    const auto row = [](const std::string& first, const std::string& second) {
        return "<tr><tc><p>" + first + "</p></tc><tc><p>" + second + "</p></tc></tr>";
    };
    const std::string xml = grid(row("{a}", start + "{b}") + row("{c}", "{d}")) + "<p>{e}" + end + "</p>";
    const struct {
        const char* what;
        std::function<bool(Document&)> remove;
        STEtendue kept;
    } cases[] = {
        // From the table's start, where the first row is now.
        {"a row", [](Document& d) { return bSupprimeLigne(d, d.nth<CElementW_tbl>(), 0); }, {0, 5}},
        // From the end of the first row, after "a".
        {"a column", [](Document& d) { return bSupprimeColonne(d, d.nth<CElementW_tbl>(), 1); }, {2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc(xml);
        const std::string before = doc.shown();
        expectOneExactStep(*doc, [&] { ASSERT_TRUE(c.remove(doc)); });
        CVisiteurSignets bookmarks(doc->pclGetRacine(), u"m");
        bookmarks.Execute();
        ASSERT_EQ(bookmarks.Signets().size(), 1u);
        EXPECT_EQ(bookmarks.Signets()[0].etendue, c.kept);
        CXBuffer bytes;
        CXError error;
        ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
        EXPECT_EQ(Document(bytes).shown(), doc.shown());
        doc.undo();
        EXPECT_EQ(doc.shown(), before);
    }
}

// A column that the table refuses to remove, for a row whose file leaves more columns empty before its cells than it
// reads, is no step, and leaves the bookmarks in its cells where they were.
TEST(TableRemoval, KeepsTheBookmarksWhereAColumnIsRefused) {
    const std::string start = "<bookmarkStart id=\"1\" name=\"m\"/>", end = "<bookmarkEnd id=\"1\"/>";
    const std::string grid = "<tblGrid><gridCol w=\"100\"/><gridCol w=\"100\"/></tblGrid>";
    const std::string late = "<tr><trPr><gridBefore val=\"256\"/></trPr><tc><p>{a}</p></tc></tr>";
    Document doc("<tbl>" + grid + late + "<tr><tc><p>" + start + "{b}</p></tc><tc><p>{c}</p></tc></tr></tbl><p>{d}" +
                 end + "</p>");
    const auto span = [&] {
        CVisiteurSignets bookmarks(doc->pclGetRacine(), u"m");
        bookmarks.Execute();
        return bookmarks.Signets().size() == 1 ? std::optional(bookmarks.Signets()[0].etendue) : std::nullopt;
    };
    const std::string before = doc.shown();
    const std::optional<STEtendue> held = span();
    ASSERT_TRUE(held);
    EXPECT_FALSE(bSupprimeColonne(doc, doc.nth<CElementW_tbl>(), 0));
    EXPECT_EQ(doc.shown(), before);
    EXPECT_EQ(span(), held);
}

TEST(BookmarkRemoval, ReachesHeadersAndTextBoxes) {
    const auto document = pclCreeDocumentModele();
    // An end that no start pairs raises the next free id too.
    const std::string body = fromShort("<p>" + marked(1, "kept", "{a}") + markEnd(9) + "</p>") + "<w:p>" +
                             textBoxRun("<p>" + marked(7, "it", "{b}") + "</p>") + "</w:p>";
    CXError error;
    ASSERT_TRUE(document->bChargeSimple(
        nullptr, CValeurVM::BufferPartage(withHeader(body, fromShort("<p>" + marked(1, "it", "{h}") + "</p>")).bytes()),
        {}, EModeOuverture::Lecture, error));
    const auto header = [&] { return Saved(*document->pclGetPaquet()).entries.at("word/header1.xml"); };

    const auto none = Cree<CCommandeSignets>(*document, u"IT");
    EXPECT_FALSE(bEnregistreAction(none));
    EXPECT_EQ(none->nGetIdLibre(), 10);

    expectOneExactStep(*document, [&] { bEnregistre<CCommandeSignets>(*document, u"it"); });
    EXPECT_THAT(bodyXml(*document), testing::AllOf(HasSubstr("bookmarkEnd w:id=\"1\""), Not(HasSubstr("w:id=\"7\""))));
    EXPECT_THAT(header(), Not(HasSubstr("bookmark")));

    document->Annulation().Annule();
    EXPECT_THAT(header(), HasSubstr("bookmarkEnd"));
    bEnregistre<CCommandeSignets>(*document, u"");
    EXPECT_THAT(bodyXml(*document) + header(), Not(HasSubstr("bookmark")));
}

// Most text boxes stand in a branch of an alternate content, beside a fallback that holds the same marks.
TEST(BookmarkRemoval, ReachesEveryBranchOfAnAlternateContent) {
    const std::string box = "<w:txbxContent>" + fromShort("<p>" + marked(7, "it", "{b}") + "</p>") + "</w:txbxContent>";
    const std::string drawing = drawingRun("<wps:wsp><wps:txbx>" + box + "</wps:txbx></wps:wsp>");
    const std::string run = R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps">)" +
                            drawing.substr(5, drawing.size() - 11) + "</mc:Choice>";
    const std::string body = fromShort("<p>{a}</p>") + "<w:p>" + run + "<mc:Fallback><w:pict><v:shape><v:textbox>" +
                             box + "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>";
    Document doc(body);
    ASSERT_THAT(bodyXml(*doc), HasSubstr("bookmarkStart"));
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeSignets>(*doc, u"it"); });
    EXPECT_THAT(bodyXml(*doc), Not(HasSubstr("bookmark")));
}

}  // namespace
}  // namespace zo::test
