// tests/ooxml/wordml/properties/round_trip_test.cpp: every run and paragraph property is read, cloned and written back
// in the schema's order.
#include <map>

#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "ooxml/wordml/properties/numbering_reference.h"
#include "ooxml/wordml/properties/paragraph_properties.h"
#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/styles/defaults.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "ooxml/wordml/tables/cell_properties.h"
#include "ooxml/wordml/tables/row_properties.h"
#include "ooxml/wordml/tables/table_properties.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using Children = std::vector<std::string>;

// Both lists are in the schema's order. A name alone stands for an on/off child.

const Children kRunProperties = {
    R"(<w:ins w:id="1" w:author="A" w:date="2020-01-02T03:04:05Z"/>)",
    R"(<w:rStyle w:val="Été"/>)",
    R"(<w:rFonts w:ascii="A" w:asciiTheme="majorAscii" w:eastAsia="宋体" w:eastAsiaTheme="minorEastAsia" w:hAnsi="H")"
    R"( w:hAnsiTheme="minorHAnsi" w:cs="C" w:cstheme="majorBidi" w:hint="cs"/>)",
    "b",
    "bCs",
    "i",
    "iCs",
    "caps",
    "smallCaps",
    "strike",
    "dstrike",
    "outline",
    "shadow",
    "emboss",
    "imprint",
    "noProof",
    "snapToGrid",
    "vanish",
    "webHidden",
    R"(<w:color w:val="1F4E79" w:themeColor="accent1" w:themeTint="99" w:themeShade="80"/>)",
    R"(<w:spacing w:val="-20"/>)",
    R"(<w:w w:val="150"/>)",
    R"(<w:kern w:val="0"/>)",
    R"(<w:position w:val="-6"/>)",
    R"(<w:sz w:val="23"/>)",
    R"(<w:szCs w:val="25"/>)",
    R"(<w:highlight w:val="darkYellow"/>)",
    R"(<w:u w:val="dashLong" w:color="FF0000" w:themeColor="text2"/>)",
    R"(<w:effect w:val="antsRed"/>)",
    R"(<w:bdr w:val="dashed" w:color="00FF00" w:sz="4" w:shadow="1" w:space="2" w:frame="0"/>)",
    R"(<w:shd w:val="pct25" w:color="0000FF" w:fill="EEDDCC" w:themeFill="accent2" w:themeFillTint="33"/>)",
    R"(<w:fitText w:val="1440" w:id="-7"/>)",
    R"(<w:vertAlign w:val="superscript"/>)",
    "rtl",
    "cs",
    R"(<w:em w:val="underDot"/>)",
    R"(<w:lang w:val="fr-FR" w:eastAsia="ja-JP" w:bidi="he-IL"/>)",
    R"(<w:eastAsianLayout w:combineBrackets="curly" w:id="9" w:combine="1" w:vert="0" w:vertCompress="1"/>)",
    "specVanish",
    "oMath",
    R"(<w14:shadow w14:blurRad="50800"><w14:srgbClr w14:val="000000"/></w14:shadow>)",
};

const Children kParagraphProperties = {
    R"(<w:pStyle w:val="Titre1"/>)",
    "keepNext",
    "keepLines",
    "pageBreakBefore",
    R"(<w:framePr w:dropCap="margin" w:lines="3" w:w="100" w:wrap="around" w:h="200" w:hSpace="10" w:hAnchor="page")"
    R"( w:hRule="exact" w:vSpace="20" w:vAnchor="text" w:x="-30" w:xAlign="inside" w:y="-40" w:yAlign="bottom")"
    R"( w:anchorLock="1"/>)",
    "widowControl",
    R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="4"/></w:numPr>)",
    "suppressLineNumbers",
    R"(<w:pBdr><w:top w:val="single" w:color="auto"/><w:left w:val="thick" w:color="auto"/>)"
    R"(<w:bottom w:val="double" w:color="auto"/><w:right w:val="dotted" w:color="auto"/>)"
    R"(<w:between w:val="wave" w:color="auto"/><w:bar w:val="nil" w:color="auto"/></w:pBdr>)",
    R"(<w:shd w:val="clear" w:color="auto" w:fill="FFFF00"/>)",
    R"(<w:tabs><w:tab w:pos="1440" w:val="decimal" w:leader="middleDot"/><w:tab w:pos="-20" w:val="clear"/></w:tabs>)",
    "suppressAutoHyphens",
    "kinsoku",
    "wordWrap",
    "overflowPunct",
    "topLinePunct",
    "autoSpaceDE",
    "autoSpaceDN",
    "bidi",
    "adjustRightInd",
    "snapToGrid",
    R"(<w:spacing w:before="0" w:beforeLines="50" w:beforeAutospacing="1" w:after="200" w:afterLines="60")"
    R"( w:afterAutospacing="0" w:line="-276" w:lineRule="atLeast"/>)",
    R"(<w:ind w:left="-1" w:leftChars="2" w:startChars="3" w:right="0" w:rightChars="5" w:endChars="6" w:hanging="7")"
    R"( w:hangingChars="8" w:firstLine="9" w:firstLineChars="10"/>)",
    "contextualSpacing",
    "mirrorIndents",
    "suppressOverlap",
    R"(<w:jc w:val="distribute"/>)",
    R"(<w:textDirection w:val="tbRl"/>)",
    R"(<w:textAlignment w:val="auto"/>)",
    R"(<w:textboxTightWrap w:val="lastLineOnly"/>)",
    R"(<w:outlineLvl w:val="0"/>)",
    R"(<w:divId w:val="123456789"/>)",
    R"(<w:cnfStyle w:val="101010101010" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0" w:oddVBand="1")"
    R"( w:evenVBand="0" w:oddHBand="1" w:evenHBand="0" w:firstRowFirstColumn="1" w:firstRowLastColumn="0")"
    R"( w:lastRowFirstColumn="1" w:lastRowLastColumn="0"/>)",
    R"(<w:rPr><w:b w:val="1"/></w:rPr>)",
    R"(<w:pPrChange w:id="3"><w:pPr/></w:pPrChange>)",
};

std::string wrapped(const std::string& name, const std::string& content) {
    return "<w:" + name + (content.empty() ? "/>" : ">" + content + "</w:" + name + ">");
}

/// Each child alone; then all of them, read backwards, with each on/off child in turn the only one that is on.
template <class Properties>
void expectRoundTrip(const std::string& name, const Children& children) {
    for (const std::string& chosen : children) {
        std::string forwards, backwards;
        for (const std::string& child : children) {
            const bool chosenOne = &child == &chosen;
            const std::string xml = child[0] == '<' ? child : "<w:" + child + " w:val=\"" + "01"[chosenOne] + "\"/>";
            if (chosenOne) {
                EXPECT_EQ(rewritten<Properties>(wrapped(name, xml)), wrapped(name, xml));
            }
            forwards += xml;
            // The last child is unknown, and has no rank to be sorted by.
            backwards = &child == &children.back() ? backwards + xml : xml + backwards;
        }
        EXPECT_EQ(rewritten<Properties>(wrapped(name, backwards)), wrapped(name, forwards)) << chosen;
    }
}

// A second set, which a valid file never has, gives a first one that is empty each of its children.
TEST(ParagraphProperties, OfASecondSetAllGoToAnEmptyFirst) {
    std::string every;
    for (const std::string& child : kParagraphProperties)
        every += child[0] == '<' ? child : "<w:" + child + " w:val=\"1\"/>";
    EXPECT_EQ(rewritten<CElementW_p>("<w:p><w:pPr/>" + wrapped("pPr", every) + "</w:p>"),
              "<w:p>" + wrapped("pPr", every) + "</w:p>");
}

struct Rewrite {
    const char *read, *written;
};

