// tests/document/formats/styles_test.cpp: applying, changing, adding and removing styles; the theme.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "document/editing/rich_text.h"
#include "document/formats/free_style.h"
#include "document/formats/list_definitions.h"
#include "document/formats/style_commands.h"
#include "document/formats/style_properties.h"
#include "document/formats/style_sheet.h"
#include "document/guarded_document.h"
#include "document/objects/formats/numbering_collection.h"
#include "document/objects/formats/numbering_objects.h"
#include "document/objects/formats/paragraph_numbering_object.h"
#include "document/objects/formats/style_collection.h"
#include "document/objects/formats/style_objects.h"
#include "ooxml/drawingml/theme/theme_part.h"
#include "ooxml/package/document_locks.h"
#include "ooxml/wordml/inline/run.h"
#include "ooxml/wordml/numbering/numbering_part.h"
#include "tests/document/formats/formats_fixture.h"

namespace zo::test {
namespace {

using testing::UnorderedElementsAre;

std::vector<std::string> idsOf(const Styled& doc) {
    std::vector<std::string> ids;
    for (const CElementW_style* style : doc.styles().pclEnumereStyles()) ids.push_back(style->identifiant);
    return ids;
}

/// The styles that the clean-up of unused ones leaves, by identifier.
std::vector<std::string> idsLeftByTheCleanUp(const Document& doc) {
    bSupprimeStylesInutilises(doc);
    std::vector<std::string> ids;
    for (const CElementW_style* style : doc->pclGetPaquet()->piGetStyles()->pclEnumereStyles())
        ids.push_back(style->identifiant);
    return ids;
}

/// The lists that the clean-up of unused ones leaves.
const CPartieDocx_numbering& listsLeftByTheCleanUp(const Document& doc) {
    bSupprimeNumerotationsInutilisees(doc);
    return *doc->pclGetPaquet()->piGetNumerotations();
}

TEST(ParagraphStyle, ReportsTheLabelThatItBrings) {
    Styled doc("<p>{a}</p><p>{bc}</p>");
    const auto behind = doc.range(3, 1);
    ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(1), u"List"));
    EXPECT_EQ(changesOf(doc), "2+0:1/6 2+4:0/3");
    EXPECT_EQ(behind->nGetDebut(), 4u);
    doc.undo();
    EXPECT_EQ(behind->nGetDebut(), 3u);
    EXPECT_EQ(doc.shown(), "<p>{a}</p><p>{bc}</p>");
}

// A style that the document lacks is refused, over whole paragraphs as over part of one: a name misspelt would leave
// the paragraphs an identifier that names nothing.
TEST(StyleCommands, RefuseAStyleThatTheDocumentLacks) {
    Styled doc("<p>{a}</p><p>{bc}</p>");
    EXPECT_FALSE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(0), u"Missing"));
    for (const STEtendue range : {STEtendue{0, 5}, STEtendue{2, 5}, STEtendue{2, 3}}) {
        EXPECT_FALSE(bEnregistre<CCommandeStyleFragment>(*doc, range, u"Absent")) << range.debut << "-" << range.fin;
    }
    EXPECT_EQ(doc.shown(), "<p>{a}</p><p>{bc}</p>");
    EXPECT_EQ(doc.history().nGetNbAnnulations(), 0u);
}

TEST(FragmentStyle, GivesWholeParagraphsTheStyleAndTheRestItsCharacterForm) {
    Styled doc("<p><r><rPr><i/></rPr><t>ab</t></r></p><p>{c}</p><p>{de}</p>");
    expectOneExactStep(*doc, [&] { bEnregistre<CCommandeStyleFragment>(*doc, STEtendue{1, 6}, u"Title"); });
    EXPECT_EQ(
        doc.shown(),
        R"(<p><r><rPr><i val="1"/></rPr><t>a</t></r><r><rPr><rStyle val="TitleChar"/></rPr><t>b</t></r></p>)"
        R"(<p><pPr><pStyle val="Title"/></pPr>{c}</p><p><r><rPr><rStyle val="TitleChar"/></rPr><t>d</t></r>{e}</p>)");

    bEnregistre<CCommandeStyleFragment>(*doc, STEtendue{1, 6}, u"Normal");
    EXPECT_THAT(doc.shown(), testing::Not(testing::HasSubstr("Style")));
}

TEST(FragmentStyle, RecordsNoStepWhereTheRunsHaveThatStyleAlready) {
    const struct {
        const char* what;
        std::string_view runs;
        std::u16string_view style;
        size_t steps;
        STEtendue range = {0, 2};
    } cases[] = {
        {"the style and nothing else", R"(<r><rPr><rStyle val="TitleChar"/></rPr><t>ab</t></r>)", u"Title", 0},
        {"no style, asked for none", "{ab}", u"", 0},
        {"the default style, which is none", "{ab}", u"Normal", 0},
        {"the style and direct format", R"(<r><rPr><rStyle val="TitleChar"/><b/></rPr><t>ab</t></r>)", u"Title", 1},
        {"another style", R"(<r><rPr><rStyle val="TitleChar"/></rPr><t>ab</t></r>)", u"", 1},
        // The run would be cut at both ends of the range, into three runs of the same style.
        {"the style, within a run", R"(<r><rPr><rStyle val="TitleChar"/></rPr><t>abc</t></r>)", u"Title", 0, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Styled doc("<p>" + std::string(c.runs) + "{c}</p>");
        const std::string before = doc.shown();
        EXPECT_EQ(bEnregistre<CCommandeStyleFragment>(*doc, c.range, c.style), c.steps == 1);
        EXPECT_EQ(doc.steps(), c.steps);
        if (c.steps == 0) {
            EXPECT_EQ(doc.shown(), before);
        }
    }
}

TEST(StyleCommands, TakeAStyleByItsNameWhenNoIdentifierHasIt) {
    Styled doc("<p>{ab}</p><p>{c}</p>");
    ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(1), u"Title Char"));
    ASSERT_TRUE(bEnregistre<CCommandeStyleFragment>(*doc, STEtendue{1, 2}, u"Title Char"));
    EXPECT_EQ(doc.shown(), R"(<p>{a}<r><rPr><rStyle val="TitleChar"/></rPr><t>b</t></r></p>)"
                           R"(<p><pPr><pStyle val="Title"/></pPr>{c}</p>)");
}

