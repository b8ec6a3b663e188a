// tests/ooxml/wordml/table_properties_test.cpp: every property of tables, rows, cells and sections is read into its
// field and written back in the schema's order.
#include <numeric>

#include "ooxml/wordml/sections/section.h"
#include "ooxml/wordml/tables/table.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

using Children = std::vector<std::string>;

// The name goes without its `w:` prefix and is repeated in the end tag, so it cannot carry
// attributes; the content is inserted as it stands, with no escaping.
std::string wrap(const std::string& name, const std::string& content) {
    return "<w:" + name + ">" + content + "</w:" + name + ">";
}

// `attributes` must end inside the opening quote of its last attribute, because the side's number
// and the closing quote are appended to it. The numbers count up from 1 in the order of `names`,
// so a value read into or written from the wrong side changes the text.
std::string sides(const std::string& name, const Children& names, const std::string& attributes) {
    std::string content;
    int size = 0;
    for (const std::string& side : names) content += "<w:" + side + attributes + std::to_string(++size) + "\"/>";
    return wrap(name, content);
}

// With "top" first, the first child is `<w:top w:val="single" w:color="FF0000" w:sz="1"/>`, and
// the next side has size 2.
std::string borders(const std::string& name, const Children& names) {
    return sides(name, names, R"( w:val="single" w:color="FF0000" w:sz=")");
}

std::string margins(const std::string& name) {
    std::string content;
    int width = 0;
    // Both the start/end and the left/right names are given, each with its own width: start is 2
    // and left is 3, end is 5 and right is 6. A reader that folded one pair into the other would
    // lose a number.
    for (const std::string side : {"top", "start", "left", "bottom", "end", "right"}) {
        content += "<w:" + side + " w:w=\"" + std::to_string(++width) + R"(" w:type="dxa"/>)";
    }
    return wrap(name, content);
}

/// `children` are in the schema's order, and none of them is only kept.
template <class Element>
void expectRoundTrip(const std::string& name, const Children& children) {
    // Each child is first tried alone, so that a failure points to one property. Its text must
    // already be in the writer's own form, with the same attribute order and explicit values,
    // since it is compared character by character.
    for (const std::string& child : children) {
        EXPECT_EQ(rewritten<Element>(wrap(name, child)), wrap(name, child));
        // Equal text alone would not prove that the property was understood, as an unknown child
        // is also written back. An empty child list shows that it went into a field.
        EXPECT_TRUE(Parsed<Element>(wrap(name, child))->Enfants().empty()) << child;
    }
    const std::string ordered = std::accumulate(children.begin(), children.end(), std::string());
    // Reading the children backwards shows that the output order comes from the writer and not
    // from the order in the file.
    const std::string reversed = std::accumulate(children.rbegin(), children.rend(), std::string());
    EXPECT_EQ(rewritten<Element>(wrap(name, reversed)), wrap(name, ordered));
}

const std::string kShading = R"(<w:shd w:val="clear" w:color="auto" w:fill="00FF00"/>)";
const std::string kConditionalStyle = R"(<w:cnfStyle w:val="100000000000"/>)";

TEST(TableProperties, OfATableAndOfARowsExceptions) {
    // Adjacent literals without a comma between them form one child, as for `tblpPr` and
    // `tblLook`. The look's mask has to agree with its attributes to come back unchanged: 0160 is
    // 0100 + 0040 + 0020, that is last column, last row and first row.
    const Children children = {
        R"(<w:tblStyle w:val="Grille"/>)",
        R"(<w:tblpPr w:leftFromText="1" w:rightFromText="2" w:topFromText="3" w:bottomFromText="4" w:vertAnchor="page")"
        R"( w:horzAnchor="margin" w:tblpXSpec="right" w:tblpX="-5" w:tblpYSpec="center" w:tblpY="6"/>)",
        R"(<w:tblOverlap w:val="never"/>)",
        R"(<w:bidiVisual w:val="0"/>)",
        R"(<w:tblStyleRowBandSize w:val="2"/>)",
        R"(<w:tblStyleColBandSize w:val="3"/>)",
        R"(<w:tblW w:w="33.33%" w:type="pct"/>)",
        R"(<w:jc w:val="center"/>)",
        R"(<w:tblCellSpacing w:w="0" w:type="nil"/>)",
        R"(<w:tblInd w:w="-108" w:type="dxa"/>)",
        borders("tblBorders", {"top", "start", "left", "bottom", "end", "right", "insideH", "insideV"}),
        kShading,
        R"(<w:tblLayout w:type="fixed"/>)",
        margins("tblCellMar"),
        R"(<w:tblLook w:val="0160" w:firstRow="1" w:lastRow="1" w:firstColumn="0" w:lastColumn="1" w:noHBand="0")"
        R"( w:noVBand="0"/>)",
    };
    expectRoundTrip<CElementW_tblPr>("tblPr", children);
    // A row's exceptions are held to the same children in the same order as a table's properties,
    // so a property added to one list is expected of both elements.
    expectRoundTrip<CElementW_tblPrEx>("tblPrEx", children);
}

