// tests/ooxml/drawingml/shape_test.cpp: shapes, their properties and text boxes, canvases and groups.
#include "ooxml/drawingml/objects/shape.h"

#include <functional>
#include <numbers>

#include "ooxml/drawingml/colours/rgba.h"
#include "ooxml/drawingml/fills/shape_description.h"
#include "ooxml/drawingml/objects/anchor.h"
#include "ooxml/drawingml/objects/canvas.h"
#include "ooxml/drawingml/objects/group.h"
#include "ooxml/drawingml/objects/image_description.h"
#include "ooxml/drawingml/objects/picture.h"
#include "ooxml/wordml/inline/run.h"
#include "runtime/restore_list.h"
#include "runtime/text/format.h"
#include "tests/ooxml/drawingml/drawing_fixture.h"

namespace zo::test {
namespace {

using testing::HasSubstr;

// The values are picked so that each conversion can be told apart. Lengths are in EMU and the
// code's own unit is 36 EMU, so the offset 360 reads as 10 and the extent 3600 as 100. The bottom
// inset of 145 is no multiple of 36, which shows that a rewrite goes back to what the file said
// and not to a rounded length.
const std::string kShape =
    R"(<wps:wsp normalEastAsianFlow="0"><wps:cNvPr id="3" name="Box"/><wps:cNvSpPr txBox="1"/><wps:spPr bwMode="auto">)"
    R"(<a:xfrm rot="5400000" flipH="1"><a:off x="360" y="720"/><a:ext cx="3600" cy="7200"/></a:xfrm>)"
    R"(<a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 0"/></a:avLst></a:prstGeom>)"
    R"(<a:solidFill><a:srgbClr val="102030"/></a:solidFill>)"
    R"(<a:ln w="12700"><a:solidFill><a:srgbClr val="405060"/></a:solidFill></a:ln><a:effectLst/></wps:spPr>)"
    R"(<wps:extLst><a:ext uri="u"/></wps:extLst><wps:txbx id="2"><w:txbxContent><w:p/></w:txbxContent></wps:txbx>)"
    R"(<wps:bodyPr anchor="ctr" lIns="36" rIns="72" tIns="108" bIns="145" upright="1" vert="vert270" wrap="none" )"
    R"(numCol="2"><a:prstTxWarp prst="x"/><a:spAutoFit/></wps:bodyPr></wps:wsp>)";

// No alpha is named here, and the tests expect this colour to be written as a plain srgbClr
// without an alpha child: an alpha left out means opaque.
constexpr STCouleurRVBA kRed{.rouge = 255};

// Parsing and writing again must give the same text, attribute for attribute, when the input is
// already in the order the writer uses. The later cases feed input that is not, and spell out what
// it becomes.
TEST(Shapes, AreWrittenAndClonedWhole) {
    EXPECT_EQ(rewritten<CElementWps_wsp>(kShape), kShape);
    // Absent insets and unreadable ones, whether letters, an empty text or a unit without a
    // number, end as the same defaults: 91440 at the sides, 45720 above and below. The defaults
    // are written out, and the anchor word "top" comes back as "t".
    for (const char* bodyPr : {"<wps:bodyPr/>", R"(<wps:bodyPr lIns="x" rIns="" tIns="in" anchor="top"/>)"}) {
        EXPECT_EQ(rewritten<CElementWps_bodyPr>(bodyPr),
                  R"(<wps:bodyPr anchor="t" lIns="91440" rIns="91440" tIns="45720" bIns="45720"/>)")
            << bodyPr;
    }
    // The line is given before the fill on purpose. The writer puts the fill first, as the
    // schema's sequence asks, whichever came first in the input.
    for (const std::string fill : {"<a:blipFill><a:stretch/></a:blipFill>", "<a:grpFill/>"}) {
        EXPECT_EQ(rewritten<CElementWps_spPr>("<wps:spPr><a:ln/>" + fill + "</wps:spPr>"),
                  "<wps:spPr>" + fill + "<a:ln/></wps:spPr>");
    }
    // Its content is kept under the name it was read with, in whatever namespace; without one, it takes the usual one.
    const struct {
        const char *content, *end, *written;
    } boxes[] = {
        {R"(<n:txbxContent xmlns:n="urn:n">)", "</n:txbxContent>", "</n:txbxContent>"},
        {"<w14:txbxContent>", "</w14:txbxContent>", "</w14:txbxContent>"},
        {"<wps:txbxContent>", "</wps:txbxContent>", "</wps:txbxContent>"},
        {R"(<txbxContent xmlns="">)", "</txbxContent>", "</w:txbxContent>"},
    };
    // Only the closing tag is compared, since the opening one may carry namespace declarations.
    // The second parse checks that the content was understood and not just carried along: it must
    // hold exactly one paragraph under each of the four names.
    for (const auto& c : boxes) {
        const std::string box = "<wps:txbx>" + std::string(c.content) + "<w:p/>" + c.end + "</wps:txbx>";
        EXPECT_THAT(rewritten<CElementWps_txbx>(box), HasSubstr(std::string("<w:p/>") + c.written)) << c.content;
        const Parsed<CElementWps_txbx> parsed(box);
        ASSERT_TRUE(parsed->contenu) << c.content;
        EXPECT_EQ(parsed->contenu->nGetLongueur(), 1u) << c.content;
    }
}

// A text box's chain is named by a number: a text that is no 16-bit number names none, lest its leading digits tie the
// box to another chain, and goes back as the file wrote it.
TEST(Shapes, ATextBoxWhoseChainIsNoNumberNamesNone) {
    const struct {
        const char *read, *written;
    } cases[] = {
        {R"(<wps:txbx id="2x">)", R"(<wps:txbx id="2x">)"}, {R"(<wps:txbx id="70000">)", R"(<wps:txbx id="70000">)"},
        {R"(<wps:txbx id="">)", R"(<wps:txbx id="">)"},     {R"(<wps:txbx id="0">)", "<wps:txbx>"},
        {R"(<wps:txbx id="7">)", R"(<wps:txbx id="7">)"},
    };
    // The number 70000 is above 65535, the most that 16 bits hold, so it is kept as text like "2x"
    // and the empty one. An id of 0 is the one that disappears, being the same as no id at all.
    for (const auto& c : cases) {
        const std::string content = "<w:txbxContent><w:p/></w:txbxContent></wps:txbx>";
        EXPECT_EQ(rewritten<CElementWps_txbx>(c.read + content), c.written + content) << c.read;
    }
    // Nor is its place in the chain read otherwise than as the file wrote it.
    for (const std::string link : {R"(<wps:linkedTxbx id="2x" seq="1"/>)", R"(<wps:linkedTxbx id="70000" seq="1"/>)",
                                   R"(<wps:linkedTxbx id="3" seq="1"/>)", R"(<wps:linkedTxbx id="3" seq="70000"/>)",
                                   R"(<wps:linkedTxbx id="3" seq="2x"/>)", R"(<wps:linkedTxbx id="3" seq=""/>)"}) {
        // Each of the two attributes is spoiled in turn while the other stays readable, so that
        // keeping one text cannot hide the loss of the other.
        EXPECT_EQ(rewritten<CElementWps_linkedTxbx>(link), link);
    }
    // Unlike the text box's own id, both numbers are written here even when absent, as 0.
    EXPECT_EQ(rewritten<CElementWps_linkedTxbx>("<wps:linkedTxbx/>"), R"(<wps:linkedTxbx id="0" seq="0"/>)");
    // The text "2x" survives a rewrite, yet code that asks for the number must get none, and never
    // the leading 2.
    const Parsed<CElementWps_linkedTxbx> unreadable(R"(<wps:linkedTxbx id="2x" seq="1"/>)");
    EXPECT_FALSE(unreadable->id.has_value());
}

// Reads the sample shape through the accessors that layout uses. Expected lengths are the file's
// EMU divided by 36, and expected angles are in radians.
TEST(Shapes, TellTheirPlaceAndTheirText) {
    const Parsed<CElementWps_wsp> shape(kShape);
    // The offset is added to the frame's corner and the extent to the result: 360 / 36 = 10 gives
    // 1 + 10 = 11, and 3600 / 36 = 100 gives 11 + 100 = 111.
    EXPECT_EQ(shape->GetRectangleForme({1, 2, 3, 4}), (CXRect{11, 22, 111, 222}));
    // The shape turns by 5400000 sixty-thousandths of a degree, a quarter turn. Its text is marked
    // upright, so it turns back by the same quarter.
    EXPECT_DOUBLE_EQ(shape->dGetRotationTexte(), -std::numbers::pi / 2);
    EXPECT_TRUE(shape->bRetourneH() && !shape->bRetourneV() && shape->bAjusteFormeAuTexte());
    EXPECT_EQ(shape->nGetAncrageTexte(), EAncrageTexte::Centre);
    // The right inset of 72 EMU gives 72 / 36 = 2, and the top one of 108 gives 3.
    EXPECT_EQ(shape->nGetMarge(EMargeTexte::Droite), 2);
    EXPECT_EQ(shape->nGetMarge(EMargeTexte::Haut), 3);

    const IFormeDessin& outline = *shape->piGetFormeDessin();
    // The fields of this structure run blue, green, red, so the file's 102030 is listed here
    // backwards.
    EXPECT_EQ(outline.GetCouleurFond(), (STCouleurRVBA{0x30, 0x20, 0x10}));
    EXPECT_EQ(outline.GetCouleurTrait(), (STCouleurRVBA{0x60, 0x50, 0x40}));
    // Widths are cut to a whole number, not rounded: 12700 / 36 is 352.8 and reads as 352.
    EXPECT_EQ(outline.nGetEpaisseurTrait(), 352);

    // A transform without an extent moves the frame and leaves its size; a custom geometry alone names no preset.
    const Parsed<CElementWps_spPr> custom(
        R"(<wps:spPr><a:xfrm><a:off x="360" y="720"/></a:xfrm><a:custGeom/></wps:spPr>)");
    EXPECT_EQ(custom->GetRectangleForme({1, 2, 3, 4}), (CXRect{11, 22, 3, 4}));
    EXPECT_FALSE(custom->bEstPredefinie());
    EXPECT_TRUE(custom->sGetFormePredefinie().Vue().empty());

    // Without body properties, the insets are those that the file gives an absent one, and the text does not turn.
    const Parsed<CElementWps_wsp> bare("<wps:wsp/>");
    // These are the schema's defaults in the code's unit: 91440 / 36 = 2540 at the sides and 45720
    // / 36 = 1270 above and below.
    EXPECT_EQ(bare->nGetMarge(EMargeTexte::Gauche), 2540);
    EXPECT_EQ(bare->nGetMarge(EMargeTexte::Droite), 2540);
    EXPECT_EQ(bare->nGetMarge(EMargeTexte::Haut), 1270);
    EXPECT_EQ(bare->nGetMarge(EMargeTexte::Bas), 1270);
    EXPECT_EQ(bare->dGetRotationTexte(), 0);
    // Text that is not kept upright turns by its own angle, whatever the shape's.
    const Parsed<CElementWps_wsp> turned(R"(<wps:wsp><wps:bodyPr rot="-5400000"/></wps:wsp>)");
    EXPECT_DOUBLE_EQ(turned->dGetRotationTexte(), -std::numbers::pi / 2);
}

// Each setter returns a record that puts back what it changed. The test compares the whole text
// after the undo, so an element that a setter had to create must be gone again and not just
// emptied.
TEST(Shapes, EverySetterIsUndone) {
    using Shape = CElementWps_wsp&;
    // Each expected text is a fragment that only the intended change can produce. The line's
    // colour is matched together with the closing tag of the line, which keeps it apart from a
    // fill of the same red. Lengths are multiplied by 36: 1001 becomes 36036 and 2000 becomes
    // 72000.
    const std::pair<std::function<Ref<IRestauration>(Shape)>, std::string> cases[] = {
        {[](Shape s) { return s.proprietes->SetCouleurFond(kRed); }, R"(<a:solidFill><a:srgbClr val="FF0000"/>)"},
        {[](Shape s) { return s.proprietes->SetCouleurTrait(kRed); }, R"("FF0000"/></a:solidFill></a:ln>)"},
        {[](Shape s) { return s.proprietes->SetEpaisseurTrait(1001); }, R"(<a:ln w="36036">)"},
        {[](Shape s) { return s.proprietes->SetFormePredefinie(u"star5"); }, R"(prst="star5")"},
        {[](Shape s) { return s.SetMarge(EMargeTexte::Bas, 2000); }, R"(bIns="72000")"},
    };
    // The full shape has something to replace in each case. The second one has empty properties
    // and no body properties, so the setters must create the fill, the line, the geometry or the
    // inset's element, and the undo must take it away.
    for (const std::string& before : {kShape, std::string("<wps:wsp><wps:spPr/></wps:wsp>")}) {
        for (const auto& [change, expected] : cases) {
            // The shape is parsed afresh for each change, so that no case starts from what an
            // earlier one left behind.
            const Parsed<CElementWps_wsp> shape(before);
            const Ref<IRestauration> record = change(*shape);
            EXPECT_THAT(shape.xml(), HasSubstr(expected));
            record->Restaure();
            EXPECT_EQ(shape.xml(), before) << expected;
            change(*Parsed<CElementWps_wsp>(before))->Restaure();  // It outlives its shape.
        }
    }
}

// An alpha in a file is finer than the byte that the code works with, so writing the byte back
// could alter a value nobody touched. The setters must compare bytes and leave the written alpha
// alone when they agree.
TEST(Shapes, KeepAnAlphaAsItWasWrittenWhenItsByteStays) {
    const std::string half = R"(<a:alpha val="50000"/>)";
    const Parsed<CElementWps_spPr> shape(
        R"(<wps:spPr><a:solidFill><a:srgbClr val="102030">)" + half +
        R"(</a:srgbClr></a:solidFill><a:ln w="12700"><a:solidFill><a:srgbClr val="405060">)" + half +
        "</a:srgbClr></a:solidFill></a:ln></wps:spPr>");
    // 50% of 255 is 127.5, which rounds up to 128. Written from the byte, 128 / 255 would be 50.2%
    // and no longer the file's 50000.
    const uint8_t read = shape->GetCouleurFond().alpha;
    ASSERT_EQ(read, 128);
    // The byte of another component changes; the alpha that no one changed is written as it was read.
    shape->SetCouleurFond({.bleu = 1, .vert = 2, .rouge = 3, .alpha = read});
    // The line's colour follows the same rule as the fill's, with the alpha taken from the getter
    // as a caller that changes only the hue would do.
    shape->SetCouleurTrait({.bleu = 4, .vert = 5, .rouge = 6, .alpha = shape->GetCouleurTrait().alpha});
    EXPECT_EQ(shape.xml(), R"(<wps:spPr><a:solidFill><a:srgbClr val="030201">)" + half +
                               R"(</a:srgbClr></a:solidFill><a:ln w="12700"><a:solidFill><a:srgbClr val="060504">)" +
                               half + "</a:srgbClr></a:solidFill></a:ln></wps:spPr>");
    // One step down from 128 the byte differs, so the alpha is written anew: 127 / 255 is 49.804%,
    // kept to one decimal as 49.8%, or 49800.
    shape->SetCouleurFond({.rouge = 3, .alpha = 127});
    EXPECT_THAT(shape.xml(), HasSubstr(R"(<a:srgbClr val="030000"><a:alpha val="49800"/>)"));

    // Every byte, written as a per cent, reads back as itself.
    for (int alpha = 0; alpha < 255; ++alpha) {
        // One decimal is enough for the round trip: rounding moves the value by 0.05% at most,
        // about 0.13 of a byte, which is less than the half that would reach a neighbour. The loop
        // stops before 255, the opaque value.
        shape->SetCouleurFond({.alpha = static_cast<uint8_t>(alpha)});
        EXPECT_EQ(shape->GetCouleurFond().alpha, alpha);
    }
}

TEST(Shapes, ALineTakesTheColourItIsGivenAndKeepsItsOwnWithANewWidth) {
    // A theme colour, a named one and one altered by a shade: none is a plain RGB value. A width
    // setter that rewrote the colour from its computed value would lose them, hence the check on
    // the original text after the new width.
    for (const std::string colour : {R"(<a:schemeClr val="accent1"/>)", R"(<a:prstClr val="blue"/>)",
                                     R"(<a:srgbClr val="808080"><a:shade val="50000"/></a:srgbClr>)"}) {
        const Parsed<CElementWps_spPr> shape("<wps:spPr><a:ln><a:solidFill>" + colour +
                                             "</a:solidFill></a:ln></wps:spPr>");
        shape->SetEpaisseurTrait(1000);
        EXPECT_THAT(shape.xml(), HasSubstr(R"(<a:ln w="36000"><a:solidFill>)" + colour));
        // The former colour must go with its modifiers. Were the shade left in place, the red
        // would read back darker than the one given.
        shape->SetCouleurTrait(kRed);
        EXPECT_EQ(shape->GetCouleurTrait(), kRed) << colour;
        EXPECT_EQ(shape->nGetEpaisseurTrait(), 1000);
    }
    // A line without a fill and one with a gradient have no single colour to edit, so the solid
    // fill has to take the place of what was there.
    for (const std::string fill : {"<a:noFill/>", R"(<a:gradFill><a:gsLst><a:gs pos="0"/></a:gsLst></a:gradFill>)"}) {
        const Parsed<CElementWps_spPr> shape("<wps:spPr><a:ln>" + fill + "</a:ln></wps:spPr>");
        shape->SetCouleurTrait(kRed);
        EXPECT_EQ(shape->GetCouleurTrait(), kRed) << fill;
    }
    // A new colour leaves the width to the style, which a line without one follows, and a new width leaves it the
    // colour; a reference to a line that the theme lacks, or that has no theme to look in, gives neither.
    const auto package = newPackage();
    // Builds a shape whose line comes only from its style, applies one change and returns its
    // text. The clone made for the package's document can look the reference up in that package's
    // theme, while the parsed original has no theme to ask.
    const auto changed = [&](const char* index, bool bThemed, const std::function<void(CElementWps_spPr&)>& change) {
        const Parsed<CElementWps_wsp> read(R"(<wps:wsp><wps:spPr/><wps:style><a:lnRef idx=")" + std::string(index) +
                                           R"("/></wps:style></wps:wsp>)");
        const auto copy = Transtype<CElementWps_wsp>(read->pclClone(package->pclGetPartieDocument()));
        CElementWps_wsp& shape = bThemed ? *copy : *read;
        change(*shape.proprietes);
        return xmlOf(shape);
    };
    const auto coloured = [](CElementWps_spPr& properties) { properties.SetCouleurTrait(kRed); };
    const auto widened = [](CElementWps_spPr& properties) { properties.SetEpaisseurTrait(1000); };
    // The new line element has no width attribute. Writing one would fix the width and cut the
    // line off from the style it still follows.
    EXPECT_THAT(changed("2", true, coloured), HasSubstr(R"(<a:ln><a:solidFill><a:srgbClr val="FF0000"/>)"));
    // Likewise the element has no fill, so that the colour still comes from the style.
    EXPECT_THAT(changed("2", true, widened), HasSubstr(R"(<a:ln w="36000"/>)"));
    // Index 0 refers to no line, 4 is past the end of the default theme's list, and 2 would be
    // found if the shape had a theme.
    const struct {
        const char* index;
        bool bThemed;
    } unstyled[] = {{"0", true}, {"4", true}, {"2", false}};
    // With no style line to complete it, a new line must say both things itself or part of it
    // would stay undefined: a colour brings the width 9525, and a width of 1000, or 36000 EMU,
    // brings black.
    for (const auto& c : unstyled) {
        EXPECT_THAT(changed(c.index, c.bThemed, coloured), HasSubstr(R"(<a:ln w="9525"><a:solidFill>)")) << c.index;
        EXPECT_THAT(changed(c.index, c.bThemed, widened),
                    HasSubstr(R"(<a:ln w="36000"><a:solidFill><a:srgbClr val="000000"/>)"))
            << c.index;
    }
}

