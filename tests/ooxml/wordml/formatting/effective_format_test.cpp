// tests/ooxml/wordml/formatting/effective_format_test.cpp: where an element's character and paragraph properties come
// from, and where setters put them.
#include <thread>

#include "ooxml/package/relationships.h"
#include "ooxml/wordml/body/paragraph.h"
#include "ooxml/wordml/formatting/paragraph_format_value.h"
#include "ooxml/wordml/formatting/resolved_format.h"
#include "ooxml/wordml/numbering/label.h"
#include "ooxml/wordml/numbering/level.h"
#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using std::string;
using testing::ElementsAre;

// The content goes in as raw markup, with nothing escaped, so helpers nest by passing one result
// into the next. The name is used in both the opening and the closing tag, so it must be a bare
// element name; helpers that need attributes write their tags themselves.
string tag(const string& name, const string& content) {
    return "<w:" + name + ">" + content + "</w:" + name + ">";
}
string val(const string& name, const string& value) {
    return "<w:" + name + " w:val=\"" + value + "\"/>";
}
// The file counts a size in half-points, so size(11) writes 22. Only whole points can be given;
// tests that write the element through val give half-points directly, as 26 for 13 points.
string size(int points) {
    return tag("rPr", val("sz", std::to_string(2 * points)));
}
string indent(int twips) {
    return "<w:ind w:left=\"" + std::to_string(twips) + "\"/>";
}
// The id is that of a numbering instance, not of the abstract list behind it. Against numbering(),
// list(1) reaches a level with its own size and indent, list(1, 1) a level with neither, and
// list(0) and list(-1) no instance at all.
string list(int id, int level = 0) {
    return tag("numPr", val("ilvl", std::to_string(level)) + val("numId", std::to_string(id)));
}
// The attributes are pasted into the opening tag as they stand, which is how a style is marked as
// the default of its type.
string style(const string& type, const string& id, const string& content, const string& attributes = "") {
    return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\" " + attributes + ">" + content + "</w:style>";
}
string zone(const string& type, int points) {
    return "<w:tblStylePr w:type=\"" + type + "\">" + size(points) + "</w:tblStylePr>";
}
// Each run holds a text, so a search that starts at a text element has somewhere to begin. Without
// properties no rPr is written at all, not an empty one; the setter tests depend on this, since a
// setter passes over a run that has none.
string run(const string& properties = "") {
    return tag("r", (properties.empty() ? "" : tag("rPr", properties)) + "<w:t>x</w:t>");
}
// As with a run, empty properties leave the pPr out altogether. Tests that need an empty but
// present pPr write the paragraph out by hand.
string paragraph(const string& properties = "", const string& content = run()) {
    return tag("p", (properties.empty() ? "" : tag("pPr", properties)) + content);
}
// Each cell of the grid is a copy of the same content, so in a table of several cells any
// difference between the results comes from the cell's place. The comma in the first loop keeps
// the grid columns and the cells of a row equal in number.
string table(const string& properties, const string& cell, int rows = 1, int columns = 1) {
    string grid, cells, content;
    for (int i = 0; i < columns; ++i) grid += R"(<w:gridCol w:w="100"/>)", cells += tag("tc", cell);
    for (int i = 0; i < rows; ++i) content += tag("tr", cells);
    return tag("tbl", tag("tblPr", properties + val("tblLook", "04A0")) + tag("tblGrid", grid) + content);
}

/// A run of size 9 that holds a VML text box, whose text is the only text of the document.
string anchored(const string& shape) {
    // The inner paragraph names no style and its run has no properties, so its size should be 12,
    // from the default style. A result of 9 would come from the run that holds the box, and 13
    // from a surrounding paragraph of style Base.
    const string box = "<v:textbox>" + tag("txbxContent", paragraph()) + "</v:textbox>";
    return tag("r", tag("rPr", val("sz", "18")) + tag("pict", "<v:" + shape + ">" + box + "</v:" + shape + ">"));
}

/// Each source has a size and a left indent that no other has; a style without an identifier has size 40.
string styles() {
    const string tabs = R"(<w:tabs><w:tab w:val="left" w:pos="1440"/></w:tabs>)";
    const string borders = R"(<w:pBdr><w:top w:val="single"/><w:left w:val="double"/></w:pBdr>)";
    // An expected number in a test thus names the source that answered: 11 the document defaults,
    // 12 Normal, 13 Base, 14 Strong, 15 Link, 16 the default table style, 17 Own, 22 the first
    // list level. Bare sets nothing, to let the search fall through to the defaults, while Loop
    // and Pool are each based on the other, to check that the search ends. Changing a number here
    // means changing the expectations that count on it.
    return tag("docDefaults", tag("rPrDefault", size(11)) + tag("pPrDefault", tag("pPr", indent(11)))) +
           style("paragraph", "Normal", tag("pPr", val("jc", "both")) + size(12), R"(w:default="1")") +
           style("paragraph", "Bare", "") +
           style("paragraph", "Base",
                 tag("pPr", borders + tabs + indent(13)) + tag("rPr", val("rStyle", "Strong") + val("sz", "26"))) +
           style("paragraph", "Derived", val("basedOn", "Base")) +
           style("paragraph", "Listed", val("basedOn", "Base") + tag("pPr", list(1))) +
           style("paragraph", "Counted", tag("pPr", list(1, 1))) +
           style("paragraph", "Counting", tag("pPr", list(1, 1)) + size(27)) +
           style("paragraph", "Counter", val("basedOn", "Counting")) +
           style("paragraph", "Recounter", val("basedOn", "Counter") + size(25)) +
           style("paragraph", "Bold", tag("rPr", "<w:b/><w:caps/>")) +
           style("character", "Unbold", tag("rPr", val("b", "0") + "<w:caps/>")) +
           style("character", "Emphasis", tag("rPr", "<w:b/><w:i/>")) +
           style("paragraph", "Loop", val("basedOn", "Pool")) + style("paragraph", "Pool", val("basedOn", "Loop")) +
           R"(<w:style w:type="character">)" + size(40) + "</w:style>" + style("character", "Strong", size(14)) +
           style("character", "Link", val("name", "Hyperlink") + size(15)) +
           style("table", "Plain", tag("pPr", indent(16)) + size(16), R"(w:default="1")") +
           style("table", "Own", tag("pPr", indent(17)) + size(17)) +
           style("table", "Zoned", size(18) + zone("firstRow", 19) + zone("firstCol", 20) + zone("nwCell", 21)) +
           style("table", "NoCorner", val("basedOn", "Own") + zone("firstRow", 19) + zone("firstCol", 20));
}

