// tests/ooxml/wordml/styles_test.cpp: the styles part: what it writes, finds and adds, and the undoing of its edits.
#include <functional>

#include "ooxml/wordml/styles/style.h"
#include "ooxml/wordml/styles/styles_part.h"
#include "runtime/errors/error.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

Ref<CPaquetDocx> withStyles(std::string_view styles) {
    return Docx().with(ETypeElement::PartieStyles, styles).open();
}

std::string style(const std::string& id, const std::string& children = "", const std::string& attributes = "") {
    return "<w:style w:styleId=\"" + id + "\" " + attributes + ">" + children + "</w:style>";
}

std::string basedOn(const std::string& id) {
    return "<w:basedOn w:val=\"" + id + "\"/>";
}

std::string ids(const std::vector<CElementW_style*>& styles) {
    std::string text;
    for (const CElementW_style* each : styles) text += each->identifiant + " ";
    return text;
}

TEST(Styles, WriteWhatTheyReadInSchemaOrder) {
    const std::string whole =
        R"(<w:style w:type="table" w:customStyle="1" w:default="1" w:styleId="S" w14:x="y"><w:name w:val="é"/>)"
        R"(<w:aliases w:val="a"/><w:basedOn w:val="B"/><w:next w:val="N"/><w:link w:val="L"/>)"
        R"(<w:autoRedefine w:val="1"/><w:hidden w:val="0"/><w:uiPriority w:val="0"/><w:semiHidden w:val="1"/>)"
        R"(<w:unhideWhenUsed w:val="1"/><w:qFormat w:val="1"/><w:locked w:val="1"/><w:personal w:val="1"/>)"
        R"(<w:personalCompose w:val="1"/><w:personalReply w:val="1"/><w:rsid w:val="00AB12CD"/>)"
        R"(<w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:sz w:val="24"/></w:rPr>)"
        R"(<w:tblPr><w:jc w:val="center"/></w:tblPr><w:trPr><w:jc w:val="right"/></w:trPr>)"
        R"(<w:tcPr><w:vAlign w:val="top"/></w:tcPr>)"
        R"(<w:tblStylePr w:type="swCell"><w:rPr><w:sz w:val="8"/></w:rPr></w:tblStylePr><w14:extra/></w:style>)";
    EXPECT_EQ(rewritten<CElementW_style>(whole), whole);
    EXPECT_EQ(
        rewritten<CElementW_style>(R"(<w:style w:type="Table" w:default="0" w:customStyle="TRUE">)"
                                   R"(<w:rsid w:val="0123456é9"/><w:qFormat/></w:style>)"),
        R"(<w:style w:type="paragraph" w:customStyle="1"><w:qFormat w:val="1"/><w:rsid w:val="0123456"/></w:style>)");
}

TEST(Styles, LeaveUnsaidTheDefaultsThatAFileLacksAndGiveThemToANewDocument) {
    // Each of these says nothing about the defaults, and must still say nothing once read and saved.
    for (const std::string defaults :
         {"", "<w:docDefaults/>", "<w:docDefaults><w:rPrDefault/><w:pPrDefault/></w:docDefaults>",
          "<w:docDefaults><w:pPrDefault><w:pPr/></w:pPrDefault></w:docDefaults>"}) {
        SCOPED_TRACE(defaults);
        const auto package = withStyles(defaults + "<w:latentStyles/>" + style("A"));
        const CPartieDocx_styles& styles = *package->piGetStyles();
        ASSERT_NE(styles.pclGetRPrDefaut(), nullptr);
        ASSERT_NE(styles.pclGetPPrDefaut(), nullptr);
        EXPECT_EQ(xmlOf(*styles.pclGetRPrDefaut()), "<w:rPr/>");
        EXPECT_EQ(xmlOf(*styles.pclGetPPrDefaut()), "<w:pPr/>");
        EXPECT_THAT(Saved(*package)["word/styles.xml"],
                    HasSubstr("<w:docDefaults><w:rPrDefault><w:rPr/></w:rPrDefault><w:pPrDefault><w:pPr/>"
                              "</w:pPrDefault></w:docDefaults><w:latentStyles/><w:style "));
    }

    const auto fresh = newPackage();
    EXPECT_THAT(Saved(*fresh)["word/styles.xml"],
                HasSubstr(R"(<w:spacing w:after="160" w:line="259" w:lineRule="auto"/></w:pPr></w:pPrDefault>)"));
    EXPECT_THAT(xmlOf(*fresh->piGetStyles()->pclGetRPrDefaut()), HasSubstr(R"(<w:sz w:val="22"/>)"));
    EXPECT_THAT(Saved(*fresh)["word/styles.xml"],
                HasSubstr(R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>)"
                          R"(<w:qFormat w:val="1"/></w:style>)"));
    EXPECT_EQ(fresh->piGetStyles()->piGetStyleParagrapheDefaut()->GetNomStyle(), u"Normal");
}