TEST(Shapes, ATranslucentColourIsSavedAsAStrictFileAllowsIt) {
    // There, an alpha is a per cent with two decimals at most: 50.196% is no value of the attribute.
    const std::string xml = sFormate(
        R"(<w:document xmlns:w="%s"><w:body><w:p><w:r><w:drawing><wp:inline xmlns:wp="%s"><a:graphic xmlns:a="%s">)"
        R"(<a:graphicData uri=""><pic:pic xmlns:pic="%s"><pic:spPr/></pic:pic></a:graphicData></a:graphic>)"
        "</wp:inline></w:drawing></w:r></w:p></w:body></w:document>",
        sUriEspaceNoms(EEspaceNoms::W, true), sUriEspaceNoms(EEspaceNoms::Wp, true),
        sUriEspaceNoms(EEspaceNoms::A, true), sUriEspaceNoms(EEspaceNoms::Pic, true));
    const Ref<CPaquetDocx> package = Docx().entry("word/document.xml", xml).open();
    DrawingEvents seen;
    package->nAccepteVisiteurDocument(&seen);
    // The drawing is inline, yet its element is reached as an anchor: the same class serves both
    // placements.
    const auto* anchor = seen.objects.at(0)->pclGetElement()->pclEn<CElementWp_anchor>();
    // The picture starts with empty properties, so both the fill and the line below are created by
    // the setters.
    CElementPic_spPr& properties = *anchor->graphique->donnees->pclChercheEnfant<CElementPic_pic>()->proprietes;
    // The byte 128 is 50.196% and 77 is 30.196%. With one decimal they become 50.2% and 30.2%, and
    // in a strict file they carry the per cent sign in place of thousandths.
    properties.SetCouleurFond({.rouge = 255, .alpha = 128});
    properties.SetCouleurTrait({.bleu = 255, .alpha = 77});

    const std::string saved = Saved(*package)["word/document.xml"];
    EXPECT_THAT(saved, HasSubstr(R"(<a:alpha val="50.2%"/>)"));
    EXPECT_THAT(saved, HasSubstr(R"(<a:alpha val="30.2%"/>)"));
    // Saving, opening and saving again must give the same text, which shows that the per cent form
    // is also read back to the same byte.
    EXPECT_EQ(Saved(*Saved(*package).reopen())["word/document.xml"], saved);
}