// A file may give a paragraph style and a character style one name, in either order: each command takes the style of
// its own kind by that name, and one of the other kind only when there is none.
TEST(StyleCommands, ByNameTakeTheStyleOfTheirOwnKindFirst) {
    const std::string sheet = R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)"
                              R"(<style type="character" styleId="QuoteC"><name val="Quote"/></style>)"
                              R"(<style type="paragraph" styleId="QuoteP"><name val="Quote"/></style>)"
                              R"(<style type="paragraph" styleId="AsideP"><name val="Aside"/></style>)"
                              R"(<style type="character" styleId="AsideC"><name val="Aside"/></style>)"
                              R"(<style type="paragraph" styleId="Lone"><name val="Alone"/></style>)";
    const Document doc("<p>{ab}</p><p>{c}</p>",
                       [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(sheet)); });
    const CPartieDocx_styles* styles = doc->pclGetPaquet()->piGetStyles();
    EXPECT_EQ(ResoutStyleCaractere(styles, u"Aside").value_or(CXString(u"none")).Vue(), u"AsideC");
    EXPECT_EQ(ResoutStyleCaractere(styles, u"Quote").value_or(CXString(u"none")).Vue(), u"QuoteC");
    EXPECT_FALSE(ResoutStyleCaractere(styles, u"Alone")) << "a paragraph style without a character form";
    ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(0), u"Quote"));
    ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(1), u"Aside"));
    EXPECT_EQ(doc.shown(),
              R"(<p><pPr><pStyle val="QuoteP"/></pPr>{ab}</p><p><pPr><pStyle val="AsideP"/></pPr>{c}</p>)");
}

// A style that its file gave no identifier is no link's target: a style that links to none is applied as itself,
// whichever kind the style without an identifier is.
TEST(StyleCommands, TakeNoStyleWithoutAnIdentifierForAMissingLink) {
    for (const char* kind : {"paragraph", "character"}) {
        SCOPED_TRACE(kind);
        const std::string sheet =
            R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)" +
            std::string(R"(<style type=")") + kind + R"("><name val="Nameless"/></style>)" +
            R"(<style type="character" styleId="Em"><name val="Emphasis"/></style>)"
            R"(<style type="paragraph" styleId="Lone"><name val="Alone"/></style>)";
        const Document doc(R"(<p><pPr><pStyle val="Lone"/></pPr>{ab}</p>)",
                           [&](Docx& docx) { docx.with(ETypeElement::PartieStyles, fromShort(sheet)); });
        const CPartieDocx_styles* styles = doc->pclGetPaquet()->piGetStyles();
        EXPECT_FALSE(ResoutStyleCaractere(styles, u"Lone")) << "a paragraph style without a character form";
        EXPECT_EQ(ResoutStyleCaractere(styles, u"Em").value_or(CXString(u"none")).Vue(), u"Em");
        ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(0), u"Em"));
        EXPECT_EQ(doc.shown(), R"(<p><pPr><rPr><rStyle val="Em"/></rPr></pPr>)"
                               R"(<r><rPr><rStyle val="Em"/></rPr><t>ab</t></r></p>)");
    }
}

TEST(FragmentStyle, WithoutACharacterFormNeedsWholeParagraphs) {
    Styled doc("<p>{a}</p><p>{bc}</p><p>{d}</p>");
    const std::string before = doc.shown();
    EXPECT_FALSE(bEnregistre<CCommandeStyleFragment>(*doc, STEtendue{0, 3}, u"List"));
    EXPECT_EQ(doc.shown(), before);

    const auto last = doc.range(5, 1);
    EXPECT_TRUE(bEnregistre<CCommandeStyleFragment>(*doc, STEtendue{0, 5}, u"List"));
    EXPECT_EQ(last->nGetDebut(), 7u);
}

TEST(StyleProperties, ChangeOnlyWhenTheyDiffer) {
    Styled doc;
    EXPECT_FALSE(bModifieStyle(doc.style("Base"), EProprieteStyle::Nom, CValeurVM::Texte(u"Base")));
    EXPECT_FALSE(bModifieStyle(doc.style("Base"), EProprieteStyle{11}, CValeurVM::Entier(1)));
    EXPECT_TRUE(bModifieStyle(doc.style("Base"), EProprieteStyle::Identifiant, CValeurVM::Texte(u"Été")));
    EXPECT_EQ(changesOf(doc), "0+-1:0/7");
    EXPECT_TRUE(doc.styles().pclChercheStyle("Été"));
    doc.undo();
    EXPECT_TRUE(doc.styles().pclChercheStyle("Base"));
}

struct StyleCase {
    EProprieteStyle property;
    CValeurVM initial, written;
};

/// Each property of a new free style, and a value that it does not have.
std::vector<StyleCase> styleCases() {
    using V = CValeurVM;
    return {
        {EProprieteStyle::Nom, V::Texte(u""), V::Texte(u"Überschrift ½")},
        {EProprieteStyle::Alias, V::Texte(u""), V::Texte(u"Été,夏")},
        {EProprieteStyle::Type, V::Entier(0), V::Entier(2)},
        {EProprieteStyle::BaseSur, V::Texte(u""), V::Texte(u"Base")},
        {EProprieteStyle::Lien, V::Texte(u""), V::Texte(u"Lié")},
        {EProprieteStyle::Priorite, V::Entier(0), V::Entier(9)},
        {EProprieteStyle::Masque, V::Booleen(false), V::Booleen(true)},
        {EProprieteStyle::AfficheSiUtilise, V::Booleen(true), V::Booleen(false)},
        {EProprieteStyle::ParDefaut, V::Booleen(false), V::Booleen(true)},
        {EProprieteStyle::Identifiant, V::Texte(u""), V::Texte(u"Été")},
        {EProprieteStyle::Suivant, V::Texte(u""), V::Texte(u"Suite")},
    };
}

CValeurVM readStyle(EProprieteStyle property, const IStyleDocument& style) {
    CValeurVM value;
    EXPECT_TRUE(bLitProprieteStyle(property, style, value));
    return value;
}

TEST(FreeStyle, StartsEmptyAndTakesEverySetterAtOnce) {
    const auto style = Cree<CStyleDoc>();
    const std::vector<StyleCase> cases = styleCases();
    for (const auto& c : cases)
        EXPECT_TRUE(readStyle(c.property, *style).bEstEgale(c.initial)) << static_cast<int>(c.property);
    // A free style records no step: it is changed at once.
    for (const auto& c : cases) EXPECT_FALSE(bModifieStyle(CCibleFormat(style), c.property, c.written));
    for (const auto& c : cases)
        EXPECT_TRUE(readStyle(c.property, *style).bEstEgale(c.written)) << static_cast<int>(c.property);
    CValeurVM none;
    EXPECT_FALSE(bLitProprieteStyle(EProprieteStyle{11}, *style, none));
}

TEST(StyleProperties, EachOfADocumentStyleIsOneStepThatUndoRestores) {
    for (const auto& c : styleCases()) {
        SCOPED_TRACE(static_cast<int>(c.property));
        Styled doc;
        const std::string before = xmlOf(doc.styles());
        const IStyleDocument& style = *doc.styles().pclChercheStyle("List");
        const CValeurVM old = readStyle(c.property, style);
        const CValeurVM& value = old.bEstEgale(c.written) ? c.initial : c.written;
        ASSERT_TRUE(bModifieStyle(doc.style("List"), c.property, value));
        EXPECT_EQ(changesOf(doc), "0+-1:0/7");
        EXPECT_TRUE(readStyle(c.property, style).bEstEgale(value));
        doc.undo();
        EXPECT_EQ(xmlOf(doc.styles()), before);
        EXPECT_TRUE(readStyle(c.property, style).bEstEgale(old));
        doc.redo();
        EXPECT_TRUE(readStyle(c.property, style).bEstEgale(value));
    }
}