TEST(RunProperties, RoundTripInSchemaOrder) {
    expectRoundTrip<CElementW_rPr>("rPr", kRunProperties);
}

TEST(ParagraphProperties, RoundTripInSchemaOrder) {
    expectRoundTrip<CElementW_pPr>("pPr", kParagraphProperties);
}

/// Every child but the revision mark, which an opened document accepts, each on/off one with a value of its own.
std::string everyRunProperty() {
    std::string xml;
    for (size_t i = 1; i < kRunProperties.size(); ++i) {
        const std::string& child = kRunProperties[i];
        xml += child[0] == '<' ? child : "<w:" + child + " w:val=\"" + "01"[i % 2] + "\"/>";
    }
    return xml;
}

TEST(RunProperties, ComeBackFromAPlainOpenAndSaveWherever) {
    const std::string properties = wrapped("rPr", everyRunProperty());
    const std::string body = "<w:p><w:pPr>" + properties + "</w:pPr><w:r>" + properties + "<w:t>x</w:t></w:r></w:p>";
    const std::string styles = "<w:docDefaults><w:rPrDefault>" + properties + "</w:rPrDefault></w:docDefaults>" +
                               R"(<w:style w:type="character" w:styleId="Été">)" + properties + "</w:style>";
    const std::string numbering = R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0">)" + properties +
                                  R"(</w:lvl></w:abstractNum><w:num w:numId="4"><w:abstractNumId w:val="0"/></w:num>)";
    const std::string theme = R"(<a:themeElements><a:clrScheme name="x"><a:accent1><a:srgbClr val="4F81BD"/>)"
                              R"(</a:accent1></a:clrScheme><a:fontScheme name="f"><a:majorFont><a:latin typeface="M"/>)"
                              R"(</a:majorFont><a:minorFont><a:latin typeface="N"/></a:minorFont></a:fontScheme>)"
                              R"(</a:themeElements>)";
    const auto package = Docx(body)
                             .with(ETypeElement::PartieStyles, styles)
                             .with(ETypeElement::PartieNumbering, numbering)
                             .with(ETypeElement::PartieTheme, theme)
                             .open();
    const Saved saved(*package);
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(body));
    EXPECT_THAT(saved["word/styles.xml"], testing::HasSubstr("<w:rPrDefault>" + properties + "</w:rPrDefault>"));
    EXPECT_THAT(saved["word/styles.xml"], testing::HasSubstr(properties + "</w:style>"));
    EXPECT_THAT(saved["word/numbering.xml"], testing::HasSubstr(properties + "</w:lvl>"));
}

// A second set of properties, which a valid file never gives, hands the first what it leaves out wherever it stands:
// the first stands where both set a property, and the second's attributes and unknown children are kept. What the
// saved file holds is what layout reads, before and after the save.
TEST(Properties, ASecondSetGivesTheFirstWhatItLacksWherever) {
    using enum ETypeElement;
    const std::string kept = R"( w:mark="2" w14:note="3")";
    const std::string r1 = R"(<w:rPr w:mark="1"><w:rFonts w:ascii="A"/><w:b/><w:sz w:val="20"/></w:rPr>)";
    const std::string r2 =
        "<w:rPr" + kept + R"(><w:rFonts w:ascii="B" w:eastAsia="E"/><w:i/><w:sz w:val="30"/><w:other/></w:rPr>)";
    const std::string rMerged = R"(<w:rPr w:mark="1" w14:note="3"><w:rFonts w:ascii="A" w:eastAsia="E"/>)"
                                R"(<w:b w:val="1"/><w:i w:val="1"/><w:sz w:val="20"/><w:other/></w:rPr>)";
    // Border sides, spaces and indents are each a property of their own; a first line's indent and a hanging one are
    // one.
    const std::string p1 = R"(<w:pPr w:mark="1"><w:pBdr><w:top w:val="single"/></w:pBdr><w:spacing w:before="100"/>)"
                           R"(<w:ind w:left="100" w:firstLine="20"/><w:jc w:val="center"/></w:pPr>)";
    const std::string p2 = "<w:pPr" + kept +
                           R"(><w:keepNext/><w:pBdr><w:top w:val="double"/><w:left w:val="dotted"/></w:pBdr>)"
                           R"(<w:spacing w:before="300" w:after="200" w:line="360" w:lineRule="auto"/>)"
                           R"(<w:ind w:left="300" w:right="40" w:hanging="50"/>)"
                           R"(<w:jc w:val="right"/><w:other/></w:pPr>)";
    const std::string pMerged =
        R"(<w:pPr w:mark="1" w14:note="3"><w:keepNext w:val="1"/><w:pBdr><w:top w:val="single" w:color="auto"/>)"
        R"(<w:left w:val="dotted" w:color="auto"/></w:pBdr>)"
        R"(<w:spacing w:before="100" w:after="200" w:line="360" w:lineRule="auto"/>)"
        R"(<w:ind w:left="100" w:right="40" w:firstLine="20"/><w:jc w:val="center"/><w:other/></w:pPr>)";
    const std::string text = "<w:r><w:t>x</w:t></w:r>";
    const std::string table = R"(<w:tbl><w:tblPr><w:tblStyle w:val="T"/><w:tblLook w:val="04A0"/></w:tblPr>)"
                              R"(<w:tblGrid><w:gridCol w:w="100"/></w:tblGrid><w:tr><w:tc><w:p>)" +
                              text + "</w:p></w:tc></w:tr></w:tbl><w:p/>";
    const auto style = [](const std::string& type, const std::string& content) {
        return R"(<w:style w:type=")" + type + R"(" w:styleId=")" + (type == "table" ? "T" : "S") + R"(">)" + content +
               "</w:style>";
    };
    const auto level = [](const std::string& content) {
        return R"(<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0">)" + content +
               R"(</w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)";
    };
    const auto defaults = [](const std::string& content) { return "<w:docDefaults>" + content + "</w:docDefaults>"; };
    const auto zone = [](const std::string& content) {
        return R"(<w:tblStylePr w:type="firstRow">)" + content + "</w:tblStylePr>";
    };
    const struct {
        const char* holder;
        ETypeElement part;  ///< Of the second set; the document's body otherwise holds a paragraph of text.
        std::string content, body;
        bool bParagraph;  ///< The sets are of paragraph properties, else of run properties.
        /// The first element of that type in the document, or else in the part, is formatted by the sets; none where
        /// layout reads none of them, as for a table style's conditional paragraph properties.
        ETypeElement formatOf;
    } cases[] = {
        {"a run", PartieDocument, "<w:p><w:r>" + r1 + "<w:t>x</w:t>" + r2 + "</w:r></w:p>", "", false, W_t},
        {"a paragraph", PartieDocument, "<w:p>" + p1 + text + p2 + "</w:p>", "", true, W_p},
        {"a paragraph's mark", PartieDocument, "<w:p><w:pPr>" + r1 + r2 + "</w:pPr>" + text + "</w:p>", "", false, W_p},
        {"a paragraph's mark, in two sets", PartieDocument,
         "<w:p><w:pPr>" + r1 + "</w:pPr>" + text + "<w:pPr>" + r2 + "</w:pPr></w:p>", "", false, W_p},
        {"a style", PartieStyles, style("paragraph", p1 + p2), "", true, W_style},
        {"a style's run", PartieStyles, style("paragraph", r1 + r2), "", false, W_style},
        {"a table style", PartieStyles, style("table", p1 + p2), table, true, W_p},
        {"a table style's part", PartieStyles, style("table", zone(p1 + p2)), table, true, Inconnu},
        {"a table style's part's run", PartieStyles, style("table", zone(r1 + r2)), table, false, W_t},
        {"the defaults", PartieStyles, defaults("<w:pPrDefault>" + p1 + p2 + "</w:pPrDefault>"), "", true, W_p},
        {"the defaults' run", PartieStyles, defaults("<w:rPrDefault>" + r1 + r2 + "</w:rPrDefault>"), "", false, W_t},
        {"the defaults, given twice", PartieStyles,
         defaults("<w:rPrDefault>" + r1 + "</w:rPrDefault><w:rPrDefault>" + r2 + "</w:rPrDefault>"), "", false, W_t},
        {"the defaults, in two sets", PartieStyles,
         defaults("<w:pPrDefault>" + p1 + "</w:pPrDefault>") + defaults("<w:pPrDefault>" + p2 + "</w:pPrDefault>"), "",
         true, W_p},
        {"a list level", PartieNumbering, level(p1 + p2), "", true, W_lvl},
        {"a list level's run", PartieNumbering, level(r1 + r2), "", false, W_lvl},
    };
    const auto formatting = [](CPaquetDocx& package, ETypeElement type) {
        struct Finder final : IVisiteurDOM {
            ETypeElement type;
            CElementOOXML* found = nullptr;
            EVisite nVisite(CElementOOXML& element) override {
                if (element.nGetTypeElement() == type && !found) found = &element;
                return EVisite::Entre;
            }
        } finder;
        finder.type = type;
        for (CPartieOOXML* part : {static_cast<CPartieOOXML*>(package.pclGetPartieDocument()),
                                   static_cast<CPartieOOXML*>(package.pclGetPartie<CPartieDocx_styles>()),
                                   static_cast<CPartieOOXML*>(package.pclGetPartie<CPartieDocx_numbering>())}) {
            if (part && !finder.found) part->vnAccepteVisiteur(finder);
        }
        return finder.found;
    };
    for (const auto& c : cases) {
        Docx docx(c.part == PartieDocument ? c.content : c.body.empty() ? "<w:p>" + text + "</w:p>" : c.body);
        if (c.part != PartieDocument) docx.with(c.part, c.content);
        const auto package = docx.open();
        const Saved saved(*package);
        const std::string name = c.part == PartieDocument ? "word/document.xml"
                                 : c.part == PartieStyles ? "word/styles.xml"
                                                          : "word/numbering.xml";
        EXPECT_THAT(saved[name], testing::HasSubstr(c.bParagraph ? pMerged : rMerged)) << c.holder;
        EXPECT_THAT(saved[name], testing::Not(testing::HasSubstr(R"(w:mark="2")"))) << c.holder;
        if (c.formatOf == Inconnu) continue;
        for (const Ref<CPaquetDocx>& opened : {package, saved.reopen()}) {
            CElementOOXML* element = formatting(*opened, c.formatOf);
            ASSERT_NE(element, nullptr) << c.holder;
            if (c.bParagraph) {
                const IFormatParagraphe& format = *element->pclEn<IFormatParagraphe>();
                EXPECT_EQ(format.nGetAlignement(), EAlignementParagraphe::Centre) << c.holder;
                EXPECT_EQ(format.nGetEspaceAvant(), nTwipsVersMicrons(100)) << c.holder;
                EXPECT_EQ(format.nGetEspaceApres(), nTwipsVersMicrons(200)) << c.holder;
                EXPECT_EQ(format.nGetRetraitDroit(), nTwipsVersMicrons(40)) << c.holder;
                EXPECT_EQ(format.nGetRetraitPremiereLigne(), nTwipsVersMicrons(20)) << c.holder;
            } else {
                const IFormatCaractereResolu& format = *element->pclEn<IFormatCaractereResolu>();
                EXPECT_TRUE(format.bGetGras()) << c.holder;
                EXPECT_TRUE(format.bGetItalique()) << c.holder;
                EXPECT_EQ(format.dGetTaille(), 10) << c.holder;
            }
        }
    }
}