// The instance is 1 and its abstract list is 7, so a test can tell which of the two ids it was
// given. Level 0 has an indent and a size, level 1 has neither, and the instance restarts level 1
// at 5.
string numbering() {
    return R"(<w:abstractNum w:abstractNumId="7"><w:lvl w:ilvl="0">)" + tag("pPr", indent(22)) + size(22) +
           R"(</w:lvl><w:lvl w:ilvl="1"/></w:abstractNum><w:num w:numId="1">)" + val("abstractNumId", "7") +
           R"(<w:lvlOverride w:ilvl="1"><w:startOverride w:val="5"/></w:lvlOverride></w:num>)";
}

// Holds the package that the elements belong to, so the pointers and references handed out are to
// be used only while the object lives. A temporary is enough for a single expression; otherwise a
// test keeps the document in a variable. The accessors are const but give out modifiable elements,
// so setters can be called on a const Document.
class Document {
public:
    /// `header`, when given, is the content of a header part whose relationship has the id "h".
    explicit Document(const string& body, const string& header = "") : package_(build(body, header)) {}
    /// A package with parts other than this file's.
    explicit Document(Ref<CPaquetDocx> package) : package_(std::move(package)) {}

    // Collects the elements of one type in the order of the walk, which starts at the main
    // document part unless a root is given. The text of a header is therefore found only when the
    // header is passed as the root. With no match the vector is empty.
    std::vector<CElementOOXML*> all(ETypeElement type, CElementOOXML* root = nullptr) const {
        struct Collector final : IVisiteurDOM {
            ETypeElement type;
            std::vector<CElementOOXML*> found;
            EVisite nVisite(CElementOOXML& element) override {
                if (element.nGetTypeElement() == type) found.push_back(&element);
                // The walk goes on into an element that matched, so nested ones are found too,
                // such as the paragraph of a text box inside the paragraph that holds it.
                return EVisite::Entre;
            }
        } collector;
        // A local class cannot use the parameters of the function around it, so the type is copied
        // into the collector before the walk begins.
        collector.type = type;
        (root ? root : package_->pclGetPartieDocument())->vnAccepteVisiteur(collector);
        return collector.found;
    }
    // Meant for documents built with a header, since build adds the relationship "h" only then.
    CPartieOOXML& header() const {
        return *package_->pclGetPartieDocument()->pclChercheRelationParId("h")->pclGetCible();
    }
    // Takes the first element of the type, and the type chosen sets where the search for a
    // property begins: a text starts from its run, a paragraph from its mark, a numPr from the
    // list label. If the document has no such element, at(0) throws and the test fails there.
    IFormatCaractereResolu& format(ETypeElement type = ETypeElement::W_t) const {
        return *all(type).at(0)->pclEn<IFormatCaractereResolu>();
    }
    CElementW_p& paragraph() const { return *all(ETypeElement::W_p).at(0)->pclEn<CElementW_p>(); }
    CPartieDocx_styles& sheet() const { return *package_->pclGetPartie<CPartieDocx_styles>(); }
    CElementW_style& style(std::string_view id) const { return *sheet().pclChercheStyle(id); }

private:
    // Static, because the constructor calls it to make package_, before any member exists. Styles
    // and numbering go into every document made this way; tests that need other parts, or none,
    // hand in a package of their own.
    static Ref<CPaquetDocx> build(const string& body, const string& header) {
        Docx docx(body);
        docx.with(ETypeElement::PartieStyles, styles()).with(ETypeElement::PartieNumbering, numbering());
        if (!header.empty()) docx.with(ETypeElement::PartieHeader, header, "h");
        return docx.open();
    }

    Ref<CPaquetDocx> package_;
};

