// tests/ooxml/wordml/body_test.cpp: reading, writing and walking the body and its inline content.
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/tree/alternate_content.h"
#include "ooxml/wordml/body/content_control.h"
#include "ooxml/wordml/body/document_part.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/editing/imports.h"
#include "ooxml/wordml/inline/bookmark.h"
#include "ooxml/wordml/inline/field.h"
#include "ooxml/wordml/inline/hyperlink.h"
#include "ooxml/wordml/inline/wrapper.h"
#include "ooxml/wordml/properties/border.h"
#include "ooxml/wordml/properties/run_properties.h"
#include "ooxml/wordml/properties/shading.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/ooxml/support/story_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Without `written`, it comes back as it was read.
struct Rewriting {
    const char* read;
    const char* written = read;
};

TEST(InlineContent, IsWrittenFromItsFields) {
    const Rewriting cases[] = {
        {R"(<p rsidR="1" rsidP="2"><proofErr type="x"/><r rsidR="3"><t>a b</t><ptab/></r></p>)"},
        {R"(<p>{ a}{b }{}</p>)",
         R"(<p><r><t xml:space="preserve"> a</t></r><r><t xml:space="preserve">b </t></r><r><t/></r></p>)"},
        // A paragraph has one set of properties: a second gives the first what it leaves out.
        {R"(<p><pPr><keepNext/></pPr>{é&amp;}<pPr><jc val="center"/></pPr></p>)",
         R"(<p><pPr><keepNext val="1"/><jc val="center"/></pPr>{é&amp;}</p>)"},
        // A division named by a text that is no number is named all the same.
        {R"(<p><pPr><divId val="5a"/></pPr>{x}<pPr><divId val="7"/></pPr></p>)",
         R"(<p><pPr><divId val="5a"/></pPr>{x}</p>)"},
        // A run has one set of properties: a second gives the first what it leaves out, the font of each script, its
        // attributes and its unknown children among it.
        {R"(<p><r><rPr mark="1"><rStyle val="S"/><rFonts ascii="A"/><i/></rPr><t>a</t>)"
         R"(<rPr mark="2" note="3"><rFonts ascii="B" eastAsia="E"/><b/><i val="0"/><other/></rPr></r></p>)",
         R"(<p><r><rPr mark="1" note="3"><rStyle val="S"/><rFonts ascii="A" eastAsia="E"/><b val="1"/><i val="1"/>)"
         R"(<other/></rPr><t>a</t></r></p>)"},
        {R"(<p><r><br type="textWrapping" clear="none"/><br clear="all" type="page" x="1"/></r></p>)",
         R"(<p><r><br/><br type="page" clear="all"/></r></p>)"},
        {R"(<p><r><sym char="f0e0" font="Dings"/><sym char="zz"/></r></p>)",
         R"(<p><r><sym font="Dings" char="F0E0"/><sym font="" char="0000"/></r></p>)"},
        {R"(<p><r><instrText> IF a&lt;b &amp; c</instrText></r></p>)",
         R"(<p><r><instrText xml:space="preserve"> IF a&lt;b &amp; c</instrText></r></p>)"},
        // A tab or a line break at an end is kept for every reader, not only a space.
        {"<p><r><t xml:space='preserve'>&#9;a</t><t xml:space='preserve'>b&#10;</t><t>a&#9;b</t>"
         "<instrText xml:space='preserve'>&#13;PAGE</instrText></r></p>",
         "<p><r><t xml:space=\"preserve\">\ta</t><t xml:space=\"preserve\">b\n</t><t>a\tb</t>"
         "<instrText xml:space=\"preserve\">&#13;PAGE</instrText></r></p>"},
        {R"(<p><r><fldChar/><fldChar x="1" fldLock="true" fldCharType="begin"><a/><ffData><name/></ffData></fldChar></r></p>)",
         R"(<p><r><fldChar/><fldChar fldCharType="begin" fldLock="1"><ffData><name/></ffData></fldChar></r></p>)"},
        {R"(<p><fldSimple instr="RÉF" dirty="0" x="1">{a}<bookmarkEnd id="1"/><other/></fldSimple></p>)"},
        {R"(<p><fldSimple instr="A&#10;B&#9;C&#13;D &lt;&gt;&amp;&quot;">{a}</fldSimple><hyperlink tooltip="x&#10;y&#9;z">{b}</hyperlink></p>)"},
        {R"(<p><hyperlink r:id="i" anchor="a" history="True" tooltip="t" tgtFrame="" x="1">{a}</hyperlink></p>)",
         R"(<p><hyperlink tooltip="t" history="1" anchor="a" r:id="i" x="1">{a}</hyperlink></p>)"},
        // Any other text is off, and is written so.
        {R"(<p><hyperlink history="yes">{a}</hyperlink><fldSimple dirty="x" fldLock="off" instr="PAGE">{1}</fldSimple></p>)",
         R"(<p><hyperlink history="0">{a}</hyperlink><fldSimple instr="PAGE" fldLock="0" dirty="0">{1}</fldSimple></p>)"},
        {R"(<p><bookmarkStart colFirst="0" id="4"/><bookmarkEnd displacedByCustomXml="prev" id="4"/></p>)",
         R"(<p><bookmarkStart id="4" name="" colFirst="0"/><bookmarkEnd id="4" displacedByCustomXml="prev"/></p>)"},
        {R"(<p><sdt><sdtPr><id val="1"/></sdtPr><sdtEndPr/><sdtContent>{a}</sdtContent></sdt></p>)"},
        // Wrappers keep their names, attributes and properties, and hold the paragraph's content.
        {R"(<p><smartTag uri="u" element="e"><smartTagPr><attr name="n" val="v"/></smartTagPr>{a}</smartTag>)"
         R"(<customXml element="c"><customXmlPr/><dir val="rtl"><bdo val="ltr"><hyperlink>{b}</hyperlink></bdo></dir>)"
         R"(</customXml><sdt><sdtContent><smartTag><other/>{c}</smartTag></sdtContent></sdt></p>)"},
        // A content control within a link or a simple field holds its runs.
        {R"(<p><hyperlink><sdt><sdtPr><id val="2"/></sdtPr><sdtContent>{a}</sdtContent></sdt></hyperlink>)"
         R"(<fldSimple instr="PAGE"><sdt><sdtContent>{1}</sdtContent></sdt></fldSimple></p>)"},
    };
    for (const Rewriting& c : cases) EXPECT_EQ(toShort(rewritten<CElementW_p>(fromShort(c.read))), c.written);
}

TEST(InlineContent, AnswersForItsKindAndOnlyTextsBreaksAndTabsTakeEdits) {
    const Story story(
        R"(<p><r><t>ab</t><br type="column" clear="left"/><tab/><sym font="Dings" char="F0E0"/><cr/></r></p>)");
    const struct {
        ETypeSaut type;
        EEffacementSaut clear;
        char16_t symbol;
        std::u16string_view font;
        bool edited;
    } cases[] = {
        {ETypeSaut::Ligne, EEffacementSaut::Aucun, 0, u"", true},
        {ETypeSaut::Colonne, EEffacementSaut::Gauche, 0, u"", true},
        {ETypeSaut::Ligne, EEffacementSaut::Aucun, 0, u"", true},
        {ETypeSaut::Ligne, EEffacementSaut::Aucun, 0xF0E0, u"Dings", false},
        {ETypeSaut::Ligne, EEffacementSaut::Aucun, 0, u"", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        INoeudTexte& node = story.nth<INoeudTexte>(i);
        EXPECT_EQ(node.nGetTypeSaut(), cases[i].type) << i;
        EXPECT_EQ(node.nGetEffacement(), cases[i].clear) << i;
        EXPECT_EQ(node.nGetCaractereSymbole(), cases[i].symbol) << i;
        EXPECT_EQ(node.GetPoliceSymbole().Vue(), cases[i].font) << i;
        EXPECT_EQ(node.pclGetEditionRun(), cases[i].edited ? &node : nullptr) << i;
    }
}

/// Content controls and their content, smart tags, custom XML and marks of direction are wrappers, among blocks, rows,
/// cells and runs; links, simple fields, alternate content and unknown XML are not, nor is unknown XML that bears a
/// wrapper's name.
TEST(Wrappers, AreToldByTheirKind) {
    const Story story(
        R"(<sdt><sdtContent><customXml><p><smartTag>{a}</smartTag><dir><bdo>{b}</bdo></dir><hyperlink>{c}</hyperlink>)"
        R"(<fldSimple instr="PAGE">{1}</fldSimple><sdt><sdtContent>{d}</sdtContent></sdt><mc:AlternateContent>)"
        R"(<mc:Choice Requires="zz"><smartTag>{e}</smartTag></mc:Choice><mc:Fallback><other>{e}</other></mc:Fallback>)"
        R"(</mc:AlternateContent></p></customXml></sdtContent></sdt><tbl><customXml><tr><sdt><sdtContent><tc><p/></tc>)"
        R"(</sdtContent></sdt></tr></customXml></tbl><p/>)");
    std::string wrappers;
    const auto walk = [&](const auto& self, const CElementOOXML& element) -> void {
        if (bEstEnveloppe(element)) wrappers += std::string(element.pszGetNom()) + " ";
        for (const ElementPossede& child : element.Enfants()) self(self, *child);
        if (const auto* alternatives = element.pclEn<CElementMc_AlternateContent>();
            alternatives && alternatives->repli)
            self(self, *alternatives->repli);
    };
    walk(walk, story.body());
    EXPECT_EQ(wrappers, "sdt sdtContent customXml smartTag dir bdo sdt sdtContent customXml sdt sdtContent ");
}

TEST(Walk, SendsEventsInDocumentOrderAndCountsByTheRule) {
    const struct {
        const char* body;
        const char* events;
        uint32_t length;
    } cases[] = {
        {"<p/>", "# ( )", 1},
        {"<p><r><t>ab</t><tab/><delText>cd</delText><br/><sym/><cr/><noBreakHyphen/><softHyphen/></r></p>",
         "# ( ab 17 20cd 1 19 16 2 3 )", 11},
        {"<p><r><dayShort/><yearLong/><footnoteRef/><pgNum/><lastRenderedPageBreak/></r></p>", "# ( 4 9 11 15 18 )", 1},
        {R"(<p><r><fldChar fldCharType="begin"/><instrText>PAGE</instrText><fldChar fldCharType="separate"/></r>{1})"
         R"(<r><fldChar fldCharType="end"/></r></p>)",
         "# ( begin =PAGE separate 1 end )", 3},
        {R"(<bookmarkStart name="n"/><p><hyperlink>{a}<bookmarkEnd/></hyperlink><fldSimple>{b}</fldSimple></p>)",
         "# [n ( <link a ] link> <field b field> )", 5},
        {"<sdt><sdtContent><p>{a}<sdt><sdtContent>{b}</sdtContent></sdt></p></sdtContent></sdt>",
         "# <control ( a <control b control> ) control>", 3},
        // Wrappers send nothing of their own, around runs, blocks, rows or cells.
        {R"(<p><smartTag><smartTagPr/>{a}</smartTag><dir val="rtl">{b}<bdo>{c}</bdo></dir>)"
         R"(<hyperlink><customXml>{d}</customXml></hyperlink><fldSimple><smartTag>{e}</smartTag></fldSimple></p>)",
         "# ( a b c <link d link> <field e field> )", 8},
        {"<customXml><customXmlPr/><p>{a}</p><tbl><customXml><tr><customXml><tc><p>{b}</p></tc></customXml></tr>"
         "</customXml></tbl></customXml><p/>",
         "# ( a ) ( b ) ( )", 5},
    };
    for (const auto& c : cases) {
        const Story story(c.body);
        EXPECT_EQ(eventsOf(story.body()), c.events);
        EXPECT_EQ(story.body().nGetLongueur(), c.length) << c.body;
    }
}

TEST(Walk, EndsASkippedElementButNotAStoppedOne) {
    struct Steering final : IVisiteurDocument {
        EVisite answer;
        int texts = 0, ends = 0;
        EVisite nDebutLien(IHyperlienDocument&) override { return answer; }
        EVisite nTexte(INoeudTexte&) override { return ++texts, EVisite::Continue; }
        EVisite nFinLien(IHyperlienDocument&) override { return ++ends, EVisite::Continue; }
        EVisite nFinParagraphe(IParagrapheDocument&) override { return ++ends, EVisite::Continue; }
    } skipping, stopping;
    skipping.answer = EVisite::Continue;
    stopping.answer = EVisite::Arrete;
    const Story story("<p><hyperlink>{a}</hyperlink>{b}</p>");

    EXPECT_EQ(story.package().nAccepteVisiteurDocument(&skipping), EVisite::Continue);
    EXPECT_EQ(std::pair(skipping.texts, skipping.ends), std::pair(1, 2));
    EXPECT_EQ(story.package().nAccepteVisiteurDocument(&stopping), EVisite::Arrete);
    EXPECT_EQ(std::pair(stopping.texts, stopping.ends), std::pair(0, 0));
}

TEST(Revisions, AreAcceptedAsTheStoryIsRead) {
    const auto marked = [](const std::string& marks, const std::string& content) {
        return "<p><pPr><rPr>" + marks + "</rPr></pPr>" + content + "</p>";
    };
    const std::string centred = R"(<p><pPr><jc val="center"/></pPr>)";
    const std::string deletedAtNoon = R"(<del date="2020-01-01T12:00:00Z"/>)";
    const std::pair<std::string, std::string> cases[] = {
        {"<p><ins>{A}</ins><del>{B}</del>{C}</p>", "( A C )"},
        {"<p><moveFrom>{A}</moveFrom><moveTo>{B}<del>{C}</del><ins>{D}</ins></moveTo></p>", "( B D )"},
        {marked("<del/>", "{a}") + marked("<moveFrom/>", "{b}") + "<bookmarkEnd/><p>{c}</p><p>{d}</p>",
         "( a b ] c ) ( d )"},
        {"<p/>" + marked("<del/>", "{last}"), "( ) ( last )"},
        {marked(deletedAtNoon + R"(<ins date="2020-01-01T12:00:01Z"/>)", "{a}") + "<p/>", "( a ) ( )"},
        {marked(R"(<ins date="2020-01-01T13:00:00+02:00"/>)" + deletedAtNoon, "{a}") + "<p/>", "( a )"},
        {marked(R"(<ins date="soon"/>)" + deletedAtNoon, "{a}") + "<p/>", "( a )"},
        {marked("<ins/><del/>", "{a}") + "<p/>", "( a ) ( )"},
        {"<p><pPr><rPr><del/></rPr><sectPr/></pPr>{a}</p><p/>", "( a ) # ( )"},
        {"<p><hyperlink><ins>{A}</ins><del>{B}</del>{C}</hyperlink></p>", "( <link A C link> )"},
        {R"(<p><fldSimple instr="PAGE"><moveFrom>{1}</moveFrom><moveTo>{2}</moveTo></fldSimple></p>)",
         "( <field 2 field> )"},
        {"<p><sdt><sdtContent><ins>{A}<del>{B}</del></ins>{C}</sdtContent></sdt></p>", "( <control A C control> )"},
        {"<p><smartTag><del>{B}</del><hyperlink><ins>{A}</ins></hyperlink></smartTag></p>", "( <link A link> )"},
        // What an insertion holds is made as its holder would make it: bookmarks, controls, wrappers and links too.
        {R"(<p><ins><bookmarkStart name="n"/>{A}<sdt><sdtContent>{B}<del>{x}</del></sdtContent></sdt>)"
         R"(<smartTag>{C}</smartTag><hyperlink>{D}</hyperlink><fldSimple>{E}</fldSimple></ins>{F}</p>)",
         "( [n A <control B control> C <link D link> <field E field> F )"},
        {"<p><hyperlink><moveTo><sdt><sdtContent>{A}</sdtContent></sdt></moveTo></hyperlink></p>",
         "( <link <control A control> link> )"},
        // A bookmark's ends are no deleted text, even deep inside it.
        {R"(<p><bookmarkStart id="1" name="n"/><del>{A}<bookmarkEnd id="1"/>{B}</del><moveFrom><ins>)"
         R"(<bookmarkStart id="2" name="m"/></ins></moveFrom>{C}<del><del><bookmarkEnd id="2"/></del></del></p>)",
         "( [n ] [m C ] )"},
        {R"(<p><bookmarkStart id="1" name="n"/><del><smartTag>{A}<bookmarkEnd id="1"/></smartTag></del></p>)",
         "( [n ] )"},
        // The ends of a move's ranges go with the move, among blocks as among runs.
        {R"(<moveFromRangeStart id="1" name="m"/><p><moveFromRangeStart id="2"/><moveFrom>{A}</moveFrom>)"
         R"(<moveFromRangeEnd id="2"/>{B}</p><moveFromRangeEnd id="1"/><tbl><tr><tc><moveToRangeStart id="3"/>)"
         R"(<p><smartTag><moveToRangeStart id="4"/><moveTo>{A}</moveTo><moveToRangeEnd id="4"/></smartTag></p>)"
         R"(<moveToRangeEnd id="3"/></tc></tr></tbl><p/>)",
         "( B ) ( A ) ( )"},
        {R"(<tbl><moveFromRangeStart id="1"/><tr><moveFromRangeEnd id="1"/><tc><p>{A}</p></tc><moveToRangeStart id="2"/>)"
         R"(</tr><moveToRangeEnd id="2"/></tbl><p/>)",
         "( A ) ( )"},
        {"<tbl><customXml><tr><trPr><del/></trPr><tc><p>{A}</p></tc></tr></customXml><tr><tc><p>{B}</p></tc></tr>"
         "</tbl><p/>",
         "( B ) ( )"},
        // Nor are they a deleted row's content, even when the table goes with its rows.
        {R"(<p><bookmarkStart id="1" name="n"/>{A}</p><tbl><tr><trPr><del/></trPr><tc><p>{B}<bookmarkEnd id="1"/>)"
         R"(</p></tc></tr><tr><tc><p>{C}</p></tc></tr></tbl><tbl><sdt><sdtContent><tr><trPr><del/></trPr><tc><p>)"
         R"(<hyperlink><bookmarkStart id="2" name="m"/>{x}</hyperlink></p></tc></tr></sdtContent></sdt></tbl>)"
         R"(<p>{D}<bookmarkEnd id="2"/></p>)",
         "( [n A ) ] ( C ) [m ( D ] )"},
    };
    for (const auto& [body, events] : cases) {
        const Story story(body);
        EXPECT_EQ(eventsOf(story.body()), "# " + events) << body;
        EXPECT_THAT(story.shown(), Not(testing::ContainsRegex("<(ins|del|move)"))) << body;
    }
    EXPECT_EQ(Story(marked("<del/>", "{a}") + centred + "{b}</p>").shown(), centred + "{a}{b}</p>");
    EXPECT_EQ(Story("<p><sdt><sdtContent><ins>{A}<del>{B}</del></ins>{C}</sdtContent></sdt></p>").shown(),
              "<p><sdt><sdtContent>{A}{C}</sdtContent></sdt></p>");
    EXPECT_EQ(Story("<p><smartTag><del>{B}</del><hyperlink><ins>{A}</ins></hyperlink></smartTag></p>").shown(),
              "<p><smartTag><hyperlink>{A}</hyperlink></smartTag></p>");
}

TEST(Revisions, KeepTheMarksOfRangesThatDeletedContentHolds) {
    const struct {
        const char* kind;
        const char* read;
        const char* shown;
    } cases[] = {
        {"a comment's range, and its reference with the properties of its run",
         R"(<p><commentRangeStart id="0"/>{A}<del>{B}<commentRangeEnd id="0"/><r><rPr><rStyle val="c"/></rPr>)"
         R"(<delText>x</delText><commentReference id="0"/></r></del></p>)",
         R"(<p><commentRangeStart id="0"/>{A}<commentRangeEnd id="0"/><r><rPr><rStyle val="c"/></rPr>)"
         R"(<commentReference id="0"/></r></p>)"},
        {"a comment's start in moved text",
         R"(<p><moveFrom><commentRangeStart id="1"/>{A}</moveFrom>{B}<commentRangeEnd id="1"/></p>)",
         R"(<p><commentRangeStart id="1"/>{B}<commentRangeEnd id="1"/></p>)"},
        {"a permission", R"(<p><permStart id="1"/>{A}<del><permEnd id="1"/>{B}</del></p>)",
         R"(<p><permStart id="1"/>{A}<permEnd id="1"/></p>)"},
        {"a proofing error", R"(<p><proofErr type="spellStart"/><del>{x}<proofErr type="spellEnd"/></del></p>)",
         R"(<p><proofErr type="spellStart"/><proofErr type="spellEnd"/></p>)"},
        {"marks deep in a deleted control and wrapper",
         R"(<p><bookmarkStart id="1" name="n"/><del><sdt><sdtContent>{x}<bookmarkEnd id="1"/></sdtContent></sdt>)"
         R"(<smartTag><commentRangeEnd id="2"/></smartTag></del></p>)",
         R"(<p><bookmarkStart id="1" name="n"/><bookmarkEnd id="1"/><commentRangeEnd id="2"/></p>)"},
        // No run can stand among blocks, rows or cells: a comment's reference there goes with the deleted text.
        {"a deletion among the blocks of a control, kept as unknown XML",
         R"(<sdt><sdtContent><del><commentRangeEnd id="1"/><bookmarkEnd id="2"/><r><rPr><b/></rPr><t>x</t>)"
         R"(<commentReference id="1"/></r></del><p/></sdtContent></sdt>)",
         R"(<sdt><sdtContent><commentRangeEnd id="1"/><bookmarkEnd id="2"/><p/></sdtContent></sdt>)"},
        {"a deletion among blocks, in a control in a wrapper",
         R"(<customXml><sdt><sdtContent><del><r><commentReference id="1"/></r><permEnd id="3"/></del><p/>)"
         R"(</sdtContent></sdt></customXml>)",
         R"(<customXml><sdt><sdtContent><permEnd id="3"/><p/></sdtContent></sdt></customXml>)"},
        {"a deletion among the rows of a table, in a control",
         R"(<tbl><sdt><sdtContent><del><r><commentReference id="1"/></r><commentRangeEnd id="1"/></del><tr><tc><p/>)"
         R"(</tc></tr></sdtContent></sdt></tbl><p/>)",
         R"(<tbl><tblPr/><tblGrid/><sdt><sdtContent><commentRangeEnd id="1"/><tr><tc><p/></tc></tr></sdtContent></sdt></tbl>)"
         R"(<p/>)"},
        // So it goes among the blocks of the body or of a cell, the rows of a table and the cells of a row.
        {"a deletion among the body's blocks",
         R"(<del><commentRangeEnd id="1"/><r><t>x</t><commentReference id="1"/></r></del><p/>)",
         R"(<commentRangeEnd id="1"/><p/>)"},
        {"a move away among the body's blocks", R"(<moveFrom><bookmarkEnd id="2"/>{x}</moveFrom><p/>)",
         R"(<bookmarkEnd id="2"/><p/>)"},
        {"a deletion among the rows of a table",
         R"(<tbl><del><bookmarkEnd id="2"/>{x}</del><tr><tc><p/></tc></tr></tbl><p/>)",
         R"(<tbl><tblPr/><tblGrid/><bookmarkEnd id="2"/><tr><tc><p/></tc></tr></tbl><p/>)"},
        {"a deletion among the cells of a row",
         R"(<tbl><tr><del>{x}<bookmarkEnd id="2"/></del><tc><p/></tc></tr></tbl><p/>)",
         R"(<tbl><tblPr/><tblGrid/><tr><bookmarkEnd id="2"/><tc><p/></tc></tr></tbl><p/>)"},
        {"a deletion among the blocks of a cell",
         R"(<tbl><tr><tc><del>{x}<bookmarkEnd id="2"/></del><p/></tc></tr></tbl><p/>)",
         R"(<tbl><tblPr/><tblGrid/><tr><tc><bookmarkEnd id="2"/><p/></tc></tr></tbl><p/>)"},
        {"a deletion among the runs of a control",
         R"(<p><sdt><sdtContent><del><r><commentReference id="1"/></r></del>{A}</sdtContent></sdt></p>)",
         R"(<p><sdt><sdtContent><r><commentReference id="1"/></r>{A}</sdtContent></sdt></p>)"},
        // Once the move is accepted, there is no move left for them to mark.
        {"the ends of a move's range",
         R"(<p><moveFromRangeStart id="1"/><del><moveFromRangeEnd id="1"/>{A}</del>{B}</p>)", "<p>{B}</p>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Story(c.read).shown(), c.shown) << c.kind;

    // A control in a branch of an alternate content stands where the alternate content does, here among runs.
    const std::string reference = R"(<w:r><w:commentReference w:id="1"/></w:r>)";
    const auto package = Docx(R"(<w:p><mc:AlternateContent><mc:Choice Requires="wps"><w:sdt><w:sdtContent><w:del>)" +
                              reference + "</w:del></w:sdtContent></w:sdt></mc:Choice></mc:AlternateContent></w:p>")
                             .open();
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr("<w:sdtContent>" + reference + "</w:sdtContent>"));

    // So it goes among the blocks of a header and of a text box.
    const std::string deleted = fromShort(R"(<del>{x}<bookmarkEnd id="2"/></del><p>{A}</p>)");
    const std::string accepted = fromShort(R"(<bookmarkEnd id="2"/><p>{A}</p>)");
    const auto withBox = Docx("<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + deleted +
                              "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>")
                             .with(ETypeElement::PartieHeader, deleted, "h")
                             .open();
    const Saved saved(*withBox);
    EXPECT_THAT(saved["word/document.xml"], HasSubstr("<w:txbxContent>" + accepted + "</w:txbxContent>"));
    EXPECT_THAT(saved["word/header1.xml"], HasSubstr(accepted));
    EXPECT_THAT(saved["word/header1.xml"], Not(HasSubstr("w:del")));
}

/// The body that a story shows, and that it shows again once saved and read back.
void expectShownAndSaved(const Story& story, const std::string& shown, const std::string& kind) {
    EXPECT_EQ(story.shown(), shown) << kind;
    EXPECT_EQ(Story(Saved(story.package()).reopen()).shown(), shown) << kind << ", saved";
}

/// A word processor writes the marks of a moved text twice: where the text was, and in the copy where it went. Once
/// the move is accepted, each stands once, in that copy; one that the moved-from text alone held stays where it was.
TEST(Revisions, KeepOnceTheMarksThatAMoveWritesTwice) {
    const std::string moved = R"(<commentRangeStart id="1"/><bookmarkStart id="2" name="n"/><permStart id="3"/>{A})"
                              R"(<permEnd id="3"/><bookmarkEnd id="2"/><commentRangeEnd id="1"/>)"
                              R"(<r><rPr><rStyle val="c"/></rPr><commentReference id="1"/></r>)";
    const struct {
        const char* kind;
        std::string read;
        std::string shown;
    } cases[] = {
        {"moved ahead", "<p><moveFrom>" + moved + "</moveFrom>{B}<moveTo>" + moved + "</moveTo></p>",
         "<p>{B}" + moved + "</p>"},
        {"moved back", "<p><moveTo>" + moved + "</moveTo>{B}<moveFrom>" + moved + "</moveFrom></p>",
         "<p>" + moved + "{B}</p>"},
        {"moved into a cell, from a deletion in a wrapper",
         "<p><smartTag><moveFrom><del>" + moved + "</del></moveFrom></smartTag>{B}</p><tbl><tr><tc><p><moveTo>" +
             moved + "</moveTo></p></tc></tr></tbl><p/>",
         "<p><smartTag/>{B}</p><tbl><tblPr/><tblGrid/><tr><tc><p>" + moved + "</p></tc></tr></tbl><p/>"},
        {"moved from among the blocks of a control, kept as unknown XML",
         "<sdt><sdtContent><moveFrom>" + moved + "</moveFrom><p/></sdtContent></sdt><p><moveTo>" + moved +
             "</moveTo></p>",
         "<sdt><sdtContent><p/></sdtContent></sdt><p>" + moved + "</p>"},
        {"marks that only the moved-from text holds",
         R"(<p><moveFrom><commentRangeStart id="4"/>)" + moved +
             R"(<r><commentReference id="5"/><commentReference id="1"/></r></moveFrom>{B}<moveTo>)" + moved +
             R"(</moveTo><commentRangeEnd id="4"/></p>)",
         R"(<p><commentRangeStart id="4"/><r><commentReference id="5"/></r>{B})" + moved +
             R"(<commentRangeEnd id="4"/></p>)"},
        {"twins whose ids are written as the same number in two ways",
         R"(<p><moveFrom><commentRangeStart id="01"/>{A}<r><commentReference id="+1"/></r></moveFrom>{B})"
         R"(<moveTo><commentRangeStart id="1"/>{A}<r><commentReference id="1"/></r></moveTo><commentRangeEnd id="1"/></p>)",
         R"(<p>{B}<commentRangeStart id="1"/>{A}<r><commentReference id="1"/></r><commentRangeEnd id="1"/></p>)"},
    };
    for (const auto& c : cases) expectShownAndSaved(Story(c.read), c.shown, c.kind);

    // So in a header, and in both branches of a text box, each of which holds its copy of the text.
    const std::string paragraph = fromShort("<p><moveFrom>" + moved + "</moveFrom><moveTo>" + moved + "</moveTo></p>");
    const std::string box = "<w:txbxContent>" + paragraph + "</w:txbxContent>";
    const auto package =
        Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline>)"
             R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
             box + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></mc:Choice>" +
             "<mc:Fallback><w:pict><v:shape><v:textbox>" + box +
             "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>")
            .with(ETypeElement::PartieHeader, paragraph, "h")
            .open();
    const Saved saved(*package);
    const std::string kept = "<w:p>" + fromShort(moved) + "</w:p>";
    EXPECT_THAT(saved["word/header1.xml"], HasSubstr(kept));
    const std::string& document = saved["word/document.xml"];
    const size_t first = document.find(kept);
    EXPECT_NE(first, std::string::npos) << document;
    EXPECT_NE(document.find(kept, first + 1), std::string::npos) << document;

    // A branch that is not understood keeps its moved-from text as it was read: that is no copy where the text went.
    const std::string onlyMovedFrom = fromShort(R"(<p><moveFrom><commentRangeStart id="1"/>{A}</moveFrom>)"
                                                R"(<commentRangeEnd id="1"/></p>)");
    const std::string branches = "<mc:AlternateContent><mc:Choice Requires=\"w14\">" + onlyMovedFrom +
                                 "</mc:Choice><mc:Fallback>" + onlyMovedFrom + "</mc:Fallback></mc:AlternateContent>";
    EXPECT_THAT(Saved(*Docx(branches + "<w:p/>").open())["word/document.xml"],
                HasSubstr(fromShort(R"(<mc:Fallback><p><commentRangeStart id="1"/><commentRangeEnd id="1"/></p>)")));
}

/// The twin of a mark that a move kept is sought where the move could have written it: in the same story, and in the
/// same branch of an alternate content, each of which holds its own copy of the text.
TEST(Revisions, SeekTheTwinsOfKeptMarksInTheirOwnStoryAndBranch) {
    const auto box = [](const std::string& paragraph) {
        return "<w:txbxContent>" + fromShort(paragraph) + "</w:txbxContent>";
    };
    const std::string twice = R"(<p><moveFrom><commentRangeStart id="1"/>{A}</moveFrom>{B}<moveTo>)"
                              R"(<commentRangeStart id="1"/>{A}</moveTo><commentRangeEnd id="1"/></p>)";
    const std::string once = R"(<p><moveFrom><commentRangeStart id="1"/>{A}</moveFrom>{B}<moveTo>{A}</moveTo>)"
                             R"(<commentRangeEnd id="1"/></p>)";
    const std::string keptOnce = fromShort(R"(<p><commentRangeStart id="1"/>{B}{A}<commentRangeEnd id="1"/></p>)");
    const std::string keptTwin = fromShort(R"(<p>{B}<commentRangeStart id="1"/>{A}<commentRangeEnd id="1"/></p>)");
    // The fallback branch's copy of the moved text does not hold the mark: its own mark stays where the text was.
    const std::string branches = Saved(
        *Docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline>)"
              R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
              box(twice) + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing></mc:Choice>" +
              "<mc:Fallback><w:pict><v:shape><v:textbox>" + box(once) +
              "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>")
             .open())["word/document.xml"];
    EXPECT_THAT(branches, HasSubstr(keptTwin));
    EXPECT_THAT(branches, HasSubstr(keptOnce));
    // A text box is a story of its own: the body's mark has no twin there.
    const std::string stories = Saved(*Docx(fromShort(once) + R"(<w:p><w:r><w:pict><v:shape><v:textbox>)" + box(twice) +
                                            "</v:textbox></v:shape></w:pict></w:r></w:p>")
                                           .open())["word/document.xml"];
    EXPECT_THAT(stories, HasSubstr(keptOnce));
    EXPECT_THAT(stories, HasSubstr(keptTwin));
    // So it goes in the branches of an alternate content among a paragraph's runs, which no text box holds.
    const auto runs = [](const std::string& paragraph) { return paragraph.substr(3, paragraph.size() - 7); };
    expectShownAndSaved(
        Story(R"(<p><mc:AlternateContent><mc:Choice Requires="wps">)" + runs(twice) + "</mc:Choice><mc:Fallback>" +
              runs(once) + "</mc:Fallback></mc:AlternateContent></p>"),
        R"(<p><mc:AlternateContent><mc:Choice Requires="wps">{B}<commentRangeStart id="1"/>{A}<commentRangeEnd id="1"/>)"
        R"(</mc:Choice><mc:Fallback><commentRangeStart id="1"/>{B}{A}<commentRangeEnd id="1"/></mc:Fallback>)"
        "</mc:AlternateContent></p>",
        "branches among runs");
    // A mark of another kind that shares the id is no twin either.
    expectShownAndSaved(
        Story(R"(<p><moveFrom><bookmarkStart id="1" name="n"/>{A}</moveFrom>{B}<moveTo>)"
              R"(<commentRangeStart id="1"/>{A}</moveTo><bookmarkEnd id="1"/><commentRangeEnd id="1"/></p>)"),
        R"(<p><bookmarkStart id="1" name="n"/>{B}<commentRangeStart id="1"/>{A}<bookmarkEnd id="1"/>)"
        R"(<commentRangeEnd id="1"/></p>)",
        "another kind");
    // An id pairs as the number that it is, as a reader takes it: "07" and "7" name one range.
    expectShownAndSaved(Story(R"(<p><moveFrom><commentRangeStart id="07"/>{A}</moveFrom>{B}<moveTo>)"
                              R"(<commentRangeStart id="7"/>{A}</moveTo><commentRangeEnd id="7"/></p>)"),
                        R"(<p>{B}<commentRangeStart id="7"/>{A}<commentRangeEnd id="7"/></p>)", "an id with a zero");
}