// A producer may write the mask after the attributes, and need not have kept it in step with them.
TEST(TableProperties, ALooksAttributesOutweighItsMaskInEitherOrder) {
    // The mask 04A0 sets 0400 (no vertical bands), 0080 (first column) and 0020 (first row). The
    // two attributes turn off the first and the last of these, which leaves 0080, and the flags
    // known only from the mask are written out as attributes too.
    const std::string written = R"(<w:tblLook w:val="0080" w:firstRow="0" w:lastRow="0" w:firstColumn="1")"
                                R"( w:lastColumn="0" w:noHBand="0" w:noVBand="0"/>)";
    for (const char* look : {R"(<w:tblLook w:val="04A0" w:firstRow="0" w:noVBand="0"/>)",
                             R"(<w:tblLook w:firstRow="0" w:noVBand="0" w:val="04A0"/>)"}) {
        const Parsed<CElementW_tblPr> parsed(wrap("tblPr", look));
        EXPECT_EQ(parsed->aspect->premiereLigne, false) << look;
        EXPECT_EQ(parsed.xml(), wrap("tblPr", written)) << look;
    }
}

// The mask is the look's attribute of the word-processing namespace: one of another namespace with its local name says
// nothing of the look.
TEST(TableProperties, ALooksMaskIsToldByItsNamespace) {
    const Parsed<CElementW_tblPr> parsed(wrap("tblPr", R"(<w:tblLook xmlns:q="urn:q" q:val="04A0" w:firstRow="0"/>)"));
    // Had the foreign 04A0 been taken as the mask, its 0080 bit would have set the first column.
    // Unset differs from false here: only flags that are set come back as attributes.
    EXPECT_EQ(parsed->aspect->premiereColonne, std::nullopt);
    EXPECT_EQ(parsed.xml(), wrap("tblPr", R"(<w:tblLook w:val="0000" w:firstRow="0"/>)"));
}

TEST(TableProperties, OfARow) {
    // On/off properties are given with an explicit value, also when off, because an explicit
    // `w:val="0"` must survive and not be dropped as if the element were absent.
    const Children children = {
        kConditionalStyle,
        R"(<w:divId w:val="12"/>)",
        R"(<w:gridBefore w:val="1"/>)",
        R"(<w:gridAfter w:val="2"/>)",
        R"(<w:wBefore w:w="10" w:type="dxa"/>)",
        R"(<w:wAfter w:w="0" w:type="auto"/>)",
        R"(<w:cantSplit w:val="1"/>)",
        R"(<w:trHeight w:val="300" w:hRule="exact"/>)",
        R"(<w:tblHeader w:val="0"/>)",
        R"(<w:tblCellSpacing w:w="15" w:type="dxa"/>)",
        R"(<w:jc w:val="right"/>)",
        R"(<w:hidden w:val="1"/>)",
        R"(<w:ins w:id="1" w:author="A"/>)",
        R"(<w:del w:id="2" w:author="B"/>)",
    };
    expectRoundTrip<CElementW_trPr>("trPr", children);
}

TEST(TableProperties, OfACell) {
    // The merges spell out their value, since a bare `w:vMerge` is written back as "continue" and
    // would not match its own text. The borders include the two diagonals, which the table's list
    // above leaves out.
    const Children children = {
        kConditionalStyle,
        R"(<w:tcW w:w="2500" w:type="pct"/>)",
        R"(<w:gridSpan w:val="2"/>)",
        R"(<w:hMerge w:val="continue"/>)",
        R"(<w:vMerge w:val="restart"/>)",
        borders("tcBorders",
                {"top", "start", "left", "bottom", "end", "right", "insideH", "insideV", "tl2br", "tr2bl"}),
        kShading,
        R"(<w:noWrap w:val="1"/>)",
        margins("tcMar"),
        R"(<w:textDirection w:val="btLr"/>)",
        R"(<w:tcFitText w:val="0"/>)",
        R"(<w:vAlign w:val="bottom"/>)",
        R"(<w:hideMark w:val="1"/>)",
    };
    expectRoundTrip<CElementW_tcPr>("tcPr", children);
}

TEST(TableProperties, OfASection) {
    std::string pageBorders = borders("pgBorders", {"top", "left", "bottom", "right"});
    // `borders` cannot give attributes to the outer element, so they are inserted before the first
    // `>`, which closes the `w:pgBorders` start tag; the sides come after it.
    pageBorders.insert(pageBorders.find('>'), R"( w:zOrder="back" w:offsetFrom="page" w:display="notFirstPage")");
    // The character space 4294961151 is above the signed 32-bit maximum of 2147483647. It must
    // come back in these digits, not as -6145, the signed number with the same bits.
    const Children children = {
        R"(<w:type w:val="oddPage"/>)",
        R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape" w:code="9"/>)",
        R"(<w:pgMar w:top="-1" w:right="2" w:bottom="3" w:left="4" w:header="5" w:footer="6" w:gutter="7"/>)",
        pageBorders,
        R"(<w:pgNumType w:start="0" w:fmt="lowerRoman" w:chapSep="colon" w:chapStyle="1"/>)",
        R"(<w:cols w:equalWidth="1" w:space="0" w:num="2" w:sep="1"/>)",
        R"(<w:titlePg/>)",
        R"(<w:docGrid w:type="linesAndChars" w:linePitch="360" w:charSpace="4294961151"/>)",
    };
    expectRoundTrip<CElementW_sectPr>("sectPr", children);
}

