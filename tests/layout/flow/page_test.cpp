// tests/layout/flow/page_test.cpp: pages, sections, columns, headers and view modes.
#include "abi/host_unicode.h"
#include "module/components.h"
#include "ooxml/values/units.h"
#include "ooxml/wordml/sections/section_interface.h"
#include "tests/layout/flow/paged.h"
#include "tests/layout/flow/tables.h"
#include "tests/support/replaced_component.h"

namespace zo::test {
namespace {

const std::string kPageBreak = R"(<r><br type="page"/></r>)";
const std::string kTwoColumns = R"(<cols num="2" space="375" sep="1"/>)";
const std::string kContinuous = R"(<type val="continuous"/>)";

Paged::Parts part(ETypeElement kind, const std::string& content) {
    return [=](Docx& file) { file.with(kind, fromShort(content), "part"); };
}

TEST(Pages, StartWhereTheyShould) {
    const std::string first = para("{a}", section());
    const struct {
        const char* what;
        std::string body, words;
    } cases[] = {
        {"overflow", lines(7), "l0/l1/l2/l3/l4|l5/l6"},
        {"a break in the text", para("{a}" + kPageBreak + "{b}"), "a|b"},
        {"its mark stays", para("{a}" + kPageBreak), "a"},
        {"two breaks", para(kPageBreak + kPageBreak + "{a}"), "||a"},
        {"break before", para("{a}", "<pageBreakBefore/>") + para("{b}", "<pageBreakBefore/>"), "a|b"},
        {"a column break without columns", para(R"({a}<r><br type="column"/></r>{b})"), "a|b"},
        {"a section", first + para("{b}"), "a|b"},
        {"a break and a section are one", para("{a}" + kPageBreak) + para("", section()) + para("{b}"), "a|b"},
        {"an odd page", first + para("{b}") + section(R"(<type val="oddPage"/>)"), "a||b"},
        {"an even page", first + para("{b}") + section(R"(<type val="evenPage"/>)"), "a|b"},
        {"the first section starts on the first page whatever its kind",
         para("{a}") + section(R"(<type val="evenPage"/>)"), "a"},
        {"continuous", first + para("{b}") + section(kContinuous), "a/b"},
        {"lines taller than the page", para("{a}<r><br/></r>{b}", R"(<spacing line="9000" lineRule="exact"/>)"), "a|b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Paged(c.body).words(), c.words) << c.what;
    EXPECT_EQ(Paged(table({60}, row(cell(para("{a}" + kPageBreak) + para("{b}"))))).shown(), "a@0,16 b@0,56")
        << "in a cell, a page break ends its line at once, and the paragraph's mark takes the next";
}

TEST(Pages, AreA4UnlessTheSectionSays) {
    const Paged paged("<p/><sectPr></sectPr>");
    ASSERT_EQ(paged.pages.size(), 1u);
    EXPECT_EQ(rounded(paged.pages[0].boite->rectangle), "0,0 794x1122");
    EXPECT_EQ(rounded(paged.pages[0].boite->corps.rectangle), "94,94 605x933");
    // A side that the section gives is kept; only the other is A4's. A side of 0, which holds no text and which the
    // language may set, is one that the section leaves out.
    for (const auto& [size, page] :
         {std::pair{R"(<pgSz w="16838"/>)", "0,0 1122x1122"}, std::pair{R"(<pgSz h="11906"/>)", "0,0 794x794"},
          std::pair{R"(<pgSz w="0" h="0"/>)", "0,0 794x1122"}}) {
        const Paged sided(std::string("<p/><sectPr>") + size + "</sectPr>");
        ASSERT_EQ(sided.pages.size(), 1u) << size;
        EXPECT_EQ(rounded(sided.pages[0].boite->rectangle), page) << size;
    }
}

TEST(Pages, KeepTheSpaceBeforeOnlyAtASection) {
    const std::string spaced = para("{b}", R"(<spacing before="150"/>)");
    EXPECT_EQ(Paged(lines(5) + spaced).shown(1), "b@0,16");
    EXPECT_EQ(Paged(para(kPageBreak) + spaced).shown(1), "b@0,16");
    EXPECT_EQ(Paged(para("{a}", section()) + spaced).shown(1), "b@0,26");
}

// A space before that would push the line that starts a page past its foot, where it would never show, fills the page,
// or the column, and the line starts the next one, which takes no space before it.
TEST(Pages, LeaveToTheSpaceBeforeThatPushesTheirFirstLinePastTheFootAllTheirRoom) {
    const std::string spaced = para("{b}", R"(<spacing before="1425"/>)") + lines(1);
    const struct {
        const char* what;
        std::string body;
        std::vector<std::string> shown;
    } cases[] = {
        {"at the start", spaced, {"", "b@0,16 l0@0,36"}},
        {"at a section", para("{a}", section()) + spaced, {"a@0,16", "", "b@0,16 l0@0,36"}},
        {"in two columns", spaced + section(kTwoColumns), {"b@115,16 l0@115,36"}},
        {"that leaves it room", para("{b}", R"(<spacing before="1200"/>)") + lines(1), {"b@0,96", "l0@0,16"}},
    };
    for (const auto& c : cases) {
        const Paged paged(c.body);
        ASSERT_EQ(paged.pages.size(), c.shown.size()) << c.what;
        for (size_t page = 0; page < c.shown.size(); ++page) EXPECT_EQ(paged.shown(page), c.shown[page]) << c.what;
    }
    // A header has no next page to go on to, and keeps the line; the body keeps its least room, below the header's
    // band.
    const Paged header(lines(1) + section(R"(<headerReference type="default" r:id="part"/>)"),
                       part(ETypeElement::PartieHeader, para("{h}", R"(<spacing before="2200"/>)")));
    EXPECT_EQ(header.shown(), "h@0,133 l0@0,83");
    // A page sized to its view grows to show the line below the space.
    const Paged view(para("{b}", R"(<spacing before="3000"/>)"), nullptr,
                     {.mode = EModeVue::AjusteALaVue, .tailleVue = {50000, 30000}});
    ASSERT_EQ(view.pages.size(), 1u);
    EXPECT_EQ(view.shown(0), "b@-21,195");
}

TEST(Columns, FillInTurnFromWhereTheirSectionStarts) {
    const Paged paged(para("{a}", section()) + lines(5) + para("", section(kContinuous + kTwoColumns)) + para("{z}") +
                      section(kContinuous));
    EXPECT_EQ(paged.shown(), "a@0,16 l0@0,36 l1@0,56 l2@0,76 l3@0,96 l4@115,36");
    EXPECT_EQ(paged.places(EGenreBoite::Flottante), "102,20 1x80");
    EXPECT_NEAR(paged.boxes(EGenreBoite::Flottante).at(0)->rectangle.largeur, 0.2 * 96 / 25.4, 1e-9) << "0.2 mm";
    EXPECT_EQ(paged.shown(1), "z@0,16") << "below the longest column, not over it";

    const std::string unequal = R"(<cols num="2" equalWidth="0"><col w="750" space="150"/><col w="1500"/></cols>)";
    EXPECT_EQ(Paged(para(R"({a}<r><br type="column"/></r>{b})") + section(unequal)).shown(), "a@0,16 b@60,16");
    EXPECT_EQ(Paged(para("{a}") + section(R"(<cols num="2000000000"/>)")).words(), "a");
}

// Rows and pictures that the first column cannot hold go on in the next one, as lines do, and not on the next page.
TEST(Columns, TakeTheRowsAndPicturesThatTheColumnBeforeCannotHold) {
    std::string rows;
    for (int i = 0; i < 7; ++i) rows += row(cell(para("{r" + std::to_string(i) + "}")));
    const Paged rowsOn(lines(3) + table({60}, rows) + para("{z}") + section(kTwoColumns));
    EXPECT_EQ(rowsOn.shown(),
              "l0@0,16 l1@0,36 l2@0,56 r0@0,76 r1@0,96 r2@115,16 r3@115,36 r4@115,56 r5@115,76 r6@115,96");
    EXPECT_EQ(rowsOn.places(EGenreBoite::Flottante), "102,0 1x100");
    EXPECT_EQ(rowsOn.shown(1), "z@0,16");

    const Paged picture(lines(4) + para(drawing({30, 40})) + para("{z}") + section(kTwoColumns));
    EXPECT_EQ(picture.shown(), "l0@0,16 l1@0,36 l2@0,56 l3@0,76 z@115,60");
    EXPECT_EQ(picture.places(EGenreBoite::Flottante), "102,0 1x80; 115,0 30x40");
    EXPECT_EQ(picture.pages.size(), 1u);

    // In the last column, the next page takes them.
    const Paged last(lines(9) + table({60}, rows) + section(kTwoColumns));
    EXPECT_EQ(last.shown(0),
              "l0@0,16 l1@0,36 l2@0,56 l3@0,76 l4@0,96 l5@115,16 l6@115,36 l7@115,56 l8@115,76 r0@115,96");
    EXPECT_EQ(last.shown(1), "r1@0,16 r2@0,36 r3@0,56 r4@0,76 r5@0,96 r6@115,16");
}

// Columns that their spacing, or their own widths, would take beyond the body are fitted into it: no text stands
// outside the page.
TEST(Columns, StayWithinTheBody) {
    const char* const columns[] = {
        R"(<cols num="2" space="6000"/>)",
        R"(<cols num="3" space="2000"/>)",
        R"(<cols num="2" equalWidth="0"><col w="3000" space="1500"/><col w="3000"/></cols>)",
        R"(<cols num="2" equalWidth="0"><col w="600" space="6000"/><col w="600"/></cols>)",
        R"(<cols num="2" equalWidth="0"><col w="6000" space="0"/><col w="6000"/></cols>)",
    };
    for (const char* cols : columns) {
        const Paged paged(para("{abc}", R"(<jc val="center"/>)") +
                          para(R"({g}<r><br type="column"/></r>{h})", R"(<jc val="right"/>)") + para("{x}") +
                          section(cols));
        const double width = paged.pages.at(0).boite->rectangle.largeur;
        const std::string shown = paged.shown();
        for (const std::string_view word : DecoupeChamps(shown, " ")) {
            // Each word as "word@x,baseline", from the usual body, whose left margin is 40.
            const double x = std::stod(std::string(word.substr(word.find('@') + 1))) + 40;
            EXPECT_GE(x, 0) << cols << ", " << word;
            EXPECT_LE(x + 10, width) << cols << ", " << word;
        }
    }
}

// A column of its own width as wide as nothing, or less, keeps the least width of columns of the same width (1 cm), so
// that the text of the next one does not stand over its own.
TEST(Columns, OfTheirOwnWidthsKeepTheLeastWidth) {
    const struct {
        const char *cols, *shown;
    } cases[] = {
        {R"(<cols num="2" equalWidth="0"><col w="0" space="0"/><col w="0"/></cols>)", "g@0,16 h@38,16"},
        {R"(<cols num="2" equalWidth="0"><col w="-500" space="-100"/><col w="1500"/></cols>)", "g@0,16 h@38,16"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paged(para(R"({g}<r><br type="column"/></r>{h})") + section(c.cols)).shown(), c.shown) << c.cols;
    }
}

TEST(Headers, PushTheBodyWhenTheyAreTall) {
    const Paged paged(lines(5) + section(R"(<headerReference type="default" r:id="part"/>)"),
                      part(ETypeElement::PartieHeader, para("{h}") + para("{i}") + para("{j}")));
    EXPECT_EQ(paged.shown(1), "h@0,-14 i@0,6 j@0,26 l3@0,46 l4@0,66");
    // No break starts a page in a header: what follows it stays in the header.
    const Paged broken(lines(5) + section(R"(<headerReference type="default" r:id="part"/>)"),
                       part(ETypeElement::PartieHeader, para("{h}") + para(kPageBreak + "{i}") + para("{j}")));
    EXPECT_THAT(broken.shown(1), testing::AllOf(testing::StartsWith("h@0,-14 i@0,"), testing::HasSubstr(" j@0,")));
}

// A page notes whether its section takes the header and footer of the one before: the first section has none to take.
TEST(Headers, AreNotedAsTakenFromTheSectionBeforeButOnTheFirst) {
    const Paged paged(para("{a}", section()) +
                          para("{b}", section(R"(<footerReference type="default" r:id="footer"/>)")) + para("{c}") +
                          section(R"(<headerReference type="default" r:id="header"/>)"),
                      [](Docx& file) {
                          file.with(ETypeElement::PartieHeader, fromShort(para("{h}")), "header");
                          file.with(ETypeElement::PartieFooter, fromShort(para("{f}")), "footer");
                      });
    ASSERT_EQ(paged.pages.size(), 3u);
    std::vector<std::pair<bool, bool>> taken;
    for (const auto& page : paged.pages) taken.emplace_back(page.boite->infos.bAEntete, page.boite->infos.bAPied);
    EXPECT_EQ(taken, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {false, true}}));
}

// The page after the one left blank, so that a section starts on an odd page, is the first of its section, as the blank
// one is: both show the header of a first page.
TEST(Headers, OfTheFirstPageStartASectionAfterABlankPage) {
    const std::string references = R"(<type val="oddPage"/><headerReference type="default" r:id="header"/>)"
                                   R"(<headerReference type="first" r:id="first"/><titlePg/>)";
    const Paged paged(para("{a}", section()) + para("{b}") + section(references), [](Docx& file) {
        file.with(ETypeElement::PartieHeader, fromShort(para("{h}")), "header");
        file.with(ETypeElement::PartieHeader, fromShort(para("{f}")), "first");
    });
    ASSERT_EQ(paged.pages.size(), 3u);
    EXPECT_TRUE(paged.pages[1].boite->infos.bBlanche);
    EXPECT_EQ(paged.words(), "a|f|f/b");
}

// A header or a footer taller than the page stops where it would leave the body less room than the margins must leave
// it, 10 mm, and the other its band: the text pushed below the foot would show on no page.
TEST(Headers, LeaveTheBodyItsRoomHoweverTallTheyAre) {
    std::string header, footer;
    for (int i = 0; i < 12; ++i) header += para("{h}"), footer += para("{f}");
    const std::string references =
        R"(<headerReference type="default" r:id="header"/><footerReference type="default" r:id="footer"/>)";
    const auto parts = [&](bool bFooter) {
        return [=](Docx& file) {
            file.with(ETypeElement::PartieHeader, fromShort(header), "header");
            if (bFooter) file.with(ETypeElement::PartieFooter, fromShort(footer), "footer");
        };
    };
    const std::string headers = "h@0,-14 h@0,6 h@0,26 h@0,46 ";
    const Paged alone(lines(3) + section(references), parts(false));
    EXPECT_EQ(alone.shown(0), headers + "l0@0,66 l1@0,86");
    EXPECT_EQ(alone.shown(1), headers + "l2@0,66");
    const Paged both(lines(3) + section(references), parts(true));
    EXPECT_EQ(both.shown(0), headers + "f@0,111 f@0,131 l0@0,66 l1@0,86");
    EXPECT_EQ(both.shown(1), headers + "f@0,111 f@0,131 l2@0,66");
    // A picture that no header could hold shows whole, over the body, which keeps its room.
    const Paged picture(lines(2) + section(R"(<headerReference type="default" r:id="header"/>)"), [](Docx& file) {
        file.with(ETypeElement::PartieHeader, fromShort(para(drawing({50, 300}))), "header");
    });
    EXPECT_EQ(picture.words(), "l0|l1");
    EXPECT_EQ(picture.shown(1), "l1@0,83");
}

// However far from the edge a header and a footer are said to stand, they stand on the page, and so does the text
// that they push. A distance below zero, which a file cannot hold, counts as none: it would not make room for the
// other.
TEST(Headers, StayOnThePageWhateverTheirDistance) {
    const struct {
        const char *header, *footer, *words;
    } distances[] = {{"2000", "2000", "h/abc/g"},
                     {"9000", "9000", "h/abc/g"},
                     // Pushed down to the footer's edge, the text has room for one line a page.
                     {"9000", "-9000", "h/abc|h/g"},
                     {"-9000", "0", "h/abc/g"}};
    for (const auto& [header, footer, words] : distances) {
        const std::string distance = sConcatene({header, "/", footer});
        const Paged paged(para("{abc}") + para("{g}") +
                              R"(<sectPr><headerReference type="default" r:id="part"/><pgSz w="4275" h="2775"/>)" +
                              R"(<pgMar top="600" left="600" bottom="600" right="600" header=")" + header +
                              R"(" footer=")" + footer + R"("/></sectPr>)",
                          part(ETypeElement::PartieHeader, para("{h}")));
        EXPECT_EQ(paged.words(), words) << distance;
        for (size_t i = 0; i < paged.pages.size(); ++i) {
            const double height = paged.pages[i].boite->rectangle.hauteur;
            const std::string shown = paged.shown(i);
            for (const std::string_view word : DecoupeChamps(shown, " ")) {
                // Each word as "word@x,y", from the usual body, whose margins are 40.
                const std::string_view place = word.substr(word.find(',') + 1);
                const double y = std::stod(std::string(place)) + 40;
                EXPECT_GE(y, 0) << distance << ", " << word;
                EXPECT_LT(y, height) << distance << ", " << word;
            }
        }
    }
}