/// A proofing error wholly within removed text goes with it; one whose other end stands outside stays, so that end is
/// not left alone. Spelling and grammar errors pair apart.
TEST(Revisions, DropTheProofingErrorsOfRemovedTextUnlessAnEndStaysOutside) {
    const char* const cases[][2] = {
        {R"(<p><del><proofErr type="spellStart"/>{A}<proofErr type="spellEnd"/></del>{B}</p>)", "<p>{B}</p>"},
        {R"(<p><proofErr type="spellStart"/>{A}<del>{X}<proofErr type="spellEnd"/></del>{B}</p>)",
         R"(<p><proofErr type="spellStart"/>{A}<proofErr type="spellEnd"/>{B}</p>)"},
        {R"(<p><proofErr type="spellStart"/>{X}<del><proofErr type="gramStart"/>{A}<proofErr type="spellEnd"/></del>)"
         R"({B}<proofErr type="gramEnd"/></p>)",
         R"(<p><proofErr type="spellStart"/>{X}<proofErr type="gramStart"/><proofErr type="spellEnd"/>{B})"
         R"(<proofErr type="gramEnd"/></p>)"},
        {R"(<p><moveFrom><proofErr type="spellStart"/>{A}<proofErr type="spellEnd"/></moveFrom>{B}<moveTo>)"
         R"(<proofErr type="spellStart"/>{A}<proofErr type="spellEnd"/></moveTo></p>)",
         R"(<p>{B}<proofErr type="spellStart"/>{A}<proofErr type="spellEnd"/></p>)"},
        {R"(<tbl><tr><trPr><del/></trPr><tc><p><proofErr type="gramStart"/>{A}</p><p>{C}<proofErr type="gramEnd"/>)"
         R"(</p></tc></tr><tr><tc><p>{B}</p></tc></tr></tbl><p/>)",
         "<tbl><tblPr/><tblGrid/><tr><tc><p>{B}</p></tc></tr></tbl><p/>"},
    };
    for (const auto& [read, shown] : cases) expectShownAndSaved(Story(read), shown, read);
}

