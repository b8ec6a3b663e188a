// tests/document/visitors/copying_test.cpp: copying a selection out of a document, and content into one.
#include "document/visitors/copying/content_insertion.h"
#include "document/visitors/copying/import_builder.h"
#include "document/visitors/copying/relation_carrier.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/package/relationships.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/drawing_copies.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/sections/section_marker.h"
#include "ooxml/wordml/tables/cell.h"
#include "runtime/errors/error.h"
#include "tests/document/visitors/samples.h"

namespace zo::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

Saved copyOf(CPaquetDocx& package, const CRacineHistoire& root, const std::vector<STEtendue>& ranges) {
    CXError error;
    CConstructeurImportDocx builder(root, ranges);
    return Saved(*package.pclClone(error, &builder)->pclGetObjetPaquet());
}

std::string blocksOf(const Saved& saved) {
    const std::string xml = toShort(saved["word/document.xml"]);
    const size_t start = xml.find("<body>") + 6;
    return xml.substr(start, xml.rfind("<sectPr") - start);
}

Docx& addPicture(Docx& docx, const std::string& source, const std::string& id, const std::string& name,
                 const std::string& bytes) {
    return docx.entry("word/media/" + name, bytes, "image/png").relate(source, "image", "media/" + name, id);
}

TEST(ImportBuilder, KeepsOnlyTheSelection) {
    const std::string table =
        "<tbl><tr>" + textCell("ab") + textCell("cd") + "</tr><tr>" + textCell("e") + "</tr></tbl><p/>";
    const std::string field = "<p>{a}" + complexField("PAGE", "{12}") + "</p>";
    const std::string simpleField = R"(<fldSimple instr="PAGE"><r><rPr><b val="1"/></rPr><t>12</t></r></fldSimple>)";
    const std::string controlled = "<p>{ab}<sdt><sdtContent>{kept}</sdtContent></sdt></p>";
    const struct {
        std::string body;
        std::vector<STEtendue> ranges;
        std::string expected;
    } cases[] = {
        {"<p>{a}</p><p>{x}<r><rPr><b val=\"1\"/></rPr><t>one,two</t></r></p>",
         {{7, 9}},
         "<p><r><rPr><b val=\"1\"/></rPr><t>tw</t></r></p>"},
        {"<p>{abcde}</p><p>{f}</p>", {{4, 7}, {0, 1}}, "<p>{ae}</p><p>{f}</p>"},
        {table, {{3, 4}}, "<p>{c}</p>"},
        {field, {{1, 2}}, "<p>{1}</p>"},
        {field, {{1, 4}}, "<p>" + complexField("PAGE", "{12}") + "</p>"},
        {"<p>{a}" + simpleField + "</p>", {{1, 3}}, R"(<p><r><rPr><b val="1"/></rPr><t>12</t></r></p>)"},
        {"<p>{a}" + simpleField + "</p>", {{1, 4}}, "<p>" + simpleField + "</p>"},
        // The data of a field, which only the field can hold, goes with it.
        {R"(<p>{a}<fldSimple instr="PAGE"><fldData>AAAA</fldData>{12}</fldSimple></p>)", {{1, 2}}, "<p>{1}</p>"},
        {"<p>" + marked(1, "m", "{ab}") + "</p>", {{0, 1}}, "<p>{a}</p>"},
        {controlled, {{0, 6}}, controlled},
        {controlled, {{1, 4}}, "<p>{b}<sdt><sdtContent>{ke}</sdtContent></sdt></p>"},
        {controlled, {{0, 1}}, "<p>{a}</p>"},
        {"<p>{a}<smartTag><smartTagPr/>{bc}</smartTag></p>",
         {{0, 2}},
         "<p>{a}<smartTag><smartTagPr/>{b}</smartTag></p>"},
        {"<p>{a}</p>", {}, "<p/>"},
    };
    for (const auto& c : cases) {
        const Story story(c.body);
        EXPECT_EQ(blocksOf(copyOf(story.package(), story.package(), c.ranges)), c.expected) << c.body;
    }
    // A cell that a content control holds is copied as any other, in its control.
    const auto inControl = [](const std::string& text) {
        return "<tr><sdt><sdtContent>" + textCell(text) + "</sdtContent></sdt></tr>";
    };
    const Story wrapped("<tbl><tr>" + textCell("a") + "</tr>" + inControl("kept") + "</tbl><p/>");
    EXPECT_THAT(blocksOf(copyOf(wrapped.package(), wrapped.package(), {{0, 3}})), HasSubstr(inControl("k")));
    const Story hidden("<p>{x}</p><tbl>" + inControl("kept") + "</tbl><p>{y}</p>");
    const Story plain("<p>{x}</p><tbl><tr>" + textCell("kept") + "</tr></tbl><p>{y}</p>");
    for (const STEtendue range : {STEtendue{0, 4}, STEtendue{2, 4}}) {
        EXPECT_EQ(blocksOf(copyOf(hidden.package(), hidden.package(), {range})),
                  blocksOf(copyOf(plain.package(), plain.package(), {range})))
            << range.debut << "-" << range.fin;
    }
    EXPECT_THAT(blocksOf(copyOf(hidden.package(), hidden.package(), {{0, 8}})), HasSubstr(inControl("kept")));

    const Story story(table);
    EXPECT_THAT(blocksOf(copyOf(story.package(), story.package(), {{4, 7}})),
                HasSubstr("<tr><tc><p/></tc>" + textCell("d") + "</tr><tr>" + textCell("e") + "</tr>"));
    // So is one in a row that a content control or custom XML holds.
    for (const auto& [open, close] :
         {std::pair{"<sdt><sdtContent>", "</sdtContent></sdt>"}, std::pair{"<customXml>", "</customXml>"}}) {
        const Story wrappedRow("<tbl>" + std::string(open) + "<tr>" + textCell("ab") + textCell("cd") + "</tr>" +
                               close + "<tr>" + textCell("e") + "</tr></tbl><p/>");
        EXPECT_THAT(blocksOf(copyOf(wrappedRow.package(), wrappedRow.package(), {{4, 7}})),
                    HasSubstr("<tr><tc><p/></tc>" + textCell("d") + "</tr>" + close))
            << open;
    }
}