// The setter is accepted but has no visible effect: a preset beside the custom geometry would give
// the shape two outlines.
TEST(Shapes, ACustomGeometryIsWrittenWithoutAPreset) {
    const Parsed<CElementWps_spPr> shape("<wps:spPr><a:custGeom/></wps:spPr>");
    shape->SetFormePredefinie(u"plus");
    EXPECT_EQ(shape.xml(), "<wps:spPr><a:custGeom/></wps:spPr>");
}

TEST(Shapes, ANewPresetKeepsItsAdjustmentsAndAnEmptyOneDropsThem) {
    const Parsed<CElementWps_wsp> shape(kShape);
    // The list gathers the three records so that one call undoes them all. Order matters: the
    // second change starts from "plus", so undoing the records first to last would end on that
    // preset and not on the original one.
    const auto edits = Cree<CListeRestauration>();
    edits->Ajoute(shape->proprietes->SetFormePredefinie(u"plus"));
    EXPECT_THAT(shape.xml(), HasSubstr(R"(<a:prstGeom prst="plus"><a:avLst>)"));
    edits->Ajoute(shape->proprietes->SetFormePredefinie(u""));
    edits->Ajoute(shape->proprietes->SupprimeFond());
    // An empty name falls back to the rectangle, which has no use for the former adjustments, and
    // the removed fill leaves the line as the next element.
    EXPECT_THAT(shape.xml(), HasSubstr(R"(<a:prstGeom prst="rect"/><a:ln)"));
    EXPECT_EQ(shape->proprietes->GetCouleurFond().alpha, 0);
    edits->Restaure();
    EXPECT_EQ(shape.xml(), kShape);
}

