// tests/ooxml/drawingml/fills_test.cpp: lines and fills, as XML and as pens and brushes.
#include "ooxml/drawingml/fills/line.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "tests/ooxml/support/xml_fixture.h"

namespace zo::test {
namespace {

using testing::ElementsAre;

// Checks that outlines and fills survive being read and written, and that they turn into the right
// pen and brush. A line is parsed and applied on top of a description, which is passed by value
// and returned, so tests can chain two lines and see what the second one keeps, changes or clears.
// The parsed element is gone when the description comes back, so nothing in the result may depend
// on it. The remaining tests go the other way, from a pen to XML, and from a gradient to a brush.
STDescTrait applied(std::string_view line, STDescTrait description = {}) {
    Parsed<CElementA_ln>(line)->AppliqueLigneAuStylo(description);
    return description;
}

TEST(Lines, AreWrittenBack) {
    // Writing puts attributes and children in a fixed order, whatever order they were read in:
    // fill, dash, join, then line ends. Of two joins the later one stays, values equal to the
    // default are left out (a solid dash, a medium width), and the unknown cap "xyz" comes back as
    // "sq".
    const std::pair<const char*, const char*> cases[] = {
        {R"(<a:ln algn="in" cmpd="tri" cap="xyz" w="0"/>)", R"(<a:ln w="0" cap="sq" cmpd="tri" algn="in"/>)"},
        {R"(<a:ln><a:tailEnd type="oval" w="med" len="lg"/><a:round/><a:miter/><a:prstDash val="solid"/><a:grpFill/></a:ln>)",
         R"(<a:ln><a:prstDash/><a:miter/><a:tailEnd type="oval" len="lg"/></a:ln>)"},
        {R"(<a:ln><a:custDash><a:ds sp="1000" d="300%"/></a:custDash><a:pattFill><a:bgClr/><a:fgClr/></a:pattFill></a:ln>)",
         R"(<a:ln><a:pattFill><a:fgClr/><a:bgClr/></a:pattFill><a:custDash><a:ds d="300000" sp="1000"/>)"
         "</a:custDash></a:ln>"},
        {R"(<a:ln><a:gradFill flip="x"><a:lin ang="1"/><a:gsLst><a:gs pos="0"/></a:gsLst></a:gradFill></a:ln>)",
         R"(<a:ln><a:gradFill flip="x"><a:gsLst><a:gs pos="0"/></a:gsLst><a:lin ang="1"/></a:gradFill></a:ln>)"},
        // Percentages above 16384%, which single precision holds only roughly, are written as they were read.
        {R"(<a:ln><a:gradFill><a:gsLst><a:gs pos="16777217"><a:srgbClr val="000000"><a:lumMod val="20000001"/>)"
         R"(</a:srgbClr></a:gs></a:gsLst></a:gradFill><a:custDash><a:ds d="16777217" sp="30000001"/></a:custDash>)"
         R"(<a:miter lim="20000001"/></a:ln>)",
         R"(<a:ln><a:gradFill><a:gsLst><a:gs pos="16777217"><a:srgbClr val="000000"><a:lumMod val="20000001"/>)"
         R"(</a:srgbClr></a:gs></a:gsLst></a:gradFill><a:custDash><a:ds d="16777217" sp="30000001"/></a:custDash>)"
         R"(<a:miter lim="20000001"/></a:ln>)"},
    };
    for (const auto& [read, written] : cases) EXPECT_EQ(rewritten<CElementA_ln>(read), written);
}

TEST(Lines, ChangeOnlyWhatTheyState) {
    const STDescTrait first = applied(R"(<a:ln w="9525" cap="rnd"><a:prstDash val="lgDashDot"/><a:bevel/></a:ln>)");
    EXPECT_EQ(first.stylo.jointure, EJointureTrait::Biseau);
    // The second line states nothing but its join, so the width of 9525 EMU, which is 1 pixel, the
    // round cap and the dash pattern must come through from the first description. A miter without
    // lim gives a limit of 10.
    const CStylo pen = applied("<a:ln><a:miter/></a:ln>", first).stylo;
    EXPECT_EQ(pen.dGetEpaisseur(), 1);
    EXPECT_EQ(pen.extremite, EExtremiteTrait::Ronde);
    EXPECT_EQ(pen.style, EStyleTrait::Personnalise);
    EXPECT_THAT(pen.tirets, ElementsAre(8, 3, 1, 3));
    EXPECT_EQ(pen.limiteOnglet, 10);
}

// Each preset's dashes and gaps, in line widths; a solid line has none.
TEST(Lines, PresetDashesHaveTheirOwnPatterns) {
    const std::pair<const char*, std::vector<double>> cases[] = {
        {"solid", {}},
        {"dot", {1, 3}},
        {"dash", {4, 3}},
        {"lgDash", {8, 3}},
        {"dashDot", {4, 3, 1, 3}},
        {"lgDashDot", {8, 3, 1, 3}},
        {"lgDashDotDot", {8, 3, 1, 3, 1, 3}},
        {"sysDash", {3, 1}},
        {"sysDot", {1, 1}},
        {"sysDashDot", {3, 1, 1, 1}},
        {"sysDashDotDot", {3, 1, 1, 1, 1, 1}},
    };
    for (const auto& [name, pattern] : cases) {
        const CStylo pen = applied(std::string(R"(<a:ln><a:prstDash val=")") + name + R"("/></a:ln>)").stylo;
        EXPECT_THAT(pen.tirets, testing::ElementsAreArray(pattern)) << name;
        // A solid preset has an empty pattern and must also give the plain style; a pattern goes
        // with the custom style.
        EXPECT_EQ(pen.style, pattern.empty() ? EStyleTrait::Plein : EStyleTrait::Personnalise) << name;
    }
}

TEST(Lines, ACustomDashOutlivesItsElementAndItsFirstDescription) {
    STDescTrait copy;
    {
        // Dash lengths become multiples of the line width: 100000 is 1 and 50000 is 0.5. Both the
        // element and this first description are destroyed before the checks, so the copy has to
        // own its dashes.
        const STDescTrait first = applied(R"(<a:ln><a:custDash><a:ds d="100000" sp="50000"/></a:custDash></a:ln>)");
        copy = first;
    }
    EXPECT_EQ(copy.stylo.style, EStyleTrait::Personnalise);
    EXPECT_THAT(copy.stylo.tirets, ElementsAre(1, 0.5));
}

TEST(Lines, AColourBringsBackAnOutlineThatWasRemoved) {
    // Removing an outline is recorded twice, in the flag and in the pen's style. A later colour
    // has to reset both, or the line would stay hidden.
    const STDescTrait hidden = applied("<a:ln><a:noFill/></a:ln>");
    EXPECT_TRUE(hidden.bSansContour);
    EXPECT_EQ(hidden.stylo.style, EStyleTrait::Aucun);
    const STDescTrait shown = applied("<a:ln><a:solidFill/></a:ln>", hidden);
    EXPECT_FALSE(shown.bSansContour);
    EXPECT_EQ(shown.stylo.style, EStyleTrait::Plein);
    EXPECT_EQ(shown.stylo.opacite, kOpaque);
}

TEST(Lines, AreSetFromAPen) {
    CElementA_ln line;
    // 2 pixels at 9525 EMU each make 19050. The pen's colour has red in its low byte, so 0x0080FF
    // is written as FF8000.
    line.SetLigneDepuisStylo(CStylo::Plein(0x0080FF, 2));
    EXPECT_EQ(xmlOf(line), R"(<a:ln w="19050"><a:solidFill><a:srgbClr val="FF8000"/></a:solidFill></a:ln>)");
}

TEST(Fills, AGradientRunsLeftToRightAndReplacesTheBrush) {
    const Parsed<CElementA_gradFill> gradient(R"(<a:gradFill><a:gsLst><a:gs pos="0"/><a:gs pos="100000">
        <a:srgbClr val="FF0000"><a:alpha val="50000"/></a:srgbClr></a:gs></a:gsLst><a:lin ang="5400000"/></a:gradFill>)");
    STDescTrait description;
    // Sets the no-fill flag first, so that the gradient has something to clear.
    CElementA_noFill().vAppliqueRemplissageALaBrosse(description, {}, nullptr);
    EXPECT_TRUE(description.bSansRemplissage);
    gradient->vAppliqueRemplissageALaBrosse(description, {}, nullptr);
    // Applied a second time with a real box: the brush must be replaced, not added to, so there
    // are still two stops. The end is at 10 + 100 = 110 on the same y. Positions turn from
    // thousandths into per cents, a stop without a colour is opaque black, and 50% alpha becomes
    // 128.
    gradient->vAppliqueRemplissageALaBrosse(description, {10, 20, 100, 50}, nullptr);
    EXPECT_FALSE(description.bSansRemplissage);
    EXPECT_EQ(description.brosse, (CBrosseGenerique{.genre = EGenreBrosseGenerique::DegradeLineaire,
                                                    .debut = {10, 20},
                                                    .fin = {110, 20},
                                                    .arrets = {{0, kCouleurNoire, kOpaque}, {100, 0x0000FF, 128}}}));
}

}  // namespace
}  // namespace zo::test