// The written styles can hold no NUL, nor what XML cannot hold: a style's text ends at its first NUL when set, and goes
// without the others; the same text with another tail there changes nothing.
TEST(StyleProperties, KeepOfATextWhatAFileHolds) {
    using namespace std::string_literals;
    for (const auto& c : styleCases()) {
        if (!c.written.bEstTexte()) continue;
        SCOPED_TRACE(static_cast<int>(c.property));
        Styled doc;
        const std::u16string text = std::u16string(*c.written.VueTexte()) + u"\x0B\xDC00\0 and more"s;
        ASSERT_TRUE(bModifieStyle(doc.style("List"), c.property, CValeurVM::Texte(text)));
        const IStyleDocument& style =
            *doc.styles().pclChercheStyle(c.property == EProprieteStyle::Identifiant ? "Été" : "List");
        EXPECT_TRUE(readStyle(c.property, style).bEstEgale(c.written));
        EXPECT_FALSE(bModifieStyle(doc.style(c.property == EProprieteStyle::Identifiant ? "Été" : "List"), c.property,
                                   CValeurVM::Texte(text + u"x")));
    }
}

// A style of a sheet is found by its identifier, and listed by its name: neither may be another style's, and the
// identifier may not be empty. What is refused records no step and leaves the style as it was; a free style takes any.
TEST(StyleProperties, RefuseAnIdentifierOrANameThatTheSheetCannotTake) {
    const struct {
        EProprieteStyle property;
        const char16_t* value;
        EErreur answer;
    } cases[] = {
        {EProprieteStyle::Identifiant, u"Title", EErreur::StyleExistant},
        {EProprieteStyle::Identifiant, u"", EErreur::ValeurInvalide},
        {EProprieteStyle::Nom, u"Title Char", EErreur::StyleExistant},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.property));
        Styled doc;
        const std::string before = xmlOf(doc.styles());
        CXError error;
        EXPECT_FALSE(bModifieStyle(doc.style("List"), c.property, CValeurVM::Texte(c.value), &error));
        EXPECT_EQ(error.eGetCode(), c.answer);
        EXPECT_EQ(doc.steps(), 0u);
        EXPECT_EQ(xmlOf(doc.styles()), before);
        const auto free = Cree<CStyleDoc>();
        bModifieStyle(CCibleFormat(free), c.property, CValeurVM::Texte(c.value));
        EXPECT_TRUE(readStyle(c.property, *free).bEstEgale(CValeurVM::Texte(c.value)));
    }
    // A name that it gave up is free again.
    Styled doc;
    EXPECT_TRUE(bModifieStyle(doc.style("List"), EProprieteStyle::Nom, CValeurVM::Texte(u"Listed")));
    EXPECT_TRUE(bModifieStyle(doc.style("List"), EProprieteStyle::Nom, CValeurVM::Texte(u"List")));
}

// A file may give two styles one identifier: its text takes the later one's look, before a change of the earlier one's
// identifier, and after its undo and redo.
TEST(StyleProperties, AnIdentifierChangedBackLeavesTheTextWithTheStyleThatItHad) {
    Document doc(R"(<p><pPr><pStyle val="A"/></pPr>{ab}</p>)", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" styleId="A"><name val="first"/><rPr><b/></rPr></style>)"
                            R"(<style type="paragraph" styleId="A"><name val="second"/><rPr><i/></rPr></style>)"));
    });
    CPartieDocx_styles& styles = *doc->pclGetPaquet()->piGetStyles();
    const CElementW_r& run = doc.nth<CElementW_r>();
    const auto looksLikeTheSecond = [&] { return run.bGetItalique() && !run.bGetGras(); };
    ASSERT_TRUE(looksLikeTheSecond());
    ASSERT_TRUE(bModifieStyle({doc.get(), styles.pclChercheStyleParNom("first")}, EProprieteStyle::Identifiant,
                              CValeurVM::Texte(u"X")));
    doc.undo();
    EXPECT_TRUE(looksLikeTheSecond());
    doc.redo();
    doc.undo();
    EXPECT_TRUE(looksLikeTheSecond());
}

TEST(StyleProperties, ACopyIsOneStepAndKeepsIdentifiersUnique) {
    Styled doc;
    const std::string before = xmlOf(doc.styles());
    EXPECT_FALSE(bCopieStyle(doc.style("List"), doc.style("List")));
    ASSERT_TRUE(bCopieStyle(doc.style("List"), doc.style("Title")));
    const CElementW_style* copy = doc.styles().pclChercheStyle("List");
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->bGetGras());
    EXPECT_EQ(copy->nGetInterligne(), 10000);
    EXPECT_EQ(copy->base, "Base");
    doc.undo();
    EXPECT_EQ(xmlOf(doc.styles()), before);
}

/// Every property of a style of the document, borders and tab stops among them, and no attribute that neither had.
TEST(StyleProperties, ACopyOfAStyleOfTheDocumentIsTheSourceUnderTheTargetsNames) {
    Styled doc;
    const auto asTitle = [](std::string xml) {
        for (size_t at; (at = xml.find("List")) != std::string::npos;) xml.replace(at, 4, "Title");
        return xml;
    };
    const std::string before = xmlOf(*doc.styles().pclChercheStyle("List"));
    ASSERT_TRUE(bCopieStyle(doc.style("List"), doc.style("Title")));
    const std::string copied = xmlOf(*doc.styles().pclChercheStyle("List"));
    EXPECT_EQ(asTitle(copied), xmlOf(*doc.styles().pclChercheStyle("Title")));
    doc.undo();
    EXPECT_EQ(xmlOf(*doc.styles().pclChercheStyle("List")), before);
    doc.redo();
    EXPECT_EQ(xmlOf(*doc.styles().pclChercheStyle("List")), copied);
}

TEST(StyleSheet, KeepsWhatIsUsedAnywhere) {
    Styled doc(R"(<tbl><tblPr><tblStyle val="Grid"/></tblPr><tr><tc><p/></tc></tr></tbl><p/>)");
    bEnregistre<CCommandeStyleFragment>(doc.header(), STEtendue{0, 1}, u"Title");
    for (const char16_t* id : {u"Normal", u"Grid", u"Title", u"TitleChar", u"Base"})
        EXPECT_FALSE(bSupprimeStyleInutilise(doc, id)) << sVersUTF8(id);

    const std::string before = xmlOf(doc.styles());
    int notices = 0;
    const CAbonnement listening = doc->Centre().styles.Abonne([&] { ++notices; });
    bSupprimeStylesInutilises(doc);
    EXPECT_THAT(idsOf(doc), UnorderedElementsAre("Normal", "Grid", "Title", "TitleChar", "Base"));
    doc.undo();
    EXPECT_EQ(xmlOf(doc.styles()), before);
    EXPECT_EQ(notices, 2);
}

