// tests/editing/import_test.cpp: splicing content from elsewhere into a story.
#include <algorithm>
#include <chrono>
#include <latch>
#include <regex>
#include <set>
#include <thread>

#include "document/locks.h"
#include "document/objects/operations/insertions.h"
#include "document/objects/text/element.h"
#include "document/objects/text/paragraph.h"
#include "document/visitors/bookmarks.h"
#include "ooxml/drawingml/objects/drawing_content.h"
#include "ooxml/package/part_kinds.h"
#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/numbering/definition.h"
#include "ooxml/wordml/numbering/instance.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/tables/table.h"
#include "runtime/text/text_utils.h"
#include "tests/editing/editing_fixture.h"
#include "tests/support/occurrences.h"

namespace zo::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// Without the properties, which each save changes.
std::map<std::string, std::string> partsOf(CDocument& document) {
    auto parts = Saved(*document.pclGetPaquet()).entries;
    std::erase_if(parts, [](const auto& part) { return !part.first.starts_with("word/"); });
    return parts;
}

TEST(Import, BringsWhatItRefersToAndOneUndoTakesItAway) {
    const auto withBoth = [](Docx& docx) {
        withList()(docx);
        docx.with(ETypeElement::PartieStyles, "");
    };
    for (const bool hasParts : {true, false}) {
        SCOPED_TRACE(hasParts);
        Edited doc("<p>{ab}</p>",
                   [&](Docx& docx) { hasParts ? withBoth(docx) : void(docx.with(ETypeElement::PartieSettings, "")); });
        const auto before = partsOf(*doc);
        const auto tail = doc.range(2, 1);
        const auto inserted = doc.api().pclInsereContenu(richSource("Head")->pclGetRacine(), 1);

        EXPECT_EQ(doc.text(), "aHead\n*item\nsite**\ncell\nendb\n");
        EXPECT_EQ(inserted->Etendue(), (STEtendue{1, 27}));
        EXPECT_EQ(tail->nGetDebut(), 28u);
        EXPECT_EQ(doc.nth<CElementW_hyperlink>().GetCible(), u"https://example.org/");
        const auto after = partsOf(*doc);
        EXPECT_THAT(after.at("word/numbering.xml"), AllOf(HasSubstr("abstractNumId=\"7\""), HasSubstr("numId=\"7\"")));
        for (const std::string style : {"Head", "Loop", "Cell", "Link"}) {
            EXPECT_THAT(after.at("word/styles.xml"), HasSubstr("styleId=\"" + style));
        }
        EXPECT_THAT(after.at("word/_rels/document.xml.rels"), HasSubstr("media/"));
        // The source's content types are not copied: the save declares those of the parts that it writes.
        const std::string types = Saved(*doc->pclGetPaquet())["[Content_Types].xml"];
        EXPECT_THAT(types, AllOf(HasSubstr("Extension=\"png\""), HasSubstr("/word/numbering.xml"),
                                 HasSubstr("/word/styles.xml")));

        doc.undo();
        EXPECT_EQ(partsOf(*doc), before);
        doc.redo();
        EXPECT_EQ(partsOf(*doc), after);
    }
}

// A list comes with its definition only where the document lacks both; one that the document has by its id is used as
// the document has it.
TEST(Import, BringsOnlyThePartsOfAListThatTheDocumentLacks) {
    const std::string level = "<lvl ilvl=\"0\"><numFmt val=\"decimal\"/><lvlText val=\"(%1)\"/></lvl>";
    const struct {
        const char* what;
        std::string numbering;
        size_t nums, definitions;  // with the id of the source's list, after the import
    } cases[] = {
        {"the definition",
         "<abstractNum abstractNumId=\"7\">" + level +
             "</abstractNum><num numId=\"3\"><abstractNumId val=\"7\"/></num>",
         1, 1},
        {"the list",
         "<abstractNum abstractNumId=\"3\">" + level +
             "</abstractNum><num numId=\"7\"><abstractNumId val=\"3\"/></num>",
         1, 0},
        {"neither",
         "<abstractNum abstractNumId=\"3\">" + level +
             "</abstractNum><num numId=\"3\"><abstractNumId val=\"3\"/></num>",
         1, 1},
    };
    const Edited source(item("{item}", 0, 7), withList(7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc("<p>{ab}</p>",
                   [&](Docx& docx) { docx.with(ETypeElement::PartieNumbering, fromShort(c.numbering)); });
        const auto before = partsOf(*doc);
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
        const std::string numbering = partsOf(*doc).at("word/numbering.xml");
        EXPECT_EQ(nOccurrences(numbering, "w:numId=\"7\""), c.nums);
        EXPECT_EQ(nOccurrences(numbering, "w:abstractNumId=\"7\""), c.definitions);
        // The document's own level is kept.
        EXPECT_EQ(nOccurrences(numbering, "(%1)"), 1u);
        doc.undo();
        EXPECT_EQ(partsOf(*doc), before);
    }
}

// A paragraph's style comes with the styles that it is based on, past one that the document has already, which is
// kept as the document has it.
TEST(Import, BringsTheStylesOfAChainPastOneThatTheDocumentHas) {
    const auto style = [](const std::string& id, const std::string& base, const std::string& size) {
        return "<style type=\"paragraph\" styleId=\"" + id + "\"><name val=\"" + id + "\"/>" +
               (base.empty() ? "" : "<basedOn val=\"" + base + "\"/>") + "<rPr><sz val=\"" + size +
               "\"/></rPr></style>";
    };
    const Edited source("<p><pPr><pStyle val=\"Head\"/></pPr>{Head}</p>", [&](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(style("Head", "Middle", "40") + style("Middle", "Root", "30") + style("Root", "", "20")));
    });
    Edited doc("<p>{ab}</p>",
               [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(style("Middle", "", "50"))); });
    const auto before = partsOf(*doc);
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    const std::string styles = partsOf(*doc).at("word/styles.xml");
    for (const std::string id : {"Head", "Middle", "Root"}) {
        EXPECT_EQ(nOccurrences(styles, "styleId=\"" + id + "\""), 1u) << id;
    }
    EXPECT_THAT(styles, HasSubstr("w:val=\"50\""));
    EXPECT_THAT(styles, testing::Not(HasSubstr("w:val=\"30\"")));
    doc.undo();
    EXPECT_EQ(partsOf(*doc), before);
}

// The source's list of relationships is not copied whole: a story whose part has none, as a header may, gets those
// that the copy names, and no relation to the source's settings or styles. A part that comes with one keeps the type
// that it was declared with.
TEST(Import, BringsOnlyTheRelationshipsThatItNames) {
    const Edited source(R"(<p><hyperlink r:id="site"><r><t>site</t></r></hyperlink>)"
                        R"(<w:r><w:pict><v:shape><v:imagedata r:id="pic"/></v:shape></w:pict></w:r></p>)",
                        [](Docx& docx) {
                            docx.with(ETypeElement::PartieStyles, "");
                            docx.relate("word/document.xml", "hyperlink", "https://example.org/", "site", true);
                            docx.relate("word/document.xml", "image", "media/photo.wdp", "pic");
                            docx.entry("word/media/photo.wdp", "bytes", "image/vnd.ms-photo");
                        });
    Edited doc("<p>{ab}</p>");
    ASSERT_TRUE(TexteRicheDe(doc.header()).pclInsereContenu(source->pclGetRacine(), 0));

    const Saved saved(*doc->pclGetPaquet());
    const std::string& relationships = saved["word/_rels/header1.xml.rels"];
    const std::regex relationship(R"re(<Relationship Id="(\w+)")re"), named(R"re(r:id="(\w+)")re");
    const auto ids = [](const std::string& xml, const std::regex& pattern) {
        std::set<std::string> found;
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern); it != std::sregex_iterator(); ++it)
            found.insert((*it)[1].str());
        return found;
    };
    EXPECT_EQ(ids(relationships, relationship), ids(saved["word/header1.xml"], named));
    EXPECT_EQ(ids(relationships, relationship).size(), 2u);
    EXPECT_THAT(relationships, AllOf(HasSubstr("https://example.org/"), HasSubstr("media/photo.wdp")));
    EXPECT_THAT(saved["[Content_Types].xml"],
                HasSubstr(R"(PartName="/word/media/photo.wdp" ContentType="image/vnd.ms-photo")"));
}