// Text copied out of one cell loses the table, but not the marks that bound its ranges where they stand beside its
// paragraphs: those of a comment or a permission are kept as those of a bookmark are, and as a copy of the table keeps
// them.
TEST(ImportBuilder, KeepsTheMarksOfRangesOfTextThatItTakesOutOfOneCell) {
    for (const std::string mark : {"bookmark", "commentRange", "perm"}) {
        SCOPED_TRACE(mark);
        const std::string extra = mark == "bookmark" ? " name=\"b\"" : mark == "perm" ? " edGrp=\"everyone\"" : "";
        const std::string start = "<" + mark + "Start id=\"0\"" + extra + "/>", end = "<" + mark + "End id=\"0\"/>";
        // The start beside the paragraphs, the end in one of them.
        const std::string cell = "<tc>" + start + "<p>{ab}</p><p>{c}" + end + "{d}</p></tc>";
        const Story story("<tbl><tr>" + cell + textCell("x") + "</tr></tbl><p/>");
        EXPECT_EQ(blocksOf(copyOf(story.package(), story.package(), {{0, 6}})),
                  start + "<p>{ab}</p><p>{c}" + end + "{d}</p>");
        EXPECT_THAT(blocksOf(copyOf(story.package(), story.package(), {{0, 8}})), HasSubstr("<tr>" + cell));
    }
}

// A cell of a met row that the selection does not reach is copied empty: the ranges of comments and permissions that
// lie whole in it stay behind, as its bookmarks do. One that only ends there bounds copied text, and keeps both its
// marks.
TEST(ImportBuilder, LeavesBehindTheRangesThatLieInACellThatItDoesNotReach) {
    for (const std::string mark : {"commentRange", "perm"}) {
        SCOPED_TRACE(mark);
        const auto start = [&](int id) { return "<" + mark + "Start id=\"" + std::to_string(id) + "\"/>"; };
        const auto end = [&](int id) { return "<" + mark + "End id=\"" + std::to_string(id) + "\"/>"; };
        // "ab" 0-1, "cd" 3-4 and "ef" 6-7; the range 2 reaches from the first cell into the third.
        const auto row = [&](const std::string& first, const std::string& last) {
            return "<tbl><tr><tc><p>{ab}" + first + "</p></tc>" + textCell("cd") + "<tc>" + start(1) + end(1) +
                   "<p>{ef}</p>" + last + start(3) + "<p/>" + end(3) + "</tc></tr></tbl><p/>";
        };
        const Story alone(row("", ""));
        EXPECT_EQ(blocksOf(copyOf(alone.package(), alone.package(), {{3, 5}})), "<p>{cd}</p>");
        const Story story(row(start(2), end(2)));
        EXPECT_EQ(blocksOf(copyOf(story.package(), story.package(), {{0, 5}})),
                  "<tbl><tblPr/><tblGrid/><tr><tc><p>{ab}" + start(2) + "</p></tc>" + textCell("cd") + "<tc>" + end(2) +
                      "<p/></tc></tr></tbl>");
    }
}