TEST(Footers, ShowEachPagesNumberAndKeepTheirStoredText) {
    const std::string reference = R"(<footerReference type="default" r:id="part"/>)";
    const std::string footer =
        para(field("PAGE", "{7}{7}") + R"(<fldSimple instr="NUMPAGES"/>)" + field("DATE", "{d}"));
    const Paged paged(
        para("{a}" + kPageBreak + "{b}", section(reference)) + para("{c}") + section(R"(<pgNumType start="40"/>)"),
        part(ETypeElement::PartieFooter, footer), {.nombrePages = 3});
    EXPECT_EQ(paged.words(), "1 3 d/a|2 3 d/b|40 3 d/c");
    EXPECT_EQ(paged.shown(2), "40@0,131 3@20,131 d@30,131 c@0,16");
    EXPECT_EQ(paged.pages[0].champs.nombrePagesMontre, 3u);
    EXPECT_FALSE(paged.pages[0].champs.bNumeroPage);
    EXPECT_TRUE(Paged(para(field("PAGE", "{7}"))).pages[0].champs.bNumeroPage);

    // A cover page counts as page 0, and the next section goes on from there.
    const Paged cover(para("{a}" + kPageBreak + "{b}", section(reference + R"(<pgNumType start="0"/>)")) + para("{c}") +
                          section(reference),
                      part(ETypeElement::PartieFooter, footer), {.nombrePages = 3});
    EXPECT_EQ(cover.words(), "0 3 d/a|1 3 d/b|2 3 d/c");
}