// A new content control has properties still to be given and one empty paragraph to type in.
TEST(ContentControl, IsMadeWithEmptyPropertiesAndOneEmptyParagraph) {
    CElementW_sdt control;
    control.vCreeContenuParDefaut();
    EXPECT_EQ(xmlOf(control), "<w:sdt><w:sdtPr/><w:sdtContent><w:p/></w:sdtContent></w:sdt>");
}

/// Inserted or moved-to runs among the blocks of a content control stay in their change, as they do among the blocks of
/// the body: accepted, they would stand where no run can. Among a paragraph's runs, the control's change is accepted.
TEST(Revisions, KeepTheInsertedRunsThatAControlHoldsAmongBlocksInTheirChange) {
    const char* const cases[][2] = {
        {"<sdt><sdtContent><ins>{A}</ins><p>{B}</p></sdtContent></sdt><p/>"},
        {"<sdt><sdtContent><customXml><moveTo>{A}</moveTo></customXml><p>{B}</p></sdtContent></sdt><p/>"},
        {"<tbl><tr><tc><sdt><sdtContent><p>{B}</p><ins>{A}</ins></sdtContent></sdt></tc></tr></tbl><p/>",
         "<tbl><tblPr/><tblGrid/><tr><tc><sdt><sdtContent><p>{B}</p><ins>{A}</ins></sdtContent></sdt></tc></tr></"
         "tbl><p/>"},
        {"<p><sdt><sdtContent><ins>{A}</ins><moveTo>{B}</moveTo></sdtContent></sdt></p>",
         "<p><sdt><sdtContent>{A}{B}</sdtContent></sdt></p>"},
    };
    for (const auto& [read, shown] : cases) expectShownAndSaved(Story(read), shown ? shown : read, read);
}