TEST(EffectiveFormat, TheNearestSourceOfACharacterPropertyWins) {
    using enum ETypeElement;
    // Inside the paragraph properties this formats the paragraph mark, not the text. Its 30 points
    // must show up for a search from the mark or from a label whose level has no size, and never
    // for a search from the run's text.
    const string marked = tag("rPr", val("sz", "60"));
    // Each case sets up one or more sources and expects the size of the nearest. With style Base
    // on the paragraph and Strong on the run, the text is 14 from Strong; if the run names a style
    // that does not exist, the search moves on and Base gives 13.
    const struct {
        const char* source;
        string body;
        double size;
        ETypeElement start = W_t;
    } cases[] = {
        {"the run", paragraph("", run(val("rStyle", "Strong") + val("sz", "18"))), 9},
        {"its style", paragraph(val("pStyle", "Base"), run(val("rStyle", "Strong"))), 14},
        {"past a missing style", paragraph(val("pStyle", "Base"), run(val("rStyle", "None"))), 13},
        // An empty identifier names no style, not the one that has none.
        {"past an empty style", paragraph(val("pStyle", "Base"), run(val("rStyle", ""))), 13},
        {"past an empty table style", table(val("tblStyle", ""), paragraph()), 12},
        {"a base style", paragraph(val("pStyle", "Derived")), 13},
        {"through a link", paragraph(val("pStyle", "Base"), tag("hyperlink", run())), 13},
        {"through wrappers",
         paragraph(val("pStyle", "Base"), tag("smartTag", tag("dir", tag("sdt", tag("sdtContent", run()))))), 13},
        {"the default style, not the mark", paragraph(marked), 12},
        {"the defaults, not the default style", paragraph(val("pStyle", "Bare")), 11},
        {"the defaults, past a cycle", paragraph(val("pStyle", "Loop")), 11},
        {"through a content control", tag("sdt", tag("sdtContent", paragraph())), 12},
        {"the defaults, not a VML shape's anchor", paragraph(val("pStyle", "Base"), anchored("shape")), 12},
        {"the defaults, not a VML rectangle's anchor", paragraph(val("pStyle", "Base"), anchored("rect")), 12},
        {"the table's style", table(val("tblStyle", "Own"), paragraph()), 17},
        {"the table's style, through a content control",
         table(val("tblStyle", "Own"), tag("sdt", tag("sdtContent", paragraph()))), 17},
        {"not the default table style", table("", paragraph()), 12},
        {"a named style bypasses the table's", table(val("tblStyle", "Zoned"), paragraph(val("pStyle", "Normal"))), 12},
        {"the mark", paragraph(marked), 30, W_p},
        {"a label's level", paragraph(list(1) + marked), 22, W_numPr},
        {"a label's mark", paragraph(list(1, 1) + marked), 30, W_numPr},
        {"a simple field's result", paragraph("", tag("fldSimple", run(val("sz", "18")))), 9, W_fldSimple},
    };
    for (const auto& c : cases) {
        const Document document(c.body);
        IFormatCaractereResolu& format = document.format(c.start);
        EXPECT_EQ(format.dGetTaille(), c.size) << c.source;
        // The second object is built from the same element and asked for each property in the
        // list. The two ways of resolving must agree on all of them, not just on the size that the
        // case names, so a rule changed in one has to be changed in the other.
        const CFormatCaractereFige resolved(*format.pclGetElement());
        for (const EProprieteCaractere property : kProprietesCaractere) {
            EXPECT_EQ(resolved.GetValeurCaractere(property), format.GetValeurCaractere(property)) << c.source;
        }
    }
}

// In a header as in the body, the text of a VML box takes the document's defaults, not the fallback size.
TEST(EffectiveFormat, AVmlTextBoxInAHeaderTakesTheDefaults) {
    for (const char* shape : {"shape", "rect"}) {
        const Document document(paragraph(), paragraph(val("pStyle", "Base"), anchored(shape)));
        // The walk starts from the header part, since the body has a text of its own that also
        // comes to 12 and would make the check pass without looking at the box.
        CElementOOXML* text = document.all(ETypeElement::W_t, &document.header()).at(0);
        EXPECT_EQ(text->pclEn<IFormatCaractereResolu>()->dGetTaille(), 12) << shape;
        EXPECT_EQ(CFormatCaractereFige(*text).dGetTaille(), 12) << shape;
    }
}

// Bold has b and caps on, Emphasis has b on and says nothing of caps. If the two styles toggled
// each other, bold from both would come out off; the nearest source gives on. A nearer source that
// is silent lets the farther one through, so caps stays on from the paragraph style under
// Emphasis.
TEST(EffectiveFormat, AnOnOffPropertyIsTakenFromItsNearestSourceNotToggledByEach) {
    const struct {
        const char* sources;
        string style, run;
        bool bold, caps;
    } cases[] = {
        {"on in both styles", "Bold", val("rStyle", "Emphasis"), true, true},
        {"on in both styles and the run", "Bold", val("rStyle", "Emphasis") + "<w:b/><w:caps/>", true, true},
        {"off in the run", "Bold", val("rStyle", "Emphasis") + val("b", "0"), false, true},
        {"off in the character style", "Bold", val("rStyle", "Unbold"), false, true},
        {"on in the run, off in its style", "Normal", val("rStyle", "Unbold") + "<w:b/>", true, true},
    };
    for (const auto& c : cases) {
        const Document document(paragraph(val("pStyle", c.style), run(c.run)));
        EXPECT_EQ(document.format().bGetGras(), c.bold) << c.sources;
        EXPECT_EQ(document.format().bGetMajuscules(), c.caps) << c.sources;
        // The format built from the element has to follow the same rule as the live one.
        EXPECT_EQ(CFormatCaractereFige(*document.all(ETypeElement::W_t).at(0)).bGetGras(), c.bold) << c.sources;
    }
}

TEST(EffectiveFormat, ALabelTakesItsLevelThenWhatFormatsTheMark) {
    const string marked = tag("rPr", val("sz", "60"));
    // A label looks at its list level first, so 22 beats the mark's 30. When the level has no
    // size, the mark answers, and after it the paragraph's style. For Recounter the list is named
    // two styles down, by Counting with size 27, but the answer is 25: the search starts at the
    // paragraph's own style, not at the one that names the list.
    const struct {
        const char* source;
        string properties;
        double size;
    } cases[] = {
        {"its level", list(1) + marked, 22},
        {"the mark, past a level without a size", list(1, 1) + marked, 30},
        {"the level that the style names", val("pStyle", "Listed") + marked, 22},
        {"the mark, when the style names the list", val("pStyle", "Counted") + marked, 30},
        {"the defaults, when the style names the list", val("pStyle", "Counted"), 11},
        {"the paragraph's style, when one it is based on names the list", val("pStyle", "Recounter"), 25},
    };
    for (const auto& c : cases) {
        const Document document(paragraph(c.properties));
        // New counters for each case, so no label depends on paragraphs counted before it.
        CCompteursNumerotation counters;
        const std::optional<STEtiquetteListe> label = CompteEtEtiquette(document.paragraph(), counters);
        ASSERT_TRUE(label) << c.source;
        const CFormatCaractereFige format = label->Format();
        EXPECT_EQ(format.dGetTaille(), c.size) << c.source;
        // No hyperlink style is involved here, so the narrower scope must give the same size as
        // the full one.
        EXPECT_EQ(format.dGetTaille(EPortee::SansStyleLien), c.size) << c.source << ", walked again";
    }
}