/// A file may give two styles one identifier, of which the paragraphs take the last: the clean-up removes by
/// identifier, so it keeps both, or removing the one that nothing reaches would take the one in use.
TEST(StyleSheet, KeepsEveryStyleOfAnIdentifierInUse) {
    Docx docx(R"(<w:p><w:pPr><w:pStyle w:val="Body"/></w:pPr></w:p>)");
    docx.with(ETypeElement::PartieStyles,
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Body"><w:name w:val="Body A"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Body"><w:name w:val="Body B"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Unused"><w:name w:val="Unused"/></w:style>)");
    const Document doc(docx.bytes());
    const CPartieDocx_styles& sheet = *doc->pclGetPaquet()->piGetStyles();
    ASSERT_EQ(sheet.pclChercheStyle("Body")->pszGetNomStyle(), "Body B");
    EXPECT_THAT(idsLeftByTheCleanUp(doc), testing::ElementsAre("Normal", "Body", "Body"));
    EXPECT_EQ(sheet.pclChercheStyle("Body")->pszGetNomStyle(), "Body B");
}

/// A style that a file bases on itself needs no other: nothing is left naming a missing base when it goes, alone or
/// with the clean-up. Two based on each other each need the other, and go only together.
TEST(StyleSheet, RemovesAnUnusedStyleBasedOnItself) {
    Docx docx(R"(<w:p><w:pPr><w:pStyle w:val="Used"/></w:pPr><w:r><w:t>kept</w:t></w:r></w:p>)");
    docx.with(ETypeElement::PartieStyles,
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Used"><w:basedOn w:val="Used"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Self"><w:basedOn w:val="Self"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Loop"><w:basedOn w:val="Pool"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Pool"><w:basedOn w:val="Loop"/></w:style>)");
    const Document doc(docx.bytes());
    EXPECT_FALSE(bSupprimeStyleInutilise(doc, u"Used"));
    EXPECT_FALSE(bSupprimeStyleInutilise(doc, u"Loop"));
    EXPECT_TRUE(bSupprimeStyleInutilise(doc, u"Self"));
    EXPECT_EQ(doc->pclGetPaquet()->piGetStyles()->pclChercheStyle("Self"), nullptr);
    EXPECT_THAT(idsLeftByTheCleanUp(doc), testing::ElementsAre("Normal", "Used"));
    EXPECT_EQ(textOf(doc), "kept\n");
}

/// Notes are kept as bytes, and name styles and lists all the same: those stay, whatever prefix the part gives its
/// elements, and whatever the case of the letters of its content type.
TEST(StyleSheet, KeepsWhatThePartsKeptAsBytesName) {
    for (const char* type : {"application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml",
                             "APPLICATION/VND.OPENXMLFORMATS-OFFICEDOCUMENT.WORDPROCESSINGML.FOOTNOTES+XML"}) {
        SCOPED_TRACE(type);
        Docx docx("<w:p/>");
        docx.with(ETypeElement::PartieStyles,
                  R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
                  R"(<w:style w:type="paragraph" w:styleId="Note"/><w:style w:type="character" w:styleId="A&amp;B"/>)"
                  R"(<w:style w:type="table" w:styleId="Grid"/><w:style w:type="paragraph" w:styleId="Unused"/>)");
        docx.with(ETypeElement::PartieNumbering,
                  R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"/></w:abstractNum>)"
                  R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)"
                  R"(<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)");
        docx.entry(
                "word/footnotes.xml",
                R"(<?xml version="1.0"?><x:footnotes xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                R"(<x:footnote x:id="1"><x:p><x:pPr><x:pStyle x:val="Note"/><x:numPr><x:numId x:val='2'/></x:numPr>)"
                R"(</x:pPr><x:r><x:rPr><x:rStyle x:val="A&amp;B"/></x:rPr><x:t>Unused</x:t></x:r></x:p>)"
                R"(<x:tbl><x:tblPr><x:tblStyle x:val="Grid"/></x:tblPr></x:tbl></x:footnote></x:footnotes>)",
                type)
            .relate("word/document.xml", "footnotes", "footnotes.xml");
        const Document doc(docx.bytes());
        EXPECT_THAT(idsLeftByTheCleanUp(doc), UnorderedElementsAre("Normal", "Note", "A&B", "Grid"));
        const CPartieDocx_numbering& lists = listsLeftByTheCleanUp(doc);
        EXPECT_EQ(lists.pclChercheNum(1), nullptr);
        EXPECT_NE(lists.pclChercheNum(2), nullptr);
    }
}

/// Below an element that the model does not know, a paragraph's properties are kept as XML, and saved: what they name
/// stays.
TEST(StyleSheet, KeepsWhatPropertiesKeptAsXmlName) {
    Docx docx(R"(<w:p><w:r><w:t>a</w:t></w:r><w:zz><w:pPr><w:pStyle w:val="Kept"/><w:numPr><w:numId w:val="2"/>)"
              R"(</w:numPr></w:pPr></w:zz></w:p>)");
    docx.with(ETypeElement::PartieStyles,
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Kept"/><w:style w:type="paragraph" w:styleId="Unused"/>)");
    docx.with(ETypeElement::PartieNumbering, R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"/></w:abstractNum>)"
                                             R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)"
                                             R"(<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)");
    const Document doc(docx.bytes());
    EXPECT_THAT(idsLeftByTheCleanUp(doc), UnorderedElementsAre("Normal", "Kept"));
    const CPartieDocx_numbering& lists = listsLeftByTheCleanUp(doc);
    EXPECT_EQ(lists.pclChercheNum(1), nullptr);
    EXPECT_NE(lists.pclChercheNum(2), nullptr);
}

/// Most text boxes stand in a branch of an alternate content, beside a fallback: what either names stays.
TEST(StyleSheet, KeepsWhatATextBoxInAnAlternateContentNames) {
    const auto box = [](const char* style, int list) {
        return sFormate(R"(<w:txbxContent><w:p><w:pPr><w:pStyle w:val="%s"/><w:numPr><w:numId w:val="%d"/>)"
                        "</w:numPr></w:pPr></w:p></w:txbxContent>",
                        style, list);
    };
    Docx docx(R"(<w:p><w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:inline>)"
              R"(<wp:docPr id="1" name="n"/><a:graphic><a:graphicData uri="u"><wps:wsp><wps:txbx>)" +
              box("Chosen", 1) + "</wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:inline></w:drawing>" +
              "</mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox>" + box("Fallen", 2) +
              "</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r></w:p>");
    docx.with(ETypeElement::PartieStyles,
              R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
              R"(<w:style w:type="paragraph" w:styleId="Chosen"/><w:style w:type="paragraph" w:styleId="Fallen"/>)"
              R"(<w:style w:type="paragraph" w:styleId="Unused"/>)");
    docx.with(ETypeElement::PartieNumbering, R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"/></w:abstractNum>)"
                                             R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)"
                                             R"(<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)"
                                             R"(<w:num w:numId="3"><w:abstractNumId w:val="1"/></w:num>)");
    const Document doc(docx.bytes());
    EXPECT_THAT(idsLeftByTheCleanUp(doc), UnorderedElementsAre("Normal", "Chosen", "Fallen"));
    const CPartieDocx_numbering& lists = listsLeftByTheCleanUp(doc);
    EXPECT_NE(lists.pclChercheNum(1), nullptr);
    EXPECT_NE(lists.pclChercheNum(2), nullptr);
    EXPECT_EQ(lists.pclChercheNum(3), nullptr);
}