// The page's number takes the format of the first text of the field's stored result, or else of its instruction: where
// that is hidden, so is the number.
TEST(Footers, HideThePageNumberOfAHiddenField) {
    const std::string vanish = "<rPr><vanish/></rPr>", hidden = "<r>" + vanish + "<t>7</t></r>";
    const auto inPieces = [](std::string_view first, std::string_view second) {
        return "<r><fldChar fldCharType='begin'/></r><r>" + std::string(first) + "<instrText>PA</instrText></r><r>" +
               std::string(second) + "<instrText>GE</instrText></r><r><fldChar fldCharType='end'/></r>";
    };
    std::string hiddenCodes = field("PAGE", "");
    for (size_t at = 0; (at = hiddenCodes.find("<r>", at)) != std::string::npos; at += 3)
        hiddenCodes.insert(at + 3, vanish);
    const struct {
        const char* what;
        std::string body, words;
    } cases[] = {
        {"all of it hidden",
         hiddenCodes.substr(0, hiddenCodes.rfind("<r>")) + hidden + hiddenCodes.substr(hiddenCodes.rfind("<r>")),
         "x y/a"},
        {"its codes hidden, without a result", hiddenCodes, "x y/a"},
        {"its result hidden, then shown", field("PAGE", hidden + "{7}"), "x y/a"},
        {"a simple field of hidden text", "<fldSimple instr='PAGE'>" + hidden + "</fldSimple>", "x y/a"},
        {"shown, without a result", field("PAGE", ""), "x 1 y/a"},
        // Of an instruction in pieces, the first gives the format, as it gives it to the result that an update writes.
        {"its first piece hidden", inPieces(vanish, ""), "x y/a"},
        {"its last piece hidden", inPieces("", vanish), "x 1 y/a"},
    };
    for (const auto& c : cases) {
        const Paged paged(para("{a}") + section(R"(<footerReference type="default" r:id="part"/>)"),
                          part(ETypeElement::PartieFooter, para("{x}" + c.body + "{y}")));
        EXPECT_EQ(paged.words(), c.words) << c.what;
    }
}