TEST(EffectiveFormat, ACornerBeatsTheFirstColumnWhichBeatsTheFirstRow) {
    // Returns the sizes by value, as the document and its elements are gone once the lambda ends.
    const auto sizes = [](const string& id) {
        const Document document(table(val("tblStyle", id), paragraph(), 2, 2));
        std::vector<double> found;
        for (CElementOOXML* text : document.all(ETypeElement::W_t))
            found.push_back(text->pclEn<IFormatCaractereResolu>()->dGetTaille());
        return found;
    };
    // The order is row by row: corner, rest of the first row, first column of the second row, body
    // cell. Zoned has a format for each of the four. NoCorner has none for the corner, where the
    // first column's 20 then beats the first row's 19, and its body takes 17 from Own, the style
    // it is based on.
    EXPECT_THAT(sizes("Zoned"), ElementsAre(21, 19, 20, 18));
    EXPECT_THAT(sizes("NoCorner"), ElementsAre(20, 19, 20, 17));
}

TEST(EffectiveFormat, TheScopeNarrowsTheSearch) {
    // Link is the identifier of the style and Hyperlink its name. The narrower scope goes by the
    // name, passes over the 15 of that style and reaches Normal's 12.
    const Document link(paragraph("", run(val("rStyle", "Link") + val("color", "FF0000"))));
    EXPECT_EQ(link.format().dGetTaille(), 15);
    EXPECT_EQ(link.format().dGetTaille(EPortee::SansStyleLien), 12);
    // Only the style of that very name is passed over.
    link.style("Link").nom = "hyperlink";
    // The name is compared with case, so in lower case the style counts again and gives its 15.
    EXPECT_EQ(link.format().dGetTaille(EPortee::SansStyleLien), 15);
    link.style("Link").nom = "Hyperlink";
    // A custom style is not passed over either, even under the exact name.
    link.style("Link").bPersonnalise = true;
    EXPECT_EQ(link.format().dGetTaille(EPortee::SansStyleLien), 15);
    CCouleur colour = 0;
    EXPECT_TRUE(link.format().bGetCouleurDirecte(colour));
    EXPECT_FALSE(link.format().bGetSurlignageDirect(colour));
    // Checked after the highlight call on purpose: a getter that finds nothing returns false and
    // must leave the caller's value as it was, here the red read just before.
    EXPECT_EQ(colour, CouleurRVB(255, 0, 0));

    const Document plain(paragraph(val("pStyle", "Base")));
    // The run names no style itself; Strong comes from the run properties of the paragraph's
    // style, Base. The direct scope stops before that style, hence the empty name on the next
    // line.
    EXPECT_EQ(plain.format().GetStyleCaractere(), u"Strong");
    EXPECT_EQ(plain.format().GetStyleCaractere(EPortee::Directe), u"");
    // A run that names no style has none, not the one that its paragraph's style gives its runs.
    EXPECT_EQ(Document(paragraph(val("pStyle", "Base"), run(val("rStyle", "")))).format().GetStyleCaractere(), u"");
    // Bare has no size, and asked directly it gives the fallback of 10, where a paragraph of that
    // style gives 11 from the document defaults.
    EXPECT_EQ(plain.style("Bare").dGetTaille(), 10) << "a style does not reach the defaults";
}

TEST(EffectiveFormat, ASizeIsNormalisedToTheHalfPoint) {
    const Document document(paragraph());
    const IFormatCaractereResolu& format = document.format();
    // Sizes below 1 become the fallback 10, and those above 1638 are held at 1638. In between, the
    // value is rounded to half-points with ties going up: 12.24 is 24.48 halves and becomes 12,
    // while 12.25 is 24.5 halves and becomes 12.5. The first entry is spelled as a pair because a
    // list of bare braces gives the loop no type to deduce.
    for (const auto& [given, kept] : {std::pair(0.99, 10.0),
                                      {1.0, 1.0},
                                      {12.24, 12.0},
                                      {12.25, 12.5},
                                      {12.75, 13.0},
                                      {1637.8, 1638.0},
                                      {1638.4, 1638.0},
                                      {5000.0, 1638.0}}) {
        EXPECT_EQ(format.dNormaliseTaille(given), kept) << given;
    }
}

TEST(EffectiveFormat, CharacterSettersReachTheNearestProperties) {
    // None of the runs has properties of its own, and neither does the paragraph mark, so each
    // setter has to find or create a place to write to.
    const Document document(paragraph(val("pStyle", "Derived") + list(1, 1),
                                      run() + tag("hyperlink", run()) + tag("fldSimple", run() + run())));
    const string sheet = xmlOf(document.sheet().Enfant(2));
    // There are no mark properties to clear, and the call must not go on to clear those of Base,
    // which the paragraph inherits through Derived.
    document.paragraph().EffacePresents(~uint64_t{0}, nullptr);
    document.format(ETypeElement::W_hyperlink).SetGras(true);
    document.format(ETypeElement::W_fldSimple).SetGras(true);
    EXPECT_EQ(xmlOf(document.style("Base")), sheet);
    // Setting bold on the field gives both of its runs an rPr. The plain run and the one in the
    // hyperlink are left without, so any third rPr would come from a setter writing where it
    // should not.
    EXPECT_EQ(document.all(ETypeElement::W_rPr).size(), 2u) << "one for each run of the field";

    // The first text stands in a run without properties, so the nearest existing ones are those of
    // Base, reached through Derived. The setter writes there, which changes every paragraph that
    // takes its properties from that style.
    document.format().SetItalique(true);
    EXPECT_TRUE(document.style("Base").rPr->bGetItalique());

    // This is level 1 of list 1, which starts without run properties, so creating the shading has
    // to create them first. The label's format must then return that very object, not a copy.
    CElementW_lvl& level = *document.paragraph().proprietes->numerotation->pclGetNiveauNumerotation();
    ASSERT_NE(level.piCreeTrame(), nullptr);
    EXPECT_EQ(document.format(ETypeElement::W_numPr).piGetTrame(), level.rPr->trame.get());
}

