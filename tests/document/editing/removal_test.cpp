// tests/document/editing/removal_test.cpp: removing whole elements, and bookmarks.
#include "document/editing/bookmark_removal.h"
#include "document/editing/element_removal.h"
#include "ooxml/wordml/body/paragraph.h"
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

TEST(BookmarkRemoval, ReachesHeadersAndTextBoxes) {
    const auto document = pclCreeDocumentModele();
    const std::string body = fromShort("<p>" + marked(1, "kept", "{a}") + "</p>") + "<w:p>" +
                             textBoxRun("<p>" + marked(7, "it", "{b}") + "</p>") + "</w:p>";
    CXError error;
    ASSERT_TRUE(document->bChargeSimple(
        nullptr, CValeurVM::BufferPartage(withHeader(body, fromShort("<p>" + marked(1, "it", "{h}") + "</p>")).bytes()),
        {}, EModeOuverture::Lecture, error));
    const auto header = [&] { return Saved(*document->pclGetPaquet()).entries.at("word/header1.xml"); };

    const auto none = Cree<CCommandeSignets>(*document, u"IT");
    EXPECT_FALSE(bEnregistreAction(none));
    EXPECT_EQ(none->nGetIdLibre(), 8);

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