TEST(Shapes, TheirTextIsAnchoredByItsWord) {
    // Both "t" and "top" mean the top. The second is no word that the writer produces, but files
    // that hold it must still be read.
    const std::pair<const char*, EAncrageTexte> cases[] = {
        {"b", EAncrageTexte::Bas},         {"ctr", EAncrageTexte::Centre}, {"dist", EAncrageTexte::Reparti},
        {"just", EAncrageTexte::Justifie}, {"t", EAncrageTexte::Haut},     {"top", EAncrageTexte::Haut},
    };
    for (const auto& [word, anchor] : cases) {
        const Parsed<CElementWps_wsp> shape(std::string(R"(<wps:wsp><wps:bodyPr anchor=")") + word +
                                            R"("/></wps:wsp>)");
        EXPECT_EQ(shape->nGetAncrageTexte(), anchor) << word;
    }
}

TEST(Shapes, ANewPlaceDropsTheFormerOffsetExtentAndAdjustments) {
    const Parsed<CElementWps_wsp> shape(kShape);
    // Both arguments are empty, so no offset or extent takes the place of the former ones. The
    // turn and the flip stay, while the geometry goes back to a plain rectangle.
    shape->proprietes->DefinitXfrm({}, {});
    EXPECT_THAT(shape.xml(), HasSubstr(R"(<a:xfrm rot="5400000" flipH="1"/><a:prstGeom prst="rect"/><a:solidFill>)"));
}