/// A numbered paragraph whose list has a picture bullet brings the bullet and its picture: the document that takes it
/// may have another bullet under the same identifier, and relate another picture under the same id. A bullet that both
/// the definition and the list's override name comes once, on redo too, when the source is closed.
TEST(Import, BringsThePictureBulletOfAList) {
    const auto bulleted = [](int list, std::string_view picture) {
        return [list, picture](Docx& docx) {
            docx.with(ETypeElement::PartieNumbering,
                      sFormate(R"(<w:numPicBullet w:numPicBulletId="1"><w:pict><v:shape><v:imagedata r:id="pic"/>)"
                               R"(</v:shape></w:pict></w:numPicBullet><w:abstractNum w:abstractNumId="%d">)"
                               R"(<w:lvl w:ilvl="0"><w:lvlPicBulletId w:val="1"/></w:lvl></w:abstractNum>)"
                               R"(<w:num w:numId="%d"><w:abstractNumId w:val="%d"/><w:lvlOverride w:ilvl="0">)"
                               R"(<w:lvl w:ilvl="0"><w:lvlPicBulletId w:val="1"/></w:lvl></w:lvlOverride></w:num>)",
                               list, list, list));
            docx.relate("word/numbering.xml", "image", "media/bullet.png", "pic");
            docx.entry("word/media/bullet.png", picture);
        };
    };
    const auto bullets = [](CDocument& document) {
        const CPartieDocx_numbering& lists = *document.pclGetPaquet()->piGetNumerotations();
        return std::ranges::count_if(
            lists.Enfants(), [](const ElementPossede& child) { return child->pclEn<CElementW_numPicBullet>(); });
    };
    Edited doc("<p>{ab}</p>", bulleted(1, "here"));
    {
        const Edited source(item("{item}", 0, 7), bulleted(7, "there"));
        doc.api().pclInsereContenu(source->pclGetRacine(), 1);
    }
    EXPECT_EQ(bulletPictureOf(*doc->pclGetPaquet()->piGetNumerotations(), 7), "there");
    EXPECT_EQ(bulletPictureOf(*doc->pclGetPaquet()->piGetNumerotations(), 1), "here");
    EXPECT_EQ(bullets(*doc), 2);
    doc.undo();
    EXPECT_FALSE(doc->pclGetPaquet()->piGetNumerotations()->pclChercheNum(7));
    doc.redo();
    EXPECT_EQ(bulletPictureOf(*doc->pclGetPaquet()->piGetNumerotations(), 7), "there");
    EXPECT_EQ(bulletPictureOf(*doc->pclGetPaquet()->piGetNumerotations(), 1), "here");
    EXPECT_EQ(bullets(*doc), 2);
}

// Most text boxes stand in a branch of an alternate content, beside a fallback: the styles that either names come too.
TEST(Import, BringsTheStylesOfATextBoxInAnAlternateContent) {
    const auto box = [](const std::string& style) {
        return "<txbxContent><p><pPr><pStyle val=\"" + style + "\"/></pPr></p></txbxContent>";
    };
    const Edited source(
        R"(<p><r><mc:AlternateContent><mc:Choice Requires="wps"><drawing><wp:inline><wp:docPr id="1" name="n"/>)"
        R"(<a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
            box("Chosen") + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></drawing></mc:Choice>" +
            "<mc:Fallback><pict><v:shape><v:textbox>" + box("Fallen") +
            "</v:textbox></v:shape></pict></mc:Fallback></mc:AlternateContent></r>{x}</p>",
        [](Docx& docx) {
            docx.with(ETypeElement::PartieStyles, fromShort(R"(<style type="paragraph" styleId="Chosen"/>)"
                                                            R"(<style type="paragraph" styleId="Fallen"/>)"));
        });
    Edited doc("<p>{ab}</p>", [](Docx& docx) { docx.with(ETypeElement::PartieStyles, ""); });
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    const std::string styles = partsOf(*doc).at("word/styles.xml");
    EXPECT_THAT(styles, AllOf(HasSubstr(R"(styleId="Chosen")"), HasSubstr(R"(styleId="Fallen")")));
}

// A text box in a branch of an alternate content has its twin in the other: the bookmarks of both are renumbered
// alike, and both lose one whose name the document has.
TEST(Import, AdjustsTheBookmarksOfEveryBranchOfAnAlternateContent) {
    const std::string box =
        "<txbxContent><p><bookmarkStart id=\"0\" name=\"t\"/>{t}<bookmarkEnd id=\"0\"/>"
        "<bookmarkStart id=\"1\" name=\"d\"/>{u}<bookmarkEnd id=\"1\"/></p></txbxContent>";
    const Edited source(
        R"(<p><r><mc:AlternateContent><mc:Choice Requires="wps"><drawing><wp:inline><wp:docPr id="1" name="n"/>)"
        R"(<a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
        box + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></drawing></mc:Choice>" +
        "<mc:Fallback><pict><v:shape><v:textbox>" + box +
        "</v:textbox></v:shape></pict></mc:Fallback></mc:AlternateContent></r>{x}</p>");
    Edited doc(R"(<p><bookmarkStart id="0" name="d"/>{ab}<bookmarkEnd id="0"/></p>)");
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    // The document's own "d"; then "t", renumbered alike in the chosen branch and in the fallback.
    EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start0d", "Start1t", "End1", "Start1t", "End1", "End0"));
}

// The fallback of an alternate content is saved beside the branch that the document shows, and so is a drawing inside
// a text box: a copy of either takes an id of its own, however many times it is pasted.
TEST(Import, GivesEveryDrawingOfEveryBranchAnIdOfItsOwn) {
    const CXBuffer file = Docx("<w:p>" + alternateDrawing() + "</w:p>").bytes();
    Edited doc(file);
    const Edited source(file);
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
    ASSERT_TRUE(doc.api().pclInsereContenu(doc->pclGetRacine(), 0));
    const std::vector<std::string> ids = savedDrawingIds(*doc);
    // Three drawings in each of the six copies.
    EXPECT_EQ(ids.size(), 18u);
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size()) << testing::PrintToString(ids);
}