/// The branches of an alternate content among a paragraph's runs hold what the paragraph would: their changes are
/// accepted as the paragraph's are, in each branch that is understood. One that is not keeps them as read.
TEST(Revisions, AcceptTheChangesInTheBranchesOfAnAlternateContentInAParagraph) {
    const char* const cases[][2] = {
        {R"(<p><mc:AlternateContent><mc:Choice Requires="w14"><ins>{A}</ins></mc:Choice><mc:Fallback>)"
         R"(<ins>{A}</ins><del>{C}</del><moveFrom>{D}</moveFrom>{B}<moveTo>{E}</moveTo></mc:Fallback>)"
         R"(</mc:AlternateContent></p>)",
         R"(<p><mc:AlternateContent><mc:Choice Requires="w14"><ins>{A}</ins></mc:Choice><mc:Fallback>)"
         R"({A}{B}{E}</mc:Fallback></mc:AlternateContent></p>)"},
        {R"(<p><hyperlink><mc:AlternateContent><mc:Choice Requires="wps"><del>{C}</del>{A}</mc:Choice>)"
         R"(<mc:Fallback><ins><bookmarkStart id="1" name="n"/>{A}</ins></mc:Fallback></mc:AlternateContent>)"
         R"(</hyperlink><bookmarkEnd id="1"/></p>)",
         R"(<p><hyperlink><mc:AlternateContent><mc:Choice Requires="wps">{A}</mc:Choice><mc:Fallback>)"
         R"(<bookmarkStart id="1" name="n"/>{A}</mc:Fallback></mc:AlternateContent></hyperlink><bookmarkEnd id="1"/></p>)"},
    };
    for (const auto& [read, shown] : cases) expectShownAndSaved(Story(read), shown, read);
}