TEST(Shapes, ANewTextBoxHasOneParagraph) {
    const RunWith run("<w:drawing><wp:inline/></w:drawing>");
    // The call adds the text box to a drawing that has neither an extent nor any graphic, so all
    // that the expected text holds was created here.
    run.object().pclGetElement()->pclEn<CElementWp_anchor>()->AjouteFormeTexte();
    // Setting the width of the drawing must reach the new shape as well: 10 × 36 gives 360. The
    // height was never set and stays 0.
    run.object().SetLargeur(10);
    EXPECT_THAT(run.xml(),
                HasSubstr(R"(wordprocessingShape"><wps:wsp><wps:cNvSpPr/><wps:spPr><a:xfrm><a:off x="36" y="36"/>)"
                          R"(<a:ext cx="360" cy="0"/></a:xfrm><a:prstGeom prst="rect"/></wps:spPr>)"
                          R"(<wps:txbx><w:txbxContent><w:p/></w:txbxContent></wps:txbx><wps:bodyPr )"));
}

TEST(Shapes, AreDrawnInTheirStyleUnlessTheySayOtherwise) {
    const auto package = newPackage();
    // Draws a shape with the given properties over a fixed style, a blue line and an accent fill.
    // The shape is cloned into the package's document before it is drawn, because the style's
    // indexes mean nothing without a theme.
    const auto draw = [&](const std::string& properties) {
        const Parsed<CElementWps_wsp> shape(
            "<wps:wsp><wps:spPr>" + properties +
            R"(</wps:spPr><wps:style><a:lnRef idx="2"><a:srgbClr val="0000FF"/></a:lnRef>)"
            R"(<a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef></wps:style></wps:wsp>)");
        STDescTrait description;
        shape->pclClone(package->pclGetPartieDocument())
            ->pclEn<IFormeTexte>()
            ->piGetFormeDessin()
            ->ConstruitDessin(description, {100, 50});
        return description;
    };
    const std::string rectangle = R"(<a:prstGeom prst="rect"/>)";

    const STDescTrait styled = draw(rectangle);
    // Colours for drawing hold blue in the high byte, so the theme's accent 5B9BD5 becomes D59B5B,
    // and the file's blue 0000FF becomes FF0000.
    EXPECT_EQ(styled.brosse.couleur, 0xD59B5Bu);
    EXPECT_EQ(styled.stylo.couleur, 0xFF0000u);
    EXPECT_EQ(styled.sousChemins.size(), 1u);

    // The shape's own properties win one by one. The absent fill hides the style's, and the width
    // of 19050 EMU, at 9525 per pixel, is 2. The line names no colour and so keeps the style's
    // blue.
    const STDescTrait own = draw(rectangle + R"(<a:noFill/><a:ln w="19050"/>)");
    EXPECT_TRUE(own.bSansRemplissage);
    EXPECT_EQ(own.stylo.couleur, 0xFF0000u);
    EXPECT_DOUBLE_EQ(own.stylo.dGetEpaisseur(), 2);

    // The custom geometry wins over the preset beside it, and each of its paths gives one
    // sub-path.
    EXPECT_EQ(draw(rectangle + "<a:custGeom><a:pathLst><a:path/><a:path/></a:pathLst></a:custGeom>").sousChemins.size(),
              2u);
    // A preset that is not known draws nothing at all; it does not fall back to a rectangle.
    EXPECT_TRUE(draw(R"(<a:prstGeom prst="unknown"/>)").sousChemins.empty());
}