// The number of an instruction in pieces is written in the language of the last piece, as an update writes it.
TEST(Footers, WriteThePageNumberInTheLanguageOfTheInstructionsLastPiece) {
    const auto piece = [](std::string_view language, std::string_view text) {
        return "<r><rPr><lang val='" + std::string(language) + "'/></rPr><instrText>" + std::string(text) +
               "</instrText></r>";
    };
    const auto inPieces = [&](std::string_view first, std::string_view second) {
        return "<r><fldChar fldCharType='begin'/></r>" + piece(first, "PAGE ") + piece(second, "\\# 0,00") +
               "<r><fldChar fldCharType='end'/></r>";
    };
    const std::pair<std::string, const char*> cases[] = {
        {inPieces("de-DE", "en-GB"), "x 1.00 y/a"},
        {inPieces("en-GB", "de-DE"), "x 1,00 y/a"},
    };
    for (const auto& [body, words] : cases) {
        const Paged paged(para("{a}") + section(R"(<footerReference type="default" r:id="part"/>)"),
                          part(ETypeElement::PartieFooter, para("{x}" + body + "{y}")));
        EXPECT_EQ(paged.words(), words) << body;
    }
}

/// The host's component, which counts the formatters that it is asked for.
struct CountingUnicode final : CObjetRefCompte<IGestionnaireUnicode> {
    Ref<IGestionnaireUnicode> host = piComposant<IGestionnaireUnicode>();
    int formatters = 0;