// A range of a comment or a permission that the copy cuts keeps both its ends: the one that stands in what the copy
// leaves out is copied to where that would have stood, wherever the copy holds the other (a cell that it empties or
// takes its paragraphs out of, a paragraph that it cuts, a gap between the ranges of the selection). An id is taken as
// a reader takes it.
TEST(ImportBuilder, GivesARangeThatItCutsBothItsEnds) {
    for (const std::string mark : {"commentRange", "perm"}) {
        SCOPED_TRACE(mark);
        const std::string start = "<" + mark + "Start id=\"2\"/>", end = "<" + mark + "End id=\"2\"/>";
        const std::string other = "<" + mark + "Start id=\"4\"/>", otherEnd = "<" + mark + "End id=\"4\"/>";
        // "ab" 0-1, "cd" 3-4 and "ef" 6-7; the range runs from the first cell into the third.
        const std::string row = "<tbl><tr><tc><p>{ab}" + start + "</p></tc>" + textCell("cd") + "<tc>" + end +
                                "<p>{ef}</p></tc></tr></tbl><p/>";
        const std::string paragraphs = "<p>{ab}" + start + "{cd}</p><p>{ef}" + end + "{gh}</p>";
        const struct {
            std::string body;
            std::vector<STEtendue> ranges;
            std::string expected;
        } cases[] = {
            {row, {{3, 5}}, start + "<p>{cd}</p>" + end},
            {row,
             {{3, 7}},
             "<tbl><tblPr/><tblGrid/><tr><tc>" + start + "<p/></tc>" + textCell("cd") + "<tc>" + end +
                 "<p>{e}</p></tc></tr></tbl>"},
            {paragraphs, {{3, 5}}, "<p>" + start + "{d}</p>" + end},
            {paragraphs, {{6, 8}}, start + "<p>{f}" + end + "{g}</p>"},
            {"<p>{ab}</p><p>{cd}" + start + "</p><p>{ef}" + end + "</p>",
             {{0, 2}, {6, 8}},
             "<p>{ab}</p>" + start + "<p>{ef}" + end + "</p>"},
            {"<p><hyperlink>" + start + "{ab}</hyperlink>{cd}" + end + "</p>",
             {{3, 5}},
             "<p>" + start + "{cd}" + end + "</p>"},
            {"<p>{ab}<" + mark + "Start id=\"02\"/>{cd}</p><p>{ef}" + end + "</p>",
             {{5, 7}},
             "<" + mark + "Start id=\"02\"/><p>{ef}" + end + "</p>"},
            // Two at one place keep their order.
            {"<p>{ab}" + start + other + "{cd}</p><p>{ef}" + otherEnd + end + "</p>",
             {{5, 7}},
             start + other + "<p>{ef}" + otherEnd + end + "</p>"},
        };
        for (const auto& c : cases) {
            const Story story(c.body);
            EXPECT_EQ(blocksOf(copyOf(story.package(), story.package(), c.ranges)), c.expected) << c.body;
        }
    }
}

// A copied cell whose selection ends in a table that it holds gets a paragraph after that table in the copy itself, not
// only in its saved file, also when a content control or custom XML holds the table.
TEST(ImportBuilder, EndsACellThatTheSelectionLeavesInATableWithAParagraph) {
    const std::string inner = R"(<tbl><tblGrid><gridCol w="100"/><gridCol w="100"/></tblGrid><tr>)" + textCell("xy") +
                              textCell("zw") + "</tr></tbl>";
    for (const auto& [open, close] : {std::pair{"", ""}, std::pair{"<sdt><sdtContent>", "</sdtContent></sdt>"},
                                      std::pair{R"(<customXml element="e">)", "</customXml>"}}) {
        const Story story("<tbl><tr>" + textCell("a") + "<tc><p>{c}</p>" + open + inner + close +
                          "<p>{d}</p></tc></tr></tbl><p/>");
        // From the first cell to the second cell of the table in the second.
        CXError error;
        CConstructeurImportDocx builder(story.package(), std::vector<STEtendue>{{0, 8}});
        const Story copy(RefVers<CPaquetDocx>(story.package().pclClone(error, &builder)));
        const CElementW_tc& cell = copy.nth<CElementW_tc>(1);
        EXPECT_THAT(copy.shown(), HasSubstr(textCell("z") + "</tr></tbl>" + close + "<p/></tc></tr></tbl>")) << open;
        EXPECT_TRUE(cell.Enfants().back()->pclEn<CElementW_p>()) << open;
    }
}