TEST(EffectiveFormat, TheNearestSourceOfAParagraphPropertyWins) {
    // The order differs from that of characters. Normal has no left indent, so naming it leaves
    // the table style's 17 in force, whereas for sizes it gave its own 12; the default table style
    // counts here too, and gives 16. An own indent element that sets just the right side does not
    // hide the left indent of Base.
    const struct {
        const char* source;
        string body;
        int twips;
    } cases[] = {
        {"the paragraph", paragraph(list(1) + indent(9)), 9},
        {"its list level", paragraph(val("pStyle", "Base") + list(1)), 22},
        {"a base style, past another indent", paragraph(val("pStyle", "Derived") + R"(<w:ind w:right="5"/>)"), 13},
        {"the level of its style", paragraph(val("pStyle", "Listed")), 22},
        {"nothing once numbering is off", paragraph(val("pStyle", "Listed") + list(0)), 0},
        {"no level under a negative id", paragraph(val("pStyle", "Listed") + list(-1)), 13},
        {"the defaults, past a cycle", paragraph(val("pStyle", "Loop")), 11},
        {"through a content control", tag("sdt", tag("sdtContent", paragraph())), 11},
        {"the table's style", table(val("tblStyle", "Own"), paragraph(val("pStyle", "Normal"))), 17},
        {"the table's style, through a content control",
         table(val("tblStyle", "Own"), tag("sdt", tag("sdtContent", paragraph(val("pStyle", "Normal"))))), 17},
        {"the default table style", table("", paragraph()), 16},
        {"the defaults, past a missing table style", table(val("tblStyle", "None"), paragraph()), 11},
    };
    for (const auto& c : cases) {
        // Indents are read in micrometres, so the expected twips go through the same conversion
        // before they are compared.
        EXPECT_EQ(Document(c.body).paragraph().nGetRetraitGauche(), nTwipsVersMicrons(c.twips)) << c.source;
    }
    // A text box takes nothing from the table that its anchor stands in, unlike the paragraph that holds it.
    const Document boxed(table(val("tblStyle", "Own"), paragraph("", anchored("shape"))));
    // The paragraph that holds the box comes first in the walk, the one inside it second.
    const std::vector<CElementOOXML*> paragraphs = boxed.all(ETypeElement::W_p);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->pclEn<CElementW_p>()->nGetRetraitGauche(), nTwipsVersMicrons(17));
    EXPECT_EQ(paragraphs[1]->pclEn<CElementW_p>()->nGetRetraitGauche(), nTwipsVersMicrons(11));

    const Document document(paragraph());
    // Normal justifies its paragraphs, and this paragraph names no style.
    EXPECT_EQ(document.paragraph().nGetAlignement(), EAlignementParagraphe::Justifie);
    // Asked for its paragraph style, a style names itself and not the one it is based on.
    EXPECT_EQ(document.style("Derived").GetStyleParagraphe(), u"Derived");
}

TEST(EffectiveFormat, EachParagraphValueIsSetWrittenAndReadBack) {
    using enum EValeurParagraphe;
    // Lengths are in micrometres and are picked so that they survive the trip through whole twips:
    // 12698 is written as 720 and read back as 12698. A negative first-line indent is written as a
    // positive hanging one. A multiple of lines is stored in 240ths of a line, so 1.5 becomes 360,
    // in the same attribute that a length uses.
    const struct {
        EValeurParagraphe code;
        ValeurParagraphe value;
        string xml;
    } cases[] = {
        {Alignement, EAlignementParagraphe::Droite, val("jc", "right")},
        {Alignement, EAlignementParagraphe::Centre, val("jc", "center")},
        {RetraitGauche, -12698, indent(-720)},
        {RetraitDroit, 12698, R"(<w:ind w:right="720"/>)"},
        {RetraitPremiereLigne, -282, R"(<w:ind w:hanging="16"/>)"},
        {RetraitPremiereLigne, 282, R"(<w:ind w:firstLine="16"/>)"},
        {EspaceAvant, 3527, R"(<w:spacing w:before="200"/>)"},
        {EspaceApres, 3527, R"(<w:spacing w:after="200"/>)"},
        {Interligne, 3527, R"(<w:spacing w:line="200"/>)"},
        {InterligneMultiple, 1.5f, R"(<w:spacing w:line="360"/>)"},
        {OmbrageDefini, true, R"(<w:shd w:val="nil" w:color="auto" w:fill="auto"/>)"},
        {Style, CXString(u"Base"), val("pStyle", "Base")},
    };
    for (const auto& c : cases) {
        // The empty pPr is there so that the setter writes into the paragraph itself, and the
        // output shows nothing but the value that was set.
        const Document document("<w:p><w:pPr/></w:p>");
        document.paragraph().SetValeurParagraphe(c.code, c.value);
        EXPECT_EQ(xmlOf(*document.paragraph().proprietes), tag("pPr", c.xml));
        EXPECT_EQ(document.paragraph().GetValeurParagraphe(c.code), c.value) << c.xml;
    }

    // A paragraph without properties of its own is given them for its style, which the style that it reads the
    // others from does not take.
    const Document bare(paragraph());
    const string normal = xmlOf(bare.style("Normal"));
    bare.paragraph().SetStyleParagraphe(u"Listed");
    ASSERT_TRUE(bare.paragraph().proprietes.get());
    EXPECT_EQ(xmlOf(*bare.paragraph().proprietes), tag("pPr", val("pStyle", "Listed")));
    EXPECT_EQ(xmlOf(bare.style("Normal")), normal);
}