TEST(Styles, AreFoundByTheLastIdentifierAndTheFirstNameOrDefault) {
    const auto package = withStyles(style("A", R"(<w:name w:val="x"/>)", R"(w:default="0")") +
                                    style("B", R"(<w:name w:val="x"/>)", R"(w:default="1")") +
                                    style("A", R"(<w:name w:val="y"/>)", R"(w:default="1")"));
    CXError error;
    const auto clone = package->pclClone(error, nullptr);
    CPartieDocx_styles& styles = *clone->piGetStyles();
    EXPECT_EQ(styles.pclChercheStyle("A")->nom, "y");
    EXPECT_EQ(styles.pclChercheStyle("A")->pclGetParent(), &styles);
    EXPECT_EQ(styles.pclChercheStyle("a"), nullptr);
    EXPECT_EQ(styles.pclChercheStyleParNom("x")->identifiant, "A");
    EXPECT_EQ(styles.piGetStyleParagrapheDefaut()->identifiant, "B");
    EXPECT_EQ(styles.pclGetStyleParDefaut(ETypeStyle::Tableau), nullptr);

    styles.bSupprimeStyle("A", false);
    EXPECT_EQ(styles.pclChercheStyle("A")->nom, "x");
    styles.pclChercheStyle("B")->pclSetType(ETypeStyle::Tableau);
    EXPECT_EQ(styles.piGetStyleParagrapheDefaut(), nullptr);
    EXPECT_EQ(styles.pclGetStyleParDefaut(ETypeStyle::Tableau)->identifiant, "B");

    // An empty identifier finds no style, not one without an identifier, which still keeps a second one out.
    const auto withNameless = withStyles(R"(<w:style><w:name w:val="z"/></w:style>)");
    CPartieDocx_styles& nameless = *withNameless->piGetStyles();
    EXPECT_EQ(nameless.pclChercheStyle(""), nullptr);
    EXPECT_EQ(nameless.pclChercheStyleParNom("z")->identifiant, "");
    EXPECT_FALSE(nameless.bAjouteStyle(std::make_unique<CElementW_style>()));
}

TEST(Styles, AreEnumeratedInTheOrderOfTheirSlots) {
    std::string ten;
    for (char id = '0'; id <= '9'; ++id) ten += style({id}, "<w:name w:val=\"n" + std::string{id} + "\"/>");
    const auto package = withStyles(ten);
    CPartieDocx_styles& styles = *package->piGetStyles();

    auto first = styles.piRetireStyle(u"1");
    styles.bSupprimeStyle("4", false);
    ASSERT_TRUE(styles.bAjouteStyle(std::move(first)));
    EXPECT_EQ(ids(styles.pclEnumereStyles()), "0 2 3 1 5 6 7 8 9 ");

    for (const char* id : {"0", "2", "3", "5", "6", "7"}) styles.bSupprimeStyle(id, false);
    EXPECT_EQ(ids(styles.pclEnumereStyles()), "8 9 1 ");
    EXPECT_EQ(styles.pclChercheStyleParNom("n9")->identifiant, "9");
}