/// A copy that starts below the first cell of a merge makes the cell that continues it begin one. One that continues
/// no merge is a cell of its own, with or without the rows above it, and is copied as it stands.
TEST(ImportBuilder, BeginsOnlyTheMergesThatTheSelectionCuts) {
    const std::string restart = R"(<vMerge val="restart"/>)", merged = R"(<tcPr><vMerge val="continue"/></tcPr><p/>)";
    const Story story("<tbl><tr>" + textCell("a", restart) + textCell("b") + "</tr><tr>" + textCell("", "<vMerge/>") +
                      textCell("c") + "</tr><tr>" + textCell("d") + textCell("", "<vMerge/>") + "</tr><tr>" +
                      textCell("e") + textCell("f") + "</tr></tbl><p/>");
    EXPECT_THAT(blocksOf(copyOf(story.package(), story.package(), {{4, 12}})),
                HasSubstr("<tr><tc><tcPr>" + restart + "</tcPr><p/></tc>" + textCell("c") + "</tr><tr>" +
                          textCell("d") + "<tc>" + merged + "</tc></tr>"));
    EXPECT_THAT(blocksOf(copyOf(story.package(), story.package(), {{6, 12}})),
                HasSubstr("<tr>" + textCell("d") + "<tc>" + merged + "</tc></tr>"));
}

TEST(ImportBuilder, TakesTheObjectsThatFloatFromTheParagraphsThatItMeets) {
    const std::string floating = R"(<w:r><w:drawing><wp:anchor><wp:extent cx="9" cy="9"/><wp:wrapSquare/>)"
                                 R"(<wp:docPr id="1" name="Float"/></wp:anchor></w:drawing></w:r>)";
    const Story story(Docx("<w:p><w:r><w:t>ab</w:t></w:r></w:p><w:p><w:r><w:t>cd</w:t></w:r>" + floating +
                           drawingRun("") + "<w:r><w:t>ef</w:t></w:r></w:p>")
                          .open());
    for (const STEtendue range : {STEtendue{0, 1}, STEtendue{3, 4}, STEtendue{8, 9}}) {
        const std::string copied = blocksOf(copyOf(story.package(), story.package(), {range}));
        EXPECT_EQ(copied.find("Float") != std::string::npos, range.debut != 0) << copied;
        EXPECT_THAT(copied, Not(HasSubstr("Box")));
    }
}

TEST(ImportBuilder, GivesATextBoxWhoseChainItLacksATextOfItsOwn) {
    const auto shape = [](const std::string& content) {
        return drawingRun("<wps:wsp>" + content + "<wps:bodyPr/></wps:wsp>");
    };
    const std::string first = shape(R"(<wps:txbx id="1"><w:txbxContent><w:p><w:r><w:t>chain</w:t></w:r></w:p>)"
                                    "</w:txbxContent></wps:txbx>");
    const std::string follower = shape(R"(<wps:linkedTxbx id="1" seq="1"/>)");
    const Story story(
        Docx("<w:p><w:r><w:t>ab</w:t></w:r>" + first + "</w:p><w:p><w:r><w:t>cd</w:t></w:r>" + follower + "</w:p>")
            .open());
    const struct {
        STEtendue range;
        bool bChain;
    } cases[] = {{{5, 7}, false}, {{1, 7}, true}};
    for (const auto& [range, bChain] : cases) {
        const std::string copied = blocksOf(copyOf(story.package(), story.package(), {range}));
        EXPECT_EQ(copied.find(R"(<wps:linkedTxbx id="1" seq="1"/>)") != std::string::npos, bChain) << copied;
        if (!bChain) {
            EXPECT_THAT(copied, HasSubstr("<wps:txbx><txbxContent><p/></txbxContent></wps:txbx>"));
        }
    }

    // A VML box continues in the shape that its style names.
    const auto vml = [](const std::string& id, const std::string& style) {
        return R"(<w:r><w:pict><v:shape id=")" + id + R"(" style="width:9pt;height:9pt"><v:textbox style=")" + style +
               R"("><w:txbxContent><w:p/></w:txbxContent></v:textbox></v:shape></w:pict></w:r>)";
    };
    const Story vmlStory(Docx("<w:p><w:r><w:t>ab</w:t></w:r>" + vml("a", "mso-next-textbox:#b") +
                              "</w:p><w:p><w:r><w:t>cd</w:t></w:r>" + vml("b", "") + "</w:p>")
                             .open());
    for (const auto& [range, bChain] : {std::pair(STEtendue{1, 3}, false), std::pair(STEtendue{1, 7}, true)}) {
        const std::string copied = blocksOf(copyOf(vmlStory.package(), vmlStory.package(), {range}));
        EXPECT_THAT(copied, HasSubstr(R"(<v:shape id="a")"));
        EXPECT_EQ(copied.find("mso-next-textbox:#b") != std::string::npos, bChain) << copied;
    }
}