// A shape whose style gives it a fill would show that one once its own is removed: it says that it has none, for the
// layout as for every reader of the file. One without such a style is left without a fill element.
TEST(Shapes, AShapeWithoutItsFillShowsNone) {
    const auto package = newPackage();
    const std::string own = R"(<wps:spPr><a:prstGeom prst="rect"/><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill>)"
                            "</wps:spPr>";
    // Only the first style really gives a fill. An index of 0 refers to none, so that shape is
    // treated like the one without a style.
    const struct {
        const char *style, *written;
    } cases[] = {
        {R"(<wps:style><a:lnRef idx="0"/><a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef></wps:style>)",
         R"(<wps:spPr><a:prstGeom prst="rect"/><a:noFill/></wps:spPr>)"},
        {"", R"(<wps:spPr><a:prstGeom prst="rect"/></wps:spPr>)"},
        {R"(<wps:style><a:lnRef idx="0"/><a:fillRef idx="0"/></wps:style>)",
         R"(<wps:spPr><a:prstGeom prst="rect"/></wps:spPr>)"},
    };
    for (const auto& c : cases) {
        // The parsed shape is a temporary, and the clone that outlives it belongs to the package's
        // document, where the removal can tell whether the style's index leads to a fill.
        const auto shape =
            Transtype<CElementWps_wsp>(Parsed<CElementWps_wsp>("<wps:wsp>" + own + c.style + "</wps:wsp>")
                                           ->pclClone(package->pclGetPartieDocument()));
        CProprietesForme& properties = *shape->proprietes;
        const Ref<IRestauration> record = properties.SupprimeFond();
        EXPECT_EQ(xmlOf(properties), c.written) << c.style;
        EXPECT_EQ(properties.GetCouleurFond().alpha, 0) << c.style;
        // The stored properties and the drawing are checked apart: the drawing is where the
        // style's fill would come back if nothing said that there is none.
        STDescTrait description;
        properties.ConstruitDessin(description, {100, 50});
        EXPECT_EQ(description.brosse.opacite, 0u) << c.style;
        record->Restaure();
        EXPECT_EQ(xmlOf(properties), own) << c.style;
        // A second removal would be a step that changes nothing.
        EXPECT_TRUE(properties.SupprimeFond()) << c.style;
        EXPECT_FALSE(properties.SupprimeFond()) << c.style;
    }
}