/// The scan of those parts reads a tag as XML does: references of every kind, blanks and line breaks about the
/// equals sign, a closing bracket within a value, the `val` of any namespace, quotes where no tag is, and a part in
/// UTF-16.
TEST(StyleSheet, KeepsWhatThePartsKeptAsBytesNameHoweverTheXmlSpellsIt) {
    const auto utf16 = [](std::string_view ascii) {
        std::string bytes("\xFF\xFE", 2);
        for (const char c : ascii) bytes += {c, '\0'};
        return bytes;
    };
    const auto note = [](std::string_view paragraph) {
        return R"(<?xml version="1.0"?><x:footnotes xmlns:x="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
               R"(<x:footnote x:id="1"><x:p><x:pPr>)" +
               std::string(paragraph) + "</x:pPr></x:p></x:footnote></x:footnotes>";
    };
    const struct {
        const char* spelling;
        std::string bytes;
    } cases[] = {
        {"a decimal reference", note(R"(<x:pStyle x:val="&#78;ote"/><x:numPr><x:numId x:val="&#50;"/></x:numPr>)")},
        {"a hexadecimal reference",
         note(R"(<x:pStyle x:val="N&#x6F;te"/><x:numPr><x:numId x:val="&#X32;"/></x:numPr>)")},
        {"references with leading zeros",
         note(R"(<x:pStyle x:val="&#0000000078;ote"/><x:numPr><x:numId x:val="&#x00000000032;"/></x:numPr>)")},
        {"blanks about the equals sign",
         note("<x:pStyle x:val = \"Note\"/><x:numPr><x:numId\n\tx:val\r\n=\n'2'/></x:numPr>")},
        {"a bracket in a value before it",
         note(R"(<x:pStyle y:note="a>b" x:val="Note"/><x:numPr><x:numId y:note='>' x:val="2"/></x:numPr>)")},
        {"a val of another namespace first",
         note(R"(<x:pStyle y:val="Other" x:val="Note"/><x:numPr><x:numId y:val="7" x:val="2"/></x:numPr>)")},
        {"a comment, a section of text and an instruction that hold quotes",
         note(
             R"(<!-- a="b --><?pi c="d?><x:pStyle x:val="Note"/><![CDATA[ e=" ]]><x:numPr><x:numId x:val="2"/></x:numPr>)")},
        {"a part in UTF-16", utf16(note(R"(<x:pStyle x:val="Note"/><x:numPr><x:numId x:val="2"/></x:numPr>)"))},
    };
    for (const auto& c : cases) {
        Docx docx("<w:p/>");
        docx.with(ETypeElement::PartieStyles,
                  R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
                  R"(<w:style w:type="paragraph" w:styleId="Note"/><w:style w:type="paragraph" w:styleId="Unused"/>)");
        docx.with(ETypeElement::PartieNumbering,
                  R"(<w:abstractNum w:abstractNumId="1"><w:lvl w:ilvl="0"/></w:abstractNum>)"
                  R"(<w:num w:numId="1"><w:abstractNumId w:val="1"/></w:num>)"
                  R"(<w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)");
        docx.entry("word/footnotes.xml", c.bytes,
                   "application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml")
            .relate("word/document.xml", "footnotes", "footnotes.xml");
        const Document doc(docx.bytes());
        bSupprimeStylesInutilises(doc);
        EXPECT_NE(doc->pclGetPaquet()->piGetStyles()->pclChercheStyle("Note"), nullptr) << c.spelling;
        EXPECT_EQ(doc->pclGetPaquet()->piGetStyles()->pclChercheStyle("Unused"), nullptr) << c.spelling;
        bSupprimeNumerotationsInutilisees(doc);
        const CPartieDocx_numbering& lists = *doc->pclGetPaquet()->piGetNumerotations();
        EXPECT_EQ(lists.pclChercheNum(1), nullptr) << c.spelling;
        EXPECT_NE(lists.pclChercheNum(2), nullptr) << c.spelling;
    }
}

TEST(StyleSheet, AddsAStyleWithThoseThatItNeeds) {
    Styled source, doc;
    for (const char16_t* id : {u"Title", u"TitleChar"}) doc.styles().piRetireStyle(id);
    source.styles().pclChercheStyle("Base")->SetTaille(7);

    EXPECT_EQ(AjouteStyle(doc, source.style("Title")), u"Title");
    const CCibleFormat added = doc.style("TitleChar");
    EXPECT_EQ(doc.styles().pclChercheStyle("Title")->dGetTaille(), 20) << "its base was not replaced";
    EXPECT_EQ(AjouteStyle(doc, source.style("Title")), std::nullopt);
    doc.undo();
    EXPECT_THAT(idsOf(doc), UnorderedElementsAre("Normal", "Base", "List", "Grid"));
    EXPECT_FALSE(added.bExiste<IStyleDocument>());
    doc.redo();
    EXPECT_TRUE(added.bExiste<IStyleDocument>());
}

// A style that the added one needs comes only where neither its identifier nor its name is taken.
TEST(StyleSheet, AddsNoStyleThatTheNameOfAnotherTakes) {
    Styled source;
    const Document doc("<p/>", [](Docx& docx) {
        docx.with(ETypeElement::PartieStyles,
                  fromShort(R"(<style type="paragraph" default="1" styleId="Normal"><name val="Normal"/></style>)"
                            R"(<style type="character" styleId="OtherChar"><name val="Title Char"/></style>)"));
    });
    EXPECT_EQ(AjouteStyle(doc, source.style("Title")), u"Title");
    std::vector<std::string> ids;
    for (const CElementW_style* style : doc->pclGetPaquet()->piGetStyles()->pclEnumereStyles())
        ids.push_back(style->identifiant);
    EXPECT_THAT(ids, UnorderedElementsAre("Normal", "OtherChar", "Title", "Base"));
}

TEST(Theme, ComesFromAnotherDocumentAsOneStep) {
    CXError error;
    Document source, themed, bare;
    ASSERT_TRUE(source->bNouveau(error) && themed->bNouveau(error));
    source->pclGetPaquet()->piGetTheme()->nom = "Other";
    EXPECT_FALSE(bCopieTheme(source, source));
    for (const Document* doc : {&themed, &bare}) {
        CPaquetDocx& package = *(*doc)->pclGetPaquet();
        const ITheme* own = package.piGetTheme();
        ASSERT_TRUE(bCopieTheme(*doc, source));
        doc->undo();
        EXPECT_EQ(package.piGetTheme(), own);
        doc->redo();
        EXPECT_EQ(Saved(package).reopen()->piGetTheme()->nom, "Other");
    }
}

/// A file that relates its theme twice: the swap leads both to the new one, and its undo gives the file back as it
/// was read, however often it is undone and redone.
TEST(Theme, SharedByTwoRelationshipsComesBackWhole) {
    CXError error;
    Document source;
    ASSERT_TRUE(source->bNouveau(error));
    source->pclGetPaquet()->piGetTheme()->nom = "Other";
    Docx file("<w:p/>");
    file.with(ETypeElement::PartieTheme, R"(<a:themeElements/>)")
        .relate("word/document.xml", "theme", "theme/theme1.xml");
    const Document doc(file.bytes());
    CPaquetDocx& package = *doc->pclGetPaquet();
    const auto saved = [&] {
        std::map<std::string, std::string> entries = Saved(package).entries;
        std::erase_if(entries, [](const auto& entry) { return entry.first.starts_with("docProps/"); });
        return entries;
    };
    const auto before = saved();
    const std::string& relationships = before.at("word/_rels/document.xml.rels");
    const std::string_view theme = R"(relationships/theme")";
    ASSERT_NE(relationships.find(theme), relationships.rfind(theme));
    ASSERT_TRUE(bCopieTheme(*doc, source));
    const auto swapped = saved();
    EXPECT_EQ(Saved(package).reopen()->piGetTheme()->nom, "Other");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.undo();
        EXPECT_EQ(saved(), before);
        doc.redo();
        EXPECT_EQ(saved(), swapped);
    }
}

/// A thread that reads a document's package parts under its read lock, over and over, for as long as it lives.
class PartsReader {
public:
    explicit PartsReader(CDocument& document)
        : m_thread([&document](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  const CVerrouLectureDocument verrou(document);
                  size_t parts = 0;
                  document.pclGetPaquet()->Parties().PourChaque([&](CPartieOOXML&) { ++parts; });
                  EXPECT_GT(parts, 0u);
              }
          }) {}

private:
    std::jthread m_thread;
};

/// A copy that the package refuses, as it keeps its own theme as bytes, lets the copied part go under the document's
/// lock: another thread that holds the document to read it reads the package's parts meanwhile.
TEST(Theme, RefusedLetsItsCopyGoUnderTheDocumentsLock) {
    CXError error;
    Document source;
    ASSERT_TRUE(source->bNouveau(error));
    Docx file("<w:p/>");
    file.entry("word/theme/theme1.xml", "<a:theme/>", "invalid-theme")
        .relate("word/document.xml", "theme", "theme/theme1.xml");
    const Document doc(file.bytes());
    const PartsReader reader(*doc);
    for (int attempt = 0; attempt < 20; ++attempt) {
        CXError refusal;
        EXPECT_FALSE(bCopieTheme(*doc, source, &refusal));
        EXPECT_EQ(refusal.eGetCode(), EErreur::OperationImpossible);
    }
}

/// The former theme that the host's replacement hands it leaves the package's parts under the document's lock, with
/// those that only it leads to: the host may let it go on any thread while another reads the package's parts under the
/// read lock.
TEST(Theme, ReplacedByTheHostLeavesThePackageUnderTheDocumentsLock) {
    Docx alone("<w:p/>"), pictured("<w:p/>");
    alone.with(ETypeElement::PartieTheme, "<a:themeElements/>");
    pictured.with(ETypeElement::PartieTheme, "<a:themeElements/>")
        .entry("word/media/fill.png", "picture", "image/png")
        .relate("word/theme/theme1.xml", "image", "../media/fill.png", "rIdFill");
    const struct {
        const char* source;
        const Docx& file;
    } cases[] = {{"a theme alone", alone}, {"a theme that leads to a picture", pictured}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Document source(c.file.bytes());
        const Document doc(Docx("<w:p/>").bytes());
        const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
        IPaquetDocx& package = *host->pclGetPaquet();
        const PartsReader reader(*doc);
        for (int attempt = 0; attempt < 20; ++attempt) {
            Ref<ITheme> copy;
            {
                const CVerrouEcritureDocument verrou(*doc);
                copy = source->pclGetPaquet()->piGetTheme()->pclCloneVersDocument(*doc->pclGetPaquet());
            }
            EXPECT_TRUE(copy);
            if (!copy) break;
            // Past the first, the theme that the host replaces is the copy before; it lets go of it on its own
            // thread, holding no lock.
            Ref<ITheme> former = package.piRemplaceTheme(copy.get());
            EXPECT_EQ(former != nullptr, attempt > 0);
            former = nullptr;
        }
    }
}

/// No step records the theme that the host puts in the package, and the steps before it, which a theme copy is one
/// of, are dropped: an undo would put back a theme over one that the history never knew.
TEST(Theme, ReplacedByTheHostDropsTheStepsBefore) {
    CXError error;
    Document source;
    ASSERT_TRUE(source->bNouveau(error));
    const Document doc(Docx("<w:p/>").bytes());
    ASSERT_TRUE(bCopieTheme(*doc, source));
    ASSERT_GT(pclGestionnaireDe(doc.get())->nGetNbAnnulations(), 0u);
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    IPaquetDocx& package = *host->pclGetPaquet();
    const Ref<ITheme> copy = source->pclGetPaquet()->piGetTheme()->pclCloneVersDocument(package);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(package.piRemplaceTheme(copy.get()));
    EXPECT_EQ(pclGestionnaireDe(doc.get())->nGetNbAnnulations(), 0u);
    EXPECT_EQ(doc->pclGetPaquet()->piGetTheme(), copy.get());
}

/// The host copies a theme that leads to a part of its own into a document, and lets copies and former themes go, on
/// its own thread and holding no lock: the parts that this lists in the package, and takes out of it as they go, are
/// listed and taken out under the document's lock, which another thread holds to read the package's parts.
TEST(Theme, CopiedAndLetGoByTheHostTouchesThePackagesPartsUnderTheDocumentsLock) {
    Docx file("<w:p/>");
    file.entry("word/theme/theme1.xml",
               R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
               R"( name="Linked"><a:themeElements/></a:theme>)",
               "application/vnd.openxmlformats-officedocument.theme+xml")
        .relate("word/document.xml", "theme", "theme/theme1.xml")
        .entry("word/media/image1.png", "not a picture", "image/png")
        .relate("word/theme/theme1.xml", "image", "../media/image1.png");
    const Document source(file.bytes());
    ITheme* theme = source->pclGetPaquet()->piGetTheme();
    ASSERT_TRUE(theme);
    ASSERT_TRUE(theme->pclGetRelations());
    const Document doc(Docx("<w:p/>").bytes());
    const Ref<IModeleDocument> host = pclGardeDocument(Ref(doc.get()));
    IPaquetDocx& package = *host->pclGetPaquet();
    const PartsReader reader(*doc);
    for (int attempt = 0; attempt < 20; ++attempt) {
        Ref<ITheme> copy = theme->pclCloneVersDocument(package);
        ASSERT_TRUE(copy);
        ASSERT_TRUE(copy->pclGetRelations());
        if (attempt % 2 == 0) {
            copy = nullptr;
            continue;
        }
        // The document has no theme of its own at first.
        Ref<ITheme> former = package.piRemplaceTheme(copy.get());
        EXPECT_EQ(former != nullptr, attempt > 1);
        copy = nullptr;
        former = nullptr;
    }
    // The last copy is the theme, and its picture is saved with it.
    EXPECT_EQ(Saved(*doc->pclGetPaquet()).reopen()->piGetTheme()->nom, "Linked");
}

/// A copy that the host lets go on its own thread while another holds the document waits for the lock to leave the
/// package's parts. A reset, or a change of theme, made meanwhile under the lock neither takes the copy back nor reads
/// what of it has gone: it leaves by itself once it has the lock.
TEST(Theme, LetGoWhileTheDocumentIsHeldLeavesOnceItHasTheLock) {
    CXError error;
    Document source;
    ASSERT_TRUE(source->bNouveau(error));
    const struct {
        const char* change;
        std::function<void(CDocument&)> make;
    } cases[] = {
        {"a reset", [](CDocument& doc) { doc.Reinitialise(); }},
        {"a change of theme",
         [&](CDocument& doc) {
             CPaquetDocx& package = *doc.pclGetPaquet();
             // The document has no theme of its own before.
             EXPECT_FALSE(
                 package.piRemplaceTheme(source->pclGetPaquet()->piGetTheme()->pclCloneVersDocument(package).get()));
             EXPECT_TRUE(package.piGetTheme());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const Document doc(Docx("<w:p/>").bytes());
        Ref<ITheme> copy = source->pclGetPaquet()->piGetTheme()->pclCloneVersDocument(*doc->pclGetPaquet());
        ASSERT_TRUE(copy);
        const CVerrouLectureEcriture& lock = doc->pclGetPaquet()->pclGetVerrousDocument()->document;
        std::optional<CVerrouEcritureDocument> held(std::in_place, *doc);
        const CPartieOOXML* const going = copy.get();
        std::thread host([&copy] { copy = nullptr; });
        while (!lock.bEcritureDemandeeParAutreThread()) std::this_thread::yield();
        // A walk of the parts meanwhile is not handed what is left of it.
        doc->pclGetPaquet()->Parties().PourChaque([&](CPartieOOXML& part) { EXPECT_NE(&part, going); });
        c.make(*doc);
        held.reset();
        host.join();
        doc->pclGetPaquet()->Parties().PourChaque(
            [&](CPartieOOXML& part) { EXPECT_EQ(part.pclGetPaquet(), doc->pclGetPaquet()); });
    }
}

/// A change that the language asks for while the document's listeners hear of a step is refused whole: it says so
/// (700073) and records nothing, where a refusal for the style's or the list's own sake says why as before, and a key
/// that names nothing, or nothing to remove, answers as it does at any other time.
TEST(StyleAndListCollections, SayThatAChangeAskedForWhileAStepIsUnderWayIsRefused) {
    Styled doc("<p>{ab}</p>");
    const Styled other;
    ASSERT_TRUE(bModifieStyle(other.style("Grid"), EProprieteStyle::Identifiant, CValeurVM::Texte(u"Fresh")));
    ASSERT_TRUE(bModifieStyle(other.style("Fresh"), EProprieteStyle::Nom, CValeurVM::Texte(u"Fresh")));
    const auto styles = Cree<CCollectionStyles>(doc.get());
    const auto lists = Cree<CCollectionNumerotations>(doc.get());
    const auto object = [](const auto& element) { return CValeurVM::Objet(static_cast<IElementVM*>(element.get())); };
    const CValeurVM fresh = object(Cree<CDocStyleVM>(*other, *other.styles().pclChercheStyle("Fresh")));
    const CValeurVM title = object(Cree<CDocStyleVM>(*other, *other.styles().pclChercheStyle("Title")));
    const CValeurVM list = object(Cree<CDocNumerotationVM>(*doc, 1));
    const auto grid = Cree<CDocStyleVM>(*doc, *doc.styles().pclChercheStyle("Grid"));
    const auto otherTitle = Cree<CDocStyleVM>(*other, *other.styles().pclChercheStyle("Title"));
    CXError none;
    Document themed;
    ASSERT_TRUE(themed->bNouveau(none));
    themed->pclGetPaquet()->piGetTheme()->nom = "Other";
    const ITheme* theme = doc->pclGetPaquet()->piGetTheme();
    // Of the second list, which the first's definition serves, and which nothing uses.
    const Ref<IElementVM> level = Cree<CDocNumerotationVM>(*doc, 2)->vpiGetItem(0, STAppel{nullptr, none});
    auto& levelObject = *pclObjetDe<CDocNiveauNumerotationVM>(level.get());
    const int32_t format = levelObject.nGetFormat(), alignment = levelObject.nGetAlignement();
    const int32_t suffix = levelObject.nGetSuffixe();
    const Ref<CDocMiseEnFormeVM> levelFormat = pclCreeDocMiseEnFormeVM(levelObject.Niveau());
    const int32_t bold = levelFormat->GetValeur(EProprieteCaractere::Gras).nEnEntier();
    const auto membership = Cree<CDocParagrapheNumerotationVM>(*doc, doc.nth<CElementW_p>(0));
    // A style of its own, whose changes are steps of the document's history: the font that it reads is not yet set.
    const auto own = Cree<CDocStyleVM>(*doc, *doc.styles().pclChercheStyle("Grid"));
    own->vReinitialise(STAppel{nullptr, none});
    const Ref<CDocMiseEnFormeVM> ownFormat = own->pclGetMiseEnForme(none);
    const CValeurVM ownFont = ownFormat->GetValeur(EProprieteCaractere::PoliceAscii);
    ASSERT_FALSE(ownFont.sEnChaine().empty());
    const auto setter = [](auto set) {
        return [set](const STAppel& call) {
            set(call.erreur);
            return call.erreur.bEnErreur() ? EStatutVM::Refuse : EStatutVM::Succes;
        };
    };
    struct Case {
        const char* change;
        std::function<EStatutVM(const STAppel&)> ask;
        EErreur answer;
        EStatutVM status = EStatutVM::Refuse;
    };
    const std::vector<Case> cases{
        {"style added",
         [&](const STAppel& call) {
             CValeurVM key;
             return styles->veAjouteSansCle(fresh, key, call);
         },
         EErreur::OperationImpossible},
        {"style added under a name taken",
         [&](const STAppel& call) {
             CValeurVM key;
             return styles->veAjouteSansCle(title, key, call);
         },
         EErreur::StyleExistant},
        {"unused style removed",
         [&](const STAppel& call) { return styles->veSupprime(CValeurVM::Texte(u"Grid"), call); },
         EErreur::OperationImpossible},
        {"style in use removed",
         [&](const STAppel& call) { return styles->veSupprime(CValeurVM::Texte(u"Base"), call); },
         EErreur::StyleUtilise},
        {"unused styles removed", [&](const STAppel& call) { return styles->veSupprimeTout(call); },
         EErreur::OperationImpossible},
        {"every style removed",
         [&](const STAppel& call) { return styles->veSupprime(CValeurVM::Texte(u"<InternalDeleteAllStyleID>"), call); },
         EErreur::OperationImpossible},
        {"style renamed",
         setter([&](CXError& e) { grid->EnregistreModification(EProprieteStyle::Nom, CValeurVM::Texte(u"Mesh"), e); }),
         EErreur::OperationImpossible},
        {"style copied", setter([&](CXError& e) {
             grid->vCopieDepuis(*otherTitle, STAppel{nullptr, e});
         }),
         EErreur::OperationImpossible},
        {"theme copied", setter([&](CXError& e) {
             Cree<CDocThemeVM>(doc.get())->vCopieDepuis(*Cree<CDocThemeVM>(themed.get()), STAppel{nullptr, e});
         }),
         EErreur::OperationImpossible},
        {"level format set", setter([&](CXError& e) { levelObject.SetFormat(format + 1, e); }),
         EErreur::OperationImpossible},
        {"level alignment set", setter([&](CXError& e) { levelObject.SetAlignement(alignment == 2 ? 1 : 2, e); }),
         EErreur::OperationImpossible},
        {"level suffix set", setter([&](CXError& e) { levelObject.SetSuffixe(suffix == 1 ? 2 : 1, e); }),
         EErreur::OperationImpossible},
        {"level made bold", setter([&](CXError& e) {
             levelFormat->SetValeur(EProprieteCaractere::Gras, CValeurVM::Entier(bold == 1 ? 0 : 1), &e);
         }),
         EErreur::OperationImpossible},
        {"own style given the font that it reads",
         setter([&](CXError& e) { ownFormat->SetValeur(EProprieteCaractere::PoliceAscii, ownFont, &e); }),
         EErreur::OperationImpossible},
        {"paragraph listed", setter([&](CXError& e) { membership->SetNumerotation(2, e); }),
         EErreur::OperationImpossible},
        {"paragraph level set", setter([&](CXError& e) { membership->SetNiveau(2, e); }), EErreur::OperationImpossible},
        {"unused list removed", [&](const STAppel& call) { return lists->veSupprime(CValeurVM::Entier(2), call); },
         EErreur::OperationImpossible},
        {"list in use removed", [&](const STAppel& call) { return lists->veSupprime(CValeurVM::Entier(1), call); },
         EErreur::NumerotationUtilisee},
        {"unused lists removed", [&](const STAppel& call) { return lists->veSupprimeTout(call); },
         EErreur::OperationImpossible},
        {"list replaced", [&](const STAppel& call) { return lists->veSet(CValeurVM::Entier(2), list, call); },
         EErreur::OperationImpossible},
        {"list that the document lacks replaced",
         [&](const STAppel& call) { return lists->veSet(CValeurVM::Entier(9), list, call); }, EErreur::Aucune,
         EStatutVM::Introuvable},
        {"list that the document lacks removed",
         [&](const STAppel& call) { return lists->veSupprime(CValeurVM::Entier(9), call); }, EErreur::Aucune,
         EStatutVM::Succes},
        {"list added",
         [&](const STAppel& call) {
             CValeurVM key;
             return lists->veAjouteSansCle(list, key, call);
         },
         EErreur::OperationImpossible},
    };
    std::vector<std::tuple<std::string, EStatutVM, EErreur>> answers;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (!answers.empty()) return;
            for (const Case& c : cases) {
                CXError error;
                const EStatutVM status = c.ask(STAppel{nullptr, error});
                answers.emplace_back(c.change, status, error.eGetCode());
            }
        });
    const std::string sheet = Saved(*doc->pclGetPaquet()).entries.at("word/styles.xml");
    const std::string numbering = Saved(*doc->pclGetPaquet()).entries.at("word/numbering.xml");
    ASSERT_TRUE(bEnregistre<CCommandeStyleParagraphe>(*doc, doc.nth<CElementW_p>(0), u"Title"));
    ASSERT_EQ(answers.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i], std::tuple(std::string(cases[i].change), cases[i].status, cases[i].answer));
    }
    EXPECT_EQ(doc.steps(), 1u);
    EXPECT_EQ(Saved(*doc->pclGetPaquet()).entries.at("word/styles.xml"), sheet);
    EXPECT_EQ(Saved(*doc->pclGetPaquet()).entries.at("word/numbering.xml"), numbering);
    EXPECT_EQ(doc->pclGetPaquet()->piGetTheme(), theme);
    EXPECT_EQ(doc.shown(), R"(<p><pPr><pStyle val="Title"/></pPr>{ab}</p>)");
    // Nor did the level's own copy take the refused values, which it shows once the document no longer has the list.
    ASSERT_EQ(eSupprimeNumerotationInutilisee(doc, 2), ESuppressionListe::Supprimee);
    EXPECT_EQ(levelObject.nGetFormat(), format);
    EXPECT_EQ(levelObject.nGetAlignement(), alignment);
    EXPECT_EQ(levelObject.nGetSuffixe(), suffix);
    EXPECT_EQ(levelFormat->GetValeur(EProprieteCaractere::Gras).nEnEntier(), bold);
}