/// A paragraph whose mark was deleted is joined to the next one among the blocks that a content control, a wrapper, a
/// branch of an alternate content or a text box holds, as among those of the body. The last of a text box's blocks
/// keeps its own mark, cleared, as the last of the body's does; the last of a wrapper's or a branch's keeps a deleted
/// or moved-away mark as it was read, and what follows the wrapper is not joined to it.
TEST(Revisions, AcceptTheParagraphMarksOfTheBlocksThatWrappersAndTextBoxesHold) {
    const std::string deleted =
        R"(<p><pPr><rPr><del/></rPr></pPr>{A}</p><p>{B}</p><p><pPr><rPr><ins/></rPr></pPr>{C}</p>)";
    const std::string joined = "<p>{A}{B}</p><p><pPr><rPr/></pPr>{C}</p>";
    const std::string last = R"(<p><pPr><rPr><del id="1" author="a"/></rPr></pPr>{D}</p>)";
    const std::string lastMoved = R"(<p><pPr><rPr><moveFrom id="2" author="a"/></rPr></pPr>{D}</p>)";
    const std::string cases[][2] = {
        {"<sdt><sdtContent>" + deleted + "</sdtContent></sdt><p/>",
         "<sdt><sdtContent>" + joined + "</sdtContent></sdt><p/>"},
        {"<sdt><sdtContent>" + deleted + last + "</sdtContent></sdt><p>{E}</p>",
         "<sdt><sdtContent>" + joined + last + "</sdtContent></sdt><p>{E}</p>"},
        {"<tbl><tr><tc><customXml>" + deleted + last + "</customXml><p>{E}</p></tc></tr></tbl><p/>",
         "<tbl><tblPr/><tblGrid/><tr><tc><customXml>" + joined + last + "</customXml><p>{E}</p></tc></tr></tbl><p/>"},
        // What precedes that last paragraph is joined to it all the same.
        {"<customXml>" + last + lastMoved + "</customXml><p>{E}</p>",
         R"(<customXml><p><pPr><rPr><moveFrom id="2" author="a"/></rPr></pPr>{D}{D}</p></customXml><p>{E}</p>)"},
        {R"(<mc:AlternateContent><mc:Choice Requires="wps">)" + deleted + last + "</mc:Choice><mc:Fallback>" + deleted +
             lastMoved + "</mc:Fallback></mc:AlternateContent><p>{E}</p>",
         R"(<mc:AlternateContent><mc:Choice Requires="wps">)" + joined + last + "</mc:Choice><mc:Fallback>" + joined +
             lastMoved + "</mc:Fallback></mc:AlternateContent><p>{E}</p>"},
        // Tables and content controls are passed over: what follows them is the next paragraph.
        {R"(<p><pPr><rPr><del/></rPr></pPr>{A}</p><tbl><tr><tc><p/></tc></tr></tbl><sdt><sdtContent><p>{C}</p>)"
         "</sdtContent></sdt><p>{B}</p>",
         "<tbl><tblPr/><tblGrid/><tr><tc><p/></tc></tr></tbl><sdt><sdtContent><p>{C}</p></sdtContent></sdt><p>{A}{B}</"
         "p>"},
        // The marks of ranges that stand among the blocks on the way go along, in their order, and others stay.
        {R"(<p><pPr><rPr><del/></rPr></pPr><bookmarkStart id="1" name="n"/>{A}</p><bookmarkEnd id="1"/>)"
         R"(<commentRangeStart id="2"/><tbl><tr><tc><p/></tc></tr></tbl><permStart id="3"/><p>{B}</p>)",
         R"(<tbl><tblPr/><tblGrid/><tr><tc><p/></tc></tr></tbl><p><bookmarkStart id="1" name="n"/>{A}<bookmarkEnd id="1"/>)"
         R"(<commentRangeStart id="2"/><permStart id="3"/>{B}</p>)"},
        {R"(<p><pPr><rPr><del/></rPr></pPr></p><bookmarkEnd id="1"/><p>{B}</p><bookmarkStart id="2" name="n"/><p/>)",
         R"(<p><bookmarkEnd id="1"/>{B}</p><bookmarkStart id="2" name="n"/><p/>)"},
        // Unknown XML that would hold runs keeps its blocks as read, but not the ends of moves' ranges among them.
        {R"(<hyperlink><moveFromRangeStart id="1"/>)" + last + R"(<moveFromRangeEnd id="1"/></hyperlink><p/>)",
         "<hyperlink>" + last + "</hyperlink><p/>"},
    };
    for (const auto& [read, shown] : cases) expectShownAndSaved(Story(read), shown, read);

    const auto package = Docx(R"(<w:p><w:r><w:pict><v:shape><v:textbox><w:txbxContent>)" + fromShort(deleted + last) +
                              "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>")
                             .open();
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr("<w:txbxContent>" + fromShort(joined + "<p><pPr><rPr/></pPr>{D}</p>") + "</w:txbxContent>"));

    // So are those of a header and a footer.
    const auto parts = Docx("<w:p/>")
                           .with(ETypeElement::PartieHeader, fromShort(deleted + last), "h")
                           .with(ETypeElement::PartieFooter, fromShort(deleted + last), "f")
                           .open();
    const Saved saved(*parts);
    for (const char* name : {"word/header1.xml", "word/footer1.xml"})
        EXPECT_THAT(saved[name], HasSubstr(fromShort(joined + "<p><pPr><rPr/></pPr>{D}</p>") + "</w:")) << name;
}

/// A deleted row goes with its cells, but the marks of ranges in it stay among the rows, and among the blocks when the
/// table goes, so that no range loses an end. A comment's reference goes with the row: no run can stand there.
TEST(Revisions, KeepTheMarksOfRangesThatDeletedRowsHold) {
    const char* const deleted = "<tr><trPr><del/></trPr><tc>";
    const struct {
        const char* kind;
        std::string read;
        std::string shown;
    } cases[] = {
        {"a row",
         std::string("<tbl>") + deleted + R"(<p><commentRangeStart id="1"/>{A}<permStart id="2"/></p></tc></tr>)" +
             R"(<tr><tc><p>{B}<permEnd id="2"/><commentRangeEnd id="1"/><r><commentReference id="1"/></r></p></tc>)" +
             "</tr></tbl><p/>",
         R"(<tbl><tblPr/><tblGrid/><commentRangeStart id="1"/><permStart id="2"/><tr><tc><p>{B}<permEnd id="2"/>)"
         R"(<commentRangeEnd id="1"/><r><commentReference id="1"/></r></p></tc></tr></tbl><p/>)"},
        {"a table whose rows all go, in a content control",
         std::string(R"(<p><commentRangeStart id="1"/>{A}</p><sdt><sdtContent><tbl>)") + deleted +
             R"(<p><hyperlink>{B}<commentRangeEnd id="1"/></hyperlink><r><commentReference id="1"/></r></p>)" +
             R"(<tbl>)" + deleted + R"(<p><permStart id="3"/><proofErr type="spellStart"/></p></tc></tr></tbl>)" +
             R"(<p/></tc></tr></tbl></sdtContent></sdt><p>{C}<permEnd id="3"/></p>)",
         R"(<p><commentRangeStart id="1"/>{A}</p><sdt><sdtContent><commentRangeEnd id="1"/><permStart id="3"/>)"
         R"(<proofErr type="spellStart"/></sdtContent></sdt><p>{C}<permEnd id="3"/></p>)"},
    };
    for (const auto& c : cases) expectShownAndSaved(Story(c.read), c.shown, c.kind);
}