TEST(Shapes, TheirTextTakesTheColourOfTheirStyle) {
    const RunWith run(
        inlineDrawing(R"(<wps:wsp><wps:style><a:fontRef idx="minor"><a:srgbClr val="FF0000"/></a:fontRef></wps:style>)"
                      "<wps:txbx><w:txbxContent><w:p><w:r/></w:p></w:txbxContent></wps:txbx></wps:wsp>"));
    const IContenuZoneTexte& text = *CDescriptionImage(run.object()).formes.at(0)->piGetContenuTexte();
    // The run has no format of its own, so its colour comes from the font reference of the shape
    // around it. FF0000 in the file is 0000FF here, with red in the low byte.
    EXPECT_EQ(text.Enfant(0).Enfants()[0]->pclEn<CElementW_r>()->pclGetFormatCaractere()->GetCouleur(), 0x0000FFu);
}

// The canvas and the group share these members: a shape with text, a nested group with a shape of
// its own, a picture and a bare shape. What differs between the two in the tests thus comes from
// the container.
const std::string kMembers = kShape + "<wpg:grpSp><wps:wsp/></wpg:grpSp><pic:pic/><wps:wsp/>";
const std::string kCanvas = R"(<wpc:wpc><wpc:bg><a:solidFill><a:srgbClr val="FF0000"/></a:solidFill></wpc:bg>)"
                            "<wpc:whole/>" +
                            kMembers + "</wpc:wpc>";
// The frame is twice as wide and three times as high as the space of its members, so a mix-up of
// the two axes shows. The shape in the fallback must be kept on writing, though the walk does not
// report it.
const std::string kGroup =
    R"(<wpg:wgp><wpg:cNvPr id="1" name="g"/><wpg:cNvGrpSpPr/><wpg:grpSpPr><a:xfrm flipV="1"><a:ext cx="200" cy="300"/>)"
    R"(<a:chOff x="360" y="720"/><a:chExt cx="100" cy="100"/></a:xfrm><a:noFill/></wpg:grpSpPr>)" +
    kMembers + "<mc:AlternateContent><mc:Fallback><wps:wsp/></mc:Fallback></mc:AlternateContent></wpg:wgp>";

TEST(Canvases, HaveABackgroundAndKeepTheirMembersInOrder) {
    EXPECT_EQ(rewritten<CElementWpc_wpc>(kCanvas), kCanvas);
    STDescTrait description;
    // The background's red fills the canvas. The element for the whole is empty, so there is no
    // outline.
    Parsed<CElementWpc_wpc>(kCanvas)->DecritFondCanevas(description, {10, 10});
    EXPECT_EQ(description.brosse.couleur, 0x0000FFu);
    EXPECT_TRUE(description.bSansContour && !description.bSansRemplissage);

    // Without a background, nothing fills it; an outline with a line draws one.
    STDescTrait bare;
    Parsed<CElementWpc_wpc>(R"(<wpc:wpc><wpc:bg/><wpc:whole><a:ln w="12700"/></wpc:whole></wpc:wpc>)")
        ->DecritFondCanevas(bare, {10, 10});
    EXPECT_TRUE(bare.bSansRemplissage && !bare.bSansContour);
}

TEST(Groups, MapTheirMembersIntoTheirFrame) {
    EXPECT_EQ(rewritten<CElementWpg_wgp>(kGroup), kGroup);
    const Parsed<CElementWpg_wgp> group(kGroup);
    // The group's mapping must be combined with the matrix it is handed, not replace it; the shift
    // of 1000 makes that visible.
    CMatrice matrix = CMatrice::Translation(1000, 0);
    group->ComposeTransformationGroupe(matrix);
    // The members' origin is 360 / 36 = 10 and 720 / 36 = 20. The point is taken from there and
    // scaled: (11 - 10) × 200 / 100 = 2 and (21 - 20) × 300 / 100 = 3. The matrix then adds 1000.
    // The vertical flip has no part in it and is reported separately.
    EXPECT_EQ(matrix.Transforme({11, 21}), (CPointF{1002, 3}));

    // A width of 0 for the members' space would mean a division by zero. The scale is then left
    // out on both axes, even though the height is still usable, and only the shift by the origin
    // remains.
    group->proprietes->transformation->etendueEnfants->cx = 0;
    group->ComposeTransformationGroupe(matrix = {});
    EXPECT_EQ(matrix, CMatrice::Translation(-10, -20));

    // Its turn and flips are those of its transform.
    EXPECT_TRUE(group->bRetourneV() && !group->bRetourneH());
    EXPECT_EQ(group->dGetRotationGroupe(), 0);
    const Parsed<CElementWpg_wgp> turned(
        R"(<wpg:wgp><wpg:grpSpPr><a:xfrm rot="5400000" flipH="1"/></wpg:grpSpPr></wpg:wgp>)");
    EXPECT_TRUE(turned->bRetourneH() && !turned->bRetourneV());
    EXPECT_DOUBLE_EQ(turned->dGetRotationGroupe(), std::numbers::pi / 2);
    EXPECT_EQ(Parsed<CElementWpg_wgp>("<wpg:wgp/>")->dGetRotationGroupe(), 0);
}