    uint32_t nGetValeurCaractere(char16_t c) override { return host->nGetValeurCaractere(c); }
    std::optional<uint32_t> nGetIdLangue(std::string_view language, std::string_view region,
                                         std::string_view script) override {
        return host->nGetIdLangue(language, region, script);
    }
    Ref<IServiceCasse> piGetServiceCasse(std::string_view tag) override { return host->piGetServiceCasse(tag); }
    Ref<IFormateurLangue> piGetFormateurLangue(std::string_view tag) override {
        ++formatters;
        return host->piGetFormateurLangue(tag);
    }
};

// Each page of a pagination writes its number with the language's formatter that the first page was given.
TEST(Footers, AskTheHostForTheFormatterOfAPageNumbersLanguageOnce) {
    const Ref<CountingUnicode> counting = Cree<CountingUnicode>();
    const ReplacedComponent<IGestionnaireUnicode> replaced(counting);
    const std::string number =
        "<r><rPr><lang val='en-GB'/></rPr><fldChar fldCharType='begin'/>"
        "<instrText>PAGE \\# 0,00</instrText><fldChar fldCharType='end'/></r>";
    const Paged paged(lines(11) + section(R"(<footerReference type="default" r:id="part"/>)"),
                      part(ETypeElement::PartieFooter, para(number)));
    EXPECT_EQ(paged.words(), "1.00/l0/l1/l2/l3/l4|2.00/l5/l6/l7/l8/l9|3.00/l10");
    EXPECT_EQ(counting->formatters, 1);
}