// A length given in a unit is written back in it, though twips cannot hold it, until the model gives it another value,
// which is written in twips. The model reads the micrometres that its twips come to.
// The file holds no spacing below zero: a negative one is written as none, not as a number that wraps around.
TEST(EffectiveFormat, ASpacingIsNeverWrittenBelowZero) {
    using enum EValeurParagraphe;
    for (const auto& [code, xml] :
         {std::pair(EspaceAvant, R"(<w:spacing w:before="0"/>)"), {EspaceApres, R"(<w:spacing w:after="0"/>)"}}) {
        const Document document("<w:p><w:pPr/></w:p>");
        document.paragraph().SetValeurParagraphe(code, -3527);
        EXPECT_EQ(xmlOf(*document.paragraph().proprietes), tag("pPr", xml));
        // The value read back is the zero that was written, not the negative length that was
        // given.
        EXPECT_EQ(document.paragraph().GetValeurParagraphe(code), ValeurParagraphe(0)) << xml;
    }
}

TEST(EffectiveFormat, AParagraphLengthInAUnitIsWrittenAsReadUntilItIsChanged) {
    using enum EValeurParagraphe;
    const string indents = R"(<w:ind w:left="2.5cm" w:right="-0.3in" w:hanging="0.5cm"/>)";
    const string spacing = R"(<w:spacing w:before="6pt" w:after="0.35cm" w:line="1.5pi"/>)";
    // Each unit comes to whole twips when read: 2.5cm is 1417.3 and reads as 1417, -0.3in is -432,
    // 6pt is 120 and 1.5pi is 360. The hanging indent of 0.5cm reads as a first line of -283.
    // Changing one length must leave the other attributes in the units they were read in.
    const struct {
        const string& read;
        EValeurParagraphe code;
        int twips;
        const char* written;  ///< Once it is given 720 twips.
    } cases[] = {
        {indents, RetraitGauche, 1417, R"(<w:ind w:left="720" w:right="-0.3in" w:hanging="0.5cm"/>)"},
        {indents, RetraitDroit, -432, R"(<w:ind w:left="2.5cm" w:right="720" w:hanging="0.5cm"/>)"},
        {indents, RetraitPremiereLigne, -283, R"(<w:ind w:left="2.5cm" w:right="-0.3in" w:firstLine="720"/>)"},
        {spacing, EspaceAvant, 120, R"(<w:spacing w:before="720" w:after="0.35cm" w:line="1.5pi"/>)"},
        {spacing, EspaceApres, 198, R"(<w:spacing w:before="6pt" w:after="720" w:line="1.5pi"/>)"},
        {spacing, Interligne, 360, R"(<w:spacing w:before="6pt" w:after="0.35cm" w:line="720"/>)"},
    };
    for (const auto& c : cases) {
        const Document document(paragraph(c.read));
        CElementW_p& format = document.paragraph();
        EXPECT_EQ(xmlOf(*format.proprietes), tag("pPr", c.read));
        EXPECT_EQ(format.GetValeurParagraphe(c.code), ValeurParagraphe(nTwipsVersMicrons(c.twips))) << c.written;
        // Setting the value just read must not touch the text, although 1417 twips are not exactly
        // 2.5cm. Code that copies a format onto itself thus loses no precision.
        format.SetValeurParagraphe(c.code, format.GetValeurParagraphe(c.code));
        EXPECT_EQ(xmlOf(*format.proprietes), tag("pPr", c.read)) << c.written;
        format.SetValeurParagraphe(c.code, nTwipsVersMicrons(720));
        EXPECT_EQ(xmlOf(*format.proprietes), tag("pPr", c.written));
    }

    // So are a tab stop's position, which the model sets too, and a frame's lengths, which it does not.
    const string frame =
        R"(<w:framePr w:w="2in" w:h="1.27cm" w:hSpace="4.5pt" w:vSpace="0.5pc" w:x="-1mm" w:y="3pi"/>)";
    const Document document(paragraph(frame + R"(<w:tabs><w:tab w:pos="4.25cm" w:val="left"/></w:tabs>)"));
    CElementW_p& format = document.paragraph();
    EXPECT_EQ(xmlOf(*format.proprietes),
              tag("pPr", frame + R"(<w:tabs><w:tab w:pos="4.25cm" w:val="left"/></w:tabs>)"));
    ITabulation& stop = *format.proprietes->tabulations->pclGetTabulation(0);
    EXPECT_EQ(stop.nGetPosition(), nTwipsVersMicrons(2409));
    stop.SetPosition(stop.nGetPosition());
    EXPECT_EQ(xmlOf(*format.proprietes->tabulations), R"(<w:tabs><w:tab w:pos="4.25cm" w:val="left"/></w:tabs>)");
    // A stop follows the same rule: 4.25cm, read as 2409 twips, stays until another position is
    // set, which is then written in twips.
    stop.SetPosition(nTwipsVersMicrons(720));
    EXPECT_EQ(xmlOf(*format.proprietes->tabulations), R"(<w:tabs><w:tab w:pos="720" w:val="left"/></w:tabs>)");

    // The line spacing that the model gives in lines keeps the unit too, until it is another number of lines.
    const Document lines(paragraph(spacing));
    CElementW_p& spaced = lines.paragraph();
    // 1.5pi is 360 twips, which reads as 1.5 lines. Setting 1.5 again keeps the unit; setting 2
    // writes 480 and leaves the spacing before and after in theirs.
    spaced.SetInterligneMultiple(spaced.fGetInterligneMultiple());
    EXPECT_EQ(xmlOf(*spaced.proprietes), tag("pPr", spacing));
    spaced.SetInterligneMultiple(2);
    EXPECT_EQ(xmlOf(*spaced.proprietes), tag("pPr", R"(<w:spacing w:before="6pt" w:after="0.35cm" w:line="480"/>)"));
}