// Other programs tell paragraphs, rows, drawings and content controls apart by ids that this one keeps: a copy pasted
// into the same document leaves them to its original, which keeps them as it was read.
TEST(Import, LeavesTheIdsOfOtherProgramsToTheOriginal) {
    const std::string drawing =
        R"(<w:r><w:drawing><wp:inline xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing")"
        R"( wp14:anchorId="0F0F0F0F" wp14:editId="12121212"><wp:docPr id="1" name="n"/><a:graphic>)"
        R"(<a:graphicData uri="u"/></a:graphic></wp:inline></w:drawing></w:r>)";
    const CXBuffer file =
        Docx(R"(<w:p w14:paraId="1A2B3C4D" w14:textId="77777777">)" + drawing +
             R"(</w:p><w:tbl><w:tr w14:paraId="2B3C4D5E"><w:tc><w:p w14:paraId="3C4D5E6F">)"
             R"(<w:r><w:t>c</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p w14:paraId="4D5E6F70"><w:sdt><w:sdtPr>)"
             R"(<w:id w:val="-1234"/></w:sdtPr><w:sdtContent><w:r><w:t>s</w:t></w:r></w:sdtContent>)"
             R"(</w:sdt></w:p>)")
            .bytes();
    const std::string ids[] = {R"(w14:paraId="1A2B3C4D")",  R"(w14:textId="77777777")", R"(w14:paraId="2B3C4D5E")",
                               R"(w14:paraId="3C4D5E6F")",  R"(w14:paraId="4D5E6F70")", R"(wp14:anchorId="0F0F0F0F")",
                               R"(wp14:editId="12121212")", R"(<w:id w:val="-1234"/>)"};
    for (const bool bFromItself : {true, false}) {
        Edited doc(file);
        const Edited other(file);
        ASSERT_TRUE(doc.api().pclInsereContenu((bFromItself ? doc : other)->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        ASSERT_EQ(nOccurrences(saved, "<w:tbl>"), 2u) << saved;
        for (const std::string& id : ids) EXPECT_EQ(nOccurrences(saved, id), 1u) << id << " in " << saved;
    }
}

/// Pastes the whole document at its start, or has the language copy its first VML shape there.
bool copiesTheFirstVmlShape(Edited& doc, bool byLanguage) {
    if (!byLanguage) return doc.api().pclInsereContenu(doc->pclGetRacine(), 0) != nullptr;
    const auto copy = pclCreeDocElementVM(*doc, findNamed(doc.nth<CElementW_p>(), "shape"))->pclGetContenu();
    return copy && doc.api().pclInsereElement(*copy, 0);
}

// An embedded object or a control names the VML shape that shows it by the shape's id: each copy, pasted or made by
// the language, takes an id of its own, which its object or control names, and leaves the id that other programs give
// the shape to its original.
TEST(Import, GivesACopiedVmlShapeAnIdOfItsOwnThatItsObjectNames) {
    const std::string group = R"(<w:r><w:pict><v:group o:spid="_x0000_s1030"><v:rect/></v:group></w:pict></w:r>)";
    const struct {
        std::string run;
        std::string naming;  ///< The attribute by which the object or control names its shape.
    } cases[] = {
        {R"(<w:r><w:object><v:shape id="_x0000_i1025" o:spid="_x0000_s1026" style="width:9pt;height:9pt"/>)"
         R"(<o:OLEObject Type="Embed" ProgID="P" ShapeID="_x0000_i1025" ObjectID="_1"/></w:object></w:r>)",
         "ShapeID"},
        {R"(<w:r><w:object><v:shape id="_x0000_i1025" o:spid="_x0000_s1026" style="width:9pt;height:9pt"/>)"
         R"(<w:control r:id="rId9" w:name="CheckBox1" w:shapeid="_x0000_i1025"/></w:object></w:r>)",
         "w:shapeid"},
        {R"(<w:r><w:pict><v:shape id="_x0000_s1025" o:spid="_x0000_s1026" style="width:9pt;height:9pt"/>)"
         R"(<w:control r:id="rId9" w:name="TextBox1" w:shapeid="_x0000_s1025"/></w:pict></w:r>)",
         "w:shapeid"},
        {R"(<w:r><w:object><v:shape id="_x0000_i1025" o:spid="_x0000_s1026" style="width:9pt;height:9pt"/>)"
         R"(<w:objectEmbed r:id="rId9" w:progId="P" w:shapeId="_x0000_i1025" w:fieldCodes=""/></w:object></w:r>)",
         "w:shapeId"},
    };
    for (const auto& c : cases) {
        const CXBuffer file = Docx("<w:p>" + c.run + group + "</w:p>").bytes();
        for (const bool byLanguage : {false, true}) {
            Edited doc(file);
            ASSERT_TRUE(copiesTheFirstVmlShape(doc, byLanguage));
            const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
            const std::vector<std::string> shapes = allMatches(saved, R"re(<v:shape id="([^"]+)")re");
            ASSERT_EQ(shapes.size(), 2u) << saved;
            EXPECT_NE(shapes[0], shapes[1]);
            EXPECT_EQ(allMatches(saved, " " + c.naming + R"re(="([^"]+)")re"), shapes) << saved;
            EXPECT_EQ(allMatches(saved, R"re(o:spid="([^"]+)")re"),
                      (std::vector<std::string>{"_x0000_s1026", "_x0000_s1030"}));
        }
    }
}

// The ids that a package hands out are numbers that no DrawingML drawing has, which a VML shape of the file may have
// in its own: a copy's new id is none that a shape of the document has, whether it is pasted, its chain's next shape
// standing in a later paragraph, or copied by the language.
TEST(Import, GivesACopiedVmlShapeNoIdThatAShapeOfTheDocumentHas) {
    const std::string own = R"(<w:r><w:pict><v:shape id="_x0000_s2" style="width:9pt"/>)"
                            R"(<v:shape id="_x0000_s3" style="width:9pt"/></w:pict></w:r>)";
    for (const bool byLanguage : {false, true}) {
        Edited doc(Docx("<w:p>" + vmlChainHead() + "</w:p><w:p>" + vmlChainNext() + own + "</w:p>").bytes());
        ASSERT_TRUE(copiesTheFirstVmlShape(doc, byLanguage));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const std::vector<std::string> shapes = allMatches(saved, R"re(<v:shape id="([^"]+)")re");
        ASSERT_EQ(shapes.size(), byLanguage ? 5u : 8u) << saved;
        EXPECT_EQ(std::set(shapes.begin(), shapes.end()).size(), shapes.size()) << saved;
        if (!byLanguage) {
            const std::vector<std::string> links = allMatches(saved, R"re(mso-next-textbox:#([^";]+))re");
            EXPECT_EQ(links, (std::vector<std::string>{shapes[1], "b"})) << saved;
        }
    }
}

// A VML text box names the shape that its text continues in by the shape's id: a pasted chain continues in the
// copies of its shapes, whatever paragraphs they stand in, and leaves the original's chain alone. The copy of a box
// whose shape is not pasted continues nowhere.
TEST(Import, LinksThePastedVmlTextBoxesOfAChainToTheirCopies) {
    const std::string head = vmlChainHead(), next = vmlChainNext();
    const struct {
        std::string body;
        std::string source;              ///< Empty for the document itself.
        std::vector<std::string> links;  ///< "@1" for the id of the second shape of the saved file.
    } cases[] = {
        {"<w:p>" + head + next + "</w:p>", "", {"@1", "b"}},
        {"<w:p>" + next + "</w:p><w:p>" + head + "</w:p>", "", {"@0", "b"}},
        {"<w:p>" + head + "</w:p><w:p>" + next + "</w:p>", "", {"@1", "b"}},
        {"<w:p>" + head + "</w:p><w:p>" + next + "</w:p>", "<w:p>" + head + "</w:p>", {"b"}},
    };
    for (const auto& c : cases) {
        Edited doc(Docx(c.body).bytes());
        const Edited other(Docx(c.source.empty() ? "<w:p/>" : c.source).bytes());
        ASSERT_TRUE(doc.api().pclInsereContenu((c.source.empty() ? doc : other)->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const std::vector<std::string> shapes = allMatches(saved, R"re(<v:shape id="([^"]+)")re");
        EXPECT_EQ(std::set(shapes.begin(), shapes.end()).size(), shapes.size()) << saved;
        std::vector<std::string> expected = c.links;
        for (std::string& link : expected) {
            if (link.starts_with('@')) link = shapes.at(std::stoul(link.substr(1)));
        }
        EXPECT_EQ(allMatches(saved, R"re(mso-next-textbox:#([^";]+))re"), expected) << saved;
    }
}

// A chain of text boxes is known by its id, which the boxes that continue it name, whatever paragraph they stand in: a
// pasted chain whose id the document has takes a free one, and its followers with it, or the two chains would share
// their boxes. A follower whose chain is not pasted becomes a text box of its own.
TEST(Import, GivesEachPastedChainOfTextBoxesAnIdOfItsOwn) {
    const std::string chain = "<w:p>" + chainHead("head", 1) + "</w:p><w:p>" + chainFollower("next", 1, 1) + "</w:p>";
    const struct {
        std::string destination;
        std::string source;  ///< Empty for the destination itself.
        std::vector<std::string> saved;
    } cases[] = {
        {chain, "", {"H2", "F2.1", "H1", "F1.1"}},
        {"<w:p/>", chain, {"H1", "F1.1"}},
        {"<w:p>" + chainHead("other", 1) + "</w:p>", chain, {"H2", "F2.1", "H1"}},
        {chain, "<w:p>" + chainFollower("next", 1, 2) + "</w:p>", {"B", "H1", "F1.1"}},
        {chain, "<w:p>" + chainHead("head", 1) + "</w:p>", {"H2", "H1", "F1.1"}},
    };
    for (const auto& c : cases) {
        Edited doc(Docx(c.destination).bytes());
        const Edited other(Docx(c.source.empty() ? "<w:p/>" : c.source).bytes());
        ASSERT_TRUE(doc.api().pclInsereContenu((c.source.empty() ? doc : other)->pclGetRacine(), 0));
        EXPECT_EQ(savedChains(*doc), c.saved) << c.destination << " <- " << c.source;
    }
}

// A VML shape's text box is no story of the walk that meets the shape: the bookmarks and drawings that it holds are
// adjusted all the same, against those of the document, its own text boxes included.
TEST(Import, AdjustsTheBookmarksAndDrawingsOfAVmlTextBox) {
    const auto box = [](const std::string& marks) {
        return R"(<w:p><w:r><w:pict><v:shape id="s"><v:textbox><w:txbxContent><w:p>)" + marks +
               R"(<w:r><w:drawing><wp:inline><wp:docPr id="4" name="p"/><a:graphic><a:graphicData uri="u"/>)"
               "</a:graphic></wp:inline></w:drawing></w:r></w:p></w:txbxContent></v:textbox></v:shape></w:pict></w:r>"
               "<w:r><w:t>x</w:t></w:r></w:p>";
    };
    const auto marked = [](int id, const std::string& name) {
        const std::string number = std::to_string(id);
        return R"(<w:bookmarkStart w:id=")" + number + R"(" w:name=")" + name + R"("/><w:r><w:t>)" + name +
               R"(</w:t></w:r><w:bookmarkEnd w:id=")" + number + R"("/>)";
    };
    const Edited source(Docx(box(marked(0, "d") + marked(1, "n"))).bytes());
    Edited doc(Docx(R"(<w:p>)" + marked(1, "a") + "</w:p>" + box(marked(0, "D"))).bytes());
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));

    // "d" is the document's "D"; "n" comes in, with an id of its own, and is kept as any other pasted bookmark.
    EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start1a", "End1", "Start2n", "End2", "Start0D", "End0"));
    const std::vector<std::string> ids = savedDrawingIds(*doc);
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size()) << testing::PrintToString(ids);

    CXBuffer bytes;
    CXError error;
    ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
    const Edited reopened(bytes);
    EXPECT_EQ(savedMarks(*reopened), savedMarks(*doc));
    EXPECT_EQ(savedDrawingIds(*reopened), ids);
    CVisiteurSignets bookmarks(reopened->pclGetRacine());
    bookmarks.Execute();
    EXPECT_EQ(bookmarks.Signets().size(), 3u);
}

// A branch of an alternate content that the document does not show is saved with it: the names and ids of its
// bookmarks are taken too.
TEST(Import, TakesNoBookmarkNameOrIdThatABranchNotShownHolds) {
    const auto marked = [](int id, const std::string& name, const std::string& content) {
        const std::string number = std::to_string(id);
        return "<bookmarkStart id=\"" + number + "\" name=\"" + name + "\"/>" + content + "<bookmarkEnd id=\"" +
               number + "\"/>";
    };
    const std::string drawing =
        R"(<drawing><wp:inline><wp:docPr id="1" name="n"/>)"
        R"(<a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx><txbxContent><p>{t}</p></txbxContent></wps:txbx>)"
        "</wps:wsp></a:graphicData></a:graphic></wp:inline></drawing>";
    // The drawing shown, alone in its branch or within another alternate content there.
    for (const std::string& shown : {drawing, R"(<mc:AlternateContent><mc:Choice Requires="wps">)" + drawing +
                                                  "</mc:Choice></mc:AlternateContent>"}) {
        const std::string fallback = R"(<p><r><mc:AlternateContent><mc:Choice Requires="wps">)" + shown +
                                     "</mc:Choice><mc:Fallback><pict><v:shape><v:textbox><txbxContent><p>" +
                                     marked(0, "f", "{t}") +
                                     "</p></txbxContent></v:textbox></v:shape></pict></mc:Fallback>"
                                     "</mc:AlternateContent></r>{x}</p>";
        Edited doc(fallback);
        const Edited source("<p>" + marked(3, "f", "{a}") + marked(0, "g", "{b}") + "</p>");
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        // "f" is the document's already; "g" takes an id that no mark of the file has.
        EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start1g", "End1", "Start0f", "End0")) << shown;
    }
}

TEST(Import, SplicesAnyShapeOfSource) {
    const std::pair<std::string, std::string> cases[] = {
        {"<p>{X}</p>", "aXb\n"},
        {item("{X}"), "*aXb\n"},
        {table({"<p>{X}</p>"}), "a\nX\nb\n"},
        {table({"<p>{X}</p>"}) + "<p>{Y}</p>", "a\nX\nYb\n"},
    };
    for (const auto& [source, after] : cases) {
        Edited doc("<p>{ab}</p>");
        doc.selection().Place(1);
        expectOneExactStep(*doc, [&] { doc.api().pclInsereContenu(Edited(source, withList())->pclGetRacine(), 1); });
        EXPECT_EQ(doc.text(), after);
        EXPECT_EQ(doc.selection().nGetDebut(), after.find('b')) << after;
    }
}

// A header that no section shows is saved all the same: a pasted bookmark of a name or an id that it holds loses the
// one or takes another.
TEST(Import, TakesNoBookmarkNameOrIdThatAHeaderNotShownHolds) {
    Edited doc("<p>{x}</p>", [](Docx& docx) {
        const STGenrePartie& header = *pclGenreParType(ETypeElement::PartieHeader);
        docx.entry(
            "word/header1.xml",
            R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p>)"
            R"(<w:bookmarkStart w:id="0" w:name="f"/><w:bookmarkEnd w:id="0"/><w:r><w:t>h</w:t></w:r></w:p></w:hdr>)",
            header.typeContenu);
        docx.relate("word/document.xml", header.typeRelation, "header1.xml", "h");
    });
    const Edited source(R"(<p><bookmarkStart id="3" name="F"/>{a}<bookmarkEnd id="3"/>)"
                        R"(<bookmarkStart id="0" name="g"/>{b}<bookmarkEnd id="0"/></p>)");
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
    EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start1g", "End1"));
}

// The comments and notes are kept as the file gave them, and saved with their bookmarks: a new or pasted bookmark takes
// neither the name nor the id of one of them.
TEST(Import, TakesNoBookmarkNameOrIdThatACommentOrANoteHolds) {
    const std::string w = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    const std::string marks = R"(<w:p><w:bookmarkStart w:id="0" w:name="f"/><w:bookmarkEnd w:id="0"/></w:p>)";
    for (const std::string kind : {"comment", "footnote", "endnote"}) {
        SCOPED_TRACE(kind);
        const auto withPart = [&](Docx& docx) {
            docx.entry(
                "word/" + kind + "s.xml",
                "<w:" + kind + "s" + w + "><w:" + kind + " w:id=\"1\">" + marks + "</w:" + kind + "></w:" + kind + "s>",
                "application/vnd.openxmlformats-officedocument.wordprocessingml." + kind + "s+xml");
            docx.relate("word/document.xml", kind + "s", kind + "s.xml");
        };
        Edited doc("<p>{xy}</p>", withPart);
        const Edited source(R"(<p><bookmarkStart id="3" name="F"/>{a}<bookmarkEnd id="3"/>)"
                            R"(<bookmarkStart id="0" name="g"/>{b}<bookmarkEnd id="0"/></p>)");
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start1g", "End1"));
        Edited other("<p>{xy}</p>", withPart);
        EXPECT_FALSE(other.api().bAjouteSignet(u"F", *other.range(0, 1)));
        ASSERT_TRUE(other.api().bAjouteSignet(u"h", *other.range(0, 1)));
        EXPECT_THAT(savedMarks(*other), testing::ElementsAre("Start1h", "End1"));
    }
}

// A mark that the body keeps as XML, below an element that the model does not know or in a branch of an alternate
// content that the document does not show, is saved too: a pasted bookmark of its name, in any case, is left out, as
// one of its id takes another.
TEST(Import, TakesNoBookmarkNameOrIdThatTheBodyKeepsAsXml) {
    const std::string kept = R"(<bookmarkStart id="0" name="kept"/><bookmarkEnd id="0"/>)";
    const auto behindAShape = [](const std::string& shown, const std::string& fallback) {
        return R"(<mc:AlternateContent><mc:Choice Requires="wps">)" + shown + "</mc:Choice><mc:Fallback>" + fallback +
               "</mc:Fallback></mc:AlternateContent>";
    };
    for (const std::string& body :
         {"<p>{ab}<zz>" + kept + "</zz>{c}</p>", "<p>{ab}<customXml><zz>" + kept + "</zz>{c}</customXml></p>",
          "<p>{ab}" + behindAShape("<r><t>y</t></r>", kept) + "{c}</p>",
          behindAShape("<p>{y}</p>", "<p>" + kept + "</p>") + "<p>{abc}</p>"}) {
        Edited doc(body);
        const Edited source(R"(<p><bookmarkStart id="5" name="Kept"/>{a}<bookmarkEnd id="5"/>)"
                            R"(<bookmarkStart id="0" name="g"/>{b}<bookmarkEnd id="0"/></p>)");
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
        EXPECT_THAT(savedMarks(*doc), testing::UnorderedElementsAre("Start0kept", "End0", "Start1g", "End1")) << body;
    }
}

// A pasted bookmark whose id the document has takes one that neither the document nor another pasted bookmark, which
// keeps its own, has.
TEST(Import, RenumbersABookmarkPastTheIdsThatOthersKeep) {
    Edited doc(R"(<p><bookmarkStart id="0" name="a"/>{ab}<bookmarkEnd id="0"/></p>)");
    const Edited source(R"(<p><bookmarkStart id="0" name="b"/>{X}<bookmarkEnd id="0"/>)"
                        R"(<bookmarkStart id="1" name="c"/>{Y}<bookmarkEnd id="1"/></p>)");
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start0a", "Start2b", "End2", "Start1c", "End1", "End0"));
}

// A file may hold the end of a bookmark without its start: a pasted bookmark does not take that id, whose end would
// then close it further on, and cover text that was never in it.
TEST(Import, RenumbersABookmarkPastTheIdOfAnEndWithoutStart) {
    Edited doc(R"(<p>{ab}<bookmarkEnd id="0"/></p>)");
    const Edited source(R"(<p><bookmarkStart id="0" name="n"/>{X}<bookmarkEnd id="0"/></p>)");
    ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    EXPECT_THAT(savedMarks(*doc), testing::ElementsAre("Start1n", "End1", "End0"));
    CVisiteurSignets bookmarks(doc->pclGetRacine());
    bookmarks.Execute();
    EXPECT_EQ(bookmarks.Signets().at(0).etendue, (STEtendue{1, 2}));
}

TEST(Import, EndsABookmarkThatFollowsTheLastMark) {
    Edited doc("<p>{ab}</p>");
    const Edited source("<p><bookmarkStart id=\"0\" name=\"n\"/>{XY}</p><bookmarkEnd id=\"0\"/>");
    expectOneExactStep(*doc, [&] { doc.api().InsereContenu(*source->pclGetPaquet(), 1); });
    CVisiteurSignets bookmarks(doc->pclGetRacine());
    bookmarks.Execute();
    EXPECT_EQ(bookmarks.Signets().at(0).etendue, (STEtendue{1, 3}));
}

// A paste brings no comment or note, only the marks and references that name them by id: a copy keeps those of a
// comment or note that the document has and that nothing there names yet. Any other would name a comment or note of
// the source under an id that the document gives another one or none, which other programs refuse to open, or show
// one note in two places.
TEST(Import, NamesOnlyTheCommentsAndNotesThatTheDocumentHasAndNothingNames) {
    const std::string body =
        R"(<w:p><w:r><w:t>ab</w:t></w:r><w:commentRangeStart w:id="0"/><w:r><w:t>noted</w:t></w:r>)"
        R"(<w:commentRangeEnd w:id="0"/><w:r><w:commentReference w:id="0"/></w:r>)"
        R"(<w:r><w:footnoteReference w:id="1"/></w:r><w:r><w:endnoteReference w:id="2"/></w:r></w:p>)";
    const auto part = [](Docx& docx, const std::string& kind, const std::string& notes) {
        docx.entry("word/" + kind + "s.xml",
                   "<w:" + kind + "s xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" +
                       notes + "</w:" + kind + "s>",
                   "application/vnd.openxmlformats-officedocument.wordprocessingml." + kind + "s+xml");
        docx.relate("word/document.xml", kind + "s", kind + "s.xml");
    };
    const auto withParts = [&](std::string_view content, const std::string& comments, const std::string& footnotes,
                               const std::string& endnotes) {
        Docx docx(content);
        part(docx, "comment", comments);
        part(docx, "footnote", footnotes);
        part(docx, "endnote", endnotes);
        return docx.bytes();
    };
    const auto withNotes = [&](std::string_view content) {
        return withParts(content, R"(<w:comment w:id="0" w:author="A"><w:p/></w:comment>)",
                         R"(<w:footnote w:id="1"><w:p/></w:footnote>)",
                         R"(<w:endnote w:type="separator" w:id="0"><w:p/></w:endnote>)"
                         R"(<w:endnote w:id="2" w:type="normal"><w:p/></w:endnote>)");
    };
    const CXBuffer file = withNotes(body);
    const Edited source(file);
    const std::string plain = "<w:p><w:r><w:t>xy</w:t></w:r></w:p>";
    const struct {
        const char* what;
        CXBuffer target;
        size_t kept;  ///< How many of each mark the saved body holds after the paste.
    } cases[] = {
        {"into a document without comments or notes", Docx(plain).bytes(), 0},
        {"into a document that names them already", file, 1},
        {"into a document that has them and names them nowhere", withNotes(plain), 1},
        // A separator, or a notice of continuation, is a note that no text names.
        {"into a document whose notes of those ids are separators",
         withParts(plain, R"(<w:comment w:id="3"><w:p/></w:comment>)",
                   R"(<w:footnote w:id="1" w:type="continuationSeparator"><w:p/></w:footnote>)",
                   R"(<w:endnote w:type="separator" w:id="2"><w:p/></w:endnote>)"),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.target);
        const std::string before = Saved(*doc->pclGetPaquet())["word/document.xml"];
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(nOccurrences(saved, "<w:t>noted</w:t>"), nOccurrences(before, "<w:t>noted</w:t>") + 1);
        for (const std::string name :
             {"commentRangeStart", "commentRangeEnd", "commentReference", "footnoteReference", "endnoteReference"}) {
            EXPECT_EQ(nOccurrences(saved, "<w:" + name + " "), c.kept) << name << " in " << saved;
        }
        doc.undo();
        EXPECT_EQ(Saved(*doc->pclGetPaquet())["word/document.xml"], before);
    }
}

// The marks and the reference of one comment are known by its id as a reader takes it, "02" as 2: they are kept or
// dropped together, and a pasted range does not keep one end alone.
TEST(Import, TakesTheIdsOfACommentAsNumbers) {
    const std::string body = R"(<w:p><w:commentRangeStart w:id="02"/><w:r><w:t>noted</w:t></w:r>)"
                             R"(<w:commentRangeEnd w:id="2"/><w:r><w:commentReference w:id="2"/></w:r></w:p>)";
    const Edited source(Docx(body).bytes());
    const auto withComment = [](const std::string& id) {
        Docx docx("<w:p><w:r><w:t>xy</w:t></w:r></w:p>");
        docx.entry("word/comments.xml",
                   R"(<w:comments xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                   R"(<w:comment w:id=")" +
                       id + R"(" w:author="A"><w:p/></w:comment></w:comments>)",
                   "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml");
        docx.relate("word/document.xml", "comments", "comments.xml");
        return docx.bytes();
    };
    const struct {
        std::string comment;
        size_t kept;
    } cases[] = {{"2", 1}, {"002", 1}, {"3", 0}};
    for (const auto& c : cases) {
        Edited doc(withComment(c.comment));
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        for (const std::string name : {"commentRangeStart", "commentRangeEnd", "commentReference"})
            EXPECT_EQ(nOccurrences(saved, "<w:" + name + " "), c.kept) << c.comment << " " << name << " in " << saved;
    }
}

// A range of permission is known by an id that its two ends share and no other range has: pasted where the document
// gives that id, it takes a new one, the same at both ends, also when they stand in two blocks of the paste.
TEST(Import, GivesRangesOfPermissionIdsThatTheDocumentDoesNotGive) {
    const std::string body = R"(<w:p><w:permStart w:id="5" w:edGrp="everyone"/><w:r><w:t>ab</w:t></w:r></w:p>)"
                             R"(<w:p><w:r><w:t>cd</w:t></w:r><w:permEnd w:id="5"/>)"
                             R"(<w:permStart w:id="0"/><w:r><w:t>e</w:t></w:r><w:permEnd w:id="0"/></w:p>)";
    Edited doc(Docx(body).bytes());
    const Edited other(Docx(body).bytes());
    const auto ids = [&] {
        static const std::regex mark(R"re(<w:perm(Start|End) w:id="([^"]*)")re");
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        std::vector<std::string> found;
        for (auto m = std::sregex_iterator(saved.begin(), saved.end(), mark); m != std::sregex_iterator(); ++m)
            found.push_back((*m)[1].str() + (*m)[2].str());
        return found;
    };
    const std::vector<std::string> before = ids();
    ASSERT_TRUE(doc.api().pclInsereContenu(doc->pclGetRacine(), 0));
    ASSERT_TRUE(doc.api().pclInsereContenu(other->pclGetRacine(), 0));
    // Each id once at a start and once at an end.
    std::map<std::string, std::multiset<std::string>> ends;
    for (const std::string& mark : ids()) {
        const bool start = mark.starts_with("Start");
        ends[mark.substr(start ? 5 : 3)].insert(start ? "Start" : "End");
    }
    EXPECT_EQ(ends.size(), 6u);
    for (const auto& [id, marks] : ends) EXPECT_EQ(marks, (std::multiset<std::string>{"End", "Start"})) << id;
    doc.undo();
    doc.undo();
    EXPECT_EQ(ids(), before);
}

// The marks of a range of permission that stand between the blocks of what is pasted go in with the paragraphs beside
// them, as those of a comment's range do: without them, the range would keep one end alone. So do those beside a
// content control, which goes in as the blocks that it holds, and those around a table that ends what is pasted, which
// go into its cells.
TEST(Import, KeepsBothEndsOfARangeWhoseMarksStandBetweenBlocks) {
    const std::string start = R"(<w:permStart w:id="5" w:edGrp="everyone"/>)", end = R"(<w:permEnd w:id="5"/>)";
    const std::string one = "<w:p><w:r><w:t>one</w:t></w:r></w:p>", two = "<w:p><w:r><w:t>two</w:t></w:r></w:p>";
    const std::string startsOne = "<w:p>" + start + "<w:r><w:t>one</w:t></w:r></w:p>";
    const std::string table =
        R"(<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:tr><w:tc>)" + one + "</w:tc></w:tr></w:tbl>";
    const std::string control =
        R"(<w:sdt><w:sdtPr><w:alias w:val="c"/></w:sdtPr><w:sdtContent>)" + two + "</w:sdtContent></w:sdt>";
    const std::string sources[] = {
        startsOne + end + two,       one + start + "<w:p><w:r><w:t>two</w:t></w:r>" + end + "</w:p>",
        start + one + two + end,     one + start + table + two + end,
        startsOne + end + control,   start + control + one + end,
        one + start + control + end, startsOne + table + end,
        startsOne + end + table,     start + table + end,
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        const Edited pasted(Docx(source).bytes());
        Edited doc(Docx("<w:p><w:r><w:t>ab</w:t></w:r></w:p>").bytes());
        const std::string before = Saved(*doc->pclGetPaquet())["word/document.xml"];
        ASSERT_TRUE(doc.api().pclInsereContenu(pasted->pclGetRacine(), 1));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(nOccurrences(saved, "<w:permStart "), 1u) << saved;
        EXPECT_EQ(nOccurrences(saved, "<w:permEnd "), 1u) << saved;
        EXPECT_LT(saved.find("<w:permStart "), saved.find("<w:permEnd ")) << saved;
        doc.undo();
        EXPECT_EQ(Saved(*doc->pclGetPaquet())["word/document.xml"], before);
    }
}

// A header that no section shows is saved with its ranges of permission, and a reader takes an id for the number that
// it writes: a pasted range takes the id of none of them.
TEST(Import, GivesARangeOfPermissionNoIdThatAPartOrANumberGives) {
    const std::string range = R"(<w:permStart w:id="5"/><w:r><w:t>h</w:t></w:r><w:permEnd w:id="5"/>)";
    const struct {
        const char* what;
        std::string body, header, pasted;
        std::vector<std::string> ids;
    } cases[] = {
        {"in a header that no section shows", "<p>{x}</p>", range, "5", {"0", "0"}},
        {"written otherwise", "<p>{x}" + range + "</p>", "", "05", {"0", "0", "5", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(c.body, [&](Docx& docx) {
            if (c.header.empty()) return;
            const STGenrePartie& header = *pclGenreParType(ETypeElement::PartieHeader);
            docx.entry("word/header1.xml",
                       R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p>)" +
                           c.header + "</w:p></w:hdr>",
                       header.typeContenu);
            docx.relate("word/document.xml", header.typeRelation, "header1.xml", "h");
        });
        const Edited source(R"(<p><w:permStart w:id=")" + c.pasted + R"("/><w:r><w:t>a</w:t></w:r><w:permEnd w:id=")" +
                            c.pasted + R"("/></p>)");
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        EXPECT_EQ(allMatches(saved, R"re(<w:perm(?:Start|End) w:id="([^"]*)")re"), c.ids) << saved;
    }
}

// A group of VML shapes is kept as XML with the ids of its shapes, by which the rules of its connectors name them: a
// pasted group whose ids the document gives takes new ones, and its rules name its own shapes.
TEST(Import, GivesTheShapesOfAPastedGroupIdsOfTheirOwn) {
    const std::string body =
        R"(<w:p><w:r><w:pict><v:group id="g1" style="width:100pt;height:50pt" coordsize="100,50">)"
        R"(<v:shapetype id="_x0000_t32" path="m,l21600,21600e"/><v:shape id="_x0000_s1030" style="width:10pt"/>)"
        R"(<v:shape id="_x0000_s1031" style="left:50;width:10pt"/><v:shape id="_x0000_s1032" type="#_x0000_t32"/>)"
        R"(<o:rules><o:r id="V:Rule1" type="connector" idref="#_x0000_s1032">)"
        R"(<o:proxy start="" idref="#_x0000_s1030" connectloc="0"/><o:proxy end="" idref="#_x0000_s1031"/></o:r>)"
        R"(</o:rules></v:group></w:pict></w:r></w:p>)";
    Edited doc(Docx(body).bytes());
    const Edited other(Docx(body).bytes());
    // The ids of each group's shapes, and those that its rules name.
    const auto groups = [&] {
        static const std::regex group(R"re(<v:group .*?</v:group>)re"), id(R"re( (id|idref)="#?([^"]*)")re");
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        std::vector<std::pair<std::set<std::string>, std::set<std::string>>> found;
        for (auto g = std::sregex_iterator(saved.begin(), saved.end(), group); g != std::sregex_iterator(); ++g) {
            const std::string xml = g->str();
            auto& [shapes, named] = found.emplace_back();
            for (auto m = std::sregex_iterator(xml.begin(), xml.end(), id); m != std::sregex_iterator(); ++m) {
                const std::string value = (*m)[2].str();
                if (value == "V:Rule1" || value == "_x0000_t32") continue;
                ((*m)[1] == "id" ? shapes : named).insert(value);
            }
        }
        return found;
    };
    const auto before = groups();
    ASSERT_TRUE(doc.api().pclInsereContenu(doc->pclGetRacine(), 0));
    ASSERT_TRUE(doc.api().pclInsereContenu(other->pclGetRacine(), 0));
    const auto after = groups();
    ASSERT_EQ(after.size(), 3u);
    std::set<std::string> all;
    for (const auto& [shapes, named] : after) {
        EXPECT_EQ(shapes.size(), 4u);
        all.insert(shapes.begin(), shapes.end());
        // The connector and the two shapes that it joins.
        EXPECT_EQ(named.size(), 3u);
        EXPECT_TRUE(std::ranges::includes(shapes, named));
    }
    EXPECT_EQ(all.size(), 12u);
    doc.undo();
    doc.undo();
    EXPECT_EQ(groups(), before);
}

// The shapes of a group are kept as XML and meet no walk of the document's drawings; their ids are taken all the same:
// a pasted shape that has one of them takes another, and not one of theirs either.
TEST(Import, GivesAPastedShapeNoIdOfAGroupedOne) {
    const std::string group = R"(<w:p><w:r><w:pict><v:group id="g1" coordsize="100,50"><v:shape id="_x0000_s1030"/>)"
                              R"(<v:shape id="_x0000_s1"/><v:shape id="_x0000_s2"/></v:group></w:pict></w:r></w:p>)";
    Edited doc(Docx(group).bytes());
    const Edited other(
        Docx(R"(<w:p><w:r><w:pict><v:shape id="_x0000_S1030" style="width:10pt"/></w:pict></w:r></w:p>)").bytes());
    ASSERT_TRUE(doc.api().pclInsereContenu(other->pclGetRacine(), 0));
    const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
    std::smatch pasted;
    ASSERT_TRUE(std::regex_search(saved, pasted, std::regex(R"re(<v:shape id="([^"]*)" style="width:10pt"/>)re")))
        << saved;
    for (const std::string id : {"_x0000_s1030", "_x0000_s1", "_x0000_s2"}) {
        EXPECT_NE(sMinusculesASCII(pasted[1].str()), id) << saved;
        EXPECT_EQ(nOccurrences(saved, "id=\"" + id + "\""), 1u) << id;
    }
}

// The text box of a shape of a group continues in another of its shapes by id: the pasted group's chain keeps to the
// pasted shapes.
TEST(Import, KeepsTheChainOfTextBoxesOfAPastedGroupToItsOwnShapes) {
    const std::string body =
        R"(<w:p><w:r><w:pict><v:group id="g" style="width:90pt;height:50pt" coordsize="100,50">)"
        R"(<v:shape id="_x0000_s1030" style="width:10pt"><v:textbox style="mso-next-textbox:#_x0000_s1031">)"
        R"(<w:txbxContent><w:p><w:r><w:t>t</w:t></w:r></w:p></w:txbxContent></v:textbox></v:shape>)"
        R"(<v:shape id="_x0000_s1031" style="left:50;width:10pt"><v:textbox/></v:shape></v:group></w:pict></w:r></w:p>)";
    Edited doc(Docx(body).bytes());
    const Edited other(Docx(body).bytes());
    ASSERT_TRUE(doc.api().pclInsereContenu(other->pclGetRacine(), 0));
    const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
    const std::vector<std::string> groups = allMatches(saved, R"re((<v:group .*?</v:group>))re");
    ASSERT_EQ(groups.size(), 2u) << saved;
    for (const std::string& group : groups) {
        const std::vector<std::string> shapes = allMatches(group, R"re(<v:shape id="([^"]*)")re");
        ASSERT_EQ(shapes.size(), 2u) << group;
        EXPECT_EQ(allMatches(group, R"re(mso-next-textbox:#([^;"]*))re"), std::vector<std::string>{shapes[1]}) << group;
    }
}

// A text box continues in a shape of a group as in any other shape, by id, and the text box of a shape of a group in a
// shape outside it: a pasted chain that goes into a group and out of it again continues in the copies of its shapes,
// whatever blocks they stand in and in whatever order, and leaves the original's chain alone.
TEST(Import, LinksAPastedChainOfTextBoxesThatGoesThroughAGroupToItsCopies) {
    const std::string head =
        R"(<w:r><w:pict><v:shape id="a" style="width:9pt"><v:textbox style="mso-next-textbox:#gs">)"
        R"(<w:txbxContent><w:p/></w:txbxContent></v:textbox></v:shape></w:pict></w:r>)";
    const std::string group =
        R"(<w:r><w:pict><v:group id="g" style="width:90pt;height:50pt" coordsize="100,50"><v:shape id="gs" )"
        R"(style="width:10pt"><v:textbox style="mso-next-textbox:#c"><w:txbxContent><w:p/></w:txbxContent></v:textbox>)"
        R"(</v:shape></v:group></w:pict></w:r>)";
    const std::string last = R"(<w:r><w:pict><v:shape id="c" style="width:9pt"><v:textbox/></v:shape></w:pict></w:r>)";
    const struct {
        std::string body;
        std::vector<size_t> links;  ///< By the place of the shape among those of the saved file.
    } cases[] = {
        {"<w:p>" + head + group + last + "</w:p>", {1, 2, 4, 5}},
        {"<w:p>" + head + "</w:p><w:p>" + group + "</w:p><w:p>" + last + "</w:p>", {1, 2, 4, 5}},
        {"<w:p>" + last + "</w:p><w:p>" + group + "</w:p><w:p>" + head + "</w:p>", {0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Edited doc(Docx(c.body).bytes());
        ASSERT_TRUE(doc.api().pclInsereContenu(doc->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const std::vector<std::string> shapes = allMatches(saved, R"re(<v:shape id="([^"]+)")re");
        ASSERT_EQ(shapes.size(), 6u) << saved;
        EXPECT_EQ(std::set(shapes.begin(), shapes.end()).size(), shapes.size()) << saved;
        std::vector<std::string> expected;
        for (const size_t link : c.links) expected.push_back(shapes[link]);
        EXPECT_EQ(allMatches(saved, R"re(mso-next-textbox:#([^";]+))re"), expected) << saved;
    }
}

// A VML shape that the model knows and one that a group keeps as XML are saved alike, each with its id: a pasted shape
// of either kind takes no id that one of the other kind has, in the document or in the same paste.
TEST(Import, GivesPastedVmlShapesNoIdThatAShapeOfAGroupHas) {
    const auto shape = [](const std::string& id) {
        return R"(<w:r><w:pict><v:shape id=")" + id + R"(" style="width:9pt;height:9pt"/></w:pict></w:r>)";
    };
    const auto group = [](const std::string& first) {
        return R"(<w:r><w:pict><v:group id="g" style="width:90pt;height:50pt" coordsize="100,50"><v:shape id=")" +
               first + R"(" style="width:10pt"/><v:shape id="_x0000_s2" style="width:10pt"/></v:group></w:pict></w:r>)";
    };
    // A shape whose id the document has takes the next that the package gives: _x0000_s1, then _x0000_s2.
    const struct {
        const char* what;
        std::string document, pasted;
    } cases[] = {
        {"a shape of the document's group", "<w:p>" + group("_x0000_s1") + shape("a") + "</w:p>",
         "<w:p>" + group("_x0000_s1") + shape("a") + "</w:p>"},
        {"a shape of a pasted group", "<w:p>" + shape("a") + "</w:p>",
         "<w:p>" + group("_x0000_s1") + shape("a") + "</w:p>"},
        {"a shape of a group of an earlier block", "<w:p>" + shape("a") + shape("b") + "</w:p>",
         "<w:p>" + shape("a") + "</w:p><w:p>" + group("_x0000_s9") + "</w:p><w:p>" + shape("b") + "</w:p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Edited doc(Docx(c.document).bytes());
        const Edited source(Docx(c.pasted).bytes());
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), 0));
        const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
        const std::vector<std::string> ids = allMatches(saved, R"re(<v:(?:shape|group) id="([^"]*)")re");
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << saved;
    }
}

// An embedded object's ObjectID tells it from the others of its document: a pasted one whose id the document gives
// takes a new one, after the highest.
TEST(Import, GivesAPastedEmbeddedObjectAnIdOfItsOwn) {
    const std::string body =
        R"(<w:p><w:r><w:object w:dxaOrig="100" w:dyaOrig="100"><v:shape id="_x0000_i1025" style="width:10pt"/>)"
        R"(<o:OLEObject Type="Embed" ProgID="Package" ShapeID="_x0000_i1025" ObjectID="_1700000000" r:id="ole"/>)"
        R"(</w:object></w:r></w:p>)";
    Docx docx(body);
    docx.relate("word/document.xml", "oleObject", "embeddings/oleObject1.bin", "ole");
    docx.entry("word/embeddings/oleObject1.bin", "bytes", "application/vnd.openxmlformats-officedocument.oleObject");
    const CXBuffer file = docx.bytes();
    Edited doc(file);
    const Edited other(file);
    ASSERT_TRUE(doc.api().pclInsereContenu(doc->pclGetRacine(), 0));
    ASSERT_TRUE(doc.api().pclInsereContenu(other->pclGetRacine(), 0));
    const std::string saved = Saved(*doc->pclGetPaquet())["word/document.xml"];
    static const std::regex id(R"re(ObjectID="([^"]*)")re");
    std::multiset<std::string> ids;
    for (auto m = std::sregex_iterator(saved.begin(), saved.end(), id); m != std::sregex_iterator(); ++m)
        ids.insert((*m)[1].str());
    EXPECT_EQ(ids, (std::multiset<std::string>{"_1700000000", "_1700000001", "_1700000002"}));
}

TEST(Import, TakesFromItsOwnStory) {
    Edited doc("<p>{abc}</p>");
    doc.api().pclInsereContenuPlage(*doc.range(1, 2), 0);
    EXPECT_EQ(doc.text(), "bcabc\n");
    doc.undo();
    doc.api().pclInsereContenu(doc->pclGetRacine(), 1);
    EXPECT_EQ(doc.text(), "aabcbc\n");
    doc.undo();
    doc.api().pclInsereBloc(doc.nth<CElementW_p>(), 2);
    EXPECT_EQ(doc.text(), "ababcc\n");
}

/// One paragraph pasted into another leaves one paragraph, which has the pasted paragraph's properties, as it has when
/// it is pasted into an empty one.
TEST(Import, JoinsOneParagraphToTheOneThatItGoesInto) {
    const Edited source(R"(<p><pPr><jc val="center"/></pPr>{x}</p>)");
    const struct {
        const char* target;
        uint32_t position;
        const char* text;
        const char* alignment;
    } cases[] = {
        {"<p><pPr><jc val=\"right\"/></pPr></p>", 0, "x\n", "center"},
        {"<p><pPr><jc val=\"right\"/></pPr>{ab}</p>", 1, "axb\n", "center"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        Edited doc(c.target);
        ASSERT_TRUE(doc.api().pclInsereContenu(source->pclGetRacine(), c.position));
        EXPECT_EQ(doc.text(), c.text);
        const std::string body = partsOf(*doc).at("word/document.xml");
        EXPECT_EQ(nOccurrences(body, "<w:jc "), 1u) << body;
        EXPECT_THAT(body, HasSubstr(std::string("<w:jc w:val=\"") + c.alignment + "\"")) << body;
    }
}

/// A paragraph or a table of another document goes in as its block itself would, with its list and its style, and a
/// paragraph of a cell without the cell: it is copied first, so that the other document is not read while this one is
/// held.
TEST(Import, InsertsAParagraphOfAnotherDocumentAsItsBlock) {
    const std::string body = R"(<p><pPr><pStyle val="Heading1"/><numPr><ilvl val="0"/><numId val="1"/></numPr></pPr>)"
                             R"({head}</p><tbl><tr><tc><p><pPr><jc val="right"/></pPr>{in cell}</p></tc></tr></tbl>)";
    const struct {
        const char* what;
        std::function<CElementOOXML&(const Edited&)> block;
    } cases[] = {
        {"a paragraph", [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_p>(0); }},
        {"a table", [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_tbl>(); }},
        {"a paragraph in a cell", [](const Edited& doc) -> CElementOOXML& { return doc.nth<CElementW_p>(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Edited source(body, withList());
        CElementOOXML& block = c.block(source);
        Edited direct("<p>{target}</p>"), inserted("<p>{target}</p>");
        {
            const CVerrouLectureDocument reading(*source);
            direct.api().pclInsereBloc(block, 2);
        }
        const auto paragraph = pclCreeAttache<CDocParagrapheVM>(source.get(), STPlaceParagraphe{&block});
        CXError error;
        ASSERT_TRUE(pclInsereA(inserted, 3, InsertionDeParagraphe(*paragraph), error));
        EXPECT_NE(inserted.text(), "target\n");
        EXPECT_EQ(inserted.text(), direct.text());
        EXPECT_EQ(partsOf(*inserted), partsOf(*direct));
    }
}

/// Text pasted from inside a range of permission that its copy cuts, at either end, stays in a range of its own with
/// both its ends.
TEST(Import, PastesTheRangeOfPermissionThatItCutsWithBothItsEnds) {
    const std::string source = R"(<p>{ab}<permStart id="2" edGrp="everyone"/>{cd}</p><p>{ef}<permEnd id="2"/>{gh}</p>)";
    const struct {
        uint32_t start, length;
        std::string pasted;
    } cases[] = {{5, 2, "{ef}"}, {3, 1, "{d}"}};
    for (const auto& c : cases) {
        Edited doc(source + "<p>{xy}</p>");
        doc.api().pclInsereContenuPlage(*doc.range(c.start, c.length), 11);
        EXPECT_EQ(doc.shown(),
                  source + R"(<p>{x}<permStart id="0" edGrp="everyone"/>)" + c.pasted + R"(<permEnd id="0"/>{y}</p>)")
            << c.start;
    }
}

/// A range whose marks stand between blocks and which ends before what is copied, or begins after it, bounds nothing
/// that is pasted: the paste holds none of its marks. One that reaches into what is copied keeps both its ends.
TEST(Import, LeavesOutTheRangesBetweenBlocksThatLieOutsideWhatItCopies) {
    const std::string start = R"(<permStart id="2" edGrp="everyone"/>)", end = R"(<permEnd id="2"/>)";
    const std::string pasted = R"(<permStart id="0" edGrp="everyone"/>{cd}<permEnd id="0"/>)";
    const struct {
        std::string before, after, pasted;
    } cases[] = {
        {start + "<p>{ab}</p>" + end + "<p>{cd}</p>", "", "{cd}"},
        {"<p>{ab}</p><p>{cd}</p>", start + "<p>{xy}</p>" + end, "{cd}"},
        {start + "<p>{ab}</p>" + end + start + "<p>{cd}</p>" + end, "", pasted},
        {start + "<p>{ab}</p><p>{cd}</p>", end, pasted},
        {"<p>{ab}</p>" + start + "<p>{cd}</p>", start + "<p>{xy}</p>" + end + end, pasted},
    };
    for (const auto& c : cases) {
        Edited doc(c.before + "<p>{xy}</p>" + c.after);
        doc.api().pclInsereContenuPlage(*doc.range(3, 2), 7);
        EXPECT_EQ(doc.shown(), c.before + "<p>{x}" + c.pasted + "{y}</p>" + c.after) << c.before << c.after;
    }
}

/// Where two ranges of permission have one id, as in a file that joins two, the end that a copy gives the range that it
/// cuts is the one that closes that range, with its editor, and never comes before its start.
TEST(Import, CompletesACutRangeWithItsOwnEndWhereAnotherHasItsId) {
    const std::string source = R"(<p>{ab}<permStart id="2" ed="A"/>{c}<permEnd id="2"/></p>)"
                               R"(<p>{d}<permStart id="2" ed="B"/>{e}</p><p>{f}<permEnd id="2"/>{g}</p>)";
    const struct {
        uint32_t start;
        std::string pasted;
    } cases[] = {{7, R"(<permStart id="0" ed="B"/>{f}<permEnd id="0"/>)"},
                 {5, R"(<permStart id="0" ed="B"/>{e}<permEnd id="0"/>)"}};
    for (const auto& c : cases) {
        Edited doc(source + "<p>{xy}</p>");
        doc.api().pclInsereContenuPlage(*doc.range(c.start, 1), 11);
        EXPECT_EQ(doc.shown(), source + "<p>{x}" + c.pasted + "{y}</p>") << c.start;
    }
}

/// A paragraph inserted from a range of permission that goes on past it keeps the range, with both its ends, from
/// another document or from its own.
TEST(Import, GivesAnInsertedBlockTheEndsOfTheRangesOfPermissionThatItCuts) {
    const std::string source = R"(<p>{ab}<permStart id="2" edGrp="everyone"/>{cd}</p><p>{ef}<permEnd id="2"/>{gh}</p>)";
    const std::string pasted[] = {R"({ab}<permStart id="2" edGrp="everyone"/>{cd}<permEnd id="2"/>)",
                                  R"(<permStart id="2" edGrp="everyone"/>{ef}<permEnd id="2"/>{gh})"};
    const Edited other(source);
    for (int i = 0; i < 2; ++i) {
        Edited doc("<p>{xy}</p>");
        {
            const CVerrouLectureDocument reading(*other);
            doc.api().pclInsereBloc(other.nth<CElementW_p>(i), 1);
        }
        EXPECT_EQ(doc.shown(), "<p>{x}" + pasted[i] + "{y}</p>") << i;
    }
    Edited doc(source);
    doc.api().pclInsereBloc(doc.nth<CElementW_p>(1), 0);
    EXPECT_EQ(doc.shown(), R"(<p><permStart id="0" edGrp="everyone"/>{ef}<permEnd id="0"/>{gh})" + source.substr(3));
}

/// Where two ranges of permission have one id, the start that an inserted block gives the range that it cuts is the one
/// that opens that range, with its editor.
TEST(Import, GivesAnInsertedBlockTheStartOfItsOwnRangeWhereAnotherHasItsId) {
    const std::string source = R"(<p>{ab}<permStart id="2" ed="A"/>{c}<permEnd id="2"/></p>)"
                               R"(<p>{d}<permStart id="2" ed="B"/>{e}</p><p>{f}<permEnd id="2"/>{g}</p>)";
    const Edited other(source);
    Edited doc("<p>{xy}</p>");
    {
        const CVerrouLectureDocument reading(*other);
        doc.api().pclInsereBloc(other.nth<CElementW_p>(2), 1);
    }
    EXPECT_EQ(doc.shown(), R"(<p>{x}<permStart id="2" ed="B"/>{f}<permEnd id="2"/>{g}{y}</p>)");
    Edited same(source + "<p>{xy}</p>");
    same.api().pclInsereBloc(same.nth<CElementW_p>(2), 11);
    EXPECT_EQ(same.shown(), source + R"(<p>{x}<permStart id="0" ed="B"/>{f}<permEnd id="0"/>{g}{y}</p>)");
}

/// A block that holds the end of one range and the start of another of the same id lacks both their other ends: a copy
/// of it, pasted or inserted, gets the start of the one and the end of the other, so that each bounds its own text.
TEST(Import, CompletesTheEndOfOneRangeAndTheStartOfAnotherOfOneId) {
    const std::string source = R"(<p>{ab}<permStart id="2" ed="A"/>{c}</p>)"
                               R"(<p>{d}<permEnd id="2"/>{e}<permStart id="2" ed="B"/>{f}</p>)"
                               R"(<p>{g}<permEnd id="2"/>{h}</p>)";
    const std::string pasted = source + R"(<p>{x}<permStart id="0" ed="A"/>{d}<permEnd id="0"/>{e})"
                                        R"(<permStart id="0" ed="B"/>{f}<permEnd id="0"/>{y}</p>)";
    Edited copied(source + "<p>{xy}</p>");
    copied.api().pclInsereContenuPlage(*copied.range(4, 3), 12);
    EXPECT_EQ(copied.shown(), pasted);
    Edited inserted(source + "<p>{xy}</p>");
    inserted.api().pclInsereBloc(inserted.nth<CElementW_p>(1), 12);
    EXPECT_EQ(inserted.shown(), pasted);
}

/// Where a file gives one id to two ranges that overlap, a block may hold the start of the second and the end of the
/// first alone: a copy of it gets the start of the first and the end of the second, so that each bounds in the copy
/// what it bounds in the story, rather than the two marks that it holds pairing with each other.
TEST(Import, CompletesTwoOverlappingRangesOfOneIdByTheirOwnEnds) {
    const std::string source = R"(<p>{a}<permStart id="2" ed="A"/>{b}</p>)"
                               R"(<p>{c}<permStart id="2" ed="B"/>{d}<permEnd id="2"/>{e}</p>)"
                               R"(<p>{f}<permEnd id="2"/>{g}</p>)";
    const Edited other(source);
    Edited doc("<p>{xy}</p>");
    {
        const CVerrouLectureDocument reading(*other);
        doc.api().pclInsereBloc(other.nth<CElementW_p>(1), 1);
    }
    EXPECT_EQ(doc.shown(), R"(<p>{x}<permStart id="2" ed="A"/>{c}<permStart id="2" ed="B"/>{d}<permEnd id="2"/>{e})"
                           R"(<permEnd id="2"/>{y}</p>)");
    Edited copied(source + "<p>{xy}</p>");
    copied.api().pclInsereContenuPlage(*copied.range(4, 2), 11);
    EXPECT_EQ(copied.shown(), source + R"(<p>{x}<permStart id="0" ed="A"/><permStart id="0" ed="B"/>{d})"
                                       R"(<permEnd id="0"/>{e}<permEnd id="0"/>{y}</p>)");
}

/// A copy of a range that cuts a surrogate pair takes the pair whole, as an edit of that range would.
TEST(Import, CopiesASurrogatePairWhole) {
    const struct {
        uint32_t start, length;
        std::u16string_view pasted;
    } cases[] = {{0, 2, u"a\U0001F600"}, {2, 2, u"\U0001F600b"}, {2, 0, u""}};
    for (const auto& c : cases) {
        Edited doc("<p>{a\U0001F600b}</p>");
        doc.api().pclInsereContenuPlage(*doc.range(c.start, c.length), 4);
        const std::u16string text = u"a\U0001F600b" + std::u16string(c.pasted);
        EXPECT_EQ(doc.api().sGetTexteBrut(0, kLongueurJusquALaFin), text) << c.start;
        CXBuffer bytes;
        CXError error;
        ASSERT_TRUE(doc->bEnregistreTampon(bytes, error));
        EXPECT_EQ(Edited(bytes).api().sGetTexteBrut(0, kLongueurJusquALaFin), text) << c.start;
    }
}

/// A link is not cut: paragraphs pasted inside it go beside it as a text that ends a paragraph there does, before it at
/// its start and after it further in, and so does the break of Enter.
TEST(Import, PastesParagraphsBesideALinkAsATextWithABreakGoes) {
    const std::string body = "<p>{ab}" + link("{cdef}") + "{gh}</p>";
    const struct {
        uint32_t position;
        const char* pasted;  ///< The text of two pasted paragraphs, of a text with a break, and of Enter.
        const char* entered;
    } cases[] = {
        {2, "abX\nYcdef*gh\n", "ab\ncdef*gh\n"},
        {4, "abcdef*X\nYgh\n", "abcdef*\ngh\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Edited pasted(body), typed(body), entered(body);
        const Edited source("<p>{X}</p><p>{Y}</p>");
        ASSERT_TRUE(pasted.api().pclInsereContenu(source->pclGetRacine(), c.position));
        EXPECT_EQ(pasted.text(), c.pasted);
        typed.api().RemplaceTexte(u"X\r\nY", c.position, 0, 0);
        EXPECT_EQ(typed.text(), c.pasted);
        entered.api().InsereParagraphe(c.position);
        EXPECT_EQ(entered.text(), c.entered);
    }
}

TEST(Import, IsRefusedInsideAFieldAndPastTheEnd) {
    Edited doc("<p>" + field("X", "{12}") + "</p>");
    const Edited source("<p>{X}</p>");
    EXPECT_FALSE(doc.api().pclInsereContenu(source->pclGetRacine(), 1));
    EXPECT_FALSE(doc.api().pclInsereContenu(source->pclGetRacine(), 9));
    EXPECT_EQ(doc.api().nGetNbAnnulations(), 0u);
}

/// Another document's body is read under that document's lock: an insertion waits for the edit that holds it, and two
/// documents inserting each other's body at once both go on.
TEST(Import, ReadsAnotherDocumentBetweenItsEdits) {
    Edited doc("<p>{ab}</p>");
    const Edited source("<p>{old}</p>");
    {
        std::latch held(1);
        const std::jthread editor([&] {
            const CVerrouEcritureDocument writing(source.get());
            held.count_down();
            // Long enough for an insertion that does not wait to be over.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            source.api().pclRemplaceTexte(u"new", 0, 3, 0);
        });
        held.wait();
        doc.api().InsereContenu(*source->pclGetPaquet(), 1);
    }
    EXPECT_EQ(doc.text(), "anewb\n");
    EXPECT_EQ(source.text(), "new\n");

    const auto insertsFrom = [](const Edited& target, const Edited& from) {
        return std::jthread([&target, &from] {
            for (int round = 0; round < 6; ++round) target.api().InsereContenu(*from->pclGetPaquet(), 0);
        });
    };
    { const std::jthread one = insertsFrom(doc, source), other = insertsFrom(source, doc); }
    EXPECT_THAT(doc.text(), testing::EndsWith("anewb\n"));
    EXPECT_THAT(source.text(), testing::EndsWith("new\n"));
}

}  // namespace
}  // namespace zo::test