TEST(ImportBuilder, LeavesNoUnusedPictureAndNoHeaderOrFooter) {
    Docx docx(
        "<w:p>" + pictureRun("a", R"(<a:extLst><a:svg r:embed="b"/></a:extLst>)") +
        R"(<w:hyperlink r:id="l"><w:r><w:t>x</w:t></w:r></w:hyperlink>)" + pictureRun("c") +
        R"(<w:hyperlink r:id="m"><w:r><w:t>y</w:t></w:r></w:hyperlink></w:p><w:sectPr>)"
        R"(<w:headerReference w:type="default" r:id="h"/><w:footerReference w:type="default" r:id="f"/></w:sectPr>)");
    docx.with(ETypeElement::PartieHeader, "<w:p>" + pictureRun("a") + "</w:p>", "h")
        .with(ETypeElement::PartieFooter, "<w:p/>", "f");
    for (const std::string id : {"a", "b", "c"}) addPicture(docx, "word/document.xml", id, id + ".png", id);
    for (const std::string id : {"l", "m"})
        docx.relate("word/document.xml", "hyperlink", "http://" + id + "/", id, true);
    addPicture(docx, "word/header1.xml", "a", "head.png", "head");
    const auto package = docx.open();
    const auto mediaOf = [](const Saved& saved) {
        std::vector<std::string> media;
        for (const auto& [name, bytes] : saved.entries) {
            EXPECT_THAT(name + bytes, Not(HasSubstr("header")));
            EXPECT_THAT(name + bytes, Not(HasSubstr("footer")));
            if (name.starts_with("word/media/")) media.push_back(bytes);
        }
        return media;
    };
    const Saved copy = copyOf(*package, *package, {{0, 2}});
    EXPECT_THAT(mediaOf(copy), ElementsAre("a", "b"));
    // So is a link that it does not hold.
    EXPECT_THAT(copy["word/_rels/document.xml.rels"], HasSubstr("http://l/"));
    EXPECT_THAT(copy["word/_rels/document.xml.rels"], Not(HasSubstr("http://m/")));

    auto* section = pclSectionDe(package->piGetConteneurHistoire()->Blocs().Enfant(1));
    const Saved fromHeader = copyOf(*package, *section->pclGetEntete(EGenrePage::Impaire), {{0, 1}});
    EXPECT_THAT(mediaOf(fromHeader), ElementsAre("head"));
    EXPECT_THAT(fromHeader["word/document.xml"], HasSubstr("</w:p><w:sectPr"));
}

TEST(RelationCarrier, RenamesWhatIsTakenOnceAndCanBeUndoneAndRedone) {
    Docx from("<w:p>" + pictureRun("rId5") + pictureRun("rId5") + R"(<w:hyperlink r:id="rId6"/></w:p>)"), to;
    addPicture(from, "word/document.xml", "rId5", "x.png", "theirs");
    from.relate("word/document.xml", "hyperlink", "https://example.org/", "rId6", true);
    addPicture(to, "word/document.xml", "rId5", "x.png", "ours");
    const auto source = from.open(), destination = to.open();
    CPartieOOXML& part = *destination->pclGetPartieDocument();
    const auto copy = source->piGetConteneurHistoire()->Blocs().pclChercheEnfant<CElementW_p>()->pclClone(&part);
    const auto targets = [&] {
        std::vector<std::string> found;
        PourChaqueIdRelation(*copy, [&](const std::string& id) {
            const auto* relation = part.pclChercheRelationParId(id);
            if (!relation) return;
            const CXBuffer bytes = relation->bExterne ? CXBuffer() : relation->pclGetCible()->GetContenuBrut();
            found.push_back(relation->bExterne ? id : std::string(bytes.Vue().begin(), bytes.Vue().end()));
        });
        return found;
    };

    CVisiteurReportRelations carrier(*source->pclGetPartieDocument(), part);
    carrier.Reporte(*copy);
    EXPECT_THAT(targets(), ElementsAre("theirs", "theirs", "rId6"));
    const auto kept = carrier.CopieRelations();
    EXPECT_EQ(kept.size(), 2u);
    EXPECT_EQ(Saved(*destination)["word/media/x.png"], "ours");
    carrier.pclRestauration()->Restaure();
    EXPECT_THAT(targets(), ElementsAre());
    pclRemetRelations(part, kept);
    EXPECT_THAT(targets(), ElementsAre("theirs", "theirs", "rId6"));
}

// An id that its own part does not know must not come to name what the other part has under it.
TEST(RelationCarrier, LeavesAnIdThatNamesNothingNamingNothing) {
    Docx from("<w:p>" + pictureRun("rId7", R"(<a:extLst><a:svg r:embed="rId8"/></a:extLst>)") +
              R"(<w:hyperlink r:id="rId9"/></w:p>)"),
        to;
    for (const std::string id : {"rId7", "rId8", "rId9"})
        to.relate("word/document.xml", "hyperlink", "https://example.org/", id, true);
    const auto source = from.open(), destination = to.open();
    CPartieOOXML& part = *destination->pclGetPartieDocument();
    const auto copy = source->piGetConteneurHistoire()->Blocs().pclChercheEnfant<CElementW_p>()->pclClone(&part);
    ASSERT_THAT(xmlOf(*copy), HasSubstr(R"(<a:svg r:embed="rId8"/>)"));
    CVisiteurReportRelations(*source->pclGetPartieDocument(), part).Reporte(*copy);
    PourChaqueIdRelation(*copy, [&](const std::string& id) { EXPECT_FALSE(part.pclChercheRelationParId(id)) << id; });
    EXPECT_THAT(xmlOf(*copy), Not(HasSubstr("rId")));
}