// A kept child that both sets give is a property that both set: the first's stands, and the file does not get two,
// which would make it invalid. One that only the second gives is kept.
TEST(Properties, ASecondSetGivesNoKeptChildTwice) {
    const std::string first = R"(<w14:ext/><w:pPrChange w:id="1"><w:pPr/></w:pPrChange>)";
    const auto package =
        Docx("<w:p><w:pPr>" + first + R"(</w:pPr><w:pPr><w:other/><w14:ext w14:n="2"/><w:pPrChange w:id="2">)" +
             "<w:pPr/></w:pPrChange></w:pPr><w:r><w:rPr><w:other/></w:rPr><w:rPr><w:other/><w:more/></w:rPr>" +
             "<w:t>x</w:t></w:r></w:p>")
            .open();
    const std::string document = Saved(*package)["word/document.xml"];
    EXPECT_THAT(document, testing::HasSubstr("<w:pPr>" + first + "<w:other/></w:pPr>"));
    EXPECT_THAT(document, testing::HasSubstr("<w:rPr><w:other/><w:more/></w:rPr>"));
}

TEST(RunProperties, AreNormalised) {
    const Rewrite cases[] = {
        {"", ""},
        {R"(<w:b/><w:i w:val="on"/><w:caps w:val="false"/>)", R"(<w:b w:val="1"/><w:i w:val="1"/><w:caps w:val="0"/>)"},
        {R"(<w:rFonts w:csTheme="minorBidi"/>)", R"(<w:rFonts w:cstheme="minorBidi"/>)"},
        {R"(<w:rFonts w:hint="eastAsia"/>)", R"(<w:rFonts w:hint="eastAsia"/>)"},
        {R"(<w:rFonts w:asciiTheme="odd"/>)", ""},
        // A length given in a unit comes back in it, in twips as in half-points, though neither holds 0.35cm.
        {R"(<w:spacing w:val="-0.75pt"/><w:fitText w:val="1.5in" w:id="2"/>)",
         R"(<w:spacing w:val="-0.75pt"/><w:fitText w:val="1.5in" w:id="2"/>)"},
        {R"(<w:kern w:val="0.5cm"/><w:position w:val="-1.5mm"/><w:sz w:val="0.35cm"/><w:szCs w:val="10.5pt"/>)",
         R"(<w:kern w:val="0.5cm"/><w:position w:val="-1.5mm"/><w:sz w:val="0.35cm"/><w:szCs w:val="10.5pt"/>)"},
        {R"(<w:sz w:val="-1pt"/>)", R"(<w:sz w:val="0"/>)"},
        // A scale without its value is the text's own width, not none.
        {R"(<w:w/>)", R"(<w:w w:val="100"/>)"},
        {R"(<w:u w:val="odd"/>)", R"(<w:u w:val="none" w:color="auto"/>)"},
        // Names are compared exactly; one that no vocabulary has reads as its none.
        {R"(<w:highlight w:val="Yellow"/><w:effect w:val="odd"/><w:vertAlign w:val="odd"/><w:em w:val="odd"/>)",
         R"(<w:highlight w:val="none"/><w:effect w:val="none"/><w:vertAlign w:val="baseline"/><w:em w:val="none"/>)"},
        {R"(<w:eastAsianLayout w:combineBrackets="Round"/>)", R"(<w:eastAsianLayout w:combineBrackets="none"/>)"},
        {R"(<w:shd w:val="Solid" w:fill="00FF00"/>)", R"(<w:shd w:val="nil" w:color="auto" w:fill="00FF00"/>)"},
        {R"(<w:shd w:fill="00FF00" w:odd="1"/>)", R"(<w:shd w:val="nil" w:color="auto" w:fill="00FF00"/>)"},
        {R"(<w:bdr w:val="odd" w:sz="0"/>)", R"(<w:bdr w:val="none" w:color="auto"/>)"},
        {R"(<w:lang w:eastAsia="ja-JP"/>)", R"(<w:lang w:eastAsia="ja-JP"/>)"},
        // A run that names no style stands over the one that its paragraph's style gives it.
        {R"(<w:rStyle w:val=""/><w:b/>)", R"(<w:rStyle w:val=""/><w:b w:val="1"/>)"},
        {R"(<w:rStyle/>)", R"(<w:rStyle w:val=""/>)"},
        {R"(<w:i/><w:rPrChange w:id="1"><w:rPr><w:b/></w:rPr></w:rPrChange>)", R"(<w:i w:val="1"/>)"},
        {R"(<w:moveTo w:id="4"><w:b/></w:moveTo><w:del/><w:moveFrom w:id="3"/>)",
         R"(<w:moveTo w:id="4" w:author=""/><w:del w:id="0" w:author=""/><w:moveFrom w:id="3" w:author=""/>)"},
        {R"(<w:ins w:id="5" w:author="" w:date="2024-05-05T00:00:00Z"/>)",
         R"(<w:ins w:id="5" w:author="" w:date="2024-05-05T00:00:00Z"/>)"},
        // An id that 32 bits do not hold, or that is no number, is its writer's: it goes back as it came.
        {R"(<w:ins w:id="4294967297" w:author="A"/><w:del w:id="-2147483649"/><w:moveTo w:id="x7"/>)",
         R"(<w:ins w:id="4294967297" w:author="A"/><w:del w:id="-2147483649" w:author=""/>)"
         R"(<w:moveTo w:id="x7" w:author=""/>)"},
        // So is one that only begins with a number: "7a" and "7b", or "3.2" and "3.9", are no one change.
        {R"(<w:ins w:id="7a" w:author="A"/><w:del w:id="3.2"/><w:moveTo w:id="07"/>)",
         R"(<w:ins w:id="7a" w:author="A"/><w:del w:id="3.2" w:author=""/><w:moveTo w:id="07" w:author=""/>)"},
        {R"(<w:fitText w:val="20" w:id="5b"/>)", R"(<w:fitText w:val="20" w:id="5b"/>)"},
        // An empty one as well: written as 0, it would be the same change as every other 0.
        {R"(<w:ins w:id="" w:author="A"/><w:del w:id=""/>)",
         R"(<w:ins w:id="" w:author="A"/><w:del w:id="" w:author=""/>)"},
        {R"(<w:fitText w:val="20" w:id=""/><w:eastAsianLayout w:id="" w:combine="1"/>)",
         R"(<w:fitText w:val="20" w:id=""/><w:eastAsianLayout w:id="" w:combine="1"/>)"},
        {R"(<w:fitText w:val="20" w:id="4294967296"/><w:eastAsianLayout w:id="9999999999" w:combine="1"/>)",
         R"(<w:fitText w:val="20" w:id="4294967296"/><w:eastAsianLayout w:id="9999999999" w:combine="1"/>)"},
        // An id of 0 ties runs fitted or laid out together as any other id does, and goes back with them; only a
        // missing one stays missing.
        {R"(<w:fitText w:val="20" w:id="0"/><w:eastAsianLayout w:id="0" w:vert="1"/>)",
         R"(<w:fitText w:val="20" w:id="0"/><w:eastAsianLayout w:id="0" w:vert="1"/>)"},
        {R"(<w:fitText w:val="20"/><w:eastAsianLayout w:vert="1"/>)",
         R"(<w:fitText w:val="20"/><w:eastAsianLayout w:vert="1"/>)"},
        {R"(<w:ins w:id="2147483647" w:author="A"/><w:del w:id="-2147483648"/>)",
         R"(<w:ins w:id="2147483647" w:author="A"/><w:del w:id="-2147483648" w:author=""/>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewritten<CElementW_rPr>(wrapped("rPr", c.read)), wrapped("rPr", c.written));
}

// Under every element whose children are values, an alternate content is kept as it was read, every branch with it,
// and the values of the branch that is taken are the element's own: they are not written a second time outside the
// wrapper, where a reader that takes another branch would get them as well.
TEST(AlternateContent, KeepsEveryBranchUnderAnElementOfValues) {
    const auto alternatives = [](const std::string& fallback) {
        return R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:glow/></mc:Choice><mc:Fallback>)" + fallback +
               "</mc:Fallback></mc:AlternateContent>";
    };
    const std::string bold = wrapped("rPr", alternatives("<w:b/>"));
    EXPECT_EQ(rewritten<CElementW_rPr>(bold), bold);
    EXPECT_TRUE(Parsed<CElementW_rPr>(bold)->gras);
    const std::string row = wrapped("trPr", alternatives("<w:cantSplit/>"));
    EXPECT_EQ(rewritten<CElementW_trPr>(row), row);
    const std::string cell = wrapped("tcPr", alternatives("<w:noWrap/>"));
    EXPECT_EQ(rewritten<CElementW_tcPr>(cell), cell);
    EXPECT_EQ(Parsed<CElementW_tcPr>(cell)->sansRetour, true);
    const std::string reference = wrapped("numPr", alternatives(R"(<w:ilvl w:val="2"/>)"));
    EXPECT_EQ(rewritten<CElementW_numPr>(reference), reference);
    EXPECT_EQ(Parsed<CElementW_numPr>(reference)->niveau, 2);
    // Among other values, at the place of those that it holds.
    const std::string among = wrapped(
        "rPr", "<w:rStyle w:val=\"S\"/>" + alternatives(R"(<w:sz w:val="30"/>)") + R"(<w:lang w:val="fr-FR"/>)");
    EXPECT_EQ(rewritten<CElementW_rPr>(among), among);
}

// So it is under an element whose children all have fields of their own, borders, margins and defaults: every branch
// comes back, the one that is taken gives its elements to the fields, and a change is written in every branch.
TEST(AlternateContent, KeepsEveryBranchUnderAnElementOfFields) {
    const auto alternatives = [](const std::string& other, const std::string& taken) {
        return R"(<mc:AlternateContent><mc:Choice Requires="w99">)" + other + "</mc:Choice><mc:Fallback>" + taken +
               "</mc:Fallback></mc:AlternateContent>";
    };
    const auto offered = [&](const std::string& name, const std::string& other, const std::string& taken) {
        return wrapped(name, alternatives(other, taken));
    };
    const std::string single = R"(<w:top w:val="single"/>)";
    const std::string twice = R"(<w:top w:val="double" w:color="auto"/>)";
    const std::string narrow = R"(<w:top w:w="10" w:type="dxa"/>)";
    const std::string wide = R"(<w:top w:w="20" w:type="dxa"/>)";

    const std::string paragraph = wrapped("pPr", offered("pBdr", single, twice));
    EXPECT_EQ(rewritten<CElementW_pPr>(paragraph), paragraph);
    const Parsed<CElementW_pPr> bordered(paragraph);
    EXPECT_EQ(bordered->bordures->haut->style, EStyleBordure::Double);
    bordered->bordures->haut->style = EStyleBordure::Pointille;
    const std::string dotted = R"(<w:top w:val="dotted" w:color="auto"/>)";
    EXPECT_EQ(bordered.xml(), wrapped("pPr", offered("pBdr", dotted, dotted)));

    const std::string cell = wrapped("tcPr", offered("tcBorders", single, twice) + offered("tcMar", narrow, wide));
    EXPECT_EQ(rewritten<CElementW_tcPr>(cell), cell);
    EXPECT_EQ(Parsed<CElementW_tcPr>(cell)->marges->haut->valeur.nombre, 20);
    const std::string table =
        wrapped("tblPr", offered("tblBorders", single, twice) + offered("tblCellMar", narrow, wide));
    EXPECT_EQ(rewritten<CElementW_tblPr>(table), table);
    EXPECT_EQ(Parsed<CElementW_tblPr>(table)->pclGetBordure(ECoteBordure::Haut)->style, EStyleBordure::Double);
    const std::string section = wrapped("sectPr", offered("pgBorders", single, twice));
    EXPECT_EQ(rewritten<CElementW_sectPr>(section), section);
    EXPECT_EQ(Parsed<CElementW_sectPr>(section)->bordures->haut->style, EStyleBordure::Double);

    const std::string bold = wrapped("rPr", "<w:b/>");
    const std::string italic = wrapped("rPr", R"(<w:i w:val="1"/>)");
    const std::string paragraphs = "<w:pPrDefault><w:pPr/></w:pPrDefault>";
    for (const std::string& defaults :
         {wrapped("docDefaults", alternatives(wrapped("rPrDefault", bold), wrapped("rPrDefault", italic)) + paragraphs),
          wrapped("docDefaults", offered("rPrDefault", bold, italic) + paragraphs)}) {
        EXPECT_EQ(rewritten<CElementW_docDefaults>(defaults), defaults);
        EXPECT_TRUE(Parsed<CElementW_docDefaults>(defaults)->rPrDefault->rPr->italique) << defaults;
    }
    const std::string style = R"(<w:style w:type="table" w:styleId="T"><w:tblStylePr w:type="firstRow">)" +
                              alternatives(bold, italic) + "</w:tblStylePr></w:style>";
    EXPECT_EQ(rewritten<CElementW_style>(style), style);
}

// Borders, margins and the defaults keep an alternate content, but are read otherwise as an element without a list
// of its own: an attribute or a child that they do not know is dropped, and their sides are written in their order.
TEST(AlternateContent, LeavesTheElementsOfFieldsAsTheyAreWithoutOne) {
    const struct {
        std::string (*rewrite)(std::string_view);
        const char *name, *read, *written;
    } cases[] = {
        {&rewritten<CElementW_pPr>, "pPr",
         R"(<w:pBdr w:x="1" w14:y="2"><w:bar w:val="nil"/><w:odd/><w:top w:val="single"/></w:pBdr>)",
         R"(<w:pBdr><w:top w:val="single" w:color="auto"/><w:bar w:val="nil" w:color="auto"/></w:pBdr>)"},
        {&rewritten<CElementW_tblPr>, "tblPr",
         R"(<w:tblBorders w:x="1"><w:insideV w:val="single"/><w:top w:val="double"/></w:tblBorders>)",
         R"(<w:tblBorders><w:top w:val="double" w:color="auto"/><w:insideV w:val="single" w:color="auto"/>)"
         R"(</w:tblBorders>)"},
        {&rewritten<CElementW_tblPr>, "tblPr",
         R"(<w:tblCellMar w:x="1"><w:right w:w="2" w:type="dxa"/><w:odd/><w:top w:w="1" w:type="dxa"/>)"
         R"(</w:tblCellMar>)",
         R"(<w:tblCellMar><w:top w:w="1" w:type="dxa"/><w:right w:w="2" w:type="dxa"/></w:tblCellMar>)"},
        {&rewritten<CElementW_tcPr>, "tcPr",
         R"(<w:tcBorders w:x="1"><w:tr2bl w:val="single"/><w:left w:val="double"/></w:tcBorders>)",
         R"(<w:tcBorders><w:left w:val="double" w:color="auto"/><w:tr2bl w:val="single" w:color="auto"/>)"
         R"(</w:tcBorders>)"},
        {&rewritten<CElementW_tcPr>, "tcPr",
         R"(<w:tcMar w:x="1"><w:bottom w:w="3" w:type="dxa"/><w:top w:w="1" w:type="dxa"/></w:tcMar>)",
         R"(<w:tcMar><w:top w:w="1" w:type="dxa"/><w:bottom w:w="3" w:type="dxa"/></w:tcMar>)"},
        {&rewritten<CElementW_sectPr>, "sectPr",
         R"(<w:pgBorders w:x="1" w:display="firstPage"><w:right w:val="single"/><w:top w:val="double"/>)"
         R"(</w:pgBorders>)",
         R"(<w:pgBorders w:display="firstPage"><w:top w:val="double" w:color="auto"/>)"
         R"(<w:right w:val="single" w:color="auto"/></w:pgBorders>)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rewrite(wrapped(c.name, c.read)), wrapped(c.name, c.written)) << c.read;
    }
    const std::string defaults =
        R"(<w:docDefaults w:x="1"><w:pPrDefault w:x="2"><w:pPr/><w:odd/></w:pPrDefault><w:odd/>)"
        R"(<w:rPrDefault w:x="3"><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>)";
    EXPECT_EQ(rewritten<CElementW_docDefaults>(defaults),
              R"(<w:docDefaults><w:rPrDefault><w:rPr><w:b w:val="1"/></w:rPr></w:rPrDefault>)"
              R"(<w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>)");
}

// A Choice that is understood is the branch that gives the values: those of a Fallback, or of a later Choice, are not
// read into the element's fields over or beside the chosen ones.
TEST(AlternateContent, GivesOnlyTheChosenBranchsValues) {
    const std::string chosen = R"(<mc:Choice Requires="wps"><w:b/><w:sz w:val="30"/></mc:Choice>)";
    const struct {
        std::string branches;
        bool bold, italic;
        uint32_t size;
    } cases[] = {
        {chosen + R"(<mc:Fallback><w:i/><w:sz w:val="20"/></mc:Fallback>)", true, false, 30},
        {chosen + R"(<mc:Choice Requires="wpg"><w:i/><w:sz w:val="20"/></mc:Choice>)", true, false, 30},
        {R"(<mc:Choice Requires="w99"><w:b/></mc:Choice><mc:Fallback><w:i/></mc:Fallback>)", false, true, 0},
    };
    for (const auto& c : cases) {
        const std::string read = wrapped("rPr", "<mc:AlternateContent>" + c.branches + "</mc:AlternateContent>");
        const Parsed<CElementW_rPr> parsed(read);
        EXPECT_EQ(parsed->gras, c.bold) << c.branches;
        EXPECT_EQ(parsed->italique, c.italic) << c.branches;
        EXPECT_EQ(parsed->taille, c.size) << c.branches;
        EXPECT_EQ(rewritten<CElementW_rPr>(read), read);
    }
}

// A value that changes is written in the branch that gave it, and in every other branch that offers one of its own,
// so that a reader that takes another branch gets the change too; what no change touches stays as read, and a change
// given back writes every branch as it was read.
TEST(AlternateContent, WritesAChangedValueInEveryBranchThatOffersIt) {
    const std::string read =
        wrapped("rPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="40"/><w:i/></mc:Choice>)"
                       R"(<mc:Fallback><w:b/><w:sz w:val="20"/><w14:x/></mc:Fallback></mc:AlternateContent>)");
    const Parsed<CElementW_rPr> parsed(read);
    parsed->taille = 24;
    const std::string written =
        R"(<w:rPr><mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="24"/><w:i/></mc:Choice>)"
        R"(<mc:Fallback><w:b/><w:sz w:val="24"/><w14:x/></mc:Fallback></mc:AlternateContent></w:rPr>)";
    EXPECT_EQ(parsed.xml(), written);
    EXPECT_EQ(parsed.xmlOfClone(), written);
    parsed->gras = false;
    EXPECT_THAT(parsed.xml(), testing::HasSubstr(R"(<mc:Fallback><w:b w:val="0"/><w:sz w:val="24"/><w14:x/>)"));
    parsed->gras = true;
    parsed->taille = 20;
    EXPECT_EQ(parsed.xml(), read);
}

// The groups that are rarely there are held apart from their element; a copy has groups of its own all the same.
TEST(Properties, ACopyHasRareGroupsOfItsOwn) {
    const std::string frame = wrapped("pPr", R"(<w:framePr w:w="2.5cm" w:h="200"/>)");
    const Parsed<CElementW_pPr> paragraph(frame);
    const auto paragraphCopy = Transtype<CElementW_pPr>(paragraph->pclClone(&paragraph.part()));
    ChangeLongueur(paragraphCopy->cadre->largeur, 100);
    paragraphCopy->cadre->hauteur = 300;
    EXPECT_EQ(xmlOf(*paragraphCopy), wrapped("pPr", R"(<w:framePr w:w="100" w:h="300"/>)"));
    EXPECT_EQ(paragraph.xml(), frame);

    const std::string layouts = wrapped("rPr", R"(<w:fitText w:val="1cm" w:id="3"/><w:eastAsianLayout w:id="4"/>)");
    const Parsed<CElementW_rPr> run(layouts);
    const auto runCopy = Transtype<CElementW_rPr>(run->pclClone(&run.part()));
    ChangeLongueur(runCopy->ajustement->largeur, 567);
    runCopy->dispositionAsieEst->id = STIdentifiant{.valeur = 5};
    EXPECT_EQ(xmlOf(*runCopy), wrapped("rPr", R"(<w:fitText w:val="567" w:id="3"/><w:eastAsianLayout w:id="5"/>)"));
    EXPECT_EQ(run.xml(), layouts);
}

// A value that only a branch not taken offers, beside one that the element read outside the wrapper, comes back as
// read, and leaves that branch once the element's own changes.
TEST(AlternateContent, KeepsAValueOfferedBesideTheElementsOwnUntilThatChanges) {
    const std::string branches = R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="40"/></mc:Choice>)"
                                 R"(<mc:Fallback><w:b/></mc:Fallback></mc:AlternateContent>)";
    const std::string read = wrapped("rPr", branches + R"(<w:sz w:val="30"/>)");
    EXPECT_EQ(rewritten<CElementW_rPr>(read), read);
    EXPECT_EQ(rewritten<CElementW_rPr>(wrapped("rPr", R"(<w:sz w:val="30"/>)" + branches)), read);
    const Parsed<CElementW_rPr> parsed(read);
    EXPECT_EQ(parsed->taille, 30u);
    parsed->taille = 24;
    EXPECT_EQ(parsed.xml(), wrapped("rPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"/><mc:Fallback><w:b/>)"
                                           R"(</mc:Fallback></mc:AlternateContent><w:sz w:val="24"/>)"));
    EXPECT_EQ(parsed.xmlOfClone(), parsed.xml());

    // So is a border that only a branch not taken offers, beside the one that the borders read outside the wrapper.
    const std::string borders = wrapped(
        "pPr", R"(<w:pBdr><mc:AlternateContent><mc:Choice Requires="w99"><w:bottom w:val="double" w:color="auto"/>)"
               R"(</mc:Choice><mc:Fallback><w:top w:val="single" w:color="auto"/></mc:Fallback></mc:AlternateContent>)"
               R"(<w:bottom w:val="dotted" w:color="auto"/></w:pBdr>)");
    EXPECT_EQ(rewritten<CElementW_pPr>(borders), borders);
    const Parsed<CElementW_pPr> bordered(borders);
    bordered->bordures->bas->style = EStyleBordure::Simple;
    EXPECT_THAT(bordered.xml(), testing::HasSubstr(R"(<mc:Choice Requires="w99"/>)"));

    // The defaults that a file leaves unsaid are made once read, which the file did not hold beside the branch: a
    // reader of that branch would get two.
    const Parsed<CElementW_docDefaults> defaults(
        R"(<w:docDefaults><mc:AlternateContent><mc:Choice Requires="w99"><w:pPrDefault><w:pPr><w:jc w:val="center"/>)"
        R"(</w:pPr></w:pPrDefault></mc:Choice><mc:Fallback><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault>)"
        R"(</mc:Fallback></mc:AlternateContent></w:docDefaults>)");
    EXPECT_EQ(defaults.xml(), R"(<w:docDefaults><mc:AlternateContent><mc:Choice Requires="w99"/><mc:Fallback>)"
                              R"(<w:rPrDefault><w:rPr><w:b w:val="1"/></w:rPr></w:rPrDefault></mc:Fallback>)"
                              R"(</mc:AlternateContent>)"
                              R"(<w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>)");
}