/// Its own extent follows the drawing's, and its members keep their space, in which they are stretched to it.
TEST(Groups, TakeTheSizeOfTheirDrawing) {
    // Width and height are set one after the other, and each is turned into EMU: 1000 gives 36000
    // and 10 gives 360.
    const RunWith run(inlineDrawing(kGroup));
    run.object().SetLargeur(1000);
    run.object().SetHauteur(10);
    EXPECT_THAT(run.xml(), HasSubstr(R"(<wp:extent cx="36000" cy="360"/>)"));
    EXPECT_THAT(run.xml(), HasSubstr(R"(<a:xfrm flipV="1"><a:ext cx="36000" cy="360"/>)"
                                     R"(<a:chOff x="360" y="720"/><a:chExt cx="100" cy="100"/></a:xfrm>)"));
}

/// A picture, a shape or a group whose transform gives no extent gets the drawing's whole size, not 0 across the other
/// way; one that gives an extent keeps the other way's.
TEST(Groups, PicturesAndShapesTakeTheWholeSizeOfTheirDrawingIntoANewExtent) {
    const std::pair<std::string, std::string> cases[] = {
        {"<pic:pic><pic:spPr/></pic:pic>", R"(<pic:spPr><a:xfrm><a:ext cx="36000" cy="7200"/></a:xfrm>)"},
        {"<wps:wsp><wps:spPr><a:xfrm/></wps:spPr></wps:wsp>", R"(<a:xfrm><a:ext cx="36000" cy="7200"/></a:xfrm>)"},
        {R"(<wpg:wgp><wpg:grpSpPr><a:xfrm><a:chExt cx="5" cy="5"/></a:xfrm></wpg:grpSpPr></wpg:wgp>)",
         R"(<a:xfrm><a:ext cx="36000" cy="7200"/><a:chExt cx="5" cy="5"/></a:xfrm>)"},
        {R"(<pic:pic><pic:spPr><a:xfrm><a:ext cx="1" cy="2"/></a:xfrm></pic:spPr></pic:pic>)",
         R"(<a:ext cx="36000" cy="2"/>)"},
    };
    for (const auto& [content, expected] : cases) {
        const RunWith run(R"(<w:drawing><wp:inline><wp:extent cx="3600" cy="7200"/><wp:docPr id="1" name="n"/>)"
                          R"(<a:graphic><a:graphicData uri="u">)" +
                          content + "</a:graphicData></a:graphic></wp:inline></w:drawing>");
        // Only the width is set. The height of 7200 expected in the first three cases must
        // therefore come from the drawing's extent, while the last keeps its own 2, however much
        // it differs from the drawing's.
        run.object().SetLargeur(1000);
        EXPECT_THAT(run.xml(), HasSubstr(expected)) << content;
    }
}

TEST(Groups, AndCanvasesAreWalkedAsTheVisitorSays) {
    const RunWith run(inlineDrawing(kCanvas) + inlineDrawing(kGroup));
    // Each case names the letter of an event, the answer given there, and the trace expected. The
    // letter 0 matches no event, so the first trace is the full walk. To continue skips what is
    // inside: at a drawing nothing below it is seen, and at a shape its text's paragraph is
    // missing. To stop ends the whole walk, the second drawing included.
    const std::tuple<char, EVisite, std::string> cases[] = {
        {0, EVisite::Entre, "pDCSpSDGSpS"},    {'D', EVisite::Continue, "pDD"}, {'C', EVisite::Continue, "pDCDGSpS"},
        {'S', EVisite::Continue, "pDCSSDGSS"}, {'S', EVisite::Arrete, "pDCS"},  {'C', EVisite::Arrete, "pDC"},
    };
    for (const auto& [letter, answer, expected] : cases) {
        DrawingEvents seen;
        seen.letter = letter;
        seen.answer = answer;
        run.package->nAccepteVisiteurDocument(&seen);
        // The shape in the nested group appears in no trace: only the container's direct shapes
        // are reported.
        EXPECT_EQ(seen.events, expected);
    }

    // A stop at a group ends the walk before what follows it.
    const RunWith groupFirst(inlineDrawing(kGroup) + inlineDrawing(kCanvas));
    DrawingEvents stopped;
    stopped.letter = 'G';
    stopped.answer = EVisite::Arrete;
    groupFirst.package->nAccepteVisiteurDocument(&stopped);
    EXPECT_EQ(stopped.events, "pDG");

    const CDescriptionImage canvas(run.object(0)), group(run.object(1));
    // The canvas holds three shapes in all, but the one inside the nested group does not count
    // among its own.
    ASSERT_EQ(canvas.formes.size(), 2u);
    EXPECT_EQ(canvas.formes[0]->sGetNom(), "Box");
    EXPECT_TRUE(canvas.canevas && !canvas.groupe && group.groupe && !group.canevas);
}

}  // namespace
}  // namespace zo::test
