// tests/ooxml/drawingml/colours_test.cpp: colour choices and their transforms.
#include "ooxml/drawingml/fills/fill.h"
#include "tests/ooxml/support/docx_fixture.h"

namespace zo::test {
namespace {

// Checks that DrawingML colour elements resolve to the right 32-bit colour, are written back
// without loss, and accept a new colour. A colour is given as an XML fragment, wrapped in a solid
// fill here and parsed; the tests then either resolve it through ResoutCouleurDrawingML or
// serialise it again and compare text. Most cases are tables, so a new rule is usually one more
// row. The last test sends a long chain of transforms through a whole package, theme included, to
// show that saving stores the transforms and not their result.
std::string filled(const std::string& colour) {
    return "<a:solidFill>" + colour + "</a:solidFill>";
}

/// 0xAARRGGBB
uint32_t resolved(const std::string& colour) {
    // The parsed element is a temporary that lives to the end of this full expression, so the raw
    // pointer taken from it must not be kept beyond the call.
    return std::bit_cast<uint32_t>(ResoutCouleurDrawingML(Parsed<CElementA_solidFill>(filled(colour))->couleur.get()));
}

// A sysClr takes its lastClr before its name: window gives 102030 with one and white without. In
// the last row alpha 50000 makes 127.5, rounded to 0x80, the hue offset adds nothing, and inv
// turns FF0000 into 00FFFF; the unknown child has no effect on the colour but keeps its place.
TEST(DrawingColours, ChoicesResolveAndAreWrittenBack) {
    const struct {
        const char* read;
        uint32_t colour;
        // A row that leaves this out expects its XML back unchanged; a third value is needed where
        // a per cent becomes thousandths or a default is spelled out.
        const char* written = read;
    } cases[] = {
        {R"(<a:srgbClr val="FF8000"/>)", 0xFFFF8000},
        {"<a:srgbClr/>", 0xFFDEC0AD, R"(<a:srgbClr val="DEC0AD"/>)"},
        {R"(<a:scrgbClr r="100000" g="50%" b="0"/>)", 0xFFFF8000, R"(<a:scrgbClr r="100000" g="50000" b="0"/>)"},
        {R"(<a:hslClr hue="7200000" sat="100.000000%" lum="50000"/>)", 0xFF00FF00,
         R"(<a:hslClr hue="7200000" sat="100000" lum="50000"/>)"},
        {R"(<a:sysClr val="window" lastClr="102030"/>)", 0xFF102030},
        {R"(<a:sysClr val="window"/>)", 0xFFFFFFFF},
        {R"(<a:sysClr val="infoBk"/>)", 0xFFFFFFE1},
        {R"(<a:prstClr val="ltBlue"/>)", 0xFFADD8E6},
        // A name is compared by case. One that is not in the list gives black and is written back as it was read.
        {R"(<a:prstClr val="LtBlue"/>)", 0xFF000000},
        {R"(<a:sysClr lastClr="102030" val="Window"/>)", 0xFF102030},
        {R"(<a:schemeClr val="Accent1"/>)", 0xFF000000},
        {R"(<a:schemeClr val="accent1"/>)", 0xFF000000},
        {R"(<a:srgbClr val="FF0000"><a:other/><a:alpha val="50000"/><a:hueOff val="-0"/><a:inv/></a:srgbClr>)",
         0x8000FFFF,
         R"(<a:srgbClr val="FF0000"><a:other/><a:alpha val="50000"/><a:hueOff val="0"/><a:inv/></a:srgbClr>)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolved(c.read), c.colour) << c.read;
        EXPECT_EQ(rewritten<CElementA_solidFill>(filled(c.read)), filled(c.written));
    }
}

TEST(DrawingColours, EveryTransform) {
    const struct {
        std::string name, value, base;
        uint32_t colour;
    } cases[] = {
        {"tint", "25%", "FF0000", 0xFFFFBFBF},
        {"shade", "50%", "C86400", 0xFF643200},
        {"comp", "", "FF0010", 0x6600FFEF},
        {"inv", "", "FF0010", 0x6600FFEF},
        {"gray", "", "FF8000", 0x66979797},
        {"alpha", "200%", "102030", 0xFF102030},
        {"alphaOff", "20%", "102030", 0x99102030},
        {"alphaMod", "50%", "102030", 0x33102030},
        {"hue", "14400000", "FF0000", 0x660000FF},
        {"hue", "-5400000", "00FF00", 0x66FF0000},  // A hue outside a turn is kept to its ends, not wrapped.
        {"hue", "27000000", "0000FF", 0x66FF0000},
        {"hueOff", "18000000", "00FF00", 0x66FF0000},  // Stops at a full turn.
        {"hueMod", "50%", "0000FF", 0x6600FF00},
        {"sat", "0%", "FF0000", 0x667F7F7F},
        {"satOff", "-25%", "FF0000", 0x66DF1F1F},
        {"satMod", "50%", "FF0000", 0x66BF3F3F},
        {"lum", "25%", "FF0000", 0x667F0000},
        {"lumOff", "25%", "FF0000", 0x66FF7F7F},
        {"lumMod", "75%", "FF0000", 0x66BF0000},
        {"red", "20%", "102030", 0x66332030},
        {"redOff", "20%", "102030", 0x66432030},
        {"redMod", "50%", "102030", 0x66082030},
        {"green", "20%", "102030", 0x66103330},
        {"greenOff", "-50%", "102030", 0x66100030},
        {"greenMod", "200%", "102030", 0x66104030},
        {"blue", "20%", "102030", 0x66102033},
        {"blueOff", "20%", "102030", 0x66102063},
        {"blueMod", "900%", "102030", 0x661020FF},
        {"gamma", "", "8000FF", 0x663700FF},
        {"invGamma", "", "3700FF", 0x668000FF},
    };
    for (const auto& c : cases) {
        const std::string colour = R"(<a:srgbClr val=")" + c.base + R"("><a:alpha val="40%"/><a:)" + c.name +
                                   R"( val=")" + c.value + R"("/></a:srgbClr>)";
        EXPECT_EQ(resolved(colour), c.colour) << c.name;
        const std::string written = rewritten<CElementA_solidFill>(filled(colour));
        // Transforms without a value were read with an empty val and must lose it. For the others
        // this checks the name, the place after alpha and that a val exists, but not its digits.
        EXPECT_THAT(written, testing::HasSubstr("/><a:" + c.name + (c.value.empty() ? "/>" : " val=")));
    }
}

// The placeholder is resolved with its own transforms first: 00FFFF inverted is red. It then
// stands in for the style's green, and the style's shade of 50% halves it to 0x80. Couleur() holds
// red in the low byte, hence 0x000080. Without a style colour the placeholder comes through as it
// is.
TEST(DrawingColours, APlaceholderReplacesAnyBase) {
    const Parsed<CElementA_solidFill> placeholder(filled(R"(<a:srgbClr val="00FFFF"><a:inv/></a:srgbClr>)"));
    const Parsed<CElementA_solidFill> style(filled(R"(<a:srgbClr val="00FF00"><a:shade val="50%"/></a:srgbClr>)"));
    EXPECT_EQ(ResoutCouleurDrawingML(style->couleur.get(), placeholder->couleur.get()).Couleur(), 0x000080u);
    EXPECT_EQ(ResoutCouleurDrawingML(nullptr, placeholder->couleur.get()).Couleur(), 0x0000FFu);
}

TEST(DrawingColours, OnlyNumericChoicesTakeANewColour) {
    const std::pair<std::string, CCouleur> cases[] = {
        {"srgbClr", 0xFF0000}, {"scrgbClr", 0xFF0000}, {"hslClr", 0xFF0000}, {"prstClr", kCouleurNoire}};
    for (const auto& [name, expected] : cases) {
        const Parsed<CElementA_solidFill> fill(filled("<a:" + name + "/>"));
        // With red in the low byte this is blue. The opacity of 128 does not show in vGetCouleur,
        // which is compared with a colour built without it; the preset name ignores the new colour
        // and stays black.
        fill->vSetCouleurRemplissage(STCouleurRVBA::De(0xFF0000, 128));
        EXPECT_EQ(fill->couleur->vGetCouleur(), STCouleurRVBA::De(expected)) << name;
    }
}

// A per cent read beyond what single precision tells apart is written as read until a new colour replaces it, and
// then from the colour given, not from the thousandths of the file.
TEST(DrawingColours, ANewColourIsWrittenFromWhatWasGiven) {
    const std::pair<std::string, std::string> cases[] = {
        {R"(<a:scrgbClr r="20000001" g="16384001" b="0"/>)", R"(<a:scrgbClr r="100000" g="0" b="0"/>)"},
        {R"(<a:hslClr hue="0" sat="20000001" lum="16384001"/>)", R"(<a:hslClr hue="0" sat="100000" lum="50000"/>)"},
    };
    for (const auto& [read, written] : cases) {
        const Parsed<CElementA_solidFill> fill(filled(read));
        // Serialised before the change, to show that the exact thousandths survive parsing; above
        // 16384% a float's steps are 1/512, too coarse to tell them apart.
        EXPECT_EQ(fill.xml(), filled(read));
        // Red in the low byte: 100%, 0, 0 as channels, and hue 0, saturation 100%, luminance 50%.
        fill->couleur->vSetCouleur(STCouleurRVBA::De(0x0000FF));
        EXPECT_EQ(fill.xml(), filled(written)) << read;
    }
}

// What the file stored is what a save writes, for every transform, in the theme and in a shape: a producer that
// resolved the colour gave it beside the transforms, and a reader takes the transforms as written.
TEST(DrawingColours, ATransformedThemeColourIsSavedAsStored) {
    std::string transforms;
    for (const char* name : {"tint",   "shade",  "alpha",    "alphaOff", "alphaMod", "hueMod",  "sat",
                             "satOff", "satMod", "lum",      "lumOff",   "lumMod",   "red",     "redOff",
                             "redMod", "green",  "greenOff", "greenMod", "blue",     "blueOff", "blueMod"}) {
        // Offsets get a negative value and the rest a positive one. Neither is a whole per cent,
        // so a save that rounded or resolved them would change the text.
        const bool bOffset = std::string_view(name).ends_with("Off");
        transforms += std::string("<a:") + name + R"( val=")" + (bOffset ? "-25001" : "66667") + R"("/>)";
    }
    // Kept out of the loop because hue and hueOff take angles, not per cents, and the remaining
    // five take no value.
    transforms +=
        R"(<a:hue val="5400001"/><a:hueOff val="-5400001"/><a:comp/><a:inv/><a:gray/><a:gamma/><a:invGamma/>)";
    const std::string colour = R"(<a:schemeClr val="accent6">)" + transforms + "</a:schemeClr>";
    const std::string scheme = R"(<a:clrScheme name="x"><a:accent6><a:srgbClr val="F79646">)" + transforms +
                               "</a:srgbClr></a:accent6></a:clrScheme>";
    const std::string shape = "<wps:wsp><wps:spPr>" + filled(colour) + "</wps:spPr></wps:wsp>";
    const std::string body = R"(<w:p><w:r><w:drawing><wp:inline><wp:docPr id="1" name="n"/><a:graphic>)"
                             R"(<a:graphicData uri="u">)" +
                             shape + "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    const Saved saved(
        *Docx(body).with(ETypeElement::PartieTheme, "<a:themeElements>" + scheme + "</a:themeElements>").open());
    // The whole chain is matched as one string, so a transform that is dropped, reordered or
    // reformatted fails the test.
    EXPECT_THAT(saved["word/document.xml"], testing::HasSubstr(filled(colour)));
    EXPECT_THAT(saved["word/theme/theme1.xml"], testing::HasSubstr(scheme));
}

}  // namespace
}  // namespace zo::test