// A branch that offers a value twice comes back as read, every branch with it, until the value changes; then each
// branch writes the new one once.
TEST(AlternateContent, KeepsAValueOfferedTwiceUntilItChanges) {
    const std::string read =
        wrapped("rPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="40"/></mc:Choice><mc:Fallback>)"
                       R"(<w:sz w:val="20"/><w:sz w:val="22"/></mc:Fallback></mc:AlternateContent>)");
    EXPECT_EQ(rewritten<CElementW_rPr>(read), read);
    const Parsed<CElementW_rPr> parsed(read);
    EXPECT_EQ(parsed->taille, 22u);
    parsed->taille = 24;
    EXPECT_EQ(parsed.xml(), R"(<w:rPr><mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="24"/></mc:Choice>)"
                            R"(<mc:Fallback><w:sz w:val="24"/></mc:Fallback></mc:AlternateContent></w:rPr>)");
}

// A font size given in a unit is written back in it until the model gives it another size, which is in half-points.
TEST(RunProperties, KeepTheUnitOfAFontSizeUntilItIsChanged) {
    const std::string read = wrapped("rPr", R"(<w:sz w:val="0.35cm"/>)");
    const Parsed<CElementW_rPr> parsed(read);
    EXPECT_EQ(parsed->taille, 19u);  // 9.92 points, of which the model holds 9.5.
    parsed->SetValeurCaractere(EProprieteCaractere::Taille, 9.5);
    EXPECT_EQ(parsed.xml(), read);
    EXPECT_EQ(parsed.xmlOfClone(), read);
    parsed->SetValeurCaractere(EProprieteCaractere::Taille, 12.0);
    EXPECT_EQ(parsed.xml(), wrapped("rPr", R"(<w:sz w:val="24"/>)"));
}