struct RecordingTarget final : ICibleInsertion {
    std::vector<std::string> calls;
    std::vector<ElementPossede> copies;

    void Scinde(uint32_t position) override { calls.push_back("split@" + std::to_string(position)); }
    CElementOOXML* pclInsereTableau(STBlocAInserer block) override { return pclInsereParagraphe(std::move(block)); }
    CElementOOXML* pclInsereParagraphe(STBlocAInserer block) override {
        std::string call = std::string(block.source.pszGetNom()) + "@" + std::to_string(block.position) +
                           (block.bPremier ? " first" : "") + (block.bDernier ? " last" : "") +
                           (block.bDansLigne ? " row" : "");
        for (const auto& child : block.copie->Enfants()) {
            if (const auto* mark = child->pclEn<ISignetTexte>()) call += " " + std::to_string(mark->id);
        }
        calls.push_back(call);
        copies.push_back(std::move(block.copie));
        return &block.ancre;
    }
    void InsereFinSignet(uint32_t position, int32_t id) override {
        calls.push_back("end@" + std::to_string(position) + " " + std::to_string(id));
    }

    void insert(CPaquetDocx& source, CPaquetDocx& destination, uint32_t position) {
        auto& paragraph = *destination.piGetConteneurHistoire()->Blocs().pclChercheEnfant<CElementW_p>();
        CVisiteurInsertionContenu(*this, paragraph, position, true).Execute([&](IVisiteurDocument& visitor) {
            return source.nAccepteVisiteurDocument(&visitor);
        });
    }
};

TEST(Insertion, RenumbersOrDropsBookmarksBlockByBlock) {
    const Story destination("<p>{xy}" + marked(0, "A", "") + marked(1, "B", "") + marked(2, "C", "") +
                            marked(3, "D", "") + "</p>");
    const Story source("<p>" + marked(3, "new", "{a}") + marked(4, "free", "") + marked(8, "A", "") +
                       marked(10, "c", "") + markStart(9, "open") + "</p><tbl><tr>" + textCell("b") + "</tr></tbl><p>" +
                       markStart(1, "trailing") + "{c}</p>" + markEnd(1));
    RecordingTarget target;
    target.insert(source.package(), destination.package(), 1);
    EXPECT_THAT(target.calls, ElementsAre("split@1", "p@1 first 6 6 4 4", "tbl@3", "p@3 row", "p@5 last 5", "end@6 5"));
    // A start that stands between blocks is not inserted, so neither is the end that it pairs with.
    const Story between("<p>{a}</p>" + markStart(7, "gap") + "<p>{b}" + markEnd(7) + "</p>");
    RecordingTarget loose;
    loose.insert(between.package(), destination.package(), 1);
    EXPECT_THAT(loose.calls, ElementsAre("split@1", "p@1 first", "p@3 last"));
    // An end whose start the document lacks takes its id all the same: a pasted bookmark of that id would end there.
    const Story loneEnd("<p>{xy}" + markEnd(4) + "</p>");
    RecordingTarget afterLoneEnd;
    afterLoneEnd.insert(Story("<p>" + marked(4, "n", "{a}") + "</p>").package(), loneEnd.package(), 1);
    EXPECT_THAT(afterLoneEnd.calls, ElementsAre("split@1", "p@1 first last 0 0"));
    // An end that a cell holds beside its paragraphs comes in with its table, and only so.
    const Story inCell("<p>{a}</p><tbl><tr><tc><p>" + markStart(7, "cell") + "{b}</p>" + markEnd(7) +
                       "</tc></tr></tbl><p>{c}</p>");
    RecordingTarget cell;
    cell.insert(inCell.package(), destination.package(), 1);
    EXPECT_THAT(cell.calls, ElementsAre("split@1", "p@1 first", "tbl@3", "p@3 row 7", "p@5 last"));

    const Story text("<p>{ab}</p>");
    const auto edit = pclInsereFinSignetA(text.package(), 1, 5);
    EXPECT_EQ(text.shown(), "<p>{a}" + markEnd(5) + "{b}</p>");
    edit.restauration->Restaure();
    EXPECT_EQ(text.shown(), "<p>{ab}</p>");
}