/// An identifier that names no style gives an empty value, so that the holder keeps nothing of an earlier answer; one
/// that names a style gives that style.
TEST(StyleCollection, GetsAnEmptyValueForAnIdentifierThatNamesNoStyle) {
    struct Received final : IResultatVM {
        void vSetEntier(int32_t) override {}
        void vSetTexte(const char16_t*) override {}
        void vSetVide() override { answer = "empty"; }
        void vSetObjet(Ref<IElementVM> objet) override {
            const auto* style = pclObjetDe<CDocStyleVM>(objet.get());
            answer = style ? sVersUTF8(style->Style().Lit<IStyleDocument>(&IStyleDocument::GetIdentifiant)) : "other";
        }
        void vSetChaine(const CXString&) override {}
        std::string answer = "none";
    };
    const Styled doc;
    const auto styles = Cree<CCollectionStyles>(doc.get());
    CXError error;
    for (const auto& [id, expected] : {std::pair{u"Title", "Title"}, {u"Missing", "empty"}}) {
        Received received;
        EXPECT_EQ(styles->veGet(CValeurVM::Texte(id), received, STAppel{nullptr, error}), EStatutVM::Succes);
        EXPECT_EQ(received.answer, expected) << sVersUTF8(id);
    }
}

/// While a step is under way, removing the unused styles or lists once none is left asks for no change: none is
/// refused.
TEST(StyleAndListCollections, HaveNothingToRefuseWhenNoneIsLeftToRemove) {
    Styled doc(kTitled);
    ASSERT_TRUE(bSupprimeStylesInutilises(doc));
    ASSERT_TRUE(bSupprimeNumerotationsInutilisees(doc));
    const auto styles = Cree<CCollectionStyles>(doc.get());
    const auto lists = Cree<CCollectionNumerotations>(doc.get());
    std::vector<std::pair<EStatutVM, EErreur>> answers;
    const CAbonnement listening =
        doc->pclGetCentreNotification()->modifications.Abonne([&](const CTableauModifications&) {
            if (!answers.empty()) return;
            for (CCollectionCleVM* collection : std::initializer_list<CCollectionCleVM*>{styles.get(), lists.get()}) {
                CXError error;
                const EStatutVM status = collection->veSupprimeTout(STAppel{nullptr, error});
                answers.emplace_back(status, error.eGetCode());
            }
        });
    // A step that leaves every style and list as it was used.
    ASSERT_TRUE(TexteRicheDe(*doc).Remplace(u"x", 0, 0, 0));
    EXPECT_EQ(answers, (std::vector(2, std::pair(EStatutVM::Succes, EErreur::Aucune))));
}

}  // namespace
}  // namespace zo::test