TEST(Paragraph, KnowsItsNeighbourAndWhetherItOnlyEndsASection) {
    const Story story(
        "<p><pPr><sectPr/></pPr><r><lastRenderedPageBreak/></r></p><bookmarkEnd/>"
        "<p><pPr><sectPr/></pPr><bookmarkEnd/></p><tbl><tr><tc><p/></tc></tr></tbl><p/>"
        "<p><pPr><sectPr/></pPr><r><lastRenderedPageBreak/><t>x</t></r></p>");
    auto& first = story.nth<CElementW_p>(0);
    auto& second = story.nth<CElementW_p>(1);

    EXPECT_EQ(first.pclGetParagrapheSuivant(), &second);
    EXPECT_EQ(second.pclGetParagrapheSuivant(), nullptr);
    EXPECT_TRUE(first.bFinDeSectionSeule());
    EXPECT_FALSE(second.bFinDeSectionSeule());
    EXPECT_FALSE(story.nth<CElementW_p>(3).bFinDeSectionSeule());
    EXPECT_FALSE(story.nth<CElementW_p>(4).bFinDeSectionSeule());

    // A content control that holds paragraphs is not passed over: the next paragraph would not follow this one.
    const Story controlled("<p/><sdt><sdtContent><p/></sdtContent></sdt><p/>");
    EXPECT_EQ(controlled.nth<CElementW_p>(0).pclGetParagrapheSuivant(), nullptr);
    // Nor is a table, even one whose rows have all gone.
    const Story emptyTable("<p/><tbl><tblPr/></tbl><p/>");
    EXPECT_EQ(emptyTable.nth<CElementW_p>(0).pclGetParagrapheSuivant(), nullptr);
}

TEST(Hyperlink, ChangesSidesAndUndoesWithItsRelationship) {
    const Story story(R"(<p><hyperlink anchor="mailto:a@b.c">{a}</hyperlink></p>)");
    auto& link = story.nth<CElementW_hyperlink>();
    const std::string before = story.shown();
    EXPECT_FALSE(link.pclRendInterne());
    EXPECT_FALSE(link.pclSetCible(u""));

    const auto external = link.pclRendExterne();
    EXPECT_FALSE(link.bAAncre());
    EXPECT_EQ(link.GetCible(), u"mailto:a@b.c");
    EXPECT_THAT(Saved(story.package())["word/_rels/document.xml.rels"], HasSubstr("mailto:a@b.c"));

    const auto internal = link.pclRendInterne();
    EXPECT_EQ(story.shown(), before);
    internal->Restaure();
    EXPECT_EQ(link.GetCible(), u"mailto:a@b.c");

    const std::string id = link.idRelation;
    external->Restaure();
    EXPECT_EQ(story.shown(), before);
    EXPECT_EQ(story.package().pclGetPartieDocument()->pclChercheRelationParId(id), nullptr);
}

// The id of a link is known by its local name, whatever its prefix, and is written back in the relationships'
// namespace; one that names no relationship is given to no new one, such as the settings that an open adds.
TEST(Hyperlink, FindsItsAddressByAnIdWithAnyPrefix) {
    for (const std::string id : {R"(r:id="l")", R"(id="l")", R"(w:id="l")"}) {
        const Story story(Docx("<w:p><w:hyperlink " + id + "><w:r><w:t>a</w:t></w:r></w:hyperlink></w:p>")
                              .relate("word/document.xml", "hyperlink", "https://a.example/", "l", true)
                              .open());
        EXPECT_EQ(story.nth<CElementW_hyperlink>().GetCible(), u"https://a.example/") << id;
        EXPECT_THAT(Saved(story.package())["word/document.xml"], HasSubstr(R"(<w:hyperlink r:id="l">)")) << id;
    }
    const Ref<CPaquetDocx> package =
        Docx(R"(<w:p><w:hyperlink id="rId1"><w:r><w:t>a</w:t></w:r></w:hyperlink></w:p>)").open();
    EXPECT_EQ(package->pclGetPartieDocument()->pclChercheRelationParId("rId1"), nullptr);
}

TEST(DocumentPart, StartsWithOneParagraphAndPutsItsBackgroundFirst) {
    const Ref<CPaquetDocx> package = newPackage();
    EXPECT_EQ(eventsOf(package->piGetConteneurHistoire()->Blocs()), "# ( )");
    EXPECT_EQ(package->nGetCouleurFond(), STCouleurOOXML::kAutomatique);

    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(sFormate(R"(<w:document xmlns:w="%s" xmlns:r="%s"><w:body><w:p/><w:sectPr>)",
                                   sUriEspaceNoms(EEspaceNoms::W), sUriEspaceNoms(EEspaceNoms::R))));

    package->SetCouleurFond(0x332211);
    const Saved saved(*package);
    EXPECT_THAT(saved["word/document.xml"], HasSubstr(R"(<w:background w:color="112233"/><w:body><w:p/><w:sectPr>)"));
    EXPECT_EQ(saved.reopen()->nGetCouleurFond(), 0x332211u);
}

// A file that gives either twice, which a valid one never does, is told by the last of each.
TEST(DocumentPart, TakesTheLastBodyAndTheLastBackground) {
    const auto package = Docx("<w:p><w:r><w:t>last</w:t></w:r></w:p>",
                              R"(<w:background w:color="FF0000"/><w:background w:color="00FF00"/>)"
                              "<w:body><w:p><w:r><w:t>first</w:t></w:r></w:p></w:body>")
                             .open();
    EXPECT_EQ(package->nGetCouleurFond(), 0x00FF00u);
    EXPECT_EQ(eventsOf(package->piGetConteneurHistoire()->Blocs()), "# ( last )");
}

TEST(DocumentPart, KeepsTheBackgroundsShapesBeforeItsDrawing) {
    const std::string shape = R"(<v:background id="b" fillcolor="#00FF00"><v:fill type="tile"/></v:background>)";
    const std::string drawing = R"(<w:drawing><wp:inline><wp:extent cx="10" cy="20"/><wp:docPr id="7" name="B"/>)"
                                R"(</wp:inline></w:drawing>)";
    const auto package =
        Docx("<w:p/>", R"(<w:background w:color="FF0000">)" + shape + drawing + "</w:background>").open();
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(R"(<w:background w:color="FF0000"><v:background )"));
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(R"(</v:background><w:drawing>)"));
}

TEST(DocumentPart, ReadsTheBackgroundsDrawingAndDropsWhatFollowsIt) {
    const std::string drawing = R"(<w:drawing><wp:inline><wp:extent cx="10" cy="20"/><wp:docPr id="7" name="B"/>)"
                                R"(</wp:inline></w:drawing>)";
    const auto package =
        Docx("<w:p/>", R"(<w:background w:color="FF0000">)" + drawing + "<w:drawing/></w:background>").open();
    const CElementW_background* background = package->pclGetPartie<CPartieDocx_document>()->pclGetFond();
    ASSERT_EQ(background->Enfants().size(), 1u);
    EXPECT_NE(background->Enfants()[0]->pclEn<CElementW_drawing>(), nullptr);
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(R"(<w:background w:color="FF0000"><w:drawing>)"));
}

/// Ids that 32 bits do not hold, or that are no numbers, an empty one too, each become a free id of their part, the
/// same for the two ends of a bookmark: overlapping bookmarks keep which end is whose, in the model and in the saved
/// file.
TEST(Bookmarks, WhoseIdsTheModelCannotHoldKeepTheirEnds) {
    const std::string marks = R"(<w:bookmarkStart w:id="4294967296" w:name="a"/><w:bookmarkStart w:id="0" w:name="c"/>)"
                              R"(<w:bookmarkStart w:id="4294967297" w:name="b"/><w:bookmarkStart w:id="x" w:name="d"/>)"
                              R"(<w:bookmarkStart w:id="" w:name="e"/><w:bookmarkStart w:id="-1" w:name="f"/>)"
                              R"(<w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="4294967296"/><w:bookmarkEnd w:id="x"/>)"
                              R"(<w:bookmarkEnd w:id="-1"/><w:bookmarkEnd w:id="0"/><w:bookmarkEnd w:id="4294967297"/>)"
                              R"(<w:bookmarkEnd w:id=""/>)";
    const std::string written = R"(<w:bookmarkStart w:id="1" w:name="a"/><w:bookmarkStart w:id="0" w:name="c"/>)"
                                R"(<w:bookmarkStart w:id="2" w:name="b"/><w:bookmarkStart w:id="3" w:name="d"/>)"
                                R"(<w:bookmarkStart w:id="4" w:name="e"/><w:bookmarkStart w:id="-1" w:name="f"/>)"
                                R"(<w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="1"/><w:bookmarkEnd w:id="3"/>)"
                                R"(<w:bookmarkEnd w:id="-1"/><w:bookmarkEnd w:id="0"/><w:bookmarkEnd w:id="2"/>)"
                                R"(<w:bookmarkEnd w:id="4"/>)";
    const auto package =
        Docx("<w:p>" + marks + "</w:p>").with(ETypeElement::PartieHeader, "<w:p>" + marks + "</w:p>", "h").open();
    const Story story(package);
    const int32_t starts[] = {1, 0, 2, 3, 4, -1}, ends[] = {1, 3, -1, 0, 2, 4};
    for (size_t i = 0; i < std::size(starts); ++i) {
        EXPECT_EQ(story.nth<CElementW_bookmarkStart>(i).id, starts[i]) << i;
        EXPECT_EQ(story.nth<CElementW_bookmarkEnd>(i).id, ends[i]) << i;
    }
    const Saved saved(*package);
    EXPECT_THAT(saved["word/document.xml"], HasSubstr("<w:p>" + written + "</w:p>"));
    EXPECT_THAT(saved["word/header1.xml"], HasSubstr("<w:p>" + written + "</w:p>"));
}