TEST(Styles, ShrinkTheirSlotsOneStepAtATime) {
    // 49 styles take 96 slots. Below 24 of them, the table shrinks to 48 slots, not to 26: only the style in slot 48
    // moves, to the first free slot.
    std::string many;
    for (int n = 0; n < 49; ++n) many += style("s" + std::to_string(n));
    const auto package = withStyles(many);
    CPartieDocx_styles& styles = *package->piGetStyles();
    for (int n = 0; n < 26; ++n) styles.bSupprimeStyle("s" + std::to_string(n), false);

    std::string expected = "s48 ";
    for (int n = 26; n < 48; ++n) expected += "s" + std::to_string(n) + " ";
    EXPECT_EQ(ids(styles.pclEnumereStyles()), expected);
}

// Of two default styles, or two of one name, the one that the file gives first is the one found, also once the table
// of slots has shrunk and moved the later one to a slot before it: removing other styles changes neither the
// default paragraph style, nor what a name finds, nor the style that new tables and headers take.
TEST(Styles, KeepTheirFirstDefaultAndNameWhenOtherStylesGo) {
    std::string xml;
    for (int n = 0; n < 20; ++n) xml += style("u" + std::to_string(n));
    const std::string grid = R"(<w:name w:val="Table Grid"/>)";
    const std::string header = R"(<w:name w:val="header"/>)";
    xml += style("first", R"(<w:name w:val="twice"/>)", R"(w:default="1")") +
           style("firstGrid", grid, R"(w:type="table")") + style("firstHeader", header);
    for (int n = 0; n < 5; ++n) xml += style("f" + std::to_string(n));
    xml += style("later", R"(<w:name w:val="twice"/>)", R"(w:default="1")") +
           style("laterGrid", grid, R"(w:type="table")") + style("laterHeader", header);
    const auto package = withStyles(xml);
    CPartieDocx_styles& styles = *package->piGetStyles();
    for (int n = 0; n < 20; ++n) styles.bSupprimeStyle("u" + std::to_string(n), false);
    const std::string order = ids(styles.pclEnumereStyles());
    ASSERT_LT(order.find("later "), order.find("first ")) << "the later one has moved to a slot before the first";
    EXPECT_EQ(styles.piGetStyleParagrapheDefaut()->identifiant, "first");
    EXPECT_EQ(styles.pclChercheStyleParNom("twice")->identifiant, "first");
    EXPECT_EQ(styles.pclChercheStyleParNom("twice", ETypeStyle::Paragraphe)->identifiant, "first");
    EXPECT_EQ(styles.piGetStyleGrilleTableau()->identifiant, "firstGrid");
    EXPECT_EQ(styles.ChargeStylesEnTetePiedDePage(true), "firstHeader");
}

TEST(Styles, GoBackWhereTheyWereTakenFrom) {
    const auto package = withStyles(style("A") + style("B") + style("C"));
    CPartieDocx_styles& styles = *package->piGetStyles();
    const std::string before = xmlOf(styles);
    const CElementW_style* original = styles.pclChercheStyle("B");

    size_t index = 0;
    auto taken = styles.piRetireStyle(u"B", &index);
    EXPECT_EQ(styles.pclChercheStyle("B"), nullptr);
    EXPECT_TRUE(styles.bAjouteStyle(std::move(taken), index));
    EXPECT_EQ(styles.pclChercheStyle("B"), original);
    EXPECT_FALSE(styles.bAjouteStyle(Transtype<CElementW_style>(original->pclClone(nullptr))));
    EXPECT_EQ(xmlOf(styles), before);
}