TEST(Footers, PlaceTheirObjectsAgainstThePage) {
    const Paged paged(para("") + section(R"(<footerReference type="default" r:id="part"/>)"),
                      part(ETypeElement::PartieFooter, para(drawing({9, 9}, anchorAt({5, 7}, "None", "page")))));
    EXPECT_EQ(rounded(paged.pages[0].boite->pied.pclGetPremiere()->vGetRectanglePage()), "5,7 9x9");
}

TEST(ViewModes, SizedToTheViewIgnoresBreaksAndWrapping) {
    const STReglagesMiseEnPage view{EModeVue::AjusteALaVue,
                                    {int32_t(300 / kPixelsParMicron), int32_t(90 / kPixelsParMicron)}};
    const Paged small(para("{a}" + kPageBreak + "{b}", R"(<ind left="-300"/>)"), nullptr, view);
    EXPECT_EQ(small.shown(), "a@-21,-5 b@-21,15");
    EXPECT_EQ(rounded(small.pages[0].boite->rectangle), "0,0 300x90");
    EXPECT_EQ(Paged(para("{a}", section()) + para("{b}") + section(), nullptr, view).words(), "a/b")
        << "a section that starts a new page";

    const Paged wide(para(drawing({400, 100}, anchorAt({50, 50}, "Square"))), nullptr, view);
    EXPECT_EQ(rounded(wide.pages[0].boite->rectangle), "0,0 438x142");
    // Behind or in front of the text, a drawing keeps its place; the others go in line.
    const struct {
        const char *layer, *wrap, *place;
    } layers[] = {{"behindDoc='1'", "None", "29,29 40x30"},
                  {"behindDoc='0'", "None", "29,29 40x30"},
                  {"", "Square", "-11,-21 40x30"},
                  {"", "TopAndBottom", "-11,-21 40x30"}};
    for (const auto& [layer, wrap, place] : layers) {
        const std::string floating = sRemplaceTout(drawing({40, 30}, anchorAt({50, 50}, wrap)), "<wp:anchor>",
                                                   std::string("<wp:anchor ") + layer + ">");
        EXPECT_EQ(Paged(para("{a}" + floating), nullptr, view).places(EGenreBoite::Flottante), place) << wrap;
    }

    // A negative right indent takes the line past the view's edge, and the page grows to show it.
    const Paged indented(para("{aaaaaaaaaa bbbbbbbbbb cccccccccc}", R"(<ind right="-3000"/>)"), nullptr, view);
    EXPECT_EQ(indented.shown(), "aaaaaaaaaa@-21,-5 bbbbbbbbbb@89,-5 cccccccccc@199,-5");
    EXPECT_EQ(rounded(indented.pages[0].boite->rectangle), "0,0 358x90");
    // In a cell, which does not grow so, the line still stops at the cell's edge.
    const Paged inCell(table({60}, row(cell(para("{aaa bbb}", R"(<ind right="-600"/>)")))), nullptr, view);
    EXPECT_EQ(inCell.words(), "aaa/bbb");
}

// Pages sized to the view are cut only where the text overflows them: the first has 5 mm above its text, the last
// 5 mm below it, and the pages between follow on without a margin.
TEST(ViewModes, SizedToTheViewHasMarginsAboveTheFirstPageAndBelowTheLast) {
    const STReglagesMiseEnPage view{EModeVue::AjusteALaVue,
                                    {int32_t(300 / kPixelsParMicron), int32_t(10 / kPixelsParMicron)}};
    const Paged paged(lines(12), nullptr, view);
    std::vector<std::string> pages;
    for (const STPageMiseEnPage& page : paged.pages)
        pages.push_back(rounded(page.boite->rectangle) + " " + rounded(page.boite->corps.rectangle));
    EXPECT_THAT(pages, testing::ElementsAre("0,0 300x199 19,19 262x180", "0,0 300x79 19,0 262x60"));
}