/// A bookmark end asked between the halves of a surrogate pair goes after the pair, wherever the pair stands.
TEST(Insertion, PutsABookmarkEndAfterTheSurrogatePairThatItWouldCut) {
    const std::string pair = "\xF0\x9F\x98\x80";
    const struct {
        const char* where;
        std::string text;
        uint32_t position;
        std::string marked;
    } cases[] = {
        {"inside", "a" + pair + "b", 2, "{a" + pair + "}" + markEnd(5) + "{b}"},
        {"at the start", pair + "b", 1, "{" + pair + "}" + markEnd(5) + "{b}"},
        {"at the end", "a" + pair, 2, "{a" + pair + "}" + markEnd(5)},
        {"alone", pair, 1, "{" + pair + "}" + markEnd(5)},
    };
    for (const auto& c : cases) {
        const Story text("<p>{" + c.text + "}</p>");
        const auto edit = pclInsereFinSignetA(text.package(), c.position, 5);
        ASSERT_TRUE(edit.restauration) << c.where;
        EXPECT_EQ(text.shown(), "<p>" + c.marked + "</p>") << c.where;
        edit.restauration->Restaure();
        EXPECT_EQ(text.shown(), "<p>{" + c.text + "}</p>") << c.where;
    }
}

/// A pasted drawing named like one of the document, whatever the case, takes the next number after those that its
/// name's stem has there; one that the document does not name keeps its name, and so do twins alike.
TEST(Insertion, RenamesThePastedDrawingsWhoseNamesAreTaken) {
    const auto drawing = [](const std::string& id, const std::string& name) {
        return R"(<w:drawing><wp:inline><wp:extent cx="9" cy="9"/><wp:docPr id=")" + id + R"(" name=")" + name +
               R"("/><a:graphic><a:graphicData uri="u"/></a:graphic></wp:inline></w:drawing>)";
    };
    const auto named = [&](const std::string& id, const std::string& name) {
        return "<w:r>" + drawing(id, name) + "</w:r>";
    };
    const auto twins = [&](const std::string& name) {
        return R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps">)" + drawing("20", name) +
               "</mc:Choice><mc:Fallback>" + drawing("21", name) + "</mc:Fallback></mc:AlternateContent></w:r>";
    };
    const std::string document =
        "<w:p>" + named("1", "picture 3") + named("2", "Picture 4") + named("3", "Logo") + named("4", "Box") + "</w:p>";
    const std::string pasted = "<w:p>" + named("1", "Picture 3") + named("5", "Chart") + named("6", "LOGO") +
                               named("7", "Picture 5") + "</w:p><w:p>" + twins("box") + named("8", "") + "</w:p>";
    RecordingTarget target;
    target.insert(*Docx(pasted).open(), *Docx(document).open(), 0);
    std::vector<std::string> names;
    for (const auto& copy : target.copies)
        PourChaqueDessin(*copy, [&](IObjetDessin& drawing) { names.emplace_back(drawing.sGetNom()); });
    EXPECT_THAT(names, ElementsAre("Picture 5", "Chart", "LOGO 2", "Picture 6", "box 2", "box 2", ""));

    // Beyond ASCII too, and the stem is numbered past what the document has of it in any case; a name without the
    // accent is another name.
    RecordingTarget accented;
    accented.insert(*Docx("<w:p>" +
                          named("1",
                                "\xC3\x89"
                                "CLAIR") +
                          "</w:p>")
                         .open(),
                    *Docx("<w:p>" +
                          named("1",
                                "\xC3\xA9"
                                "clair") +
                          named("2",
                                "\xC3\xA9"
                                "clair 4") +
                          named("3", "eclair 9") + "</w:p>")
                         .open(),
                    0);
    std::string renamed;
    PourChaqueDessin(*accented.copies.at(0), [&](IObjetDessin& drawing) { renamed = drawing.sGetNom(); });
    EXPECT_EQ(renamed,
              "\xC3\x89"
              "CLAIR 5");
}