TEST(Styles, AreCopiedUnlessTheirIdentifierOrNameIsTaken) {
    const auto source =
        withStyles(style("Normal", R"(<w:name w:val="Other"/>)") + style("X", R"(<w:name w:val="Normal"/>)") +
                   style("Y",
                         R"(<w:name w:val="Why"/><w:aliases w:val="a"/><w:basedOn w:val="X"/><w:next w:val="N"/>)"
                         R"(<w:link w:val="L"/><w:hidden/><w:uiPriority w:val="7"/><w:unhideWhenUsed/>)"
                         R"(<w:pPr><w:jc w:val="right"/></w:pPr><w:rPr><w:b/></w:rPr>)",
                         R"(w:type="character" w:default="1")"));
    const auto target = newPackage();
    const auto copy = [&](const char* id) {
        return target->piGetStyles()->piAjouteCopieStyle(*source->piGetStyles()->pclChercheStyle(id));
    };
    EXPECT_EQ(copy("Normal"), nullptr);
    EXPECT_EQ(copy("X"), nullptr);
    CElementW_style& original = *source->piGetStyles()->pclChercheStyle("Y");
    EXPECT_EQ(xmlOf(*copy("Y")), xmlOf(original));
    // Styles without a name are not named alike.
    const auto unnamed = withStyles(style("U1") + style("U2"));
    for (const char* id : {"U1", "U2"})
        EXPECT_NE(target->piGetStyles()->piAjouteCopieStyle(*unnamed->piGetStyles()->pclChercheStyle(id)), nullptr)
            << id;

    CElementW_style byInterface;
    CopieStyle(byInterface, original);
    // Each of the eleven properties that a style of no document is given through the setters.
    const auto properties = [](const IStyleDocument& each) {
        return std::tuple(std::string(each.pszGetNomStyle()), std::string(each.pszGetAlias()), each.nGetTypeStyle(),
                          std::string(each.pszGetBaseSur()), std::string(each.pszGetStyleLie()), each.nGetPrioriteUI(),
                          each.bEstCache(), each.bAfficheSiUtilise(), each.bEstParDefaut(),
                          std::string(each.pszGetIdentifiant()), std::string(each.pszGetSuivant()));
    };
    EXPECT_EQ(properties(byInterface), properties(original));
    EXPECT_EQ(properties(byInterface),
              std::tuple("Why", "a", ETypeStyle::Caractere, "X", "L", 7, true, true, true, "Y", "N"));
    EXPECT_TRUE(byInterface.bGetGras());
    EXPECT_EQ(byInterface.nGetAlignement(), EAlignementParagraphe::Droite);
}

TEST(Styles, EndAChainOfBasesThatComesBackOnItself) {
    const auto package = withStyles(style("A", basedOn("B")) + style("B", basedOn("C")) + style("C", basedOn("B")) +
                                    style("D") + style("E", basedOn("D")));
    CPartieDocx_styles& styles = *package->piGetStyles();
    std::string met;
    EXPECT_FALSE(styles.pclChercheStyle("A")->pclChercheDansHeritage([&](const CElementW_style& each) {
        met += each.identifiant;
        return false;
    }));
    EXPECT_EQ(met, "ABC");
    // Without the bases, only the style itself goes.
    EXPECT_TRUE(styles.bSupprimeStyle("E", false));
    EXPECT_EQ(ids(styles.pclEnumereStyles()), "A B C D ");
    EXPECT_TRUE(styles.bSupprimeStyle("A", true));
    EXPECT_EQ(ids(styles.pclEnumereStyles()), "D ");
    EXPECT_FALSE(styles.bSupprimeStyle("A", true));
}