// The blanks that end a line hang past the view's edge, as they do past a page's margin: the page does not grow for
// them, whatever ends the line after them.
TEST(ViewModes, SizedToTheViewLeavesOutTheBlanksThatEndALine) {
    const STReglagesMiseEnPage view{EModeVue::AjusteALaVue,
                                    {int32_t(300 / kPixelsParMicron), int32_t(90 / kPixelsParMicron)}};
    const auto page = [&](const std::string& body) {
        return rounded(Paged(body, nullptr, view).pages.at(0).boite->rectangle);
    };
    const std::string blanks(40, ' ');
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"at a wrap", para("{a" + blanks + "b}")},
        {"before the paragraph mark", para("{a" + blanks + "}")},
        {"in a run of their own", para("{a}<r><rPr><b/></rPr><t xml:space='preserve'>" + blanks + "</t></r>")},
        {"before a line break", para("{a" + blanks + "}<r><br/></r>{b}")},
        {"before a bookmark", para("{a" + blanks + "}<bookmarkStart id='0' name='x'/><bookmarkEnd id='0'/>")},
        {"alone on their line", para("{" + blanks + "}")},
    };
    for (const auto& c : cases) EXPECT_EQ(page(c.body), "0,0 300x90") << c.what;
    EXPECT_EQ(page(para("{a" + blanks + "b}", R"(<ind right="-6000"/>)")), "0,0 458x90")
        << "a word past the view's edge widens it";
}

TEST(ViewModes, AViewNarrowerThanItsMarginsLeavesNoTextOutsideThePage) {
    const auto laidOut = [](int32_t microns) {
        const STReglagesMiseEnPage view{EModeVue::AjusteALaVue, {microns, int32_t(90 / kPixelsParMicron)}};
        const Paged paged(para("{abc}", R"(<jc val="center"/>)") + para("{g}", R"(<jc val="right"/>)"), nullptr, view);
        return paged.shown() + " " + rounded(paged.pages[0].boite->rectangle);
    };
    // Its two margins take 10 mm: a narrower view is laid out as one of 10 mm, where they give way to the text.
    const std::string atMargins = laidOut(10000);
    for (const int32_t microns : {0, 4000, 9990}) EXPECT_EQ(laidOut(microns), atMargins) << microns << " um";
    // Margins that gave way are those that the page is then sized with: it is no wider than the view.
    for (const int32_t microns : {10000, 15000})
        EXPECT_THAT(laidOut(microns),
                    testing::EndsWith(sFormate(" 0,0 %dx90", int(std::lround(microns * kPixelsParMicron)))))
            << microns << " um";
}

// Margins that leave the text too little room narrow in proportion: no text stands outside the page, in page view
// as in a draft, and the section keeps the margins that it was given.
TEST(Pages, MarginsWiderThanThePageLeaveTheTextOnIt) {
    const struct {
        const char *left, *right, *top = "600", *bottom = "600";
    } cases[] = {{"3000", "3000"},
                 {"4275", "0"},
                 {"0", "9000"},
                 {"2000", "2000"},
                 {"-1000", "1000"},
                 {"600", "600", "1400", "1400"},
                 {"600", "600", "2700", "0"},
                 {"600", "600", "-600", "-2700"}};
    for (const auto& c : cases) {
        for (const EModeVue mode : {EModeVue::Page, EModeVue::Brouillon}) {
            const std::string margins =
                sConcatene({R"(<pgMar top=")", c.top, R"(" left=")", c.left, R"(" bottom=")", c.bottom, R"(" right=")",
                            c.right, R"(" header="150" footer="150"/>)"});
            const Paged paged(para("{abc}", R"(<jc val="center"/>)") + para("{g}", R"(<jc val="right"/>)") +
                                  para("{x}") + R"(<sectPr><pgSz w="4275" h="2775"/>)" + margins + "</sectPr>",
                              nullptr, {mode});
            const std::string where = sConcatene(
                {c.left, ", ", c.right, ", ", c.top, " and ", c.bottom, mode == EModeVue::Page ? "" : ", draft"});
            const std::string words = paged.words();
            EXPECT_EQ(sRemplaceTout(words, "|", "/"), "abc/g/x") << where << ": each word on a line of its own";
            for (size_t i = 0; i < paged.pages.size(); ++i) {
                const CRectF page = paged.pages[i].boite->rectangle, body = paged.pages[i].boite->corps.rectangle;
                EXPECT_GE(body.x, 0) << where;
                EXPECT_GT(body.largeur, 0) << where;
                EXPECT_LE(body.x + body.largeur, page.largeur + 0.01) << where;
                EXPECT_GE(body.y, 0) << where;
                EXPECT_GT(body.hauteur, 0) << where;
                // Each word as "word@x,y", from the usual body, whose margins are 40.
                const std::string shown = paged.shown(i);
                for (const std::string_view word : DecoupeChamps(shown, " ")) {
                    const std::string_view place = word.substr(word.find('@') + 1);
                    const double x = std::stod(std::string(place)) + 40;
                    const double y = std::stod(std::string(place.substr(place.find(',') + 1))) + 40;
                    EXPECT_GE(x, 0) << where << ", " << word;
                    EXPECT_LT(x, page.largeur) << where << ", " << word;
                    EXPECT_GE(y, 0) << where << ", " << word;
                    EXPECT_LT(y, page.hauteur) << where << ", " << word;
                }
            }
        }
    }
}