TEST(Insertion, GivesALoneShapeItsOwnIdAndPlace) {
    const auto package = Docx("<w:p>" + textBoxRun("<p/>") + "</w:p>").open();
    const auto pastedInto = Docx("<w:p>" + textBoxRun("<p/>") + "</w:p>").open();
    RecordingTarget target;
    target.insert(*package, *pastedInto, 0);
    const IObjetDessin& shape = *target.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementW_drawing>()->objet;
    EXPECT_NE(shape.sGetIdentifiant(), "1");
    // It is placed 5 mm right of its column and below its paragraph.
    EXPECT_EQ(std::tuple(shape.nGetReferenceH(), shape.nGetAlignementH(), shape.nGetDecalageH()),
              std::tuple(EReferenceH::Colonne, EAlignementH::Absolu, 5000));
    EXPECT_EQ(std::tuple(shape.nGetReferenceV(), shape.nGetAlignementV(), shape.nGetDecalageV()),
              std::tuple(EReferenceV::Paragraphe, EAlignementV::Absolu, 5000));

    // One that floats at a given place goes a step further, and in front of its original.
    const std::string floating =
        R"(<w:p><w:r><w:drawing><wp:anchor simplePos="0" relativeHeight="7" behindDoc="0" locked="0" )"
        R"(layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)"
        R"(<wp:positionH relativeFrom="page"><wp:posOffset>36000</wp:posOffset></wp:positionH>)"
        R"(<wp:positionV relativeFrom="page"><wp:posOffset>72000</wp:posOffset></wp:positionV>)"
        R"(<wp:extent cx="9" cy="9"/><wp:wrapNone/><wp:docPr id="1" name="Box"/><a:graphic><a:graphicData uri="u">)"
        R"(<wps:wsp><wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx></wps:wsp>)"
        R"(</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>)";
    RecordingTarget again;
    again.insert(*Docx(floating).open(), *pastedInto, 0);
    const IObjetDessin& moved = *again.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementW_drawing>()->objet;
    EXPECT_EQ(std::tuple(moved.nGetDecalageH(), moved.nGetDecalageV(), moved.nGetOrdreZ()), std::tuple(6000, 7000, 8));
    // Only a paragraph that holds nothing else, pasted alone, moves.
    const std::string withText = floating.substr(0, floating.size() - 6) + "<w:r><w:t>x</w:t></w:r></w:p>";
    for (const std::string& pasted : {withText, floating + "<w:p/>"}) {
        RecordingTarget stays;
        stays.insert(*Docx(pasted).open(), *pastedInto, 0);
        const IObjetDessin& kept = *stays.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementW_drawing>()->objet;
        EXPECT_EQ(std::tuple(kept.nGetDecalageH(), kept.nGetDecalageV(), kept.nGetOrdreZ()), std::tuple(1000, 2000, 7))
            << pasted;
    }
    // The fallback that stands beside it moves alike, for a reader that shows the fallback.
    const std::string drawing = floating.substr(10, floating.size() - 10 - 12);
    std::string fallback = drawing;
    fallback.replace(fallback.find("id=\"1\""), 6, "id=\"2\"");
    RecordingTarget twins;
    twins.insert(*Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps">)" + drawing +
                       "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback></mc:AlternateContent></w:r></w:p>")
                      .open(),
                 *pastedInto, 0);
    const auto& alternatives = *twins.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementMc_AlternateContent>();
    for (const CElementOOXML* branch : {static_cast<const CElementOOXML*>(alternatives.pclGetBranche()),
                                        static_cast<const CElementOOXML*>(alternatives.repli.get())}) {
        const IObjetDessin& twin = *branch->Enfants()[0]->pclEn<CElementW_drawing>()->objet;
        EXPECT_EQ(std::tuple(twin.nGetDecalageH(), twin.nGetDecalageV(), twin.nGetOrdreZ()), std::tuple(6000, 7000, 8));
    }
    // And so do those of an alternate content whose branch holds the one that holds it.
    std::string outer = drawing;
    outer.replace(outer.find("id=\"1\""), 6, "id=\"3\"");
    RecordingTarget nested;
    nested.insert(*Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><mc:AlternateContent>)"
                        R"(<mc:Choice Requires="wps">)" +
                        drawing + "</mc:Choice><mc:Fallback>" + fallback +
                        "</mc:Fallback></mc:AlternateContent></mc:Choice><mc:Fallback>" + outer +
                        "</mc:Fallback></mc:AlternateContent></w:r></w:p>")
                       .open(),
                  *pastedInto, 0);
    const auto& around = *nested.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementMc_AlternateContent>();
    const auto& inner = *around.pclGetBranche()->Enfants()[0]->pclEn<CElementMc_AlternateContent>();
    for (const CElementOOXML* branch : {static_cast<const CElementOOXML*>(inner.pclGetBranche()),
                                        static_cast<const CElementOOXML*>(inner.repli.get()),
                                        static_cast<const CElementOOXML*>(around.repli.get())}) {
        const IObjetDessin& twin = *branch->Enfants()[0]->pclEn<CElementW_drawing>()->objet;
        EXPECT_EQ(std::tuple(twin.nGetDecalageH(), twin.nGetDecalageV(), twin.nGetOrdreZ()), std::tuple(6000, 7000, 8));
    }
    // At the top of the order already, or beyond what a change of order can give, it stays where it is rather than
    // falling to the back or below its original.
    for (const uint32_t order : {2147483647u, 3000000000u}) {
        std::string top = floating;
        top.replace(top.find("relativeHeight=\"7\""), 18, "relativeHeight=\"" + std::to_string(order) + "\"");
        RecordingTarget atTop;
        atTop.insert(*Docx(top).open(), *pastedInto, 0);
        EXPECT_EQ(atTop.copies.at(0)->Enfants()[0]->Enfants()[0]->pclEn<CElementW_drawing>()->objet->nGetOrdreZ(),
                  order);
    }
}

}  // namespace
}  // namespace zo::test