/// An id that only begins with a number is no number: "5a" is not the 5 of another bookmark, nor "3.2" the 3, nor "1e1"
/// the 10. Such ids are renumbered as other texts are, while a number with a leading zero or a blank still pairs with
/// its value.
TEST(Bookmarks, WhoseIdsOnlyBeginWithANumberKeepTheirEnds) {
    const std::string marks = R"(<w:bookmarkStart w:id="5" w:name="a"/><w:bookmarkStart w:id="5a" w:name="b"/>)"
                              R"(<w:bookmarkStart w:id="3" w:name="c"/><w:bookmarkStart w:id="3.2" w:name="d"/>)"
                              R"(<w:bookmarkStart w:id="10" w:name="e"/><w:bookmarkStart w:id="1e1" w:name="f"/>)"
                              R"(<w:bookmarkStart w:id="07" w:name="g"/><w:r><w:t>t</w:t></w:r>)"
                              R"(<w:bookmarkEnd w:id="5a"/><w:bookmarkEnd w:id="5"/><w:bookmarkEnd w:id="3.2"/>)"
                              R"(<w:bookmarkEnd w:id="3"/><w:bookmarkEnd w:id="1e1"/><w:bookmarkEnd w:id="10"/>)"
                              R"(<w:bookmarkEnd w:id="7 "/>)";
    const auto package = Docx("<w:p>" + marks + "</w:p>").open();
    const Story story(package);
    const int32_t starts[] = {5, 0, 3, 1, 10, 2, 7}, ends[] = {0, 5, 1, 3, 2, 10, 7};
    for (size_t i = 0; i < std::size(starts); ++i) {
        EXPECT_EQ(story.nth<CElementW_bookmarkStart>(i).id, starts[i]) << i;
        EXPECT_EQ(story.nth<CElementW_bookmarkEnd>(i).id, ends[i]) << i;
    }
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:bookmarkStart w:id="1" w:name="d"/>)"
                          R"(<w:bookmarkStart w:id="10" w:name="e"/><w:bookmarkStart w:id="2" w:name="f"/>)"));
}

/// An attribute of another namespace that has the name of the id is not the id: the mark keeps the one it has.
TEST(Bookmarks, TakeNoOtherAttributeForTheirId) {
    const std::string marks = R"(<w:bookmarkStart w:id="7" w:name="a" r:id="x"/><w:r><w:t>t</w:t></w:r>)"
                              R"(<w:bookmarkEnd id="7" r:id="y"/>)";
    const auto package = Docx("<w:p>" + marks + "</w:p>").open();
    const Story story(package);
    EXPECT_EQ(story.nth<CElementW_bookmarkStart>(0).id, 7);
    EXPECT_EQ(story.nth<CElementW_bookmarkEnd>(0).id, 7);
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:bookmarkStart w:id="7" w:name="a"/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="7"/>)"));
}

/// Nor do they take the id of a mark that the part keeps as XML below an element that it does not know.
TEST(Bookmarks, WhoseIdsTheModelCannotHoldTakeNoneThatAKeptMarkHas) {
    const auto package = Docx(R"(<w:p><w:bookmarkStart w:id="x" w:name="a"/><w:r><w:t>t</w:t></w:r>)"
                              R"(<w:bookmarkEnd w:id="x"/><w:zz><w:bookmarkStart w:id="0" w:name="k"/></w:zz></w:p>)")
                             .open();
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:bookmarkStart w:id="1" w:name="a"/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="1"/>)"));
}

/// A mark that the part keeps as XML, of the same id as one of those, is the other end of its bookmark: it takes the
/// same new id, whether its id is no number or one that 32 bits do not hold. A kept pair of its own stays as it was.
TEST(Bookmarks, WhoseIdsTheModelCannotHoldKeepTheEndThatAKeptMarkIs) {
    const auto package = Docx(R"(<w:p><w:bookmarkStart w:id="x" w:name="a"/><w:bookmarkStart w:id="4294967296" )"
                              R"(w:name="b"/><w:r><w:t>t</w:t></w:r><w:zz><w:bookmarkEnd w:id="4294967296"/>)"
                              R"(<w:bookmarkEnd w:id="x"/><w:bookmarkStart w:id="y" w:name="c"/><w:bookmarkEnd )"
                              R"(w:id="y"/></w:zz></w:p>)")
                             .open();
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:bookmarkStart w:id="0" w:name="a"/><w:bookmarkStart w:id="1" w:name="b"/>)"
                          R"(<w:r><w:t>t</w:t></w:r><w:zz><w:bookmarkEnd w:id="1"/><w:bookmarkEnd w:id="0"/>)"
                          R"(<w:bookmarkStart w:id="y" w:name="c"/><w:bookmarkEnd w:id="y"/></w:zz>)"));
}

/// Ids beyond 32 bits that write the same number otherwise, with a leading zero or blanks, name the same bookmark, as
/// they do wherever else the ids of a range are paired: each end takes the new id of its start, kept as XML or not.
TEST(Bookmarks, WhoseIdsTheModelCannotHoldPairByTheirNumber) {
    const auto package = Docx(R"(<w:p><w:bookmarkStart w:id="4294967296" w:name="a"/><w:r><w:t>t</w:t></w:r>)"
                              R"(<w:bookmarkEnd w:id="04294967296"/><w:bookmarkStart w:id=" 4294967297" w:name="b"/>)"
                              R"(<w:zz><w:bookmarkEnd w:id="+4294967297"/></w:zz></w:p>)")
                             .open();
    EXPECT_THAT(Saved(*package)["word/document.xml"],
                HasSubstr(R"(<w:bookmarkStart w:id="0" w:name="a"/><w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="0"/>)"
                          R"(<w:bookmarkStart w:id="1" w:name="b"/><w:zz><w:bookmarkEnd w:id="1"/></w:zz>)"));
}

/// A producer stores the colour that it resolved beside the theme reference: that is what is written back, as the
/// colours are resolved when the file is read and again when the theme is replaced.
TEST(ThemeColours, AreWrittenBackAsStored) {
    const std::string run = R"(<w:p><w:pPr><w:pBdr><w:top w:val="single" w:color="E36C0A" w:themeColor="accent6")"
                            R"( w:themeShade="BF"/></w:pBdr></w:pPr><w:r><w:rPr>)"
                            R"(<w:color w:val="FBD4B4" w:themeColor="accent6" w:themeTint="66"/>)"
                            R"(<w:u w:val="single" w:color="365F91" w:themeColor="accent1" w:themeShade="BF"/>)"
                            R"(<w:shd w:val="clear" w:color="auto" w:fill="FDE9D9" w:themeFill="accent6")"
                            R"( w:themeFillTint="33"/></w:rPr><w:t>x</w:t></w:r></w:p>)";
    const std::string background = R"(<w:background w:color="000000" w:themeColor="accent6"/>)";
    const std::string theme = R"(<a:themeElements><a:clrScheme name="x"><a:accent1><a:srgbClr val="4F81BD"/>)"
                              R"(</a:accent1><a:accent6><a:srgbClr val="F79646"/></a:accent6></a:clrScheme>)"
                              R"(</a:themeElements>)";
    const auto package = Docx(run, background).with(ETypeElement::PartieTheme, theme).open();
    // What is shown follows the theme.
    EXPECT_EQ(package->nGetCouleurFond(), nCouleurDepuisHexa("F79646"));
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(background + "<w:body>" + run));

    const auto other = Docx().with(ETypeElement::PartieTheme, theme).open();
    package->pclRemplaceTheme(*other->pclGetPartie(ETypeElement::PartieTheme)->pclClonePartie(*package));
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(background + "<w:body>" + run));

    package->SetCouleurFond(0x332211);
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr(R"(<w:background w:color="112233"/>)"));
}