// A value that only a branch not taken offers, once the element holds one of its own, is written beside the wrapper
// and no longer in that branch: a reader that takes the branch would get it twice.
TEST(AlternateContent, OffersNoValueTwiceToAReaderOfAnotherBranch) {
    const Parsed<CElementW_rPr> parsed(
        wrapped("rPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:sz w:val="40"/><w:i/></mc:Choice>)"
                       R"(<mc:Fallback><w:b/></mc:Fallback></mc:AlternateContent>)"));
    parsed->SetValeurCaractere(EProprieteCaractere::Taille, 12.0);
    EXPECT_EQ(parsed.xml(), R"(<w:rPr><mc:AlternateContent><mc:Choice Requires="w99"><w:i/></mc:Choice>)"
                            R"(<mc:Fallback><w:b/></mc:Fallback></mc:AlternateContent><w:sz w:val="24"/></w:rPr>)");
    EXPECT_EQ(parsed.xmlOfClone(), parsed.xml());
}

// An alternate content in a branch offers what its own branch taken holds, as if it stood in its place: the element
// gets those values, a plain save writes every branch of both as read, and a change is written in each of them.
TEST(AlternateContent, KeepsOneInABranchWithEveryBranchOfBoth) {
    const auto nested = [](const std::string& outer, const std::string& inner, const std::string& taken) {
        return R"(<mc:AlternateContent><mc:Choice Requires="w99">)" + outer +
               R"(</mc:Choice><mc:Fallback><mc:AlternateContent><mc:Choice Requires="w99">)" + inner +
               "</mc:Choice><mc:Fallback>" + taken + "</mc:Fallback></mc:AlternateContent></mc:Fallback>" +
               "</mc:AlternateContent>";
    };
    const std::string read =
        wrapped("rPr", nested(R"(<w:sz w:val="40"/>)", R"(<w:i/><w:sz w:val="30"/>)", R"(<w:b/><w:sz w:val="20"/>)"));
    EXPECT_EQ(rewritten<CElementW_rPr>(read), read);
    const Parsed<CElementW_rPr> parsed(read);
    EXPECT_TRUE(parsed->gras);
    EXPECT_FALSE(parsed->italique);
    EXPECT_EQ(parsed->taille, 20u);
    parsed->taille = 24;
    const std::string changed =
        wrapped("rPr", nested(R"(<w:sz w:val="24"/>)", R"(<w:i/><w:sz w:val="24"/>)", R"(<w:b/><w:sz w:val="24"/>)"));
    EXPECT_EQ(parsed.xml(), changed);
    EXPECT_EQ(parsed.xmlOfClone(), changed);

    // What an inner branch not taken offers beside the element's own is kept as read until the element's changes.
    const std::string beside =
        wrapped("rPr", nested("<w:b/>", R"(<w:sz w:val="30"/>)", "<w:i/>") + R"(<w:sz w:val="24"/>)");
    EXPECT_EQ(rewritten<CElementW_rPr>(beside), beside);
    const Parsed<CElementW_rPr> sized(beside);
    sized->taille = 26;
    EXPECT_THAT(sized.xml(), testing::HasSubstr(R"(<mc:Choice Requires="w99"/><mc:Fallback><w:i/>)"));

    // Where the outer branches hold nothing but the inner alternate content, its elements give the wrapper its place
    // among the element's own.
    const std::string placed =
        R"(<w:rPr><w:b w:val="1"/><mc:AlternateContent><mc:Choice Requires="w99"/><mc:Fallback><mc:AlternateContent>)"
        R"(<mc:Choice Requires="w99"><w:sz w:val="30"/></mc:Choice><mc:Fallback><w:sz w:val="20"/></mc:Fallback>)"
        R"(</mc:AlternateContent></mc:Fallback></mc:AlternateContent><w:u w:val="single" w:color="auto"/></w:rPr>)";
    EXPECT_EQ(rewritten<CElementW_rPr>(placed), placed);

    const std::string single = R"(<w:top w:val="single" w:color="auto"/>)";
    const std::string twice = R"(<w:top w:val="double" w:color="auto"/>)";
    const std::string dotted = R"(<w:top w:val="dotted" w:color="auto"/>)";
    const std::string below = R"(<w:bottom w:val="wave" w:color="auto"/>)";
    const std::string borders = wrapped("pPr", wrapped("pBdr", nested(single, twice, dotted + below)));
    EXPECT_EQ(rewritten<CElementW_pPr>(borders), borders);
    const Parsed<CElementW_pPr> bordered(borders);
    EXPECT_EQ(bordered->bordures->haut->style, EStyleBordure::Pointille);
    EXPECT_EQ(bordered->bordures->bas->style, EStyleBordure::Vague);
}