TEST(TableProperties, WhatIsOnlyKeptStaysAmongThem) {
    // The input is already in the expected output order, with kept elements between those that
    // have fields. The footer reference stands before the header reference to show that neither is
    // sorted. The `w:col` child survives beside `w:equalWidth="0"`, unlike the one in the last
    // check of `AreNormalised`.
    const std::string section = wrap(
        "sectPr", R"(<w:footerReference r:id="a" w:type="first"/><w:headerReference r:id="b" w:type="even"/>)"
                  R"(<w:footnotePr/><w:pgSz w:w="1" w:h="2"/><w:lnNumType w:countBy="1"/><w:cols w:equalWidth="0">)"
                  R"(<w:col w:space="1" w:w="2"/></w:cols><w:vAlign w:val="center"/><w:titlePg w:val="0"/><w:bidi/>)"
                  R"(<w:docGrid/><w:sectPrChange w:id="1"><w:sectPr/></w:sectPrChange>)");
    EXPECT_EQ(rewritten<CElementW_sectPr>(section), section);
}

// The blanks that an attribute may end with hide no per cent sign; the text is written back as it was read.
TEST(TableProperties, AWidthEndingInBlanksKeepsItsPerCent) {
    const std::pair<const char*, double> widths[] = {{"50% ", 50}, {"12.5%  ", 12.5}};
    for (const auto& [width, perCent] : widths) {
        const std::string table = wrap("tblPr", std::string(R"(<w:tblW w:w=")") + width + R"(" w:type="pct"/>)");
        const Parsed<CElementW_tblPr> parsed(table);
        // The checks below dereference the width, so the test stops here if none was read.
        ASSERT_TRUE(parsed->largeur) << width;
        EXPECT_EQ(parsed->largeur->eGetType(), ETypeLargeur::Pourcentage) << width;
        // A `pct` width without a per cent sign counts fiftieths, so missing the sign in "50% "
        // would give 1 instead of 50.
        EXPECT_DOUBLE_EQ(parsed->largeur->dGetPourcent(), perCent) << width;
        EXPECT_EQ(parsed.xml(), table) << width;
    }
}

TEST(TableProperties, AreNormalised) {
    // Each entry is the content of one `w:tr`. Among them, a `divId` of 3.5 keeps its text,
    // properties move ahead of the content they follow, bare switches gain a value, and a width
    // without a type gains `dxa`. A look with only a mask gains all six attributes.
    const struct {
        const char *read, *written;
    } rows[] = {
        {"<w:trPr><w:trHeight w:hRule=\"auto\"/></w:trPr>", "<w:trPr><w:trHeight w:hRule=\"auto\"/></w:trPr>"},
        {R"(<w:trPr><w:divId w:val="3.5"/></w:trPr>)", R"(<w:trPr><w:divId w:val="3.5"/></w:trPr>)"},
        {"<w:trPr><w:trPrChange/><w:hidden/></w:trPr><w:tblPrEx/>",
         "<w:tblPrEx/><w:trPr><w:hidden w:val=\"1\"/><w:trPrChange/></w:trPr>"},
        {"<w:tc><w:p/><w:tcPr><w:vMerge/><w:tcW w:w=\"1in\"/></w:tcPr></w:tc>",
         R"(<w:tc><w:tcPr><w:tcW w:w="1in" w:type="dxa"/><w:vMerge w:val="continue"/></w:tcPr><w:p/></w:tc>)"},
        {R"(<w:tblPrEx><w:tblLook w:val="04A0"/></w:tblPrEx>)",
         R"(<w:tblPrEx><w:tblLook w:val="04A0" w:firstRow="1" w:lastRow="0" w:firstColumn="1" w:lastColumn="0")"
         R"( w:noHBand="0" w:noVBand="1"/></w:tblPrEx>)"},
        // Attributes that the look lacks stay unset: the mask says the same as those that it has.
        {R"(<w:tblPrEx><w:tblLook w:firstRow="1" w:noVBand="0"/></w:tblPrEx>)",
         R"(<w:tblPrEx><w:tblLook w:val="0020" w:firstRow="1" w:noVBand="0"/></w:tblPrEx>)"},
    };
    for (const auto& row : rows) EXPECT_EQ(rewritten<CElementW_tr>(wrap("tr", row.read)), wrap("tr", row.written));
    // Without `w:equalWidth="0"`, the separate column definitions are dropped and only the count
    // is written.
    EXPECT_EQ(rewritten<CElementW_cols>(R"(<w:cols w:num="2"><w:col w:w="1"/></w:cols>)"), R"(<w:cols w:num="2"/>)");
}

}  // namespace
}  // namespace zo::test