TEST(EffectiveFormat, UndoingAParagraphValueLeavesNoTrace) {
    const Document document(paragraph(val("pStyle", "Base") + R"(<w:spacing w:line="240"/>)"));
    CElementW_p& format = document.paragraph();
    // Sets a left indent, withdraws the indents, then sets the right one alone. The left must come
    // from Base again: a zero left over from the first call would show as 0 instead of 13 twips.
    format.SetRetraitGauche(0);
    format.SetRetraitDefini(false);
    format.SetRetraitDroit(100);
    EXPECT_EQ(format.nGetRetraitGauche(), nTwipsVersMicrons(13));

    // The spacing is read as a floating-point number of lines and set from it again. Each stored
    // value from 1 to 999 has to come back unchanged, so the way back must round and not truncate.
    for (int32_t line = 1; line < 1000; ++line) {
        format.proprietes->espacement->interligne = line;
        format.SetInterligneMultiple(format.fGetInterligneMultiple());
        ASSERT_EQ(format.proprietes->espacement->interligne, line);
    }
}

TEST(EffectiveFormat, AParagraphFormatIsCopiedBothWays) {
    const string properties = R"(<w:shd w:val="clear" w:color="auto" w:fill="00FF00"/>)"
                              R"(<w:spacing w:before="10" w:after="20" w:line="300" w:lineRule="exact"/>)"
                              R"(<w:ind w:left="30" w:right="40" w:hanging="50"/>)";
    CFormatParagraphe value;
    // The source document is a temporary and is gone after this statement, so the copy has to hold
    // the values itself.
    value.CopieDepuis(Document(paragraph(properties)).paragraph());
    EXPECT_EQ(value.nGetRegleInterligne(), ERegleInterligne::Exacte);
    const Document target(paragraph(R"(<w:ind w:firstLine="1"/>)" + val("jc", "right")));
    // The copy replaces what the target had: its first-line indent and its right alignment are
    // both gone from the written properties. The justification that the source merely inherits
    // from Normal is not written either.
    target.paragraph().CopieDepuis(value);
    EXPECT_EQ(xmlOf(*target.paragraph().proprietes), tag("pPr", properties));

    // The line is copied in the form that its rule reads: a length under an exact rule, lines under the proportional.
    for (const ERegleInterligne rule : {ERegleInterligne::Exacte, ERegleInterligne::Proportionnelle}) {
        CFormatParagraphe spaced;
        spaced.SetRegleInterligne(rule);
        spaced.SetInterligne(nTwipsVersMicrons(300));
        // Both forms of the line are set, in the same order for both rules, so the result shows
        // that the rule chooses and not the last call: 300 twips under the exact rule, 2 lines
        // under the proportional one.
        spaced.SetInterligneMultiple(2);
        spaced.SetEspacementDefini(true);
        const Document copied("<w:p><w:pPr/></w:p>");
        copied.paragraph().CopieDepuis(spaced);
        EXPECT_EQ(copied.paragraph().nGetRegleInterligne(), rule);
        if (rule == ERegleInterligne::Exacte) {
            EXPECT_EQ(copied.paragraph().nGetInterligne(), nTwipsVersMicrons(300));
        } else {
            EXPECT_EQ(copied.paragraph().fGetInterligneMultiple(), 2);
        }
    }
}

TEST(EffectiveFormat, ChangingABorderLeavesTheStyleAlone) {
    const Document document(paragraph(val("pStyle", "Base")));
    CElementW_p& format = document.paragraph();
    // Neither the paragraph nor its style has a bottom border. The getter returns null then and
    // creates nothing.
    EXPECT_EQ(format.piGetBordure(ECoteBordure::Bas), nullptr);
    // Base already has a top border, and writing to that one would alter the style. The new one
    // belongs to the paragraph, which still takes its left border from Base: borders are looked up
    // side by side, not as a group.
    format.piCreeBordure(ECoteBordure::Haut)->SetStyle(EStyleBordure::Vague);
    EXPECT_EQ(format.piGetBordure(ECoteBordure::Haut)->nGetStyle(), EStyleBordure::Vague);
    EXPECT_EQ(format.piGetBordure(ECoteBordure::Gauche)->nGetStyle(), EStyleBordure::Double);
    EXPECT_EQ(document.style("Base").piGetBordure(ECoteBordure::Haut)->nGetStyle(), EStyleBordure::Simple);
}

TEST(EffectiveFormat, TabStopsAreMergedWithThoseOfTheStyle) {
    const Document document(paragraph(val("pStyle", "Derived")));
    CElementW_p& format = document.paragraph();
    const auto add = [&](int twips, EGenreTabulation kind) {
        ITabulation* stop = format.piAjouteTabulation();
        stop->SetPosition(nTwipsVersMicrons(twips));
        stop->SetGenre(kind);
        return stop;
    };
    // The paragraph has no stops yet, so this is the one of Base, at 1440. Once it has its own,
    // the same call counts through those instead.
    ITabulation* inherited = format.piGetTabulation(0);
    // A clearing stop at the position of an inherited one removes it from the merged list and does
    // not appear there itself.
    ITabulation* same = add(1440, EGenreTabulation::Efface);
    EXPECT_THAT(format.pclGetTabulationsEffectives(), ElementsAre());
    // One that clears nothing inherited is no stop either.
    add(700, EGenreTabulation::Efface);
    EXPECT_THAT(format.pclGetTabulationsEffectives(), ElementsAre());
    format.SupprimeTabulation(1);

    ITabulation* last = add(2000, EGenreTabulation::Droite);
    ITabulation* first = add(100, EGenreTabulation::Centre);
    same->SetGenre(EGenreTabulation::Decimale);
    // The merged list is ordered by position, while the paragraph's own list keeps the order of
    // insertion: 1440, 2000, 100. At 1440 the own stop, no longer a clearing one, takes the place
    // of the inherited one.
    EXPECT_THAT(format.pclGetTabulationsEffectives(), ElementsAre(first, same, last));

    // Taking the stop out hands it to the caller, and the inherited stop at 1440 shows again. It
    // goes back at index 1 as the same object, which the next lookup confirms.
    auto taken = format.piRetireTabulation(0);
    EXPECT_THAT(format.pclGetTabulationsEffectives(), ElementsAre(first, inherited, last));
    format.InsereTabulation(std::move(taken), 1);
    EXPECT_EQ(format.piGetTabulation(1), same);
    // Removes the paragraph's own stops only; the one of the style stays.
    format.SupprimeTabulation(IFormatParagraphe::kToutesLesTabulations);
    EXPECT_THAT(format.pclGetTabulationsEffectives(), ElementsAre(inherited));
}