TEST(ParagraphProperties, AreNormalised) {
    const Rewrite cases[] = {
        {"<w:pBdr><w:odd/></w:pBdr>", "<w:pBdr/>"},
        {R"(<w:spacing w:after="10pt"/>)", R"(<w:spacing w:after="10pt"/>)"},
        {R"(<w:ind w:start="720" w:end="1in"/>)", R"(<w:ind w:left="720" w:right="1in"/>)"},
        {R"(<w:spacing w:after="10.123456789pt"/><w:ind w:start="2.123456789cm" w:end="1234567.89mm"/>)",
         R"(<w:spacing w:after="10.123456789pt"/><w:ind w:left="2.123456789cm" w:right="1234567.89mm"/>)"},
        {R"(<w:tabs><w:odd/><w:tab w:val="end"/></w:tabs>)", R"(<w:tabs><w:tab w:val="right"/></w:tabs>)"},
        {"<w:tabs/>", ""},
        {R"(<w14:jc w14:val="center"/>)", R"(<w14:jc w14:val="center"/>)"},
        // A division that is named by no whole number names none, and goes back as it came.
        {R"(<w:divId w:val="5a"/>)", R"(<w:divId w:val="5a"/>)"},
        {R"(<w:divId w:val="x"/>)", R"(<w:divId w:val="x"/>)"},
        {R"(<mc:AlternateContent><mc:Fallback><w:keepNext/></mc:Fallback></mc:AlternateContent><w:keepLines/>)",
         R"(<mc:AlternateContent><mc:Fallback><w:keepNext/></mc:Fallback></mc:AlternateContent>)"
         R"(<w:keepLines w:val="1"/>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewritten<CElementW_pPr>(wrapped("pPr", c.read)), wrapped("pPr", c.written));
}

// Spaces and the first line's indent are lengths without a sign. A negative space reads as none, as it is laid out;
// a first line that goes back is a hanging one, and a hanging indent that goes forward a first-line one.
// Borders and a list reference given twice in one set are merged as two sets are: each side, and the level and the
// list, that the first lacks is taken from the second.
TEST(ParagraphProperties, TakeWhatASecondSetOfBordersOrASecondListReferenceAdds) {
    const Rewrite cases[] = {
        {R"(<w:pBdr><w:top w:val="single"/></w:pBdr><w:pBdr><w:top w:val="double"/><w:left w:val="dotted"/></w:pBdr>)",
         R"(<w:pBdr><w:top w:val="single" w:color="auto"/><w:left w:val="dotted" w:color="auto"/></w:pBdr>)"},
        {R"(<w:numPr><w:ilvl w:val="1"/></w:numPr><w:numPr w:mark="2"><w:ilvl w:val="2"/><w:numId w:val="3"/></w:numPr>)",
         R"(<w:numPr w:mark="2"><w:ilvl w:val="1"/><w:numId w:val="3"/></w:numPr>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewritten<CElementW_pPr>(wrapped("pPr", c.read)), wrapped("pPr", c.written));
}

// The alternate content that a second set of sides or of defaults keeps is kept as the first's: a reader that takes
// the other branch still finds what it offers, and the side that the branch taken gives is the first's.
TEST(Properties, ASecondSetOfSidesOrDefaultsKeepsItsAlternateContent) {
    const auto offered = [](const std::string& choice, const std::string& fallback) {
        return R"(<mc:AlternateContent><mc:Choice Requires="w99">)" + choice + "</mc:Choice>" +
               (fallback.empty() ? "<mc:Fallback/>" : "<mc:Fallback>" + fallback + "</mc:Fallback>") +
               "</mc:AlternateContent>";
    };
    const std::string top = R"(<w:top w:val="single"/>)", topWritten = R"(<w:top w:val="single" w:color="auto"/>)";
    const std::string sides = offered(R"(<w:bottom w:val="double"/>)", R"(<w:left w:val="dotted"/>)");
    const std::string sidesWritten =
        offered(R"(<w:bottom w:val="double"/>)", R"(<w:left w:val="dotted" w:color="auto"/>)");
    const std::string margins = offered(R"(<w:bottom w:w="5" w:type="dxa"/>)", R"(<w:left w:w="7" w:type="dxa"/>)");
    const std::string marginTop = R"(<w:top w:w="1" w:type="dxa"/>)";
    const std::string future = offered("<w14:future/>", "");
    const auto paragraph = [&](const std::string& first, const std::string& second) {
        return wrapped("pPr", wrapped("pBdr", first) + wrapped("pBdr", second));
    };
    const struct {
        const char* where;
        std::string (*rewrite)(const std::string&);
        std::string read, written;
    } cases[] = {
        {"a paragraph's borders", [](const std::string& xml) { return rewritten<CElementW_pPr>(xml); },
         paragraph(top, sides), wrapped("pPr", wrapped("pBdr", topWritten + sidesWritten))},
        {"a paragraph's borders, in a style's second set",
         [](const std::string& xml) { return rewritten<CElementW_style>(xml); },
         R"(<w:style w:type="paragraph" w:styleId="S">)" + wrapped("pPr", wrapped("pBdr", top)) +
             wrapped("pPr", wrapped("pBdr", future)) + "</w:style>",
         R"(<w:style w:type="paragraph" w:styleId="S">)" + wrapped("pPr", wrapped("pBdr", topWritten + future)) +
             "</w:style>"},
        {"a table's borders and margins", [](const std::string& xml) { return rewritten<CElementW_tblPr>(xml); },
         wrapped("tblPr", wrapped("tblBorders", top) + wrapped("tblBorders", sides) + wrapped("tblCellMar", marginTop) +
                              wrapped("tblCellMar", margins)),
         wrapped("tblPr",
                 wrapped("tblBorders", topWritten + sidesWritten) + wrapped("tblCellMar", marginTop + margins))},
        {"the defaults' run", [](const std::string& xml) { return rewritten<CElementW_docDefaults>(xml); },
         wrapped("docDefaults", "<w:rPrDefault/>" + wrapped("rPrDefault", future)),
         wrapped("docDefaults", wrapped("rPrDefault", "<w:rPr/>" + future) + "<w:pPrDefault><w:pPr/></w:pPrDefault>")},
        {"the defaults' paragraph", [](const std::string& xml) { return rewritten<CElementW_docDefaults>(xml); },
         wrapped("docDefaults", "<w:pPrDefault/>" + wrapped("pPrDefault", future)),
         wrapped("docDefaults", "<w:rPrDefault><w:rPr/></w:rPrDefault>" + wrapped("pPrDefault", "<w:pPr/>" + future))},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rewrite(c.read), c.written) << c.where;

    const auto package = Docx("<w:p/>")
                             .with(ETypeElement::PartieStyles,
                                   wrapped("docDefaults", "<w:rPrDefault/>") + wrapped("docDefaults", future))
                             .open();
    EXPECT_THAT(Saved(*package)["word/styles.xml"],
                testing::HasSubstr("<w:pPrDefault><w:pPr/></w:pPrDefault>" + future + "</w:docDefaults>"));

    const Parsed<CElementW_pPr> bordered(paragraph(top, sides));
    ASSERT_TRUE(bordered->bordures->gauche);
    EXPECT_EQ(bordered->bordures->gauche->style, EStyleBordure::Pointille);
}

TEST(ParagraphProperties, WriteTheirUnsignedLengthsWithoutASign) {
    const Rewrite cases[] = {
        {R"(<w:spacing w:before="-20" w:after="-1in" w:line="-240"/>)",
         R"(<w:spacing w:before="0" w:after="0" w:line="-240"/>)"},
        // Under a twip, too: the schema takes no sign there.
        {R"(<w:spacing w:before="-1" w:after="-0.01pt" w:line="-0.01pt"/>)",
         R"(<w:spacing w:before="0" w:after="0" w:line="-0.01pt"/>)"},
        {R"(<w:ind w:left="-10" w:right="-20" w:firstLine="-100"/>)",
         R"(<w:ind w:left="-10" w:right="-20" w:hanging="100"/>)"},
        {R"(<w:ind w:hanging="-5" w:firstLine="7"/>)", R"(<w:ind w:firstLine="5"/>)"},
        {R"(<w:ind w:firstLine="-7" w:hanging="50"/>)", R"(<w:ind w:hanging="50"/>)"},
        {R"(<w:ind w:hanging="-2147483648"/>)", R"(<w:ind w:firstLine="2147483647"/>)"},
        {R"(<w:ind w:hanging="-0.25in"/>)", R"(<w:ind w:firstLine="0.25in"/>)"},
        {R"(<w:ind w:hanging="-0.1234567891in"/>)", R"(<w:ind w:firstLine="0.1234567891in"/>)"},
        {R"(<w:ind w:firstLine="-1.5cm" w:hangingChars="100"/>)", R"(<w:ind w:hanging="1.5cm" w:hangingChars="100"/>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(rewritten<CElementW_pPr>(wrapped("pPr", c.read)), wrapped("pPr", c.written));

    // A branch that gives a first line that goes back is read as a hanging one, which no one has changed: every
    // branch comes back as read, that of another reader with its own indents.
    const std::string branches =
        wrapped("pPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:ind w:left="500"/></mc:Choice>)"
                       R"(<mc:Fallback><w:ind w:firstLine="-100"/></mc:Fallback></mc:AlternateContent>)");
    EXPECT_EQ(rewritten<CElementW_pPr>(branches), branches);
    const Parsed<CElementW_pPr> parsed(branches);
    EXPECT_EQ(parsed->retrait->suspendu, 100);
    EXPECT_FALSE(parsed->retrait->premiereLigne);
}

// Whatever the order of the attributes, "left" and "right" say more than "start" and "end", which stand for them only
// where they are missing.
TEST(ParagraphProperties, TakeTheIndentsOlderNamesOverTheNewerInEitherOrder) {
    const std::string written = R"(<w:pPr><w:ind w:left="100" w:right="300"/></w:pPr>)";
    for (const char* read :
         {R"(<w:ind w:start="200" w:left="100" w:end="400" w:right="300"/>)",
          R"(<w:ind w:left="100" w:right="300" w:end="400" w:start="200"/>)", R"(<w:ind w:left="100" w:end="300"/>)"}) {
        const Parsed<CElementW_pPr> parsed(wrapped("pPr", read));
        EXPECT_EQ(parsed->retrait->gauche, 100) << read;
        EXPECT_EQ(parsed.xml(), written) << read;
        EXPECT_EQ(parsed.xmlOfClone(), written) << read;
    }
    const std::string branch = wrapped(
        "pPr", R"(<mc:AlternateContent><mc:Choice Requires="w99"><w:jc w:val="center"/></mc:Choice><mc:Fallback>)"
               R"(<w:ind w:start="720"/></mc:Fallback></mc:AlternateContent>)");
    EXPECT_EQ(rewritten<CElementW_pPr>(branch), branch);
    EXPECT_EQ(Parsed<CElementW_pPr>(branch)->retrait->gauche, 720);
}

TEST(Borders, EachOfThe193StylesHasANameOfItsOwn) {
    const Parsed<CElementW_Bordure> border("<w:top/>", ECoteBordure::Haut);
    const std::map<int, std::string> landmarks = {
        {0, "nil"},         {6, "dashed"},         {26, "inset"},         {27, "apples"},
        {118, "mapleLeaf"}, {119, "mapleMuffins"}, {191, "zigZagStitch"}, {192, "custom"}};
    for (int code = 0; code < 193; ++code) {
        border->SetStyle(static_cast<EStyleBordure>(code));
        EXPECT_EQ(Parsed<CElementW_Bordure>(border.xml(), ECoteBordure::Haut)->style, border->style) << border.xml();
        if (landmarks.contains(code)) {
            EXPECT_THAT(border.xml(), testing::HasSubstr('"' + landmarks.at(code) + '"'));
        }
    }
}

TEST(Shadings, EachOfThe38PatternsHasANameOfItsOwn) {
    const Parsed<CElementW_shd> shading("<w:shd/>");
    for (int code = 0; code < 38; ++code) {
        shading->SetMotif(static_cast<EMotifTrame>(code));
        EXPECT_EQ(Parsed<CElementW_shd>(shading.xml())->motif, shading->motif) << shading.xml();
    }
}

}  // namespace
}  // namespace zo::test