// The gutter is room for the binding, which the margin on its side leaves to the text beside it: the left one, unless
// the document's settings put the gutter at the top or its section on the right. A page sized to the view has margins
// of its own.
TEST(Pages, LeaveTheGutterBesideItsMargin) {
    const auto body = [](const char* gutter, EModeVue mode, const char* settings = nullptr,
                         const std::string& more = "") {
        const std::string margins =
            sConcatene({R"(<pgMar top="600" left="600" bottom="600" right="600" header="150" footer="150" gutter=")",
                        gutter, R"("/>)"});
        const Paged paged(para("{a}") + R"(<sectPr><pgSz w="4275" h="2775"/>)" + margins + more + "</sectPr>",
                          settings ? part(ETypeElement::PartieSettings, settings) : nullptr, {mode});
        return paged.pages.empty() ? std::string() : rounded(paged.pages[0].boite->corps.rectangle);
    };
    const struct {
        const char* what;
        std::string body;
    } sides[] = {
        {"on the left", "60,40 185x105"},
        {"at the top", "40,60 205x85"},
        {"on the right", "40,40 185x105"},
    };
    EXPECT_EQ(body("300", EModeVue::Page), sides[0].body) << sides[0].what;
    EXPECT_EQ(body("300", EModeVue::Page, "<gutterAtTop/>"), sides[1].body) << sides[1].what;
    EXPECT_EQ(body("300", EModeVue::Page, nullptr, "<rtlGutter/>"), sides[2].body) << sides[2].what;
    EXPECT_EQ(body("300", EModeVue::Page, R"(<gutterAtTop val="0"/>)", R"(<rtlGutter val="false"/>)"), sides[0].body)
        << "both turned off";
    EXPECT_EQ(body("300", EModeVue::Page, nullptr, R"(<rtlGutter xmlns:q="urn:q" q:val="false"/>)"), sides[2].body)
        << "a value of another namespace turns nothing off";
    for (const auto& [settings, more] :
         {std::pair{R"(<q:gutterAtTop xmlns:q="urn:q"/>)", ""}, std::pair{"", R"(<q:rtlGutter xmlns:q="urn:q"/>)"}})
        EXPECT_EQ(body("300", EModeVue::Page, settings, more), sides[0].body)
            << "a setting of another namespace turns nothing on: " << settings << more;
    EXPECT_EQ(body("0", EModeVue::Page, "<gutterAtTop/>"), "40,40 205x105") << "no gutter";
    EXPECT_EQ(body("300", EModeVue::Brouillon).substr(0, 3), "60,") << "a draft";
    EXPECT_EQ(body("300", EModeVue::AjusteALaVue), body("0", EModeVue::AjusteALaVue)) << "a page sized to the view";
}

TEST(ViewModes, DraftKeepsTheTextHeightAndShortensABrokenPage) {
    const Paged paged(
        lines(6) + para(kPageBreak + "{a}") + section(R"(<headerReference type="default" r:id="part"/><titlePg/>)"),
        part(ETypeElement::PartieHeader, para("{h}")), {EModeVue::Brouillon});
    EXPECT_EQ(paged.words(), "l0/l1/l2/l3/l4|l5|a");
    EXPECT_EQ(rounded(paged.pages[0].boite->rectangle), "0,0 285x109");
    EXPECT_EQ(rounded(paged.pages[1].boite->rectangle), "0,0 285x44");
    // Without showing them, a page still tells which header and footer its section has for it.
    EXPECT_EQ(paged.pages[0].boite->infos.numeroDepart, uint32_t(EGenrePage::PremiereImpaire));
    EXPECT_EQ(paged.pages[1].boite->infos.numeroDepart, uint32_t(EGenrePage::Toutes));
}

}  // namespace
}  // namespace zo::test