/// What a theme colour shows is what the theme makes of it, from the moment the file is read, in the body as in a
/// header; and a theme swapped, saved and read again still governs the colours that refer to it.
TEST(ThemeColours, FollowTheThemeFromTheOpenEverywhereAndAfterASwapIsSaved) {
    const auto scheme = [](const char* accent1) {
        return std::string(R"(<a:themeElements><a:clrScheme name="x"><a:accent1><a:srgbClr val=")") + accent1 +
               R"("/></a:accent1></a:clrScheme></a:themeElements>)";
    };
    const std::string reference = R"(w:color="000000" w:themeColor="accent1")";
    const std::string run = R"(<w:p><w:pPr><w:pBdr><w:top w:val="single" )" + reference +
                            R"(/></w:pBdr></w:pPr><w:r><w:rPr><w:color w:val="000000" w:themeColor="accent1"/>)"
                            R"(<w:u w:val="single" )" +
                            reference +
                            R"(/><w:shd w:val="clear" w:color="auto" w:fill="000000" w:themeFill="accent1"/>)"
                            R"(</w:rPr><w:t>x</w:t></w:r></w:p>)";
    const std::string header = R"(<w:p><w:r><w:rPr><w:color w:val="000000" w:themeColor="accent1"/></w:rPr>)"
                               R"(<w:t>h</w:t></w:r></w:p>)";
    const auto shown = [](CPaquetDocx& package) {
        const CElementOOXML& body = *package.pclGetPartieDocument();
        const CPartieOOXML* headerPart = package.Parties().pclCherche(u"word\\header1.xml");
        const auto* properties = findNamed(body, "rPr")->pclEn<CElementW_rPr>();
        const auto* inHeader = headerPart ? findNamed(*headerPart, "rPr")->pclEn<CElementW_rPr>() : nullptr;
        const auto hex = [](uint32_t colour) { return sFormate("%06X", colour); };
        return hex(properties->couleur.nAffichee()) + ' ' + hex(properties->soulignement.couleur.nAffichee()) + ' ' +
               hex(findNamed(body, "shd")->pclEn<CElementW_shd>()->GetRemplissage()) + ' ' +
               hex(findNamed(body, "top")->pclEn<CElementW_Bordure>()->GetCouleur()) + ' ' +
               (inHeader ? hex(inHeader->couleur.nAffichee()) : std::string("no header"));
    };
    const auto package = Docx(run)
                             .with(ETypeElement::PartieTheme, scheme("4F81BD"))
                             .with(ETypeElement::PartieHeader, header, "h")
                             .open();
    // 0x00BBGGRR.
    EXPECT_EQ(shown(*package), "BD814F BD814F BD814F BD814F BD814F");

    const auto red = Docx().with(ETypeElement::PartieTheme, scheme("C0504D")).open();
    ASSERT_TRUE(pclRemplaceTheme(*package, *red->pclGetPartie(ETypeElement::PartieTheme)->pclClonePartie(*package)));
    EXPECT_EQ(shown(*package), "4D50C0 4D50C0 4D50C0 4D50C0 4D50C0");
    const Saved saved(*package);
    EXPECT_THAT(saved["word/document.xml"], HasSubstr(run));
    EXPECT_EQ(shown(*saved.reopen()), "4D50C0 4D50C0 4D50C0 4D50C0 4D50C0");
}

/// A paragraph or a style copied from another document shows what this document's theme makes of its theme colours,
/// as it does once saved and read again, and as other readers show it: not what the source's theme made of them.
TEST(ThemeColours, OfACopyFromAnotherDocumentFollowItsNewTheme) {
    const auto scheme = [](const char* accent1) {
        return std::string(R"(<a:themeElements><a:clrScheme name="x"><a:accent1><a:srgbClr val=")") + accent1 +
               R"("/></a:accent1></a:clrScheme></a:themeElements>)";
    };
    const std::string properties = R"(<w:color w:val="000000" w:themeColor="accent1"/>)"
                                   R"(<w:shd w:val="clear" w:color="auto" w:fill="000000" w:themeFill="accent1"/>)";
    const std::string paragraph = R"(<w:p><w:pPr><w:pBdr><w:top w:val="single" w:color="000000")"
                                  R"( w:themeColor="accent1"/></w:pBdr></w:pPr><w:r><w:rPr>)" +
                                  properties + R"(</w:rPr><w:t>x</w:t></w:r></w:p>)";
    const auto blue = Docx(paragraph)
                          .with(ETypeElement::PartieStyles,
                                R"(<w:style w:type="paragraph" w:styleId="C"><w:name w:val="c"/><w:rPr>)" + properties +
                                    "</w:rPr></w:style>")
                          .with(ETypeElement::PartieTheme, scheme("4F81BD"))
                          .open();
    const auto red =
        Docx("<w:p/>").with(ETypeElement::PartieStyles, "").with(ETypeElement::PartieTheme, scheme("C0504D")).open();
    CElementOOXML& body = *findNamed(*red->pclGetPartieDocument(), "body");
    body.pclEn<CConteneurOOXML>()->InsereElementTableau(0,
                                                        findNamed(*blue->pclGetPartieDocument(), "p")->pclClone(&body));
    ASSERT_TRUE(red->piGetStyles()->piAjouteCopieStyle(*blue->piGetStyles()->pclChercheStyle("C")));

    const auto shown = [](CPaquetDocx& package) {
        const CElementOOXML& document = *package.pclGetPartieDocument();
        const auto* run = findNamed(document, "rPr")->pclEn<CElementW_rPr>();
        const CElementW_rPr& style = *package.piGetStyles()->pclChercheStyle("C")->rPr;
        const auto hex = [](uint32_t colour) { return sFormate("%06X", colour); };
        return hex(run->couleur.nAffichee()) + ' ' +
               hex(findNamed(document, "shd")->pclEn<CElementW_shd>()->GetRemplissage()) + ' ' +
               hex(findNamed(document, "top")->pclEn<CElementW_Bordure>()->GetCouleur()) + ' ' +
               hex(style.couleur.nAffichee()) + ' ' +
               hex(findNamed(style, "shd")->pclEn<CElementW_shd>()->GetRemplissage());
    };
    // 0x00BBGGRR.
    EXPECT_EQ(shown(*red), "4D50C0 4D50C0 4D50C0 4D50C0 4D50C0");
    EXPECT_EQ(shown(*Saved(*red).reopen()), "4D50C0 4D50C0 4D50C0 4D50C0 4D50C0");
}

/// The producer resolved the stored colour from the same reference, rounding otherwise: where the theme gives it but
/// for a step, the stored one is shown, in the page's colour as in a run's once a theme was swapped and the swap
/// undone.
TEST(ThemeColours, ShowTheStoredColourWhereTheThemeGivesItButForRounding) {
    const auto scheme = [](const char* accent6) {
        return std::string(R"(<a:themeElements><a:clrScheme name="x"><a:accent6><a:srgbClr val=")") + accent6 +
               R"("/></a:accent6></a:clrScheme></a:themeElements>)";
    };
    const std::string tinted = R"(w:color="FBD4B4" w:themeColor="accent6" w:themeTint="66")";
    const std::string run = R"(<w:p><w:r><w:rPr><w:color w:val="FBD4B4" w:themeColor="accent6" w:themeTint="66"/>)"
                            R"(</w:rPr><w:t>x</w:t></w:r></w:p>)";
    const auto package =
        Docx(run, "<w:background " + tinted + "/>").with(ETypeElement::PartieTheme, scheme("F79646")).open();
    const auto shown = [&] {
        const auto* properties = findNamed(*package->pclGetPartieDocument(), "rPr")->pclEn<CElementW_rPr>();
        return std::pair(package->nGetCouleurFond(), properties->couleur.nAffichee());
    };
    const uint32_t stored = nCouleurDepuisHexa("FBD4B4");
    EXPECT_EQ(shown(), std::pair(stored, stored));

    // A theme whose accent is another shows what it makes of the reference; undoing the swap, the stored colour again.
    const auto blue = Docx().with(ETypeElement::PartieTheme, scheme("4F81BD")).open();
    const Ref<IRestauration> swap =
        pclRemplaceTheme(*package, *blue->pclGetPartie(ETypeElement::PartieTheme)->pclClonePartie(*package));
    ASSERT_TRUE(swap);
    EXPECT_EQ(shown(), std::pair(nCouleurDepuisHexa("B8CCE4"), nCouleurDepuisHexa("B8CCE4")));
    swap->Restaure();
    EXPECT_EQ(shown(), std::pair(stored, stored));
    // A theme without colours gives none: the stored colour is shown, not what the former one made of it.
    ASSERT_TRUE(pclRemplaceTheme(*package, *blue->pclGetPartie(ETypeElement::PartieTheme)->pclClonePartie(*package)));
    const auto bare = Docx().with(ETypeElement::PartieTheme, "<a:themeElements/>").open();
    ASSERT_TRUE(pclRemplaceTheme(*package, *bare->pclGetPartie(ETypeElement::PartieTheme)->pclClonePartie(*package)));
    EXPECT_EQ(shown(), std::pair(stored, stored));
    EXPECT_THAT(Saved(*package)["word/document.xml"], HasSubstr("<w:background " + tinted + "/><w:body>" + run));
}

/// A scheme that has no colour for a reference, whether the entry is missing or refers back to itself, gives none, as
/// a theme without a scheme does: the stored colour is shown, not the black that stands for the missing entry.
TEST(ThemeColours, ShowTheStoredColourWhereTheSchemeHasNoneForTheirReference) {
    const std::string run = R"(<w:p><w:r><w:rPr><w:color w:val="FF0000" w:themeColor="accent2" w:themeTint="66"/>)"
                            R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00" w:themeFill="accent3"/>)"
                            R"(</w:rPr><w:t>x</w:t></w:r></w:p>)";
    const std::string theme = R"(<a:themeElements><a:clrScheme name="x"><a:accent1><a:srgbClr val="4F81BD"/>)"
                              R"(</a:accent1><a:accent3><a:schemeClr val="accent3"/></a:accent3></a:clrScheme>)"
                              R"(</a:themeElements>)";
    const auto package = Docx(run, R"(<w:background w:color="00B050" w:themeColor="accent4"/>)")
                             .with(ETypeElement::PartieTheme, theme)
                             .open();
    const auto* properties = findNamed(*package->pclGetPartieDocument(), "rPr")->pclEn<CElementW_rPr>();
    EXPECT_EQ(properties->couleur.nAffichee(), nCouleurDepuisHexa("FF0000"));
    EXPECT_EQ(properties->trame->GetRemplissage(), nCouleurDepuisHexa("FFFF00"));
    EXPECT_EQ(package->nGetCouleurFond(), nCouleurDepuisHexa("00B050"));
}

}  // namespace
}  // namespace zo::test