TEST(Styles, GiveTheirConditionalPartsByPriority) {
    const Parsed<CElementW_style> table(style(
        "T", R"(<w:tblStylePr w:type="odd"/><w:tblStylePr w:type="firstRow"/>)"
             R"(<w:tblStylePr w:type="lastRow"/><w:tblStylePr w:type="firstCol"/><w:tblStylePr w:type="nwCell"/>)"));
    std::vector<EZoneTableau> zones;
    uint32_t cursor = 0;
    while (const auto* part = table->pclConditionnelSuivant(kPremiereLigne | kPremiereColonne, cursor))
        zones.push_back(part->zone);
    using enum EZoneTableau;
    EXPECT_THAT(zones, testing::ElementsAre(CoinNordOuest, PremiereColonne, PremiereLigne, Tableau));

    // With a part of every kind, in the opposite order of their priority.
    std::string every;
    for (const char* kind : {"wholeTable", "band2Vert", "band1Vert", "band2Horz", "band1Horz", "lastRow", "firstRow",
                             "lastCol", "firstCol", "seCell", "swCell", "neCell", "nwCell"})
        every += std::string(R"(<w:tblStylePr w:type=")") + kind + R"("/>)";
    const Parsed<CElementW_style> full(style("F", every));
    const struct {
        uint8_t flags;
        std::vector<EZoneTableau> zones;
    } cases[] = {
        {0, {Tableau}},
        {kPremiereLigne | kDerniereColonne, {CoinNordEst, DerniereColonne, PremiereLigne, Tableau}},
        {kDerniereLigne | kPremiereColonne, {CoinSudOuest, PremiereColonne, DerniereLigne, Tableau}},
        {kDerniereLigne | kDerniereColonne, {CoinSudEst, DerniereColonne, DerniereLigne, Tableau}},
        {kPremiereLigne, {PremiereLigne, Tableau}},
        // A table of one column: its first cell is both corners of the first row, the north-west one first.
        {kPremiereLigne | kPremiereColonne | kDerniereColonne,
         {CoinNordOuest, CoinNordEst, PremiereColonne, DerniereColonne, PremiereLigne, Tableau}},
        {kDerniereLigne, {DerniereLigne, Tableau}},
        {kPremiereColonne, {PremiereColonne, Tableau}},
        {kDerniereColonne, {DerniereColonne, Tableau}},
        {kLigneImpaire, {LignesImpaires, Tableau}},
        {kColonneImpaire, {ColonnesImpaires, Tableau}},
        {kLignePaire | kColonneImpaire, {LignesPaires, ColonnesImpaires, Tableau}},
        {kLignePaire, {LignesPaires, Tableau}},
        {kColonnePaire, {ColonnesPaires, Tableau}},
    };
    for (const auto& c : cases) {
        zones.clear();
        cursor = 0;
        while (const auto* part = full->pclConditionnelSuivant(c.flags, cursor)) zones.push_back(part->zone);
        EXPECT_EQ(zones, c.zones) << int{c.flags};
    }
}

TEST(Styles, ThatTheEditorNeedsAreAddedOnce) {
    const auto package = withStyles(style("Fuss", R"(<w:name w:val="footer"/>)") +
                                    style("Grid", R"(<w:name w:val="table grid"/>)", R"(w:type="table")"));
    CPartieDocx_styles& styles = *package->piGetStyles();
    EXPECT_EQ(styles.ChargeStylesEnTetePiedDePage(false), "Fuss");
    // A header style that no paragraph can name, for want of an identifier, is no header style.
    EXPECT_EQ(
        withStyles(R"(<w:style><w:name w:val="header"/></w:style>)")->piGetStyles()->ChargeStylesEnTetePiedDePage(true),
        "En-tte");
    // Nor is a character style of that name, nor a paragraph style whose name differs in case.
    EXPECT_EQ(withStyles(style("C", R"(<w:name w:val="header"/>)", R"(w:type="character")") +
                         style("H", R"(<w:name w:val="Header"/>)"))
                  ->piGetStyles()
                  ->ChargeStylesEnTetePiedDePage(true),
              "En-tte");
    // A style of the built-in identifier serves under any name, and no second one is added.
    const auto renamed = withStyles(style("En-tte", R"(<w:name w:val="Kopfzeile"/>)"));
    EXPECT_EQ(renamed->piGetStyles()->ChargeStylesEnTetePiedDePage(true), "En-tte");
    EXPECT_EQ(ids(renamed->piGetStyles()->pclEnumereStyles()), "En-tte ");
    EXPECT_EQ(styles.ChargeStylesEnTetePiedDePage(true), "En-tte");
    EXPECT_EQ(styles.ChargeStylesEnTetePiedDePage(true), "En-tte");
    EXPECT_EQ(styles.pclChercheStyleParNom("header")->nGetNbTabulations(), 2u);
    EXPECT_EQ(styles.piGetStyleGrilleTableau()->identifiant, "Grid");
}

// A header or footer style that is added takes the look of the document's "Normal", whatever its identifier, as the
// styles of a document made elsewhere have identifiers of their own.
TEST(Styles, ForHeadersAreBasedOnTheDocumentsNormalStyle) {
    const struct {
        std::string styles;
        const char* base;
    } cases[] = {
        {"", "Normal"},
        {style("Normal", R"(<w:name w:val="Normal"/>)") + style("Standard", R"(<w:name w:val="Normal"/>)"), "Normal"},
        {style("Standard", R"(<w:name w:val="Normal"/>)", R"(w:type="paragraph" w:default="1")"), "Standard"},
        // Neither a character style of that name nor one that no style could name.
        {style("C", R"(<w:name w:val="Normal"/>)", R"(w:type="character")") +
             R"(<w:style w:type="paragraph"><w:name w:val="Normal"/></w:style>)",
         "Normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styles);
        const auto package = withStyles(c.styles);
        CPartieDocx_styles& styles = *package->piGetStyles();
        for (const bool header : {true, false}) {
            const std::string id = styles.ChargeStylesEnTetePiedDePage(header);
            ASSERT_NE(styles.pclChercheStyle(id), nullptr);
            EXPECT_EQ(styles.pclChercheStyle(id)->pszGetBaseSur(), c.base);
        }
    }
}

// The two table styles that a new table needs are found by their names in any case, as a document made elsewhere
// gives them identifiers of its own: a second "Normal Table" would be a second default table style, and a second
// "Table Grid" would stand beside the one that the document's tables use.
TEST(Styles, ForTablesAreAddedOnlyWhenNoneHasTheirName) {
    const std::string normal =
        style("TableNormal", R"(<w:name w:val="Normal Table"/>)", R"(w:type="table" w:default="1")");
    const std::string grid = style("TableGrid", R"(<w:name w:val="Table Grid"/>)", R"(w:type="table")");
    const struct {
        std::string styles;
        const char* added;
        const char* grid;
        const char* gridBase;
    } cases[] = {
        {"", "TableauNormal Grilledutableau ", "Grilledutableau", "TableauNormal"},
        {normal + grid, "", "TableGrid", ""},
        {normal, "Grilledutableau ", "Grilledutableau", "TableNormal"},
        {style("Grid", R"(<w:name w:val="table grid"/>)", R"(w:type="table")"), "TableauNormal ", "Grid", ""},
        // The built-in identifiers come before the names, whatever names they carry.
        {grid + style("Grilledutableau", R"(<w:name w:val="Raster"/>)", R"(w:type="table")") +
             style("TableauNormal", R"(<w:name w:val="Plain"/>)", R"(w:type="table" w:default="1")"),
         "", "Grilledutableau", ""},
        // A paragraph style of that name is no table style, and one without an identifier can be named by no table.
        {style("P", R"(<w:name w:val="Table Grid"/>)") +
             R"(<w:style w:type="table"><w:name w:val="Table Grid"/></w:style>)",
         "TableauNormal Grilledutableau ", "Grilledutableau", "TableauNormal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.styles);
        const auto package = withStyles(c.styles);
        CPartieDocx_styles& styles = *package->piGetStyles();
        const size_t before = styles.pclEnumereStyles().size();
        std::vector<CElementW_style*> added;
        const CElementW_style* table = styles.piAssureStylesTableau(&added);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->identifiant, c.grid);
        EXPECT_EQ(table->pszGetBaseSur(), c.gridBase);
        EXPECT_EQ(ids(added), c.added);
        EXPECT_EQ(styles.piAssureStylesTableau(&added), table);
        EXPECT_EQ(ids(added), c.added);
        EXPECT_EQ(styles.pclEnumereStyles().size(), before + added.size());
        if (ids(added).find("Grilledutableau") != std::string::npos) {
            EXPECT_THAT(xmlOf(*table), HasSubstr("<w:insideV "));
        }
        EXPECT_NE(styles.pclGetStyleParDefaut(ETypeStyle::Tableau), nullptr);
    }
}

TEST(StyleEdits, ShowInTheFileAndAreUndone) {
    using Style = CElementW_style;
    const struct {
        std::function<Ref<IRestauration>(Style&)> edit;
        const char* shows;
    } cases[] = {
        {[](Style& s) { return s.pclSetNomStyle(u"é"); }, R"(<w:name w:val="é"/>)"},
        {[](Style& s) { return s.pclSetAlias(u"a"); }, R"(<w:aliases w:val="a"/>)"},
        {[](Style& s) { return s.pclSetBaseSur(u"B"); }, R"(<w:basedOn w:val="B"/>)"},
        {[](Style& s) { return s.pclSetStyleLie(u"L"); }, R"(<w:link w:val="L"/>)"},
        {[](Style& s) { return s.pclSetSuivant(u""); }, R"(w:styleId="A"/>)"},
        {[](Style& s) { return s.pclSetIdentifiant(u"B"); }, R"(w:styleId="B")"},
        {[](Style& s) { return s.pclSetType(ETypeStyle::Numerotation); }, R"(w:type="numbering")"},
        {[](Style& s) { return s.pclSetPrioriteUI(0); }, R"(<w:uiPriority w:val="0"/>)"},
        {[](Style& s) { return s.pclSetCache(false); }, R"(<w:hidden w:val="0"/>)"},
        {[](Style& s) { return s.pclSetAfficheSiUtilise(true); }, R"(<w:unhideWhenUsed w:val="1"/>)"},
        {[](Style& s) { return s.pclSetParDefaut(true); }, R"(w:default="1")"},
        {[](Style& s) { return s.pclCreeFormatCaractere(); }, "<w:rPr>"},
        {[](Style& s) { return s.pclCreeFormatParagraphe(); }, "<w:pPr"},
    };
    const auto package = withStyles(style("A", R"(<w:next w:val="N"/>)"));
    Style& subject = *package->piGetStyles()->pclChercheStyle("A");
    const std::string before = xmlOf(subject);
    for (const auto& c : cases) {
        const Ref<IRestauration> record = c.edit(subject);
        EXPECT_THAT(xmlOf(subject), HasSubstr(c.shows));
        record->Restaure();
        c.edit(subject);
        record->Restaure();
        EXPECT_EQ(xmlOf(subject), before) << c.shows;
    }
}

TEST(StyleEdits, KeepTheIndexAndOutliveTheirStyle) {
    const auto package = withStyles(style("A", R"(<w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/></w:rPr>)"));
    CPartieDocx_styles& styles = *package->piGetStyles();
    CElementW_style* subject = styles.pclChercheStyle("A");
    // A format that the style has already is kept.
    const std::string formats = xmlOf(*subject);
    EXPECT_FALSE(subject->pclCreeFormatCaractere());
    EXPECT_FALSE(subject->pclCreeFormatParagraphe());
    EXPECT_EQ(xmlOf(*subject), formats);

    const auto renaming = subject->pclSetNomStyle(u"Name");
    const auto rekeying = subject->pclSetIdentifiant(u"B");
    EXPECT_EQ(styles.pclChercheStyle("A"), nullptr);
    EXPECT_EQ(styles.pclChercheStyle("B"), subject);
    EXPECT_EQ(styles.pclChercheStyleParNom("Name"), subject);
    rekeying->Restaure();
    EXPECT_EQ(styles.pclChercheStyle("A"), subject);
    EXPECT_EQ(styles.pclChercheStyle("B"), nullptr);

    styles.bSupprimeStyle("A", false);
    renaming->Restaure();
    EXPECT_TRUE(styles.pclEnumereStyles().empty());
}

// What the part answers by name and as the default of a type follows each edit and each restore.
TEST(StyleEdits, KeepTheNameAndTheDefaultOfATypeFound) {
    const auto package = withStyles(style("A", R"(<w:name w:val="n"/>)", R"(w:type="paragraph")"));
    CPartieDocx_styles& styles = *package->piGetStyles();
    CElementW_style& subject = *styles.pclChercheStyle("A");
    const auto defaultOf = [&](ETypeStyle type) { return styles.pclGetStyleParDefaut(type); };

    const Ref<IRestauration> naming = subject.pclSetNomStyle(u"m");
    EXPECT_EQ(styles.pclChercheStyleParNom("n"), nullptr);
    EXPECT_EQ(styles.pclChercheStyleParNom("m"), &subject);
    const Ref<IRestauration> making = subject.pclSetParDefaut(true);
    EXPECT_EQ(defaultOf(ETypeStyle::Paragraphe), &subject);
    const Ref<IRestauration> typing = subject.pclSetType(ETypeStyle::Caractere);
    EXPECT_EQ(defaultOf(ETypeStyle::Paragraphe), nullptr);
    EXPECT_EQ(defaultOf(ETypeStyle::Caractere), &subject);

    typing->Restaure();
    EXPECT_EQ(defaultOf(ETypeStyle::Paragraphe), &subject);
    EXPECT_EQ(defaultOf(ETypeStyle::Caractere), nullptr);
    making->Restaure();
    EXPECT_EQ(defaultOf(ETypeStyle::Paragraphe), nullptr);
    naming->Restaure();
    EXPECT_EQ(styles.pclChercheStyleParNom("n"), &subject);
    EXPECT_EQ(styles.pclChercheStyleParNom("m"), nullptr);
}

// Of two styles that a file gives one identifier, the later one is found. Undoing a change of the earlier one's
// identifier, or putting it back where it was taken from, leaves that so: the text styled with that identifier keeps
// its look.
TEST(StyleEdits, LeaveTheLaterOfTwoStylesOfOneIdentifierTheOneFound) {
    const auto package =
        withStyles(style("A", R"(<w:name w:val="first"/>)") + style("B") + style("A", R"(<w:name w:val="second"/>)"));
    CPartieDocx_styles& styles = *package->piGetStyles();
    CElementW_style& first = *styles.pclChercheStyleParNom("first");
    CElementW_style& second = *styles.pclChercheStyleParNom("second");
    ASSERT_EQ(styles.pclChercheStyle("A"), &second);

    const Ref<IRestauration> renaming = first.pclSetIdentifiant(u"X");
    EXPECT_EQ(styles.pclChercheStyle("X"), &first);
    renaming->Restaure();
    EXPECT_EQ(styles.pclChercheStyle("A"), &second);
    EXPECT_EQ(styles.pclChercheStyle("X"), nullptr);

    ElementPossede taken = first.pclDetache();
    EXPECT_EQ(styles.pclChercheStyle("A"), &second);
    styles.InsereElementTableau(0, std::move(taken));
    EXPECT_EQ(styles.pclChercheStyle("A"), &second);

    // The later one, renamed and given its identifier back, is found again.
    second.pclSetIdentifiant(u"Y")->Restaure();
    EXPECT_EQ(styles.pclChercheStyle("A"), &second);
    second.pclDetache();
    EXPECT_EQ(styles.pclChercheStyle("A"), &first);
}

}  // namespace
}  // namespace zo::test
namespace zo::test {
namespace {

// A copy of a style sets what the source sets, even where the target's base gives the same already: the target's own
// indent and alignment are not left to the defaults, nor to the base, whose later changes the source does not follow.
TEST(Styles, CopiedSetWhatTheSourceSetsThoughTheBaseGivesTheSame) {
    const std::string set = R"(<w:pPr><w:ind w:left="720"/><w:jc w:val="center"/></w:pPr>)";
    const auto package = withStyles(style("B", set) + style("S", basedOn("B") + set) + style("T", basedOn("B")));
    CPartieDocx_styles& styles = *package->piGetStyles();
    CElementW_style& target = *styles.pclChercheStyle("T");
    CopieStyle(target, *styles.pclChercheStyle("S"));
    const std::string copied = xmlOf(target);
    EXPECT_THAT(copied, HasSubstr(R"(<w:ind w:left="720")"));
    EXPECT_THAT(copied, HasSubstr(R"(<w:jc w:val="center"/>)"));
}

}  // namespace
}  // namespace zo::test