// A paragraph that no source gives properties to takes a stop in properties of its own.
TEST(EffectiveFormat, AStopGoesIntoOwnPropertiesWhenNoSourceHasAny) {
    // Built without a styles part, so there is no default style whose properties the stop could go
    // into.
    const Document document(Docx(paragraph()).open());
    CElementW_p& format = document.paragraph();
    ASSERT_EQ(format.proprietes.get(), nullptr);
    ITabulation* stop = format.piAjouteTabulation();
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(format.proprietes.get(), nullptr);
    EXPECT_EQ(format.nGetNbTabulations(), 1u);
    EXPECT_EQ(format.piGetTabulation(0), stop);
}

// Numbering set to 0 is no negative id: the list level that the style names still gives what no nearer source does.
TEST(EffectiveFormat, ANumberingOfZeroLeavesTheLevelOfTheStyle) {
    // The level sets an alignment instead of an indent. Numbering 0 turns the left indent to zero,
    // as an earlier test shows, but leaves the alignment of the style's level in force. A negative
    // id cuts that level off, and with no other source the answer is left.
    const string levels = R"(<w:abstractNum w:abstractNumId="3"><w:lvl w:ilvl="0">)" + tag("pPr", val("jc", "right")) +
                          R"(</w:lvl></w:abstractNum><w:num w:numId="1">)" + val("abstractNumId", "3") + "</w:num>";
    const struct {
        const char* what;
        string numbering;
        EAlignementParagraphe expected;
    } cases[] = {
        {"numbering 0", list(0), EAlignementParagraphe::Droite},
        {"a negative id", list(-1), EAlignementParagraphe::Gauche},
    };
    for (const auto& c : cases) {
        const Document document(Docx(paragraph(val("pStyle", "L") + c.numbering))
                                    .with(ETypeElement::PartieStyles, style("paragraph", "L", tag("pPr", list(1))))
                                    .with(ETypeElement::PartieNumbering, levels)
                                    .open());
        EXPECT_EQ(document.paragraph().nGetAlignement(), c.expected) << c.what;
    }
}

TEST(EffectiveFormat, NumberingNeedsAListThatExists) {
    const Document document(paragraph());
    CElementW_p& format = document.paragraph();
    const uint32_t length = format.nGetLongueur();
    format.SetNumerotation(true, 1, 1);
    const IReferenceNumerotation* reference = format.piGetNumerotation();
    ASSERT_NE(reference, nullptr);
    // The reference gives the id of the abstract list, 7, not the instance number 1.
    EXPECT_EQ(reference->nGetIdNumerotationAbstraite(), 7);
    int32_t start = 0;
    EXPECT_TRUE(reference->bGetDebutForce(1, start));
    EXPECT_FALSE(reference->bGetDebutForce(0, start));
    // The query for level 0 comes after the one for level 1 and fails, so a 5 here also shows that
    // it left the variable alone.
    EXPECT_EQ(start, 5);
    // The label counts as one position in the paragraph's length.
    EXPECT_EQ(format.nGetLongueur(), length + 1);

    // Neither 5 nor 2 is the id of a list in this document, so the call leaves the paragraph
    // unnumbered: the earlier numbering is gone too, and the length is back to what it was.
    format.SetNumerotation(true, 5, 2);
    EXPECT_EQ(format.piGetNumerotation(), nullptr);
    EXPECT_EQ(format.nGetLongueur(), length);
    format.SetStyleParagraphe(u"Listed");
    // Numbering that comes from the paragraph's style lengthens the paragraph just as its own
    // does.
    EXPECT_EQ(format.nGetLongueur(), length + 1);
}

TEST(EffectiveFormat, ReadersShareADocument) {
    // The single cell is the table's corner, so the text reads 21 from Zoned, and the paragraph's
    // indent of 22 comes from the list level. No property is read before the threads start, so the
    // first lookups happen side by side.
    const Document document(table(val("tblStyle", "Zoned"), paragraph(list(1), run(R"(<w:rFonts w:ascii="A"/>)"))));
    const IFormatCaractereResolu& text = document.format();
    const IFormatParagraphe& format = document.paragraph();
    // Declared after the document, so the threads are joined before it is destroyed.
    std::vector<std::jthread> readers(4);
    for (std::jthread& reader : readers) {
        reader = std::jthread([&] {
            for (int i = 0; i < 200; ++i) {
                ASSERT_EQ(text.dGetTaille(), 21);
                ASSERT_EQ(text.GetPoliceAscii(), u"A");
                ASSERT_EQ(format.nGetRetraitGauche(), nTwipsVersMicrons(22));
                ASSERT_EQ(format.nGetEspaceAvant(), 0);
            }
        });
    }
}

}  // namespace
}  // namespace zo::test
